#include "tools/uci/book_commands.h"

namespace chessroom::tools {

bool runBookCommand(Mirelk::Chess::Engine::ChessEngine&, const std::string&, const std::string&,
                    std::ostream&) {
    return false;
}

}  // namespace chessroom::tools
