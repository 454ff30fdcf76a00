// Where the HUD of a running game sits, and so where the board may appear: the controls
// keep to the screen's edges and corners, and the play views frame the board into the space
// they leave (the cameras read the rectangles below). The canvas builder places the HUD by
// the same placements, so the two never disagree.
//
// Placements are canvas units. The canvas keeps 720 units along the shorter side of the
// screen (canvasScaler); the screens laid out for touch (the HUD among them, touchScaler)
// keep at least one layout pixel of the display per unit (a CSS pixel of the page), so that
// on a phone a 48-unit control is 48 CSS pixels under the finger. Their canvas is then
// narrower than 720 units, and the HUD takes its narrow portrait shape.
#pragma once

#include <vector>

#include "platform/math_types.h"
#include "platform/rect_transform.h"
#include "ui/screen_style.h"

namespace chessroom::ui {

// The HUD's controls that stay on the screen during play.
// The banner is the notification's resting place: it slides in over nothing else.
enum class HudItem {
    Pause,
    View,
    Undo,
    PlayerCard1,
    PlayerCard2,
    Status,
    MoveListButton,
    Hint,
    Banner,
    Count
};

// The HUD's arrangements: landscape; portrait with the opponent's card between the top
// buttons; narrow portrait (a phone's page, under kNarrowPortraitWidth units wide) with every
// band stretched across the width and compact cards.
enum class HudShape { Landscape, Portrait, NarrowPortrait };
inline constexpr float kNarrowPortraitWidth = 660;
HudShape hudShapeOf(platform::Vec2 canvasUnits);

// The move list: a column under the player's card on a landscape screen, a one-line strip
// above the bottom card on a portrait one. Kept out of the board only while it is shown.
Placement moveListPlacement(HudShape shape);

// The placement of a HUD item in each of the HUD's shapes.
Placement hudPlacement(HudItem item, HudShape shape);

// Inside a player card: the avatar, the name, the "to move" line, the clock of a timed game
// and the captured pieces. Landscape cards are narrow: the avatar row (with the "to move"
// line, and the clock under it in a timed game), the name, then the captured pieces.
// Portrait cards are one wide row: the avatar, three lines (name, "to move", captured pieces)
// and in a timed game the clock at the right end.
// Narrow portrait cards are one low row: the avatar, the name over the "to move" line and the
// captured pieces, the clock at the right end.
enum class CardPart { Avatar, Name, Turn, Clock, Captured };
Placement cardPartPlacement(CardPart part, HudShape shape, bool timed = false);

// Pixels per canvas unit on a screen of this size (720 units on the short side).
float canvasScaleFor(platform::Vec2 screenSize);

// Pixels per canvas unit of the screens laid out for touch: the canvas scale, or one layout
// pixel per unit (`contentScale` drawable pixels) where that is more, on a portrait screen.
// A landscape screen keeps the canvas scale: its side column wants 720 units of height.
float touchScaleFor(platform::Vec2 screenSize, float contentScale);

// Screen rectangles (pixels, origin at the bottom left) of the HUD items on a screen of this
// size, each grown by the clearance the board keeps from controls.
std::vector<platform::Rect> hudKeepOut(platform::Vec2 screenSize, float contentScale,
                                       bool withMoveList = false);

// The margin, in pixels, that the board's squares keep from the screen's edges.
float boardEdgeMargin(platform::Vec2 screenSize, float contentScale);

}  // namespace chessroom::ui
