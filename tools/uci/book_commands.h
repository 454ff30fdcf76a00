// The opening book commands of chessroom-uci: book, bookdump.
#pragma once

#include <ostream>
#include <string>

namespace Mirelk::Chess::Engine {
class ChessEngine;
}

namespace chessroom::tools {

// Runs `command` when it is one of the book commands, for the position given as FEN text,
// and prints its answer lines to `out`. Returns false, printing nothing, otherwise.
bool runBookCommand(Mirelk::Chess::Engine::ChessEngine& engine, const std::string& fen,
                    const std::string& command, std::ostream& out);

}  // namespace chessroom::tools
