// Builds the user interface of the game scene: "Canvas/AllParent" with one panel per screen
// (registry order of screen_names.h) and the widgets the controller and the tests reach by
// path. Every control is bound by operation name to `controller`; checkCanvasBindings() then
// proves every bound name against the controller's registry.
//
// Layout (canvas units = pixels at scale 1, origin at the screen centre): every screen but
// "InGame" has a full-screen backdrop that shields the board; "InGame" keeps its buttons at
// the left and right edges and its banner, status line and fade overlay let pointer hits
// through, so the board between them takes taps.
#pragma once

#include <array>
#include <string>

#include "platform/handle.h"
#include "platform/node.h"
#include "ui/rules_text.h"
#include "ui/screen_behaviours.h"
#include "ui/screen_names.h"

namespace chessroom::platform {
class Scene;
class Component;
class Image;
class RectTransform;
class Slider;
class Text;
class TextInput;
class Toggle;
}  // namespace chessroom::platform

namespace chessroom::ui {

// The widgets of the screens that the controller drives, as the builder made them.
// The rows of the Customize screen.
enum class CustomizeChoice { Table, Border, Checkers, Pieces };

struct CanvasObjects {
    template <class T>
    using H = platform::Handle<T>;
    using N = platform::NodeHandle;

    // One panel per screen, in the order of kScreenNames.
    std::array<N, kScreenNames.size()> screens;
    // Main menu.
    N continueButton, closeButton;
    // The badge on the high-score button ("MainMenu/HighScoresBtn/Badge").
    N highScoresBadge;
    // Name entry: the mode's title, the CPU level row and the options group it sizes, the two
    // name inputs with their error markers and colour badges, the solo name input, the
    // promotion, level and clock sliders; the avatar picker's title.
    H<platform::Text> modeTitle;
    N singlePlayerOptions;
    H<platform::RectTransform> optionsGroup;
    std::array<H<platform::TextInput>, 2> nameInputs;
    std::array<N, 2> nameErrors;
    // Each badge is a king figure on a plate, both coloured by the controller.
    std::array<H<platform::Text>, 2> colourBadges;
    std::array<H<platform::Image>, 2> colourBadgePlates;
    // The WHITE and BLACK buttons: the chosen one is lit.
    std::array<N, 2> colourButtons;
    H<platform::TextInput> soloNameInput;
    H<platform::Slider> toPromoteSlider, aiLevelSlider, timeControlSlider;
    H<platform::Text> selectAvatarTitle;
    // Settings: the toggles in the order of kSettingsToggleFlags, and the music slider.
    std::array<H<platform::Toggle>, kSettingsToggleFlags.size()> settingsToggles;
    H<platform::Slider> musicSlider;
    // Customize: the value label of each choice row, in the order of CustomizeChoice.
    std::array<H<platform::Text>, 4> customizeValues;
    // Rules: each tab's button and page, and the chosen tab's underline.
    std::array<N, kRulesTabCount> rulesTabs, rulesPages;
    N rulesTabArrow;
    // Console: the command typed and the output shown.
    H<platform::TextInput> consoleInput, consoleOutput;
    // In game.
    N undoButton, notification, blinkingText, turnSwitchFade, scoreDisplay, hintButton;
    // The plate behind the status line, and the result of a finished game in its place.
    N blinkingTextBack, resultBar;
    H<platform::Text> resultText;
    // The promotion choice: the picture on each of its four buttons (queen, rook, bishop,
    // knight), which the controller shows in the set and colour of the pawn promoted.
    std::array<H<platform::Image>, 4> promotionPieces;
    // Pause.
    H<platform::Text> pauseStats;
    // The move list panel and its text (shown with the MOVES button).
    N moveListPanel;
    H<platform::Text> moveListText;
    // Game over of two players, and of the solo game.
    struct GameOver {
        H<platform::Text> title, result, playAgainText, mainMenuText;
        std::array<N, 2> avatars;
        std::array<H<platform::Text>, 2> names;
        N drawText, winnerMarker;
    } gameOver;
    struct GameOverSolo {
        H<platform::Text> title, score, bestScore;
    } gameOverSolo;
    // The review of a game: what it is, and the move shown with how far into the game.
    struct Review {
        H<platform::Text> title, move;
        N viewButton;
        // "|<", "<", ">", ">|": the first two fade at the start, the last two at the end.
        std::array<N, 4> steps;
    } review;
    // The kept games of LOAD: one row a game on the shown page (the players over the details), the
    // page's number, the line shown when there is none.
    static constexpr int kLoadRows = 6;
    struct LoadGame {
        std::array<N, kLoadRows> rows;
        std::array<H<platform::Text>, kLoadRows> rowTexts, rowDetails;
        H<platform::Text> page, empty;
        N previous, next;
    } loadGame;
};

// Builds the canvas as a new root "Canvas". `controller` is the component every control calls;
// `objects`, when given, receives the widgets the controller drives.
platform::Node* buildCanvas(platform::Scene& scene, platform::Component& controller,
                            CanvasObjects* objects = nullptr);

// Checks every binding of every control under the canvas; false (with loud failures) when a
// name is missing from its target's registry or takes another argument kind.
bool checkCanvasBindings(platform::Scene& scene);

}  // namespace chessroom::ui
