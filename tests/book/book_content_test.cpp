// The generated book tables: their layout, their size per ply, the legality of every
// candidate, and that they are exactly what the repertoire gives.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "engine/obook_data.h"
#include "tests/book/book_test_support.h"
#include "tools/bookgen/book_layout.h"
#include "tools/bookgen/repertoire.h"

namespace Mirelk::Chess::Engine::booktest {
namespace {

// Checks the compiled book tables from three sides: their raw layout, a walk through the positions
// they lead to, and a rebuild from the repertoire text. The walk starts from a fresh engine and
// yields paths, keys and candidates, which are then counted or replayed on the board. Totals are
// compared with the table constants, so a walk that stops early fails too.
TEST(BookContent, CompiledTablesHaveASoundLayout) {
    EXPECT_EQ(chessroom::bookgen::CheckLayout(kOBookIdx, kOBookMoves), std::vector<std::string>{});
    int total = 0;
    // The index holds pairs of key step and candidate count, so the counts sit at the odd places.
    for (int i = 1; i < OBookMem::OB_IDX_SIZE; i += 2) total += kOBookIdx[i];
    EXPECT_EQ(total, OBookMem::OB_MOVES_SIZE);
}

TEST(BookContent, WalkReachesEveryStoredPositionWithTheExpectedCountsPerPly) {
    auto engine = makeEngine();
    const BookWalk walk = WalkBook(*engine, engine->obookmem);
    EXPECT_EQ(walk.problems, std::vector<std::string>{});
    std::vector<int> perPly(8, 0);
    int candidates = 0;
    for (const BookPosition& p : walk.positions) {
        // ASSERT guards the index into perPly, which has room for plies 0 to 7 only.
        ASSERT_LT(p.ply, 8) << p.path;
        ++perPly[static_cast<std::size_t>(p.ply)];
        candidates += static_cast<int>(p.candidates.size());
    }
    // These add up to 1714 positions; the 7 at ply 1 are the positions after the seven first
    // moves.
    EXPECT_EQ(perPly, (std::vector<int>{1, 7, 41, 109, 189, 323, 446, 598}));
    // Every stored position is reached, so no key of the table is dead weight.
    EXPECT_EQ(walk.positions.size(), static_cast<std::size_t>(OBookMem::OB_POSITIONS));
    EXPECT_EQ(candidates, OBookMem::OB_MOVES_SIZE);
}

TEST(BookContent, EveryCandidateIsLegalAndListedOnce) {
    auto engine = makeEngine();
    const BookWalk walk = WalkBook(*engine, engine->obookmem);
    int checked = 0;
    for (const BookPosition& p : walk.positions) {
        std::set<short> distinct(p.candidates.begin(), p.candidates.end());
        EXPECT_EQ(distinct.size(), p.candidates.size()) << "after '" << p.path << "'";
        ASSERT_TRUE(playFromStart(*engine, p.path)) << p.path;
        // Ties the replayed path to the stored key before any of its moves is tried.
        ASSERT_EQ(engine->GetHashCode(), p.key) << p.path;
        for (const short packed : p.candidates) {
            EXPECT_TRUE(MakeSquarePair(*engine, {BookMoveFrom(packed), BookMoveTo(packed)}))
                << BookMoveText(packed) << " after '" << p.path << "'";
            // Restores the position so that the next candidate is played from the same board.
            engine->TakeBack();
            ++checked;
        }
    }
    // Shows that the loops above covered the whole move table and did not pass by checking too
    // little.
    EXPECT_EQ(checked, OBookMem::OB_MOVES_SIZE);
}

TEST(BookContent, TablesAreWhatTheRepertoireGives) {
    std::ifstream in(CHESSROOM_REPERTOIRE);
    ASSERT_TRUE(in) << CHESSROOM_REPERTOIRE;
    std::stringstream text;
    text << in.rdbuf();
    auto engine = makeEngine();
    const auto read = chessroom::bookgen::ReadRepertoire(text.str(), "repertoire.txt", *engine);
    ASSERT_EQ(read.errors, std::vector<std::string>{});
    const auto layout = chessroom::bookgen::LayOutBook(read.repertoire, OBookMem::OB_IDX_SIZE,
                                                       OBookMem::OB_MOVES_SIZE);
    ASSERT_TRUE(layout.ok());
    // A book that needs padding produces a warning, so an empty list means the repertoire leaves
    // no spare room in tables of these sizes.
    EXPECT_TRUE(layout.warnings.empty());
    // The comparison is exact, so a change to the repertoire has to come with regenerated tables.
    EXPECT_EQ(layout.tables.idx, std::vector<int>(std::begin(kOBookIdx), std::end(kOBookIdx)));
    EXPECT_EQ(layout.tables.moves,
              std::vector<short>(std::begin(kOBookMoves), std::end(kOBookMoves)));
}

}  // namespace
}  // namespace Mirelk::Chess::Engine::booktest
