// Shared helpers of the opening book tests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/book/book_walk.h"
#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine::booktest {

inline std::unique_ptr<ChessEngine> makeEngine() {
    return std::make_unique<ChessEngine>(false);
}

// Plays space-separated coordinate moves from the start position; false when one fails.
inline bool playFromStart(ChessEngine& engine, const std::string& moves) {
    if (!engine.Initialize(kStartFen)) return false;
    std::size_t i = 0;
    while (i < moves.size()) {
        const std::size_t end = std::min(moves.find(' ', i), moves.size());
        const std::optional<SquarePair> move = ParseSquarePair(moves.substr(i, end - i));
        if (!move || !MakeSquarePair(engine, *move)) return false;
        i = end + 1;
    }
    return true;
}

// The book's candidates of the position after `moves`, as coordinate texts in stored order.
inline std::vector<std::string> candidatesAfter(ChessEngine& engine, const std::string& moves) {
    std::vector<std::string> out;
    if (!playFromStart(engine, moves)) return {"(line does not play)"};
    for (const short packed : engine.obookmem.OBookCandidates(engine.GetHashCode()))
        out.push_back(BookMoveText(packed));
    return out;
}

}  // namespace Mirelk::Chess::Engine::booktest
