// Where things are on the screen, for checking the layout from outside: the screen rectangle
// of each of the 64 board squares as the game camera shows them, and of each visible control
// or card of the screens. Rectangles are in pixels with the origin at the top left (the
// convention of screenshots and of tools that read them), unlike the engine layer's
// bottom-left screen positions.
#pragma once

#include <string>
#include <vector>

#include "platform/math_types.h"

namespace chessroom::platform {
class Scene;
class Camera;
}  // namespace chessroom::platform

namespace chessroom::app {

struct LayoutBox {
    std::string name;  // square name ("a1") or scene path of the control
    float x = 0, y = 0, width = 0, height = 0;  // top-left origin, pixels

    bool meets(const LayoutBox& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// The bounding rectangle of each square's outline on the board plane, a1 to h8 by ranks.
// A square with a corner behind the camera gets an empty rectangle at (0, 0).
std::vector<LayoutBox> squareBoxes(const platform::Scene& scene, const platform::Camera& camera,
                                   platform::Vec2 screenSize);

// Every control (button, toggle, slider, text input) and card (a rounded panel outside a
// control) and every stand-alone text line that is active, not faded out and on the screen,
// in tree order. A card's own texts belong to it; a card or control inside a card is listed.
std::vector<LayoutBox> controlBoxes(const platform::Scene& scene, platform::Vec2 screenSize);

// The `print layout` text: "a1 x y w h" per square, then "control PATH x y w h" per control,
// whole pixels (the rectangle rounded outwards), one per line.
std::string layoutReport(const std::vector<LayoutBox>& squares,
                         const std::vector<LayoutBox>& controls);

}  // namespace chessroom::app
