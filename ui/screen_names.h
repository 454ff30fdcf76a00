// The screens of the game: one panel per name under "Canvas/AllParent", in registry order.
// The first entry is the start screen. The names are the contract with the scene and with
// every operation that switches screens.
#pragma once

#include <array>
#include <string_view>

namespace chessroom::ui {

inline constexpr std::array<std::string_view, 19> kScreenNames{
    "MainMenu",   "ModeTypeSelect", "EnterName",  "EnterNameSolo", "SelectAvatar",
    "About",      "Settings",       "Customize",  "Stats",         "InGame",
    "PromoteAsk", "Pause",          "GameOver",   "GameOverSolo",  "MessageBox",
    "Help",       "Rules",          "HighScores", "Console"};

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
