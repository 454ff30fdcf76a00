// The option and information screens: "Customize" (four selections and two toggles over the
// 3D view), "Settings" (two pages slid by settingsSwitchGroup), "Rules" (five tabs), "About"
// (name, version, licence, credits, the hidden console control) and "Console".
#pragma once

#include <array>
#include <string_view>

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

void buildCustomizeScreen(CanvasBuilder& b, platform::Node* p);
void buildSettingsScreen(CanvasBuilder& b, platform::Node* p);
void buildRulesScreen(CanvasBuilder& b, platform::Node* p);
void buildAboutScreen(CanvasBuilder& b, platform::Node* p);
void buildConsoleScreen(CanvasBuilder& b, platform::Node* p);

}  // namespace chessroom::ui
