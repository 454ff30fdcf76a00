// Where the HUD of a running game sits, and so where the board may appear: the controls
// keep to the screen's edges and corners, and the play views frame the board into the space
// they leave (the cameras read the rectangles below). The canvas builder places the HUD by
// the same placements, so the two never disagree.
//
// Placements are canvas units; the canvas keeps 720 units along the shorter side of the
// screen (canvasScaler), so a placement is the same share of the short side on every screen.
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

// The move list: a column under the player's card on a landscape screen, a one-line strip
// above the bottom card on a portrait one. Kept out of the board only while it is shown.
Placement moveListPlacement(bool portrait);

// The placement of a HUD item on a portrait (height > width) or landscape screen.
Placement hudPlacement(HudItem item, bool portrait);

// Inside a player card: the avatar, the name, the "to move" line, the clock of a timed game
// and the captured pieces. Landscape cards are narrow: the avatar row (with the "to move"
// line, and the clock under it in a timed game), the name, then the captured pieces.
// Portrait cards are one wide row: the avatar, three lines (name, "to move", captured pieces)
// and in a timed game the clock at the right end.
enum class CardPart { Avatar, Name, Turn, Clock, Captured };
Placement cardPartPlacement(CardPart part, bool portrait, bool timed = false);

// Pixels per canvas unit on a screen of this size.
float canvasScaleFor(platform::Vec2 screenSize);

// Screen rectangles (pixels, origin at the bottom left) of the HUD items on a screen of this
// size, each grown by the clearance the board keeps from controls.
std::vector<platform::Rect> hudKeepOut(platform::Vec2 screenSize, bool withMoveList = false);

// The margin, in pixels, that the board's squares keep from the screen's edges.
float boardEdgeMargin(platform::Vec2 screenSize);

}  // namespace chessroom::ui
