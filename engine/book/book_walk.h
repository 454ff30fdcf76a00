// Walking the opening book with the engine's own move machinery: replaying coordinate moves,
// naming squares, and visiting every position the book reaches from the start position.
// Shared by the book generator, the chessroom-uci book commands and the book tests.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chess_engine.h"
#include "engine/obook_mem.h"

namespace Mirelk::Chess::Engine {

inline constexpr std::string_view kStartFen =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A move of the book's kind: two squares, no promotion.
struct SquarePair {
    int from = 0;
    int to = 0;
};

// "e2e4" -> {52, 36}. nullopt unless the text is exactly two square names.
std::optional<SquarePair> ParseSquarePair(std::string_view text);

// "e4" for 36; "??" for an index outside 0..63.
std::string SquareName(int square);

// The coordinate text of a packed book move ("e2e4").
std::string BookMoveText(short packed);

// Makes the generated move of the side to move that goes from `from` to `to` (a promotion
// is never matched: the book stores none). False, with the position unchanged, when no
// generated move matches, when Make refuses it, or when the move stack is exhausted.
bool MakeSquarePair(ChessEngine& engine, SquarePair move);

// One position the book reaches.
struct BookPosition {
    std::string path;  // the moves that first reach it, space separated ("" for the start)
    int ply = 0;       // half-moves from the start position
    int key = 0;       // GetHashCode of the position
    std::span<const short> candidates;  // in stored order
};

struct BookWalk {
    std::vector<BookPosition> positions;  // breadth first: by ply, then in candidate order
    std::vector<std::string> problems;    // candidates that are not legal where they stand
};

// Visits every position reachable from the start position by playing book candidates,
// breadth first, each once (a position reached again by transposition keeps its first path).
// The engine's position is overwritten; the book is only read.
BookWalk WalkBook(ChessEngine& engine, const OBookMem& book);

}  // namespace Mirelk::Chess::Engine
