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
    std::string name;                           // square name ("a1") or scene path of the control
    float x = 0, y = 0, width = 0, height = 0;  // top-left origin, pixels

    bool meets(const LayoutBox& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
};

// The bounding rectangle of each square's outline on the board plane, a1 to h8 by ranks.
// A square with a corner behind the camera gets an empty rectangle at (0, 0).
std::vector<LayoutBox> squareBoxes(const platform::Scene& scene, const platform::Camera& camera,
                                   platform::Vec2 screenSize);

// The bounding rectangle of each piece standing on the board ("Piece_e2", its body's boxes
// as the game camera shows them), for checking that no control covers one.
std::vector<LayoutBox> pieceBoxes(const platform::Scene& scene, const platform::Camera& camera,
                                  platform::Vec2 screenSize);

// Every control (button, toggle, slider, text input) and card (a rounded panel outside a
// control) and every stand-alone text line that is active, not faded out and on the screen,
// in tree order. A card's own texts belong to it; a card or control inside a card is listed.
std::vector<LayoutBox> controlBoxes(const platform::Scene& scene, platform::Vec2 screenSize);

// A visible text line that does not fit where it is drawn: the size its words take (wrapped in
// its rectangle's width when it wraps) beyond its rectangle, or its rectangle beyond the
// control or card that holds it. Pixels.
struct TextOverflow {
    std::string path;
    float needWidth = 0, needHeight = 0;  // the laid-out text
    float width = 0, height = 0;          // its rectangle
    std::string holder;                   // the control or card it leaves, when that is the fault
};

// Every visible text of the screens that overflows, in tree order, measured by the runtime's
// text measurer (the real font in a window, fixed metrics headless). A text may take up to a
// quarter of its font size more height than its rectangle (the line's spacing above and
// below the glyphs).
std::vector<TextOverflow> textOverflows(const platform::Scene& scene);

// The `print overflow` text: "overflow PATH needW needH w h [HOLDER]" per overflowing text,
// whole pixels; empty when every text fits.
std::string overflowReport(const std::vector<TextOverflow>& overflows);

// The `print layout` text: "a1 x y w h" per square, then "control PATH x y w h" per control,
// then "piece Piece_e2 x y w h" per piece, whole pixels (the rectangle rounded outwards), one
// per line; with `pixelsPerReported` the rectangles are divided by it first (CSS pixels of a
// page drawn at a device pixel ratio).
std::string layoutReport(const std::vector<LayoutBox>& squares,
                         const std::vector<LayoutBox>& controls,
                         const std::vector<LayoutBox>& pieces = {}, float pixelsPerReported = 1);

// The `print touch` text, for measuring what a finger meets: "target PATH x y w h" per visible
// control that takes taps (as in `print layout`), then "text PATH SIZE" per visible text with
// its font size, in pixels divided by `pixelsPerReported` (CSS pixels in the page).
std::string touchReport(const platform::Scene& scene, platform::Vec2 screenSize,
                        float pixelsPerReported = 1);

}  // namespace chessroom::app
