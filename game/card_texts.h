// The lines of a player card that come from the chess record: what a side has captured, as
// chess figures, with the material lead of the side that is ahead.
#pragma once

#include <string>

#include "game/game_record.h"

namespace chessroom::game {

// The figures `colour` ('w' or 'b') has taken, most valuable first, then " +N" when that
// side leads by N pawn units; "" when it has taken nothing and does not lead. White's
// captures are black figures (U+265A..F), Black's white ones (U+2654..9). Three or more of a
// kind are written once with their count ("\u265F\u00D75"), so the line stays short enough
// for a card.
std::string capturedMaterialText(const Material& material, char colour);

}  // namespace chessroom::game
