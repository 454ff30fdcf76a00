// The book generator's reading of a repertoire (order rule, transpositions, the en-passant
// square, refusals naming the line) and its table layout checks.
#include <gtest/gtest.h>

#include "tests/book/book_test_support.h"
#include "tools/bookgen/book_layout.h"
#include "tools/bookgen/repertoire.h"

namespace chessroom::bookgen {
namespace {

namespace E = Mirelk::Chess::Engine;

// A new engine for each call keeps one repertoire's moves from affecting the next. The name
// "rep.txt" is what the expected error messages begin with.
RepertoireResult read(const std::string& text) {
    auto engine = E::booktest::makeEngine();
    return ReadRepertoire(text, "rep.txt", *engine);
}

std::vector<std::string> movesOf(const RepertoirePosition& p) {
    std::vector<std::string> out;
    for (const short packed : p.candidates) out.push_back(E::BookMoveText(packed));
    return out;
}

TEST(BookgenRead, CandidatesKeepTheOrderOfFirstAppearance) {
    const RepertoireResult r = read(
        "# comment line\n"
        "e2e4 e7e5 g1f3   # trailing comment\n"
        "d2d4 d7d5\n"
        "\n"
        "e2e4 c7c5\n"
        "e2e4 e7e5 f1c4\n");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // Only lines with moves are counted, so the comment line and the blank line are left out of
    // the 4.
    EXPECT_EQ(r.repertoire.lines, 4);
    ASSERT_GE(r.repertoire.positions.size(), 2u);
    // e2e4 opens three of the lines but is listed once, at the place of its first appearance.
    EXPECT_EQ(movesOf(r.repertoire.positions[0]), (std::vector<std::string>{"e2e4", "d2d4"}));
    EXPECT_EQ(movesOf(r.repertoire.positions[1]), (std::vector<std::string>{"e7e5", "c7c5"}));
    EXPECT_EQ(r.repertoire.positions[2].firstPath, "e2e4 e7e5");
    EXPECT_EQ(movesOf(r.repertoire.positions[2]), (std::vector<std::string>{"g1f3", "f1c4"}));
}

TEST(BookgenRead, TranspositionsMergeButTheEnPassantSquareKeepsPositionsApart) {
    // After 1.e4 e6 2.d4 d5 and 1.d4 e6 2.e4 d5 the boards and the en-passant square (d6) agree.
    const RepertoireResult merged = read(
        "e2e4 e7e6 d2d4 d7d5 b1c3\n"
        "d2d4 e7e6 e2e4 d7d5 b1d2\n");
    ASSERT_TRUE(merged.ok());
    // Plies 1 to 3 have two positions each, one per move order, and at ply 4 they merge into one
    // that offers both b1c3 and b1d2. The positions after those last moves have no candidates and
    // are not counted.
    EXPECT_EQ(merged.repertoire.positionsPerPly(), (std::vector<int>{1, 2, 2, 2, 1, 0, 0, 0}));
    // 1.Nf3 Nf6 2.d4 leaves d3 as en-passant square, 1.d4 Nf6 2.Nf3 none: two positions.
    const RepertoireResult apart = read(
        "g1f3 g8f6 d2d4 d7d5\n"
        "d2d4 g8f6 g1f3 d7d5\n");
    ASSERT_TRUE(apart.ok());
    EXPECT_EQ(apart.repertoire.positionsPerPly()[3], 2);
}

TEST(BookgenRead, CastlingIsTheKingsTwoSquareMove) {
    const RepertoireResult r = read("e2e4 e7e5 g1f3 b8c6 f1c4 f8c5 e1g1\n");
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // The last stored position is the one before e1g1, since a position is kept only when a move
    // is given from it.
    EXPECT_EQ(movesOf(r.repertoire.positions.back()), std::vector<std::string>{"e1g1"});
}

// One refused repertoire; name becomes the test's suffix, and message needs to match only a part
// of the first error.
struct BadRepertoire {
    const char* name;
    const char* text;
    const char* message;  // expected in the first error, which names file and line
};

// Several cases begin with valid moves or lines, so the message must name the right line and not
// just the first. TooLong has nine moves where eight are accepted. The last two add no new
// candidate, whether they repeat a line or are the beginning of one.
const BadRepertoire kBadRepertoires[] = {
    {"IllegalMove", "e2e4 e7e5\ne2e4 e7e5 e1g1\n",
     "rep.txt:2: 'e1g1' is not legal after 'e2e4 e7e5'"},
    {"PieceThatCannotMoveThere", "g1g3\n", "rep.txt:1: 'g1g3' is not legal after ''"},
    {"NotAMove", "e2e4 Nf6\n", "rep.txt:1: 'Nf6' is not a move"},
    {"PromotionLetter", "e2e4 e7e5q\n", "rep.txt:1: 'e7e5q' is not a move"},
    {"TooLong", "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 g8f6 e1g1\n", "rep.txt:1: has 9 moves"},
    {"RepeatedLine", "e2e4 e7e5\nd2d4\ne2e4 e7e5\n",
     "rep.txt:3: repeats earlier lines (its last move is already given by line 1)"},
    {"PrefixOfEarlierLine", "e2e4 e7e5 g1f3\ne2e4 e7e5\n", "rep.txt:2: repeats earlier lines"},
};

class BookgenRefuses : public ::testing::TestWithParam<BadRepertoire> {};

TEST_P(BookgenRefuses, NamesTheLineAndWhatIsWrong) {
    const RepertoireResult r = read(GetParam().text);
    // This must be an ASSERT, because front() on an empty error list is undefined.
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.errors.front().find(GetParam().message), std::string::npos) << r.errors.front();
}

// GoogleTest builds test names from these strings, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, BookgenRefuses, ::testing::ValuesIn(kBadRepertoires),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BookgenLayout, SortsKeysAndPadsASmallBook) {
    const RepertoireResult r = read("e2e4 e7e5\nd2d4 d7d5\n");
    ASSERT_TRUE(r.ok());
    // The repertoire has 3 positions with 2, 1 and 1 candidates. They fill 6 of the 10 index
    // entries and 4 of the 6 moves, so the rest is padding and brings one warning.
    const LayoutResult layout = LayOutBook(r.repertoire, 10, 6);
    ASSERT_TRUE(layout.ok()) << layout.errors.front();
    EXPECT_EQ(layout.warnings.size(), 1u);
    EXPECT_EQ(layout.tables.positions, 3);
    EXPECT_EQ(layout.tables.moveCount, 4);
    EXPECT_EQ(layout.tables.idx.size(), 10u);
    EXPECT_EQ(layout.tables.idx[6], 0);  // padding pair
    EXPECT_EQ(layout.tables.idx[7], 0);
    // The keys are stored as steps, so ascending order shows as positive values here.
    EXPECT_GT(layout.tables.idx[2], 0);  // strictly ascending keys
    EXPECT_GT(layout.tables.idx[4], 0);
    // The padded table still finds every position and nothing beyond.
    E::OBookMem book;
    // The compiled table is larger than this small one; without clearing it, its remaining pairs
    // would follow the copied ones and be read as further keys.
    std::fill(std::begin(book.ob_idx), std::end(book.ob_idx), 0);
    std::copy(layout.tables.idx.begin(), layout.tables.idx.end(), book.ob_idx);
    std::copy(layout.tables.moves.begin(), layout.tables.moves.end(), book.ob_moves);
    for (const RepertoirePosition& p : r.repertoire.positions)
        EXPECT_EQ(book.OBookCandidates(p.key).size(), p.candidates.size()) << p.firstPath;
}

TEST(BookgenLayout, RefusesABookLargerThanTheTables) {
    const RepertoireResult r = read("e2e4 e7e5\nd2d4 d7d5\n");
    ASSERT_TRUE(r.ok());
    // Four index entries hold 2 pairs for 3 positions, and in the next case 3 moves cannot hold 4.
    // Each call makes only one of the two sizes too small.
    EXPECT_FALSE(LayOutBook(r.repertoire, 4, 6).ok());
    EXPECT_FALSE(LayOutBook(r.repertoire, 10, 3).ok());
}

TEST(BookgenLayout, RefusesAPositionWithMoreThanNineCandidatesNamingIt) {
    const RepertoireResult r = read(
        "e2e4 a7a6\ne2e4 b7b6\ne2e4 c7c6\ne2e4 d7d6\ne2e4 e7e6\n"
        "e2e4 f7f6\ne2e4 g7g6\ne2e4 h7h6\ne2e4 a7a5\ne2e4 b7b5\n");
    ASSERT_TRUE(r.ok());
    // The sizes are large enough for the 2 positions and 11 moves, so the refusal can come only
    // from the ten replies to e2e4.
    const LayoutResult layout = LayOutBook(r.repertoire, 10, 12);
    ASSERT_FALSE(layout.ok());
    EXPECT_EQ(layout.errors.front(),
              "the position after 'e2e4' has 10 candidates; at most 9 fit, so remove lines "
              "through it");
}

// One faulty index with the length of its move table; fault is the text expected in the first
// report.
struct BadLayout {
    const char* name;
    std::vector<int> idx;
    int moves;
    const char* fault;
};

// Each index is a list of step and count pairs, and positions in the messages count from 0. A step
// of -4 after key 10 would give key 6, below its predecessor. CountTen has 11 moves so that the
// total agrees and only the single count is wrong. In the last case the second key would be one
// above the largest int.
const BadLayout kBadLayouts[] = {
    {"KeyZero", {0, 1, 5, 1}, 2, "position 0 has key 0"},
    {"KeysNotAscending", {10, 1, 0, 1}, 2, "position 1 has key step 0"},
    {"KeysDescending", {10, 1, -4, 1}, 2, "position 1 has key step -4"},
    {"CountZero", {10, 0, 5, 1}, 2, "position 0 has 0 candidates"},
    {"CountTen", {10, 10, 5, 1}, 11, "position 0 has 10 candidates"},
    {"PaddingInTheMiddle", {10, 1, 0, 0, 5, 1}, 2, "position 2 follows padding"},
    {"CountsBeyondTheMoves", {10, 2, 5, 2}, 3, "the counts add up to 4"},
    {"KeyAboveTheHashRange", {2147483647, 1, 1, 1}, 2, "position 1 has a key above"},
};

class BookgenLayoutFault : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BookgenLayoutFault, IsReported) {
    const BadLayout& c = GetParam();
    // The same move fills the whole table, since the cases differ only in the index and in the
    // number of moves.
    const std::vector<short> moves(static_cast<std::size_t>(c.moves), E::PackBookMove(52, 36));
    const std::vector<std::string> faults = CheckLayout(c.idx, moves);
    ASSERT_FALSE(faults.empty());
    EXPECT_NE(faults.front().find(c.fault), std::string::npos) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(Cases, BookgenLayoutFault, ::testing::ValuesIn(kBadLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BookgenLayout, GeneratedSourceDefinesBothTables) {
    BookTables tables;
    tables.idx = {36, 1};
    tables.moves = {E::PackBookMove(52, 36)};
    tables.positions = 1;
    tables.moveCount = 1;
    const std::string source = WriteTablesSource(tables, "engine/book/repertoire.txt");
    EXPECT_NE(source.find("const int kOBookIdx[2] = {\n    36, 1,\n};"), std::string::npos);
    // 13348 is 52 * 256 + 36, the packed form of the move given above.
    EXPECT_NE(source.find("const short kOBookMoves[1] = {\n    13348,\n};"), std::string::npos);
}

}  // namespace
}  // namespace chessroom::bookgen
