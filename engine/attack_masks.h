// Square sets (bit s = square s) derived from the border board, for quick attack tests: a
// piece can only attack a square from a square in its mask, so an empty intersection
// answers "no" without walking a single ray.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine/engine_constants.h"

namespace Mirelk::Chess::Engine {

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

}  // namespace Mirelk::Chess::Engine
