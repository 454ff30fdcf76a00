// The engine's numbering and the constant tables shared by move generation, the attack
// tests and the evaluation.
//
// Squares are numbered 0 (a8) to 63 (h1): index = 8 * (8 - rank) + file, so row 0 is rank 8
// and column 0 is file a. Every table here is constexpr and read-only; nothing is built at
// run time.
#pragma once

#include <array>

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

}  // namespace Mirelk::Chess::Engine
