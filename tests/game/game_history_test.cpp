// A game's history beyond its position: the FEN counters, the replay of a moves list (its
// faults, captures, placements and half-move clock), and the positions where no side can mate.
#include "game/game_history.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/chess_manager.h"

namespace chessroom::testing {
namespace {

using game::FenCounters;

TEST(FenCountersTest, TheLastTwoFieldsOrZeroAndOne) {
    const struct {
        const char* fen;
        int halfMoves, fullMove;
    } cases[] = {
        {"8/8/8/8/8/8/8/K1k5 w - - 12 40", 12, 40},
        {"8/8/8/8/8/8/8/K1k5 w - - 0 1 ", 0, 1},  // the rules object's trailing space
        {"8/8/8/8/8/8/8/K1k5 b - -", 0, 1},       // no counters
        {"8/8/8/8/8/8/8/K1k5 w - - x 7", 0, 7},   // a clock that is no number
        {"8/8/8/8/8/8/8/K1k5 w - - -3 0", 0, 1},  // below the smallest
        {"8/8/8/8/8/8/8/K1k5 w - - 5 99999999999", 5, 1},
        {"", 0, 1},
    };
    for (const auto& c : cases) {
        const FenCounters got = game::fenCounters(c.fen);
        EXPECT_EQ(got.halfMoves, c.halfMoves) << c.fen;
        EXPECT_EQ(got.fullMove, c.fullMove) << c.fen;
    }
}

TEST(FenCountersTest, WrittenWithSixFieldsAndNoTrailingSpace) {
    EXPECT_EQ(game::fenWithCounters("8/8/8/8/8/8/8/K1k5  w  -  - 0 1 ", {7, 31}),
              "8/8/8/8/8/8/8/K1k5 w - - 7 31");
    EXPECT_EQ(game::fenWithCounters("8/8/8/8/8/8/8/K1k5 b", {0, 2}),
              "8/8/8/8/8/8/8/K1k5 b - - 0 2");
    EXPECT_EQ(game::fenPosition("8/8/8/8/8/8/8/K1k5 w Kq e3 4 9 "), "8/8/8/8/8/8/8/K1k5 w Kq e3");
}

TEST(ReplayGameTest, CountsCapturesPawnMovesAndPlacements) {
    // 1. e4 d5 2. exd5 Qxd5 3. Nc3 Qa5 4. Nf3 Nf6: the clock restarts at each pawn move and
    // capture; castling and promotion records replay as written.
    const game::ReplayedGame g = game::replayGame("", "e2e4d7d5e4d5d8d5b1c3d5a5g1f3g8f6");
    EXPECT_EQ(g.problem, "");
    EXPECT_EQ(g.plies, 8);
    EXPECT_EQ(g.halfMoveClock, 4);
    EXPECT_EQ(g.captured, (std::vector<int>{0, 0, 1, 1, 0, 0, 0, 0}));
    ASSERT_EQ(g.placements.size(), 8u);
    EXPECT_EQ(g.placements.front(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR");
    EXPECT_EQ(g.finalFen.substr(0, g.finalFen.find(' ')), g.placements.back());

    const game::ReplayedGame castle =
        game::replayGame("r3k2r/pppq1ppp/8/8/8/8/1PPQ1PPP/R3K2R w KQkq - 9 20", "e1g1[0]e8c8[0]");
    EXPECT_EQ(castle.problem, "");
    EXPECT_EQ(castle.halfMoveClock, 11);
    const game::ReplayedGame promote =
        game::replayGame("8/4P3/8/8/8/8/k7/7K w - - 30 60", "e7e8[N]a2b2");
    EXPECT_EQ(promote.problem, "");
    EXPECT_EQ(promote.halfMoveClock, 1);
    EXPECT_NE(promote.finalFen.find("4N3"), std::string::npos) << promote.finalFen;
}

TEST(ReplayGameTest, AFaultyRecordStopsTheReplayAndIsNamed) {
    const struct {
        const char* moves;
        const char* problem;
        int pliesBefore;
    } cases[] = {
        {"e2e4e7e5e1e3", "record 3 (e1e3) is not a legal move", 2},
        {"e2e4e2e4", "record 2 (e2e4) is not a legal move", 1},  // nothing on e2 now
        {"e7e5", "record 1 (e7e5) is not a legal move", 0},      // Black's pawn, White to move
        {"e2e4zz", "record 2 is not a move", 1},
        {"e2e4e7e5[", "record 2 is not a move", 1},
        {"e2e4e7e5[X]", "record 2 is not a move", 1},
        {"g1f3g8f6f3g5[0]", "record 3 (f3g5[0]) does not match its move", 2},
    };
    for (const auto& c : cases) {
        const game::ReplayedGame g = game::replayGame("", c.moves);
        EXPECT_EQ(g.problem, c.problem) << c.moves;
        EXPECT_EQ(g.plies, c.pliesBefore) << c.moves;
    }
}

TEST(ReplayGameTest, TheTrueCountersFollowTheStartingFen) {
    rules::ChessManager chess;
    chess.startFEN = "4k3/8/8/8/8/8/4P3/4K2R b K - 7 31";
    chess.setStartPosition("e8d8h1h2d8e8");
    // Black began: 31... Kd8 32. Rh2 Ke8 leaves White to move on move 33, ten plies since the
    // last pawn move or capture.
    EXPECT_EQ(game::halfMoveClockOf(chess), 10);
    EXPECT_EQ(game::fenWithTrueCounters(chess), "4k3/8/8/8/8/8/4P2R/4K3 w - - 10 33");
    chess.setStartPosition("e8d8e2e4");
    EXPECT_EQ(game::halfMoveClockOf(chess), 0);
    EXPECT_EQ(game::startFenOf(chess), "4k3/8/8/8/8/8/4P3/4K2R b K - 7 31");
}

// Where neither side can ever give mate, and where a mate can still come (however unlikely).
TEST(NoMatePossibleTest, KingsAloneOneMinorPieceOrBishopsOfOneColour) {
    const struct {
        const char* fen;
        bool draw;
    } cases[] = {
        {"8/8/8/8/8/8/8/K6k w - - 0 1", true},     // K v K
        {"8/8/8/8/8/8/8/KB5k w - - 0 1", true},    // K+B v K
        {"8/8/8/8/8/8/8/KN5k w - - 0 1", true},    // K+N v K
        {"8/8/8/8/8/8/8/K5nk w - - 0 1", true},    // K v K+N
        {"8/7b/8/8/8/8/8/KB5k w - - 0 1", true},   // K+B v K+B, both on light squares
        {"8/8/8/8/8/8/8/KBB4k w - - 0 1", false},  // two bishops of both colours
        {"B7/8/8/8/8/8/8/KB5k w - - 0 1", true},   // two bishops, both light
        {"8/8/7b/8/8/8/8/KB5k w - - 0 1", false},  // K+B v K+B on opposite colours
        {"8/8/8/8/8/8/8/KN4nk w - - 0 1", false},  // K+N v K+N
        {"8/8/8/8/8/8/8/KNN4k w - - 0 1", false},  // K+N+N v K
        {"8/8/8/8/8/8/8/KB4nk w - - 0 1", false},  // K+B v K+N
        {"8/8/8/8/8/8/P7/K6k w - - 0 1", false},   // a pawn
        {"8/8/8/8/8/8/8/KR5k w - - 0 1", false},   // a rook
        {"8/8/8/8/8/8/8/K5qk w - - 0 1", false},   // a queen
    };
    for (const auto& c : cases) {
        rules::ChessManager chess;
        chess.startFEN = c.fen;
        chess.setStartPosition("");
        EXPECT_EQ(game::noMatePossible(chess.curPositionList), c.draw) << c.fen;
    }
}

}  // namespace
}  // namespace chessroom::testing
