// Attaches the behaviour widgets to the screens that buildCanvas() made, finding each node by
// its path under "Canvas/AllParent":
//   - the menu-transition animator on the widgets of every menu screen: the main menu's title
//     and tagline follow the title position, its buttons shrink and fade, edge widgets of the
//     other screens (back buttons, headings, bottom buttons) slide through their edge and fade,
//     the rest fade and buttons shrink;
//   - the statistics rows under "Stats/StatsRows" (created when the canvas has none), each
//     value label bound to its statistic of the controller, and the pause text bound to
//     `pauseStatsText`;
//   - the settings and customize toggles bound to their flags, the About version line to
//     the version text;
//   - the frame-rate read-out "Canvas/AllParent/fps", off until the console switches it on.
// The in-game HUD keeps its own effects and gets none of these.
//
// Every name is checked here, at scene build: a missing path, component or field is a loud
// failure (failCheck) and the answer is false. Calling it again on the same scene adds nothing
// twice.
#pragma once

#include <array>
#include <string_view>

#include "ui/controller_names.h"

namespace chessroom::platform {
class Component;
class Scene;
}  // namespace chessroom::platform

namespace chessroom::ui {

// One statistics row: the controller field and its caption.
struct StatRow {
    std::string_view field;
    std::string_view caption;
};
inline constexpr std::array<StatRow, 10> kStatRows{{
    {field::totalGamesPlayedVsCPU, "GAMES VS CPU"},
    {field::totalGamesWonVsCPU, "WON VS CPU"},
    {field::totalGamesPlayedVsHuman, "GAMES VS HUMAN"},
    {field::totalGamesWonVsHuman, "WON VS HUMAN"},
    {field::totalDraws, "DRAWS"},
    {field::totalEnPassant, "EN PASSANT CAPTURES"},
    {field::totalPromotion, "PROMOTIONS"},
    {field::totalCheckToOpponent, "CHECKS GIVEN"},
    {field::totalCheckByOpponent, "CHECKS RECEIVED"},
    {field::totalTimeFormated, "TIME PLAYED"},
}};
// The toggles bound to controller flags (paths below "Canvas/AllParent") and the flags they
// show.
struct ToggleFlag {
    std::string_view toggle;
    std::string_view field;
};
inline constexpr std::array<ToggleFlag, 12> kSettingsToggleFlags{{
    {"Settings/BG/Group1/SoundToggle", field::soundEnabled},
    {"Settings/BG/Group1/ShowLegalMovesToggle", field::showLegalMovesEnabled},
    {"Settings/BG/Group1/ShowLastMoveToggle", field::showLastMoveEnabled},
    {"Settings/BG/Group1/UndoToggle", field::undoOptionEnabled},
    {"Settings/BG/Group1/MultiUndoToggle", field::multiUndoEnabled},
    {"Settings/BG/Group2/CameraLockToggle", field::cameraLockEnabled},
    {"Settings/BG/Group2/TurnOrientationToggle", field::turnOrientationEnabled},
    {"Settings/BG/Group2/GraphicsToggle", field::graphicsHighEnabled},
    {"Settings/BG/Group2/TurnBoardToggle", field::turnBoardEnabled},
    {"Settings/BG/FullscreenToggle", field::fullscreenEnabled},
    {"Customize/Choices/TableExtrasToggle", field::tableExtrasEnabled},
    {"Customize/Choices/BoardNumberingToggle", field::boardNumberingEnabled},
}};

// The choices of the set-up screen's CLOCK slider: its value is the controller's stored
// "timeControlChoice", which names the time control of the same index there.
inline constexpr std::array<std::string_view, 4> kTimeControlLabels{"OFF", "5+0", "10+5", "15+10"};

inline constexpr std::string_view kAboutVersionPath =
    "Canvas/AllParent/About/AboutCard/ConsoleBtn/Version";

inline constexpr std::string_view kStatsRowsPath = "Canvas/AllParent/Stats/StatsRows";
inline constexpr std::string_view kPauseStatsPath = "Canvas/AllParent/Pause/PauseStats";
inline constexpr std::string_view kFpsPath = "Canvas/AllParent/fps";

// `controller` is the component whose fields the widgets read (the game controller, type name
// "mainScript"), on its own object in `scene`.
bool attachScreenBehaviours(platform::Scene& scene, platform::Component& controller);

}  // namespace chessroom::ui
