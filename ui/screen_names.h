// The screens of the game: one panel per name under "Canvas/AllParent", in registry order.
// The first entry is the start screen. The names are the contract with the scene and with
// every operation that switches screens.
#pragma once

#include <array>
#include <string_view>

namespace chessroom::ui {

// The screens: one panel of that name under "Canvas/AllParent" each.
namespace screen {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* ModeTypeSelect = "ModeTypeSelect";
inline constexpr const char* EnterName = "EnterName";
inline constexpr const char* EnterNameSolo = "EnterNameSolo";
inline constexpr const char* SelectAvatar = "SelectAvatar";
inline constexpr const char* About = "About";
inline constexpr const char* Settings = "Settings";
inline constexpr const char* Customize = "Customize";
inline constexpr const char* Stats = "Stats";
inline constexpr const char* InGame = "InGame";
inline constexpr const char* PromoteAsk = "PromoteAsk";
inline constexpr const char* Pause = "Pause";
inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* GameOverSolo = "GameOverSolo";
inline constexpr const char* MessageBox = "MessageBox";
inline constexpr const char* Help = "Help";
inline constexpr const char* Rules = "Rules";
inline constexpr const char* HighScores = "HighScores";
inline constexpr const char* Console = "Console";
// Additions after the game's own screens: the review of a game and the saved games.
inline constexpr const char* Review = "Review";
inline constexpr const char* LoadGame = "LoadGame";
}  // namespace screen

inline constexpr std::array<std::string_view, 21> kScreenNames{
    screen::MainMenu,     screen::ModeTypeSelect, screen::EnterName,  screen::EnterNameSolo,
    screen::SelectAvatar, screen::About,          screen::Settings,   screen::Customize,
    screen::Stats,        screen::InGame,         screen::PromoteAsk, screen::Pause,
    screen::GameOver,     screen::GameOverSolo,   screen::MessageBox, screen::Help,
    screen::Rules,        screen::HighScores,     screen::Console,    screen::Review,
    screen::LoadGame};

inline constexpr std::string_view kCanvasRoot = "Canvas/AllParent";

// Widgets of the screens that the controller and the tests reach by path.
namespace paths {
inline constexpr std::string_view kUndoButton =
    "Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn";
inline constexpr std::string_view kNotification =
    "Canvas/AllParent/InGame/NotificationParent/Notification";
inline constexpr std::string_view kBlinkingText = "Canvas/AllParent/InGame/BlinkingText";
inline constexpr std::string_view kTurnSwitchFade = "Canvas/AllParent/InGame/TurnSwitchFade";
inline constexpr std::string_view kScoreDisplay = "Canvas/AllParent/InGame/GuiScoreDisplay";
inline constexpr std::string_view kContinueButton =
    "Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn";
inline constexpr std::string_view kMessageBox = "Canvas/AllParent/MessageBox/BG/Message";
inline constexpr std::string_view kMessageBtn1 = "Canvas/AllParent/MessageBox/BG/Buttons/Btn1";
inline constexpr std::string_view kMessageBtn2 = "Canvas/AllParent/MessageBox/BG/Buttons/Btn2";
inline constexpr std::string_view kMessageOkBtn = "Canvas/AllParent/MessageBox/BG/Buttons/OkBtn";
}  // namespace paths

}  // namespace chessroom::ui
