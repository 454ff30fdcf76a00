// The running or finished game of the controller as a chess record: its PGN tags (players,
// the computer's level, the result), its PGN text and the move list panel's text.
#pragma once

#include <string>

#include "game/game_record.h"

namespace chessroom::game {

class mainScript;

// The tags of the controller's game: players by colour, the level of a computer player, and
// the result once the game is over ("*" while it runs).
GameTags keptGameTags(const mainScript& controller);

// The controller's game as PGN text.
std::string keptGamePgn(const mainScript& controller);

// The move list panel's text for the controller's game.
std::string moveListOf(const mainScript& controller);

}  // namespace chessroom::game
