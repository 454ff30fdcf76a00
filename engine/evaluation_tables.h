// The constants and piece-square tables of the static evaluation.
//
// Tables are indexed by square from white's point of view (index 0 is a8, the first row
// below is rank 8); black pieces read the mirrored square flip[s]. Queens and rooks have no
// table.
#pragma once

namespace Mirelk::Chess::Engine {

inline constexpr int DOUBLED_PAWN_PENALTY = 10;
inline constexpr int ISOLATED_PAWN_PENALTY = 20;
inline constexpr int BACKWARDS_PAWN_PENALTY = 8;
inline constexpr int PASSED_PAWN_BONUS = 20;
inline constexpr int ROOK_SEMI_OPEN_FILE_BONUS = 10;
inline constexpr int ROOK_OPEN_FILE_BONUS = 15;
inline constexpr int ROOK_ON_SEVENTH_BONUS = 20;

// Piece material of a full set (two knights, two bishops, two rooks, a queen): the king's
// shield terms fade in proportion to the opponent's share of it.
inline constexpr int FULL_PIECE_MATERIAL = 3100;
// At this opponent piece material or less a king uses the endgame table.
inline constexpr int ENDGAME_PIECE_MATERIAL = 1200;

// clang-format off
inline constexpr int pawnPcSq[64] = {
      0,   0,   0,   0,   0,   0,   0,   0,
      5,  10,  15,  20,  20,  15,  10,   5,
      4,   8,  12,  16,  16,  12,   8,   4,
      3,   6,   9,  12,  12,   9,   6,   3,
      2,   4,   6,   8,   8,   6,   4,   2,
      1,   2,   3, -10, -10,   3,   2,   1,
      0,   0,   0, -40, -40,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,
};

inline constexpr int knightPcSq[64] = {
    -10, -10, -10, -10, -10, -10, -10, -10,
    -10,   0,   0,   0,   0,   0,   0, -10,
    -10,   0,   5,   5,   5,   5,   0, -10,
    -10,   0,   5,  10,  10,   5,   0, -10,
    -10,   0,   5,  10,  10,   5,   0, -10,
    -10,   0,   5,   5,   5,   5,   0, -10,
    -10,   0,   0,   0,   0,   0,   0, -10,
    -10, -30, -10, -10, -10, -10, -30, -10,
};

inline constexpr int bishopPcSq[64] = {
    -10, -10, -10, -10, -10, -10, -10, -10,
    -10,   0,   0,   0,   0,   0,   0, -10,
    -10,   0,   5,   5,   5,   5,   0, -10,
    -10,   0,   5,  10,  10,   5,   0, -10,
    -10,   0,   5,  10,  10,   5,   0, -10,
    -10,   0,   5,   5,   5,   5,   0, -10,
    -10,   0,   0,   0,   0,   0,   0, -10,
    -10, -10, -20, -10, -10, -20, -10, -10,
};

inline constexpr int kingPcSq[64] = {
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -40, -40, -40, -40, -40, -40, -40, -40,
    -20, -20, -20, -20, -20, -20, -20, -20,
      0,  20,  40, -20,   0, -20,  40,  20,
};

inline constexpr int kingEndgamePcSq[64] = {
      0,  10,  20,  30,  30,  20,  10,   0,
     10,  20,  30,  40,  40,  30,  20,  10,
     20,  30,  40,  50,  50,  40,  30,  20,
     30,  40,  50,  60,  60,  50,  40,  30,
     30,  40,  50,  60,  60,  50,  40,  30,
     20,  30,  40,  50,  50,  40,  30,  20,
     10,  20,  30,  40,  40,  30,  20,  10,
      0,  10,  20,  30,  30,  20,  10,   0,
};
// clang-format on

}  // namespace Mirelk::Chess::Engine
