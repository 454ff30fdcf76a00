// The chess clock of a timed game: the running side, increments, pause and the fallen flag.
#include "game/chess_clock.h"

#include <gtest/gtest.h>

namespace chessroom::game {
namespace {

TEST(ChessClock, OffByDefaultAndNeverRuns) {
    ChessClock clock;
    EXPECT_FALSE(clock.enabled());
    // No time control has been set by reset() yet, so start() leaves the clock stopped and
    // advance() answers -1, its result whenever no flag falls.
    clock.start(0);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.advance(1000), -1);
    EXPECT_EQ(&timeControlAt(7), &kTimeControls[0]);  // a damaged stored value is Off
}

TEST(ChessClock, OnlyTheSideToMoveRunsAndTheMoverGetsTheIncrement) {
    ChessClock clock;
    clock.reset(TimeControl::Rapid10);
    clock.start(0);
    // Rapid10 gives each side 600 seconds. Side 0 uses 30 and drops to 570, then its press adds
    // the 5 second increment, making 575, and hands the run to side 1.
    clock.advance(30);
    EXPECT_DOUBLE_EQ(clock.remaining(0), 570);
    EXPECT_DOUBLE_EQ(clock.remaining(1), 600);
    clock.pressAfterMove(0);
    EXPECT_DOUBLE_EQ(clock.remaining(0), 575);
    EXPECT_EQ(clock.sideToRun(), 1);
    clock.advance(10);
    EXPECT_DOUBLE_EQ(clock.remaining(1), 590);
    EXPECT_DOUBLE_EQ(clock.remaining(0), 575);
}

TEST(ChessClock, PausedTimeIsNotCounted) {
    ChessClock clock;
    clock.reset(TimeControl::Blitz5);
    clock.start(1);
    clock.pause();
    EXPECT_EQ(clock.advance(60), -1);
    EXPECT_DOUBLE_EQ(clock.remaining(1), 300);
    clock.resume();
    clock.advance(60);
    EXPECT_DOUBLE_EQ(clock.remaining(1), 240);
}

TEST(ChessClock, TheFlagFallsOnceAndStopsTheClock) {
    ChessClock clock;
    clock.reset(TimeControl::Blitz5);
    clock.start(1);
    // Half a second is left after this step, so the next full second overshoots. The remaining
    // time stops at 0 instead of -0.5, and advance() names the fallen side once before returning
    // to -1.
    EXPECT_EQ(clock.advance(299.5), -1);
    EXPECT_EQ(clock.advance(1), 1);
    EXPECT_EQ(clock.flagFallen(), 1);
    EXPECT_DOUBLE_EQ(clock.remaining(1), 0);
    EXPECT_FALSE(clock.running());
    EXPECT_EQ(clock.advance(1), -1);
    clock.pressAfterMove(1);  // no increment brings a fallen flag back
    EXPECT_DOUBLE_EQ(clock.remaining(1), 0);
    clock.resume();
    EXPECT_FALSE(clock.running());
}

TEST(ChessClock, TextShowsTenthsOnlyInTheLastTenSeconds) {
    EXPECT_EQ(clockText(900), "15:00");
    // Times round up to the unit shown: 299.2 becomes 300 seconds, 9.34 becomes 9.4 and 0.01
    // becomes 0.1. A side with any time left is therefore not shown as 0:00.
    EXPECT_EQ(clockText(299.2), "5:00");
    EXPECT_EQ(clockText(61), "1:01");
    EXPECT_EQ(clockText(9.34), "0:09.4");
    EXPECT_EQ(clockText(0.01), "0:00.1");
    EXPECT_EQ(clockText(0), "0:00");
    EXPECT_EQ(clockText(-3), "0:00");
    EXPECT_EQ(clockText(3900), "1:05:00");
}

}  // namespace
}  // namespace chessroom::game
