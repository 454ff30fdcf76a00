// Chess960 castling: the castling descriptor and the execution of castling codes.
//
// Minimal form: the descriptor records the two kings, castling codes are not executed yet, and
// every ordinary record goes to the standard move routine.
#include "rules/chess_manager.h"

namespace chessroom::rules {

void ChessManager::c0_fisch_castl_save(const std::string& /*c0_fen_c*/,
                                       const std::string& c0_fen_pos) {
    c0_fischer_cst = "";
    const auto white = c0_fen_pos.find("wK");
    const auto black = c0_fen_pos.find("bK");
    if (white == std::string::npos || black == std::string::npos) return;
    c0_fischer_cst = "{wK}" + c0_fen_pos.substr(white, 5) + "{bK}" + c0_fen_pos.substr(black, 5);
}

void ChessManager::c0_fischer_adjustmoved() {}

void ChessManager::c0_fischer_cstl_move(const std::string& c0_moving, bool c0_draw) {
    if (c0_moving.size() < 4) return;
    const std::string code = c0_moving.substr(0, 4);
    if (code == "00**" || code == "000*") return;
    c0_moveto(c0_convH888(c0_moving.substr(0, 2)), c0_convH888(c0_moving.substr(2, 2)), c0_draw);
}

std::string ChessManager::c0_fischer_cst_fCr(const std::string& /*c0_move*/) const {
    return "";
}

std::string ChessManager::c0_fischer_cst_tCr(const std::string& /*c0_move*/) const {
    return "";
}

}  // namespace chessroom::rules
