// PGN reading and writing.
#include "rules/chess_manager.h"

namespace chessroom::rules {

// Text goes in through PGN_text and moves come back through c0_PG_1, so each call overwrites the
// previous result.
std::string ChessManager::getMovesFromPGN(const std::string& c0_PGN_str) {
    PGN_text = c0_PGN_str;
    c0_PG_gettable();
    return c0_PG_1;
}

std::string ChessManager::putToPGN(const std::string& /*c0_moves_str*/) {
    return "";
}

void ChessManager::c0_PG_gettable() {
    c0_PG_1 = "";
}

// True means failure: c0_PG_gettable in pgn_reader.cpp stores this result in c0_errflag.
bool ChessManager::c0_PG_parseString(const std::string& /*str*/) {
    return true;
}

std::string ChessManager::c0_ReplUrl(const std::string& str) const {
    return str;
}

void ChessManager::c0_NAGs_define() {}

}  // namespace chessroom::rules
