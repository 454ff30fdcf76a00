// Building rules objects for tests: from the standard start, a moves list or a FEN text.
#pragma once

#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules::testing {

inline constexpr const char* kStartList =
    "wpa2;wpb2;wpc2;wpd2;wpe2;wpf2;wpg2;wph2;wRa1;wNb1;wBc1;wQd1;wKe1;wBf1;wNg1;wRh1;"
    "bpa7;bpb7;bpc7;bpd7;bpe7;bpf7;bpg7;bph7;bRa8;bNb8;bBc8;bQd8;bKe8;bBf8;bNg8;bRh8;";

// The standard start with the moves list replayed.
inline ChessManager afterMoves(const std::string& moves) {
    ChessManager chess;
    chess.setStartPosition(moves);
    return chess;
}

// The position of a FEN text, as a continued saved game is set up.
inline ChessManager fromFen(const std::string& fen) {
    ChessManager chess;
    chess.startFEN = fen;
    chess.setStartPosition("");
    return chess;
}

// Plays a move the way the game controller does: promotion choice, execution, side flip.
inline void play(ChessManager& chess, const std::string& from, const std::string& to,
                 const std::string& promotion = "") {
    chess.c0_from_engine_become = promotion;
    chess.doMoveTo(from, to);
    chess.curMovingSide = chess.curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
}

}  // namespace chessroom::rules::testing
