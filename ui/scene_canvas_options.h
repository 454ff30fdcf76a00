// The option and information screens: "Customize" (four selections and two toggles over the
// 3D view), "Settings" (two pages slid by settingsSwitchGroup), "Rules" (five tabs), "About"
// (name, version, licence, credits, the hidden console control) and "Console".
#pragma once

#include <array>
#include <string_view>

#include "platform/math_types.h"

namespace chessroom::platform {
class Node;
}

namespace chessroom::ui {

class CanvasBuilder;

// Names of the choices as the Customize screen shows them (index = selection).
inline constexpr std::array<std::string_view, 2> kTableNames{"Round cherry", "Square walnut"};
inline constexpr std::array<std::string_view, 4> kBorderNames{"Walnut case", "Mahogany tray",
                                                              "Ebony frame", "Maple frame"};
inline constexpr std::array<std::string_view, 3> kCheckersNames{"Walnut & maple", "Green & cream",
                                                                "Marble"};
inline constexpr std::array<std::string_view, 3> kPieceSetNames{"Classic wood", "Marble",
                                                                "Modern satin"};

// The game's licence and the credit for the fonts, as About shows them.
inline constexpr std::string_view kLicenceText =
    "Free software under the MIT licence: use, copy, change and share it.";
inline constexpr std::string_view kFontCredit =
    "Text set in DejaVu Sans by the DejaVu fonts project (Bitstream Vera licence).";

// The band of the screen between Customize's heading and its choices, where the scene shows,
// as shares of the screen's height from its top: on a phone's narrow canvas the choices are a
// card along the foot; elsewhere they leave the whole height ({0, 1}).
struct SceneBand {
    float top = 0, bottom = 1;
};
SceneBand customizeSceneBand(platform::Vec2 screenSize, float contentScale);

void buildCustomizeScreen(CanvasBuilder& b, platform::Node* p);
void buildSettingsScreen(CanvasBuilder& b, platform::Node* p);
void buildRulesScreen(CanvasBuilder& b, platform::Node* p);
void buildAboutScreen(CanvasBuilder& b, platform::Node* p);
void buildConsoleScreen(CanvasBuilder& b, platform::Node* p);

}  // namespace chessroom::ui
