// The engine's numbering and every constant table: the border board and piece steps shared
// by move generation and the attack tests, the square sets derived from them, and the
// evaluation's constants and piece-square tables.
//
// Squares are numbered 0 (a8) to 63 (h1): index = 8 * (8 - rank) + file, so row 0 is rank 8
// and column 0 is file a. Every table here is constexpr and read-only; nothing is built at
// run time.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace Mirelk::Chess::Engine {

// Colour codes.
inline constexpr int LIGHT = 0;
inline constexpr int DARK = 1;

// Piece codes. EMPTY is also the colour code of an empty square.
inline constexpr int PAWN = 0;
inline constexpr int KNIGHT = 1;
inline constexpr int BISHOP = 2;
inline constexpr int ROOK = 3;
inline constexpr int QUEEN = 4;
inline constexpr int KING = 5;
inline constexpr int EMPTY = 6;

inline constexpr int SQUARE_NO = 64;
inline constexpr int PIECE_TYPE_NO = 12;
// Depth of the per-ply arrays (undo records, move stack bounds, principal variation).
inline constexpr int MAX_PLY = 32;
// Capacity of the move stack shared by all plies.
inline constexpr int MAX_MOV = 1280;

// The two back ranks.
inline constexpr int A8 = 0, B8 = 1, C8 = 2, D8 = 3, E8 = 4, F8 = 5, G8 = 6, H8 = 7;
inline constexpr int A1 = 56, B1 = 57, C1 = 58, D1 = 59, E1 = 60, F1 = 61, G1 = 62, H1 = 63;

// Largest search depth accepted by GetNextMove.
inline constexpr int Settings_Default_ChessEngineMaxDepth = 10;
// Last full-move number at which the opening book is consulted.
inline constexpr int Settings_Default_OpeningBookMaxMoveNo = 5;

// Castle bits.
inline constexpr int CASTLE_WHITE_KING = 1;
inline constexpr int CASTLE_WHITE_QUEEN = 2;
inline constexpr int CASTLE_BLACK_KING = 4;
inline constexpr int CASTLE_BLACK_QUEEN = 8;

// Move flags (Move::bits).
inline constexpr int MOVE_CAPTURE = 1;
inline constexpr int MOVE_CASTLE = 2;
inline constexpr int MOVE_EN_PASSANT = 4;
inline constexpr int MOVE_PAWN_DOUBLE = 8;
inline constexpr int MOVE_PAWN = 16;
inline constexpr int MOVE_PROMOTION = 32;

constexpr int rowOf(int square) {
    return square >> 3;
}
constexpr int columnOf(int square) {
    return square & 7;
}

namespace detail {

constexpr std::array<int, 120> makeMailbox() {
    std::array<int, 120> box{};
    for (int& entry : box) entry = -1;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) box[21 + 10 * row + column] = 8 * row + column;
    }
    return box;
}

constexpr std::array<int, 64> makeMailbox64() {
    std::array<int, 64> box{};
    for (int s = 0; s < 64; ++s) box[s] = 21 + 10 * (s / 8) + (s % 8);
    return box;
}

constexpr std::array<int, 64> makeCastleMask() {
    std::array<int, 64> mask{};
    for (int& entry : mask) entry = 15;
    mask[A8] = 7;
    mask[E8] = 3;
    mask[H8] = 11;
    mask[A1] = 13;
    mask[E1] = 12;
    mask[H1] = 14;
    return mask;
}

constexpr std::array<int, 64> makeFlip() {
    std::array<int, 64> mirror{};
    for (int s = 0; s < 64; ++s) mirror[s] = s ^ 56;
    return mirror;
}

}  // namespace detail

// The 10 x 12 border board: entry 21 + 10 * row + column holds the square of that row and
// column, every border entry is -1.
inline constexpr std::array<int, 120> mailbox = detail::makeMailbox();
// For square s, its entry in the border board. A step by offset d from s lands on
// mailbox[mailbox64[s] + d]; -1 means off the board.
inline constexpr std::array<int, 64> mailbox64 = detail::makeMailbox64();

// By piece code: whether the piece slides, and how many directions it has.
inline constexpr std::array<bool, 6> slide = {false, false, true, true, true, false};
inline constexpr std::array<int, 6> offsets = {0, 8, 4, 4, 8, 8};
// By piece code and direction, border-board steps. Pawns are generated separately.
inline constexpr int offset[6][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {-21, -19, -12, -8, 8, 12, 19, 21},
    {-11, -9, 9, 11, 0, 0, 0, 0},     {-10, -1, 1, 10, 0, 0, 0, 0},
    {-11, -10, -9, -1, 1, 9, 10, 11}, {-11, -10, -9, -1, 1, 9, 10, 11},
};

// castle &= castleMask[from] & castleMask[to] keeps the rights a move does not touch.
inline constexpr std::array<int, 64> castleMask = detail::makeCastleMask();

// Material by piece code; EMPTY and the king count nothing.
inline constexpr std::array<int, 7> pieceValue = {100, 300, 300, 500, 900, 0, 0};

// The mirror square across the middle of the board (a8 <-> a1).
inline constexpr std::array<int, 64> flip = detail::makeFlip();

// ---- Square sets ------------------------------------------------------------------------
//
// Sets of squares (bit s = square s) derived from the border board, for quick attack tests
// and ray walks: a piece can only attack a square from a square in its mask, so an empty
// intersection answers "no" without walking a single ray.

using SquareSet = std::uint64_t;

constexpr SquareSet squareBit(int s) {
    return SquareSet{1} << s;
}

namespace detail {

// Every square reached from s by the piece's steps, walking whole rays when `slides`.
constexpr std::array<SquareSet, 64> makeReach(int piece, bool slides, int firstDir, int dirStep) {
    std::array<SquareSet, 64> masks{};
    for (int s = 0; s < 64; ++s) {
        for (int j = firstDir; j < offsets[piece]; j += dirStep) {
            for (int n = s;;) {
                n = mailbox[mailbox64[n] + offset[piece][j]];
                if (n == -1) break;
                masks[s] |= squareBit(n);
                if (!slides) break;
            }
        }
    }
    return masks;
}

// The squares from which a pawn of colour c takes on s.
constexpr std::array<SquareSet, 64> makePawnAttackers(int c) {
    std::array<SquareSet, 64> masks{};
    for (int s = 0; s < 64; ++s) {
        const int column = s % 8;
        if (c == LIGHT) {
            if (column != 7 && s + 9 < 64) masks[s] |= squareBit(s + 9);
            if (column != 0 && s + 7 < 64) masks[s] |= squareBit(s + 7);
        } else {
            if (column != 7 && s - 7 >= 0) masks[s] |= squareBit(s - 7);
            if (column != 0 && s - 9 >= 0) masks[s] |= squareBit(s - 9);
        }
    }
    return masks;
}

// Index of a border-board step among the eight king steps -11, -10, -9, -1, 1, 9, 10, 11.
constexpr int directionIndex(int step) {
    for (int k = 0; k < 8; ++k) {
        if (offset[KING][k] == step) return k;
    }
    return -1;
}

// rays[k][s]: the squares met walking from s by king step k to the edge, s excluded.
constexpr std::array<std::array<SquareSet, 64>, 8> makeRays() {
    std::array<std::array<SquareSet, 64>, 8> rays{};
    for (int k = 0; k < 8; ++k) {
        for (int s = 0; s < 64; ++s) {
            for (int n = mailbox[mailbox64[s] + offset[KING][k]]; n != -1;
                 n = mailbox[mailbox64[n] + offset[KING][k]]) {
                rays[k][s] |= squareBit(n);
            }
        }
    }
    return rays;
}

constexpr std::array<SquareSet, 8> makeFiles() {
    std::array<SquareSet, 8> files{};
    for (int s = 0; s < 64; ++s) files[s % 8] |= squareBit(s);
    return files;
}

}  // namespace detail

inline constexpr std::array<SquareSet, 64> knightReach = detail::makeReach(KNIGHT, false, 0, 1);
inline constexpr std::array<SquareSet, 64> kingReach = detail::makeReach(KING, false, 0, 1);
// Whole diagonals and whole rank and file through each square (the square itself excluded).
inline constexpr std::array<SquareSet, 64> diagonalReach = detail::makeReach(BISHOP, true, 0, 1);
inline constexpr std::array<SquareSet, 64> straightReach = detail::makeReach(ROOK, true, 0, 1);
inline constexpr std::array<std::array<SquareSet, 64>, 2> pawnAttackers = {
    detail::makePawnAttackers(LIGHT), detail::makePawnAttackers(DARK)};
inline constexpr std::array<SquareSet, 8> fileSquares = detail::makeFiles();
inline constexpr std::array<std::array<SquareSet, 64>, 8> rays = detail::makeRays();

// For piece code p and direction j, the index of offset[p][j] among the king steps, so that
// rays[pieceRay[p][j]] is that direction's ray (-1 for unused directions).
inline constexpr auto pieceRay = [] {
    std::array<std::array<int, 8>, 6> index{};
    for (int p = 0; p < 6; ++p) {
        for (int j = 0; j < 8; ++j) index[p][j] = detail::directionIndex(offset[p][j]);
    }
    return index;
}();

// The first occupied square of `blockers` (a non-empty subset of a ray) seen from the ray's
// origin: steps with a negative offset go towards lower square indices.
constexpr int firstOnRay(int step, SquareSet blockers) {
    return step > 0 ? std::countr_zero(blockers) : 63 - std::countl_zero(blockers);
}

// ---- Evaluation -------------------------------------------------------------------------
//
// Piece-square tables are indexed by square from white's point of view (index 0 is a8, the
// first row below is rank 8); black pieces read the mirrored square flip[s]. Queens and rooks
// have no table.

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

// The table terms of knights and bishops by colour, piece code and square (black mirrored,
// zero for the other pieces): a sum over the board that the engine keeps up to date as pieces
// come and go, instead of walking the pieces on every evaluation.
inline constexpr auto minorPieceSquare = [] {
    std::array<std::array<std::array<int, 64>, 6>, 2> table{};
    for (int c = 0; c < 2; ++c) {
        for (int s = 0; s < 64; ++s) {
            const int view = c == LIGHT ? s : flip[s];
            table[c][KNIGHT][s] = knightPcSq[view];
            table[c][BISHOP][s] = bishopPcSq[view];
        }
    }
    return table;
}();

}  // namespace Mirelk::Chess::Engine
