// The script runner's view of the layout: `print layout` lists the 64 squares and the
// visible controls in top-left pixels of the screen size the session was given, and the
// pointer commands that aim at pieces rather than squares.
#include <gtest/gtest.h>

#include "layout_check.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

class LayoutReportTest : public ScriptFixture {};

TEST_F(LayoutReportTest, ListsEverySquareThenTheVisibleControls) {
    const Layout layout = parseLayout(run("wait 2\nprint layout\n"));
    ASSERT_EQ(layout.squares.size(), 64u);
    EXPECT_EQ(layout.squares.front().name, "a1");
    EXPECT_EQ(layout.squares.back().name, "h8");
    // The main menu's buttons are listed by their scene paths; hidden screens are not.
    bool menuButton = false;
    for (const Box& c : layout.controls) {
        EXPECT_EQ(c.name.rfind("Canvas/AllParent/MainMenu", 0), 0u) << c.name;
        if (c.name.find("MainMenu/ButtonsParent") != std::string::npos) menuButton = true;
        EXPECT_GE(c.x + c.w, 0);
        EXPECT_LE(c.x, 1280);
    }
    EXPECT_TRUE(menuButton);
}

TEST_F(LayoutReportTest, SquaresAreMeasuredFromTheTopLeft) {
    run(startGame(1) + "wait 6\n");
    const Layout layout = parseLayout(run("print layout\n"));
    ASSERT_EQ(layout.squares.size(), 64u);
    const Box& a1 = layout.squares[0];
    const Box& a8 = layout.squares[56];
    // White sits at the bottom of the screen: rank 1 is lower, so further from the top.
    EXPECT_GT(a1.y, a8.y);
    EXPECT_GT(a1.w, 0);
}

TEST_F(LayoutReportTest, PrintLayoutTakesNoArgument) {
    EXPECT_EQ(runExpectingFailure("print layout now\n").error,
              "line 1: print layout takes no argument");
}

TEST_F(LayoutReportTest, PieceCommandsNeedAPieceOnTheScreen) {
    run(startGame(1) + "wait 6\n");
    EXPECT_EQ(runExpectingFailure("taphead e4\n").error,
              "line 1: no piece on e4 shows its head on the screen");
    EXPECT_EQ(runExpectingFailure("drag e4 e5\n").error, "line 1: no piece on e4 is on the screen");
    EXPECT_EQ(runExpectingFailure("drag e2\n").error,
              "line 1: drag needs two square names (drag e2 e4)");
}

TEST_F(LayoutReportTest, HeadlessSizeSetsTheScreenTheLayoutUses) {
    host_.reset();
    session_.reset();
    game::GameSessionConfig config;
    config.screenWidth = 720;
    config.screenHeight = 1280;
    session_ = std::make_unique<game::GameSession>(config);
    host_ = std::make_unique<app::GameScriptHost>(*session_, 1.0 / 60.0);
    const Layout layout = parseLayout(run("wait 2\nprint layout\n"));
    for (const Box& c : layout.controls) EXPECT_LE(c.x + c.w, 720 + 1) << c.name;
}

}  // namespace
}  // namespace chessroom::testing
