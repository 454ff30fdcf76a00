// The full search behind chessroom-uci: the protocol around a search on its own thread
// (stop, ponderhit, one bestmove per go), the limits of go, and what the game history and
// the scores do to the choice of move.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/uci/uci_test_support.h"

namespace chessroom::tools {
namespace {

using std::chrono::milliseconds;

constexpr const char* kNoBook = "setoption name OwnBook value false\n";

TEST(UciSearch, EachIterationReportsDepthScoreNodesTimeAndLine) {
    RecordedSession s;
    const std::string out = s.runAndWait(std::string(kNoBook) + "position startpos\ngo depth 4\n");
    // Each info line: the fields in this order, each followed by its value, then the line.
    const std::vector<std::string> fields = {"info",  "depth", "seldepth", "score", "cp",
                                             "nodes", "nps",   "time",     "pv"};
    std::istringstream lines(out);
    int depth = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("info depth", 0) != 0) continue;
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        ASSERT_GE(words.size(), 16u) << line;
        for (std::size_t k = 1; k < fields.size(); ++k) {
            const std::size_t at = k < 4 ? 2 * k - 1 : 2 * k - 2;
            EXPECT_EQ(words[at], fields[k]) << line;
        }
        EXPECT_EQ(std::stoi(words[2]), ++depth) << line;
        for (std::size_t at = 15; at < words.size(); ++at) {
            EXPECT_TRUE(words[at].size() == 4 || words[at].size() == 5) << line;
        }
    }
    EXPECT_EQ(depth, 4);
    EXPECT_EQ(countOf(out, "bestmove"), 1);
}

TEST(UciSearch, MatesAreScoredInMoves) {
    RecordedSession s;
    const std::string out =
        s.runAndWait("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10\ngo depth 5\n");
    EXPECT_NE(out.find("score mate 1 "), std::string::npos);
    EXPECT_EQ(bestMoveOf(out), "a1a8");
    // Black to move is mated in one whatever it plays.
    const std::string mated =
        s.runAndWait("position fen 7k/8/6K1/8/8/8/8/R7 b - - 0 10\ngo depth 4\n");
    EXPECT_NE(mated.find("score mate -1 "), std::string::npos) << mated;
}

// A won position (a queen up) whose first choice would repeat a position for the third time:
// the history of the position command must reach the search, which then plays on.
TEST(UciSearch, RepetitionFixtureIsAnsweredWithAnotherMove) {
    const std::string won = "position fen 6k1/6p1/8/8/8/8/1Q3P2/6K1 w - - 0 40";
    RecordedSession fresh;
    const std::string firstChoice = bestMoveOf(fresh.runAndWait(won + "\ngo depth 6\n"));
    // The fixture: the queen goes there and back twice while the king steps aside and back, so
    // the first choice would now repeat the position after it for the third time.
    ASSERT_EQ(firstChoice.substr(0, 2), "b2");
    const std::string back = firstChoice.substr(2, 2) + "b2";
    const std::string cycle = " " + firstChoice + " g8f8 " + back + " f8g8";
    RecordedSession s;
    const std::string out = s.runAndWait(won + " moves" + cycle + cycle + "\ngo depth 6\n");
    ASSERT_EQ(s.session.fen().substr(0, 30), "6k1/6p1/8/8/8/8/1Q3P2/6K1 w - ");
    EXPECT_NE(bestMoveOf(out), firstChoice);
    EXPECT_EQ(out.find("score cp 0 "), std::string::npos) << "the search saw only the draw";
}

TEST(UciSearch, FiftyMoveClockFromTheHistoryDrawsAWonPosition) {
    RecordedSession s;
    const std::string fresh =
        s.runAndWait("position fen 4k3/8/8/8/8/8/8/R3K3 w - - 0 80\ngo depth 3\n");
    EXPECT_EQ(fresh.find("score cp 0 "), std::string::npos);
    // 99 half-moves without capture or pawn move: every move ends the game drawn.
    const std::string late =
        s.runAndWait("position fen 4k3/8/8/8/8/8/8/R3K3 w - - 99 80\ngo depth 3\n");
    EXPECT_NE(late.find("info depth 3 seldepth 3 score cp 0 "), std::string::npos) << late;
}

TEST(UciSearch, GoInfiniteAnswersOnlyAfterStopAndExactlyOnce) {
    RecordedSession s;
    s.runLines(std::string(kNoBook) + "position startpos\ngo infinite\n");
    ASSERT_TRUE(s.waitFor("info depth 3 ", milliseconds(20000)));
    // isready is answered while the search runs.
    s.runLines("isready\n");
    EXPECT_TRUE(s.waitFor("readyok\n", milliseconds(2000)));
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_EQ(s.peek().find("bestmove"), std::string::npos);
    s.runLines("stop\n");
    ASSERT_TRUE(s.waitFor("bestmove", milliseconds(5000)));
    s.session.waitIdle();
    s.runLines("stop\nisready\n");
    const std::string out = s.take();
    EXPECT_EQ(countOf(out, "bestmove"), 1);
    EXPECT_LT(out.find("readyok\n"), out.find("bestmove"));
}

TEST(UciSearch, GoInfiniteOnAFinishedSearchStillWaitsForStop) {
    RecordedSession s;
    s.runLines("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10\ngo infinite depth 2\n");
    ASSERT_TRUE(s.waitFor("info depth 2 ", milliseconds(5000)));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(s.peek().find("bestmove"), std::string::npos);
    const std::string out = s.runAndWait("stop\n");
    EXPECT_EQ(countOf(out, "bestmove a1a8"), 1);
}

TEST(UciSearch, PonderWaitsForPonderhitThenPlaysOnItsClock) {
    RecordedSession s;
    s.runLines(std::string(kNoBook) +
               "position startpos moves e2e4\ngo ponder wtime 2000 btime 2000\n");
    ASSERT_TRUE(s.waitFor("info depth 2 ", milliseconds(5000)));
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_EQ(s.peek().find("bestmove"), std::string::npos);
    const std::string out = s.runAndWait("ponderhit\n");
    EXPECT_EQ(countOf(s.output + out, "bestmove"), 1);
}

TEST(UciSearch, EveryGoGetsOneBestmoveEvenWhenTheNextCommandInterrupts) {
    RecordedSession s;
    s.runLines(std::string(kNoBook) + "position startpos\ngo infinite\n");
    ASSERT_TRUE(s.waitFor("info depth 2 ", milliseconds(5000)));
    const std::string out = s.runAndWait("go depth 2\nposition startpos moves e2e4\ngo depth 1\n");
    EXPECT_EQ(countOf(out, "bestmove"), 3);
}

TEST(UciSearch, LimitsOfGoBoundTheSearch) {
    RecordedSession s;
    s.runAndWait(kNoBook);
    // searchmoves: only the moves named.
    EXPECT_EQ(bestMoveOf(s.runAndWait("position startpos\ngo depth 3 searchmoves a2a3 h2h3\n"))
                  .substr(1, 1),
              "2");
    const std::string narrowed = s.runAndWait("go depth 2 searchmoves b1c3 e2e5\n");
    EXPECT_EQ(bestMoveOf(narrowed), "b1c3");
    EXPECT_NE(narrowed.find("info string searchmoves: 'e2e5' is not legal here"),
              std::string::npos);
    // nodes: the search ends (the count is checked every 1024 nodes).
    const std::string counted = s.runAndWait("go nodes 3000\n");
    EXPECT_EQ(countOf(counted, "bestmove"), 1);
    // movetime: answered, and never without a move.
    EXPECT_EQ(bestMoveOf(s.runAndWait("go movetime 50\n")).size(), 4u);
    // depth: the last iteration is the one asked for.
    const std::string deep = s.runAndWait("go depth 5\n");
    EXPECT_NE(deep.find("info depth 5 "), std::string::npos);
    EXPECT_EQ(deep.find("info depth 6 "), std::string::npos);
}

// Several threads share the table: every go still gets exactly one legal answer, mates are
// still found, and stop ends all of them.
TEST(UciSearch, SeveralThreadsSearchTogether) {
    RecordedSession s;
    s.runAndWait(std::string(kNoBook) + "setoption name Threads value 4\n");
    const std::string mate =
        s.runAndWait("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10\ngo depth 6\n");
    EXPECT_EQ(bestMoveOf(mate), "a1a8");
    EXPECT_NE(mate.find("score mate 1 "), std::string::npos);
    s.runLines("position startpos moves e2e4 e7e5\ngo infinite\n");
    EXPECT_TRUE(s.waitFor("info depth 3 ", milliseconds(5000)));
    const std::string out = s.runAndWait("stop\n");
    EXPECT_EQ(countOf(s.take() + out, "bestmove"), 1);
}

// A clock below zero (a GUI whose flag is about to fall) is read as no time left: the answer
// comes at once instead of after a plain go's ten seconds.
TEST(UciSearch, ANegativeClockMeansMoveNow) {
    RecordedSession s;
    const auto started = std::chrono::steady_clock::now();
    const std::string out = s.runAndWait(
        std::string(kNoBook) + "position startpos moves d2d4\ngo wtime 5000 btime -150\n");
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(out.find("info string"), std::string::npos) << out;
    EXPECT_EQ(bestMoveOf(out).size(), 4u);
    EXPECT_LT(took, milliseconds(2000));
}

TEST(UciSearch, OpeningBookAnswersDuringTheOpeningUnlessSwitchedOff) {
    const std::set<std::string> bookMoves = {"g2g3", "c2c4", "d2d3", "d2d4",
                                             "e2e4", "f2f4", "g1f3"};
    RecordedSession s;
    const std::string booked = s.runAndWait("position startpos\ngo wtime 60000 btime 60000\n");
    EXPECT_TRUE(bookMoves.count(bestMoveOf(booked))) << booked;
    EXPECT_EQ(booked.find("info depth"), std::string::npos);
    const std::string searched = s.runAndWait(std::string(kNoBook) + "go depth 2\n");
    EXPECT_NE(searched.find("info depth 2 "), std::string::npos);
}

}  // namespace
}  // namespace chessroom::tools
