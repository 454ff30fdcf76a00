// The notation commands of chessroom-rules: pgn, topgn, san, tosan.
#pragma once

#include <ostream>
#include <string>

namespace chessroom::rules {
class ChessManager;
}

namespace chessroom::tools {

// Runs `command` (the first word of the line) with `rest` (the line after it) when it is one
// of the notation commands and prints its answer lines to `out`. Returns false, printing
// nothing, when the command is not one of them.
bool runNotationCommand(rules::ChessManager& chess, const std::string& command,
                        const std::string& rest, std::ostream& out);

}  // namespace chessroom::tools
