// What each "go" line asks the search for: limits, waiting modes and the time to spend.
#include "tools/uci/go_command.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace chessroom::tools {
namespace {

std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

struct GoCase {
    const char* line;
    bool whiteToMove;
    int depth;
    std::uint64_t nodes;
    std::int64_t softMs;
    std::int64_t hardMs;
    bool infinite;
    bool ponder;
    const char* searchMoves;
    int problems;
};

// softMs / hardMs 0 mean "no limit".
const GoCase kGoCases[] = {
    {"", true, 0, 0, 0, kPlainGoMs, false, false, "", 0},
    {"depth 2", true, 2, 0, 0, 0, false, false, "", 0},
    // The depth is kept when clocks come with it, as polyglot sends xboard's depth limit.
    {"depth 2 wtime 60000 btime 60000", true, 2, 0, 1491, 5964, false, false, "", 0},
    {"wtime 60000 btime 60000 movestogo 40 depth 1", true, 1, 0, 1496, 5984, false, false, "", 0},
    {"nodes 5000", true, 0, 5000, 0, 0, false, false, "", 0},
    {"movetime 1000", true, 0, 0, 0, 970, false, false, "", 0},
    {"movetime 5", false, 0, 0, 0, 1, false, false, "", 0},
    // Each side reads its own clock: 1 min + 1 s, black to move with 10 s left.
    {"wtime 60000 btime 10000 winc 1000 binc 1000", false, 0, 0, 1245, 2475, false, false, "", 0},
    {"wtime 60000 btime 10000 winc 1000 binc 1000", true, 0, 0, 3745, 14975, false, false, "", 0},
    // The last move before the time control may use most of what is left.
    {"wtime 3000 btime 3000 movestogo 1", true, 0, 0, 2217, 2217, false, false, "", 0},
    // Very little time: never more than a quarter of it.
    {"wtime 300 btime 300 winc 2000 binc 2000", true, 0, 0, 50, 50, false, false, "", 0},
    // A clock at or below the reserve, or gone below zero: move at once.
    {"wtime 80 btime 60000", true, 1, 0, 1, 1, false, false, "", 0},
    {"wtime -150 btime 5000 winc 100 binc 100", true, 1, 0, 1, 1, false, false, "", 0},
    {"wtime 60000 btime -1", false, 1, 0, 1, 1, false, false, "", 0},
    {"wtime -x btime 60000", true, 0, 0, 0, kPlainGoMs, false, false, "", 1},
    {"infinite", true, 0, 0, 0, 0, true, false, "", 0},
    {"infinite wtime 60000", true, 0, 0, 0, 0, true, false, "", 0},
    {"ponder wtime 60000 btime 60000", true, 0, 0, 1491, 5964, false, true, "", 0},
    {"searchmoves e2e4 d2d4 depth 3", true, 3, 0, 0, 0, false, false, "e2e4 d2d4", 0},
    {"searchmoves e2e4", true, 0, 0, 0, kPlainGoMs, false, false, "e2e4", 0},
    {"mate 3", true, 6, 0, 0, 0, false, false, "", 0},
    {"depth x nodes -4 frob movetime 300", true, 0, 0, 0, 270, false, false, "", 3},
};

TEST(GoCommand, LinesMapOntoWhatIsSearched) {
    for (const GoCase& c : kGoCases) {
        SCOPED_TRACE(c.line);
        const GoRequest request = ParseGo(wordsOf(c.line), c.whiteToMove);
        EXPECT_EQ(request.limits.depth, c.depth);
        EXPECT_EQ(request.limits.nodes, c.nodes);
        EXPECT_EQ(request.limits.softMs, c.softMs);
        EXPECT_EQ(request.limits.hardMs, c.hardMs);
        EXPECT_EQ(request.infinite, c.infinite);
        EXPECT_EQ(request.ponder, c.ponder);
        EXPECT_EQ(request.limits.ponder, c.ponder);
        std::string moves;
        for (const std::string& move : request.limits.searchMoves)
            moves += (moves.empty() ? "" : " ") + move;
        EXPECT_EQ(moves, c.searchMoves);
        EXPECT_EQ(static_cast<int>(request.problems.size()), c.problems);
    }
}

TEST(GoCommand, TimedSearchesKeepAMarginOnEveryClock) {
    // Whatever the clock, the hard limit leaves the overhead and three quarters of the time.
    for (const std::int64_t left : {1, 20, 31, 500, 1000, 60000, 3600000}) {
        for (const std::int64_t increment : {0, 1000, 30000}) {
            GoClock clock;
            clock.wtime = left;
            clock.winc = increment;
            Mirelk::Chess::Engine::SearchLimits limits;
            PlanTime(clock, true, limits);
            SCOPED_TRACE(std::to_string(left) + " + " + std::to_string(increment));
            EXPECT_GE(limits.hardMs, 1);
            EXPECT_LE(limits.softMs, limits.hardMs);
            EXPECT_LE(limits.hardMs, std::max<std::int64_t>(1, (left - kMoveOverheadMs) / 4));
        }
    }
}

TEST(GoCommand, TheReserveGrowsWithTheMoveOverhead) {
    for (const std::int64_t left : {1, 40, 1000, 1200, 5000, 60000}) {
        std::int64_t previousHard = std::numeric_limits<std::int64_t>::max();
        for (const std::int64_t overhead : {0, 30, 500, 2000}) {
            GoClock clock;
            clock.btime = left;
            clock.binc = 100;
            Mirelk::Chess::Engine::SearchLimits limits;
            PlanTime(clock, false, limits, overhead);
            SCOPED_TRACE(std::to_string(left) + " ms left, overhead " + std::to_string(overhead));
            EXPECT_GE(limits.softMs, 1);
            EXPECT_LE(limits.softMs, limits.hardMs);
            // The overhead and 10 ms are never spent; a larger overhead never buys more time.
            if (left <= overhead + 10) {
                EXPECT_EQ(limits.hardMs, 1);
            } else {
                EXPECT_LE(limits.hardMs, std::max<std::int64_t>(1, (left - overhead - 10) / 4));
            }
            EXPECT_LE(limits.hardMs, previousHard);
            previousHard = limits.hardMs;
        }
    }
    // A fixed move time ends the overhead before its end.
    GoClock fixed;
    fixed.movetime = 1000;
    Mirelk::Chess::Engine::SearchLimits limits;
    PlanTime(fixed, true, limits, 200);
    EXPECT_EQ(limits.hardMs, 800);
    // The option reaches the plan through go.
    EXPECT_EQ(ParseGo(wordsOf("movetime 1000"), true, 400).limits.hardMs, 600);
}

TEST(GoCommand, QuotedInputIsCutAtEightyCharacters) {
    EXPECT_EQ(Quote("e2e4"), "'e2e4'");
    EXPECT_EQ(Quote(std::string("a\tb\x01", 4)), "'a?b?'");
    const std::string quoted = Quote(std::string(100000, 'x'));
    EXPECT_EQ(quoted, "'" + std::string(80, 'x') + "...'");
}

}  // namespace
}  // namespace chessroom::tools
