#include "engine/book/book_walk.h"

#include <deque>
#include <unordered_set>

namespace Mirelk::Chess::Engine {
namespace {

std::optional<int> parseSquare(char file, char rank) {
    if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return std::nullopt;
    return (file - 'a') + 8 * ('8' - rank);
}

// Replays a space-separated path from the start position; false when a move does not play.
bool replay(ChessEngine& engine, std::string_view path) {
    if (!engine.Initialize(kStartFen)) return false;
    while (!path.empty()) {
        const std::size_t space = path.find(' ');
        const std::string_view word = path.substr(0, space);
        const std::optional<SquarePair> move = ParseSquarePair(word);
        if (!move || !MakeSquarePair(engine, *move)) return false;
        path = space == std::string_view::npos ? std::string_view{} : path.substr(space + 1);
    }
    return true;
}

}  // namespace

std::optional<SquarePair> ParseSquarePair(std::string_view text) {
    if (text.size() != 4) return std::nullopt;
    const std::optional<int> from = parseSquare(text[0], text[1]);
    const std::optional<int> to = parseSquare(text[2], text[3]);
    if (!from || !to) return std::nullopt;
    return SquarePair{*from, *to};
}

std::string SquareName(int square) {
    if (square < 0 || square >= SQUARE_NO) return "??";
    return {static_cast<char>('a' + square % 8), static_cast<char>('8' - square / 8)};
}

std::string BookMoveText(short packed) {
    return SquareName(BookMoveFrom(packed)) + SquareName(BookMoveTo(packed));
}

bool MakeSquarePair(ChessEngine& engine, SquarePair move) {
    // The per-ply arrays hold MAX_PLY entries; the generator needs ply + 1 of them.
    if (engine.ply + 2 >= MAX_PLY) return false;
    if (!engine.GeneratePlyMoves()) return false;
    for (int i = engine.MoveBegin(engine.ply); i < engine.MoveEnd(engine.ply); ++i) {
        const Move m = engine.moveList[i].move;
        if (m.from == move.from && m.to == move.to && m.promote == 0) return engine.Make(m);
    }
    return false;
}

BookWalk WalkBook(ChessEngine& engine, const OBookMem& book) {
    BookWalk walk;
    std::unordered_set<int> seen;
    std::deque<std::pair<std::string, int>> queue;  // path and ply of positions to visit
    queue.emplace_back("", 0);
    while (!queue.empty()) {
        auto [path, ply] = queue.front();
        queue.pop_front();
        // Set up the position; every queued path was playable when it was queued.
        if (!replay(engine, path)) continue;
        const int key = engine.GetHashCode();
        const std::span<const short> candidates = book.OBookCandidates(key);
        if (candidates.empty() || !seen.insert(key).second) continue;
        walk.positions.push_back({path, ply, key, candidates});
        // Each candidate must be legal here; its child is visited later, breadth first.
        for (const short packed : candidates) {
            const SquarePair move{BookMoveFrom(packed), BookMoveTo(packed)};
            if (!MakeSquarePair(engine, move)) {
                walk.problems.push_back(BookMoveText(packed) + " is not legal after '" + path +
                                        "'");
                continue;
            }
            engine.TakeBack();
            queue.emplace_back(
                path.empty() ? BookMoveText(packed) : path + " " + BookMoveText(packed), ply + 1);
        }
    }
    return walk;
}

}  // namespace Mirelk::Chess::Engine
