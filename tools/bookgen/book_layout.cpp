#include "tools/bookgen/book_layout.h"

#include <algorithm>
#include <sstream>

namespace chessroom::bookgen {

LayoutResult LayOutBook(const Repertoire& repertoire, int idxSize, int movesSize) {
    LayoutResult result;
    // The table sizes are fixed; a larger book does not fit.
    const int positions = static_cast<int>(repertoire.positions.size());
    const int candidates = repertoire.candidateCount();
    if (positions * 2 > idxSize)
        result.errors.push_back("the book has " + std::to_string(positions) +
                                " positions but ob_idx holds " + std::to_string(idxSize / 2) +
                                "; remove lines from the repertoire");
    if (candidates > movesSize)
        result.errors.push_back("the book has " + std::to_string(candidates) +
                                " candidates but ob_moves holds " + std::to_string(movesSize) +
                                "; remove lines from the repertoire");
    for (const RepertoirePosition& p : repertoire.positions)
        if (p.candidates.size() > static_cast<std::size_t>(kMaxCandidates))
            result.errors.push_back("the position after '" + p.firstPath + "' has " +
                                    std::to_string(p.candidates.size()) + " candidates; at most " +
                                    std::to_string(kMaxCandidates) +
                                    " fit, so remove lines through it");
    if (!result.ok()) return result;
    if (positions * 2 < idxSize || candidates < movesSize)
        result.warnings.push_back("the book fills " + std::to_string(positions) + " of " +
                                  std::to_string(idxSize / 2) + " positions and " +
                                  std::to_string(candidates) + " of " + std::to_string(movesSize) +
                                  " moves; the rest is padding");

    // Ascending keys; each position keeps its candidates in stored order.
    std::vector<const RepertoirePosition*> order;
    for (const RepertoirePosition& p : repertoire.positions) order.push_back(&p);
    std::sort(order.begin(), order.end(),
              [](const auto* a, const auto* b) { return a->key < b->key; });

    // Key steps and counts, then the trailing padding of (0, 0) pairs and zero moves.
    BookTables& t = result.tables;
    int previous = 0;
    for (const RepertoirePosition* p : order) {
        t.idx.push_back(p->key - previous);
        t.idx.push_back(static_cast<int>(p->candidates.size()));
        t.moves.insert(t.moves.end(), p->candidates.begin(), p->candidates.end());
        previous = p->key;
    }
    t.positions = positions;
    t.moveCount = candidates;
    t.idx.resize(static_cast<std::size_t>(idxSize), 0);
    t.moves.resize(static_cast<std::size_t>(movesSize), 0);

    // The same checks that the tests apply to the compiled tables.
    result.errors = CheckLayout(t.idx, t.moves);
    return result;
}

std::vector<std::string> CheckLayout(std::span<const int> idx, std::span<const short> moves) {
    std::vector<std::string> faults;
    if (idx.size() % 2 != 0) faults.push_back("ob_idx has an odd number of entries");
    long long key = 0;
    long long used = 0;
    bool padding = false;
    for (std::size_t i = 0; i + 1 < idx.size(); i += 2) {
        const int step = idx[i];
        const int count = idx[i + 1];
        const std::string at = "position " + std::to_string(i / 2);
        if (step == 0 && count == 0 && i > 0) {
            padding = true;  // the scan never matches here: the key repeats the last one
            continue;
        }
        if (padding) faults.push_back(at + " follows padding; padding belongs at the end only");
        if (step <= 0)
            faults.push_back(at + (i == 0 ? " has key " : " has key step ") + std::to_string(step) +
                             "; keys must be at least 1 and ascend");
        key += step;
        if (key > 2147483647LL) faults.push_back(at + " has a key above 2147483647");
        if (count < 1 || count > kMaxCandidates)
            faults.push_back(at + " has " + std::to_string(count) + " candidates; 1 to " +
                             std::to_string(kMaxCandidates) + " are allowed");
        used += count;
    }
    if (used > static_cast<long long>(moves.size()))
        faults.push_back("the counts add up to " + std::to_string(used) + " but ob_moves holds " +
                         std::to_string(moves.size()));
    for (std::size_t m = 0; m < moves.size() && m < static_cast<std::size_t>(used); ++m) {
        const int from = moves[m] / 256;
        const int to = moves[m] % 256;
        if (moves[m] < 0 || from > 63 || to > 63 || from == to)
            faults.push_back("ob_moves[" + std::to_string(m) + "] = " + std::to_string(moves[m]) +
                             " is not a move of two squares");
    }
    return faults;
}

std::string WriteTablesSource(const BookTables& tables, std::string_view repertoireName) {
    std::ostringstream out;
    out << "// Generated by tools/bookgen from " << repertoireName << "; do not edit.\n"
        << "// " << tables.positions << " positions, " << tables.moveCount << " candidates.\n"
        << "#include \"engine/obook_data.h\"\n\n"
        << "namespace Mirelk::Chess::Engine {\n\n"
        << "// Pairs (key step, candidate count) in ascending key order.\n"
        << "const int kOBookIdx[" << tables.idx.size() << "] = {\n";
    for (std::size_t i = 0; i < tables.idx.size(); i += 2) {
        out << (i % 16 == 0 ? "    " : " ") << tables.idx[i] << ", " << tables.idx[i + 1] << ",";
        if (i % 16 == 14 || i + 2 >= tables.idx.size()) out << "\n";
    }
    out << "};\n\n"
        << "// Candidates packed as from-square * 256 + to-square, position by position.\n"
        << "const short kOBookMoves[" << tables.moves.size() << "] = {\n";
    for (std::size_t m = 0; m < tables.moves.size(); ++m) {
        out << (m % 12 == 0 ? "    " : " ") << tables.moves[m] << ",";
        if (m % 12 == 11 || m + 1 >= tables.moves.size()) out << "\n";
    }
    out << "};\n\n}  // namespace Mirelk::Chess::Engine\n";
    return out.str();
}

}  // namespace chessroom::bookgen
