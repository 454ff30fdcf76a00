// Long and short algebraic notation: reading a written move, writing a move record.
#include "rules/chess_manager.h"

namespace chessroom::rules {

std::string ChessManager::c0_from_Crafty_standard(const std::string& /*c0_move*/,
                                                  const std::string& /*c0_color47*/) {
    return "";
}

std::string ChessManager::c0_to_Crafty_standard(const std::string& /*c0_move*/,
                                                const std::string& /*c0_color47*/) {
    return "";
}

}  // namespace chessroom::rules
