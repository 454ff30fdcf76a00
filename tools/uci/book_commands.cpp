#include "tools/uci/book_commands.h"

#include "engine/book/book_walk.h"
#include "engine/chess_engine.h"

namespace chessroom::tools {
namespace {

namespace E = Mirelk::Chess::Engine;

// "book": the candidates of the position in stored order, or "none".
void printCandidates(E::ChessEngine& engine, const std::string& fen, std::ostream& out) {
    if (!engine.ParseFEN(fen)) {
        out << "error: " << E::describe(engine.error) << "; give a complete FEN\n";
        return;
    }
    const std::span<const short> candidates = engine.obookmem.OBookCandidates(engine.GetHashCode());
    if (candidates.empty()) {
        out << "none\n";
        return;
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        out << (i > 0 ? " " : "") << E::BookMoveText(candidates[i]);
    out << "\n";
}

// "bookdump": every position the book reaches from the start position, breadth first, as
// the moves that first reach it, a tab and its candidates in stored order.
void printBook(E::ChessEngine& engine, const std::string& fen, std::ostream& out) {
    const E::BookWalk walk = E::WalkBook(engine, engine.obookmem);
    for (const E::BookPosition& p : walk.positions) {
        out << p.path << "\t";
        for (std::size_t i = 0; i < p.candidates.size(); ++i)
            out << (i > 0 ? " " : "") << E::BookMoveText(p.candidates[i]);
        out << "\n";
    }
    for (const std::string& problem : walk.problems) out << "error: " << problem << "\n";
    // The walk replays positions on the engine's board; give the tool its position back.
    engine.ParseFEN(fen);
}

}  // namespace

bool runBookCommand(E::ChessEngine& engine, const std::string& fen, const std::string& command,
                    std::ostream& out) {
    if (command == "book") {
        printCandidates(engine, fen, out);
        return true;
    }
    if (command == "bookdump") {
        printBook(engine, fen, out);
        return true;
    }
    return false;
}

}  // namespace chessroom::tools
