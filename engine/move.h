// The engine's move value types: Move (four bytes), ValuedMove (a move with its ordering
// score) and HistoryMove (what taking a move back needs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Mirelk::Chess::Engine {

struct Move {
    std::uint8_t from = 0;     // square of the moving piece
    std::uint8_t to = 0;       // destination square
    std::uint8_t promote = 0;  // 0, or KNIGHT..QUEEN for a promoting pawn
    std::uint8_t bits = 0;     // MOVE_* flags of engine_constants.h

    // The move with all four bytes 0. No generated move equals it: none goes from a8 to a8.
    static constexpr Move Empty() { return Move{}; }

    constexpr bool IsEmpty() const { return from == 0 && to == 0 && promote == 0; }

    // The answer text: from-square, to-square and, for a promotion, "n", "b", "r" or "q"
    // (e2e4, e7e8q). The empty move has no text.
    std::optional<std::string> ToString() const;

    // "e2e4" -> {from e2, to e4}. Text shorter than four characters (which includes a null
    // candidate, passed as an empty view) gives the empty move. The characters are not
    // validated: each square is computed from its two characters and truncated to a byte,
    // and a fifth character is ignored. promote and bits are 0.
    static Move ParseRegularCAN(std::string_view can);
};

// Equality ignores bits: two moves are the same when from, to and promotion match.
constexpr bool operator==(const Move& a, const Move& b) {
    return a.from == b.from && a.to == b.to && a.promote == b.promote;
}

static_assert(sizeof(Move) == 4, "a move is four bytes");

struct ValuedMove {
    Move move;
    int score = 0;  // ordering score; higher is tried first
};

// Taken before the move is made; TakeBack restores the position from it.
struct HistoryMove {
    Move move;
    int capture = 0;  // piece code on the destination, EMPTY when it was empty (also en passant)
    int castle = 0;
    int ep = -1;
    int fifty = 0;
};

}  // namespace Mirelk::Chess::Engine
