// The game or position the command line asks to open (--pgn FILE [--game N], --fen TEXT).
#pragma once

#include <optional>

#include "app/options.h"
#include "game/game_archive.h"

namespace chessroom::app {

// Nothing when neither option was given; otherwise the game read (or the reason it cannot be
// played, which the game shows on screen).
std::optional<game::OpeningRequest> openingFrom(const AppOptions& options);

}  // namespace chessroom::app
