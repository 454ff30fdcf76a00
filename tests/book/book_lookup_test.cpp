// OBookGet and GetNextMove's use of it: example rows in stored order, the random pick, the
// en-passant square in the key, and keys that are not in the book.
#include <gtest/gtest.h>

#include <map>

#include "engine/obook_mem.h"
#include "tests/book/book_test_support.h"

namespace Mirelk::Chess::Engine::booktest {
namespace {

// Looks up positions in the opening book by hash key, both directly through OBookMem and through
// GetNextMove. A position is set up first by playing moves or reading a FEN, and the engine's hash
// code then serves as the key. OBookCandidates returns the full stored list, while OBookGet draws
// one entry at random and returns 0 when there is none. Tests that depend on the draw seed the
// generator or accept each candidate.
struct ExampleRow {
    const char* moves;
    std::vector<std::string> candidates;
};

// The rows whose stored order is fixed: the random index picks by it.
const ExampleRow kExampleRows[] = {
    {"", {"g2g3", "c2c4", "d2d3", "d2d4", "e2e4", "f2f4", "g1f3"}},
    {"e2e4", {"d7d5", "g7g6", "e7e5", "g8f6", "c7c5", "e7e6", "d7d6", "c7c6"}},
    {"d2d4", {"d7d6", "b7b5", "f7f5", "g8f6", "c7c5", "c7c6", "g7g6", "d7d5", "e7e6"}},
    {"d2d3", {"e7e5"}},
    {"e2e4 e7e5", {"f2f4", "d2d4", "b1c3", "g1f3", "f1c4"}},
    {"e2e4 e7e5 g1f3 b8c6", {"d2d4", "c2c3", "f1c4", "b1c3", "f1b5"}},
    {"e2e4 d7d5", {"e4d5"}},
};

TEST(BookLookup, ExampleRowsKeepTheirCandidatesInStoredOrder) {
    auto engine = makeEngine();
    for (const ExampleRow& row : kExampleRows)
        EXPECT_EQ(candidatesAfter(*engine, row.moves), row.candidates)
            << "after '" << row.moves << "'";
}

TEST(BookLookup, StartPositionPicksAllSevenFirstMovesAboutEqually) {
    auto engine = makeEngine();
    // A fixed seed makes the counts the same on each run with a given standard library, so the
    // limits below cannot fail by chance.
    engine->obookmem.Seed(12345);
    const std::string fen(kStartFen);
    constexpr int kRequests = 7000;
    std::map<std::string, int> seen;
    for (int i = 0; i < kRequests; ++i)
        ++seen[engine->GetNextMove(fen, std::nullopt, 1).value_or("none")];
    // An unanswered request would be counted under "none" and appear as an eighth key. Checking
    // the size first also matters because seen[move] below inserts missing keys.
    ASSERT_EQ(seen.size(), 7u);
    for (const char* move : {"g2g3", "c2c4", "d2d3", "d2d4", "e2e4", "f2f4", "g1f3"}) {
        // 1000 expected each; 5 standard deviations (about 140) would be a broken pick.
        EXPECT_GT(seen[move], 860) << move;
        EXPECT_LT(seen[move], 1140) << move;
    }
}

// Two separate books with equal seeds must give the same series of picks; the engine only supplies
// the key.
TEST(BookLookup, SeedMakesThePickRepeatable) {
    OBookMem a;
    OBookMem b;
    a.Seed(7);
    b.Seed(7);
    auto engine = makeEngine();
    ASSERT_TRUE(engine->Initialize(kStartFen));
    const int key = engine->GetHashCode();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(a.OBookGet(key), b.OBookGet(key));
}

TEST(BookLookup, DrawsOnceOnAHitAndNeverOnAMiss) {
    auto engine = makeEngine();
    ASSERT_TRUE(engine->Initialize(kStartFen));
    OBookMem& book = engine->obookmem;
    book.Seed(99);
    // A copy of the generator's state; comparing against it shows whether a lookup has drawn a
    // number.
    const std::mt19937 before = book.ob_random;
    EXPECT_EQ(book.OBookGet(2147483647), 0);
    EXPECT_EQ(book.OBookGet(0), 0);
    EXPECT_EQ(book.OBookGet(-5), 0);
    EXPECT_EQ(book.ob_random, before);
    EXPECT_NE(book.OBookGet(engine->GetHashCode()), 0);
    std::mt19937 once = before;
    // The start position has seven candidates, so a hit must advance the generator exactly as one
    // draw from 0 to 6 does. Changing the range or drawing twice would break this comparison.
    std::uniform_int_distribution<int>(0, 6)(once);
    EXPECT_EQ(book.ob_random, once);
}

TEST(BookLookup, GetNextMoveAnswersFromTheBookInTheRuyLopez) {
    auto engine = makeEngine();
    const std::string fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    // The pick is random, so the request is repeated to exercise several of the five candidates.
    for (int i = 0; i < 40; ++i) {
        const std::string answer = engine->GetNextMove(fen, std::nullopt, 1).value_or("none");
        EXPECT_TRUE(answer == "d2d4" || answer == "c2c3" || answer == "f1c4" || answer == "b1c3" ||
                    answer == "f1b5")
            << answer;
    }
}

TEST(BookLookup, PositionAfterBlacksFourthMoveIsNotInTheBook) {
    auto engine = makeEngine();
    // Eight half-moves lead to ply 8, one past the deepest ply that the book stores.
    ASSERT_TRUE(playFromStart(*engine, "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6"));
    EXPECT_EQ(engine->obookmem.OBookGet(engine->GetHashCode()), 0);
    // Full-move number 5: the book is asked, finds nothing, and the search answers.
    const std::string fen = "r1bqkb1r/1ppp1ppp/p1n2n2/4p3/B3P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 2 5";
    ASSERT_TRUE(engine->Initialize(fen));
    EXPECT_EQ(engine->obookmem.OBookGet(engine->GetHashCode()), 0);
    EXPECT_TRUE(engine->GetNextMove(fen, std::nullopt, 1).has_value());
}

TEST(BookLookup, EnPassantSquareIsPartOfTheKey) {
    auto engine = makeEngine();
    const std::string withEp = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
    const std::string withoutEp = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
    ASSERT_TRUE(engine->ParseFEN(withEp));
    // Both FENs have the same board, side and castling rights. With e3 the eight replies to e2e4
    // are found; with a dash the key differs and nothing is.
    EXPECT_EQ(engine->obookmem.OBookCandidates(engine->GetHashCode()).size(), 8u);
    ASSERT_TRUE(engine->ParseFEN(withoutEp));
    EXPECT_TRUE(engine->obookmem.OBookCandidates(engine->GetHashCode()).empty());
    EXPECT_EQ(engine->obookmem.OBookGet(engine->GetHashCode()), 0);
}

TEST(BookLookup, KeyAboveEveryStoredKeyScansTheWholeTableAndFindsNothing) {
    OBookMem book;
    long long last = 0;
    // The even entries are steps from one key to the next, so their sum is the highest key. A long
    // long keeps the sum from overflowing before it is checked.
    for (int i = 0; i < OBookMem::OB_IDX_SIZE; i += 2) last += book.ob_idx[i];
    // Leaves room for last + 1 to fit in an int.
    ASSERT_LT(last, 2147483647);
    EXPECT_EQ(book.OBookGet(static_cast<int>(last + 1)), 0);
    EXPECT_EQ(book.OBookGet(2147483647), 0);
    // The highest key itself is found, which shows that the misses above come from the key and not
    // from a scan that ends early.
    EXPECT_FALSE(book.OBookCandidates(static_cast<int>(last)).empty());
}

TEST(BookLookup, DamagedCountsNeverReadPastTheMoves) {
    OBookMem book;
    // The first step counts from zero, so it is the first key itself.
    const int firstKey = book.ob_idx[0];
    book.ob_idx[1] = OBookMem::OB_MOVES_SIZE + 1;  // a count that runs off ob_moves
    EXPECT_EQ(book.OBookGet(firstKey), 0);
    book.ob_idx[1] = -3;
    // Asks for the second key, whose own count is unchanged: the negative count before it must
    // still lead to 0.
    EXPECT_EQ(book.OBookGet(firstKey + book.ob_idx[2]), 0);
}

}  // namespace
}  // namespace Mirelk::Chess::Engine::booktest
