// Timed games: the set-up screen's CLOCK choice, clocks that run only for the side to move and
// stop in the pause menu, a fallen flag that ends the game as a loss (or a draw when the other
// side cannot mate) counted in the statistics, clocks kept with the saved game, and the player
// cards' clock and captured-material lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/chess_clock.h"
#include "platform/input.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

constexpr const char* kClockSlider =
    "Canvas/AllParent/EnterName/OptionsGroup/Group/ClockGroup/TimeControlSlider";
constexpr const char* kCards = "Canvas/AllParent/InGame/PlayerCards/";

class TimedGameTest : public ScriptFixture {
  protected:
    // Chooses the time control on the set-up screen (0 off .. 3 "15+10"), then starts a game of
    // `mode` from there as a player would.
    void startTimed(int control, int mode, bool player1White = true) {
        run("call setModeType " + std::to_string(mode) + "\ncall setPlayerColor " +
            (player1White ? "0" : "1") +
            "\ncall switchScreen EnterName\nuntil screen EnterName 5\nslider " + kClockSlider +
            " " + std::to_string(control) +
            "\ncall savePlayersData\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
            "until screen InGame 5\nwait 0.5\n");
    }
    game::ChessClock& clock() { return controller().chessClock; }
    // The text of a card's part, "" while it is hidden.
    std::string cardLine(int card, const std::string& part) {
        platform::Node* n = scene().find(std::string(kCards) + "PlayerCard" +
                                         std::to_string(card + 1) + "/" + part);
        if (!n || !n->activeInHierarchy()) return "";
        auto* t = n->get<platform::Text>();
        return t ? t->text() : "?";
    }
    std::string keptPgn() {
        const auto games = folder_ / "games";
        if (!std::filesystem::exists(games)) return "";
        for (const auto& e : std::filesystem::directory_iterator(games)) {
            std::ifstream in(e.path());
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
        return "";
    }
};

TEST_F(TimedGameTest, UntimedByDefaultWithoutAClockOnTheCards) {
    run(startGame(1) + moves("e2e4"));
    EXPECT_FALSE(clock().enabled());
    EXPECT_EQ(print("clock"), "clock=off");
    EXPECT_EQ(cardLine(0, "Clock"), "");
    EXPECT_EQ(cardLine(1, "Clock"), "");
    EXPECT_EQ(controller().timeControlChoice, 0);
}

TEST_F(TimedGameTest, OnlyTheSideToMoveRunsAndTheMoverGetsTheIncrement) {
    startTimed(2, 1);  // 10+5, two players
    EXPECT_EQ(print("prefs timeControlChoice"), "timeControlChoice=2");
    EXPECT_EQ(cardLine(0, "Clock"), "10:00");
    run("wait 8\n");  // the opening notification is over: White's clock runs
    const double whiteBefore = clock().remaining(0);
    EXPECT_LT(whiteBefore, 600);
    EXPECT_DOUBLE_EQ(clock().remaining(1), 600);
    run(moves("e2e4"));
    // White got the increment; Black's clock has run since the move, White's has not.
    const double whiteAfter = clock().remaining(0);
    EXPECT_GT(whiteAfter, whiteBefore);
    EXPECT_LT(clock().remaining(1), 600);
    const double blackAfter = clock().remaining(1);
    run("wait 2\n");
    EXPECT_DOUBLE_EQ(clock().remaining(0), whiteAfter);
    EXPECT_NEAR(clock().remaining(1), blackAfter - 2, 0.05);
    EXPECT_EQ(print("clock").rfind("clock=10+5 white=", 0), 0u) << print("clock");
    EXPECT_NE(print("clock").find("running=black fallen=none"), std::string::npos);
}

TEST_F(TimedGameTest, ClocksStopInThePauseMenuInTheBackgroundAndBeforePlayBegins) {
    startTimed(1, 1);
    // The opening notification: play has not begun, the clocks stand.
    EXPECT_DOUBLE_EQ(clock().remaining(0), 300);
    run(moves("e2e4"));
    const double black = clock().remaining(1);
    EXPECT_LT(black, 300);
    run("back\nuntil screen Pause 5\nwait 10\n");
    EXPECT_NE(print("clock").find("running=none"), std::string::npos) << print("clock");
    const double paused = clock().remaining(1);
    run("wait 10\n");
    EXPECT_DOUBLE_EQ(clock().remaining(1), paused);
    EXPECT_DOUBLE_EQ(clock().remaining(0), 300);
    run("back\nuntil screen InGame 5\nwait 2\n");
    EXPECT_LT(clock().remaining(1), paused);
    // The window minimised: the game stays on the board, its clocks stand.
    platform::Input& input = session_->runtime().input();
    input.setInBackground(true);
    run("wait 1\n");
    const double minimised = clock().remaining(1);
    run("wait 10\n");
    EXPECT_DOUBLE_EQ(clock().remaining(1), minimised);
    EXPECT_EQ(print("screen"), "screen=InGame");
    input.setInBackground(false);
    run("wait 1\n");
    EXPECT_LT(clock().remaining(1), minimised);
}

TEST_F(TimedGameTest, AFallenFlagLosesTheGameAndCountsIt) {
    startTimed(1, 1);  // 5+0, two players; player 1 has White
    run(moves("e2e4"));
    // Black is left a second and a half.
    clock().restore(clock().remaining(0), 1.5, 1);
    run("until over 5\n");
    EXPECT_TRUE(controller().bGameOver);
    EXPECT_FALSE(controller().gameWasDraw);
    EXPECT_EQ(controller().gameWinner, rules::PLAYER_1);
    EXPECT_EQ(print("over"), "over=true draw=false message=TIME OUT!");
    EXPECT_NE(print("clock").find("fallen=black"), std::string::npos);
    EXPECT_EQ(cardLine(1, "Clock"), "0:00");
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(game::mainScript::totalGamesWonVsHuman, 1);
    EXPECT_EQ(game::mainScript::totalDraws, 0);
    const std::string pgn = keptPgn();
    EXPECT_NE(pgn.find("[Result \"1-0\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Termination \"time forfeit\"]"), std::string::npos) << pgn;
    run("until screen GameOver 20\n");
    EXPECT_EQ(controller().endTitleOverride, controller().playerNames[1] + " LOST ON TIME");
    EXPECT_NE(controller().resultSentence().find(" wins on time in 1 move"), std::string::npos)
        << controller().resultSentence();
    // The next game starts with full clocks.
    run("call onClickPlayAgainBtn\nuntil screen InGame 5\n");
    EXPECT_FALSE(controller().bGameOver);
    EXPECT_DOUBLE_EQ(clock().remaining(1), 300);
    EXPECT_EQ(clock().flagFallen(), -1);
}

TEST_F(TimedGameTest, TheHumansFlagAgainstTheComputerIsACountedLoss) {
    startTimed(1, 0);  // the human has White
    run(moves("e2e4"));
    clock().restore(0.5, clock().remaining(1), 0);
    run("until over 5\n");
    EXPECT_EQ(controller().gameWinner, rules::PLAYER_2);
    EXPECT_FALSE(controller().gameWasDraw);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsCPU, 1);
    EXPECT_EQ(game::mainScript::totalGamesWonVsCPU, 0);
    EXPECT_NE(keptPgn().find("[Result \"0-1\"]"), std::string::npos);
}

TEST_F(TimedGameTest, AFlagFallingDuringThePromotionChoiceEndsTheGameThere) {
    startTimed(1, 1);
    controller().toPromoteVal = 4;  // ASK
    run(moves("e2e4 e7e5") + "back\nuntil screen Pause 5\n");
    controller().cgManager->startFEN = "r7/4P3/8/8/8/8/k7/4K3 w - - 0 1";
    controller().cgManager->setStartPosition("");
    // The view turns back to White under the fade first: no move while the screen is dark.
    run("back\nuntil screen InGame 5\nwait 2\ntap e7\ntap e8\nuntil screen PromoteAsk 5\n");
    clock().restore(0.5, 200, 0);
    run("until over 5\nwait 0.5\n");
    EXPECT_EQ(print("screen"), "screen=InGame");
    EXPECT_FALSE(controller().gameWasDraw);
    EXPECT_EQ(controller().gameWinner, rules::PLAYER_2);
    EXPECT_EQ(controller().cgManager->whatAt("e7"), "wp");  // the pawn never moved
}

TEST_F(TimedGameTest, AfterUndoTheClockRunsForTheSideToMoveAgain) {
    startTimed(1, 0);
    run("wait 8\n" + moves("e2e4") + "call undoMove\nwait 0.5\n");
    EXPECT_TRUE(controller().waitingForMove);
    EXPECT_NE(print("clock").find("running=white"), std::string::npos) << print("clock");
    const double white = clock().remaining(0), black = clock().remaining(1);
    run("wait 2\n");
    EXPECT_NEAR(clock().remaining(0), white - 2, 0.05);
    EXPECT_DOUBLE_EQ(clock().remaining(1), black);
}

TEST_F(TimedGameTest, AFlagFallingAgainstABareKingIsADraw) {
    startTimed(1, 1);
    // White has king and queen, Black a bare king: White's flag falls, and Black, who has
    // time left, can never mate.
    run(moves("e2e4 e7e5") + "back\nuntil screen Pause 5\n");
    controller().cgManager->startFEN = "4k3/8/8/8/8/8/8/3QK3 w - - 0 1";
    controller().cgManager->setStartPosition("");
    clock().restore(0.5, 300, 0);
    run("back\nuntil screen InGame 5\nuntil over 5\n");
    EXPECT_TRUE(controller().gameWasDraw);
    EXPECT_EQ(print("over"), "over=true draw=true message=TIME OUT, DRAW");
    EXPECT_EQ(game::mainScript::totalDraws, 1);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(game::mainScript::totalGamesWonVsHuman, 0);
    EXPECT_EQ(controller().endTitleOverride, "TIME OUT, DRAW");
    EXPECT_EQ(controller().resultSummary(), "TIME OUT, DRAW \u00B7 0 MOVES");
}

TEST_F(TimedGameTest, TheComputersWaitAndSearchRunOnItsClock) {
    startTimed(2, 0);  // 10+5, the human has White
    run(moves("e2e4"));
    // The computer's answer comes after at least a second; it has its increment back.
    EXPECT_LE(clock().remaining(1), 600 + 5 - 1.0);
    EXPECT_GT(clock().remaining(1), 500);
    // A search longer than a frame is charged to the side to move, the computer here.
    run("tap d2\ntap d4\nuntil thinking 10\n");
    const double before = clock().remaining(1);
    controller().chargeThinkingTime(2.5);
    EXPECT_NEAR(clock().remaining(1), before - 2.5, 1e-9);
}

TEST_F(TimedGameTest, ASavedGameContinuesWithItsClocks) {
    startTimed(3, 1);  // 15+10
    run(moves("e2e4 e7e5"));
    const double white = clock().remaining(0), black = clock().remaining(1);
    EXPECT_LT(white, 910);
    EXPECT_LT(black, 910);
    run("wait 1\n");  // the saved game is written at the end of a frame
    startSession();
    run("call onClickContinueBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\n");
    EXPECT_TRUE(clock().enabled());
    EXPECT_EQ(clock().terms().label, "15+10");
    // White's clock ran from the save until the end of the move's frame: within a frame.
    EXPECT_NEAR(clock().remaining(0), white, 0.05);
    EXPECT_NEAR(clock().remaining(1), black, 0.01);
    // A damaged saved clock continues with the control's full time.
    writePrefs(
        R"({"sgSavedGameExists": 1, "sgSavedFEN": "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                  "sgTimeControl": 1, "sgClockWhite": -4, "sgClockBlack": 120.5})");
    run("call onClickContinueBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\n");
    EXPECT_DOUBLE_EQ(clock().remaining(0), 300);
    EXPECT_NEAR(clock().remaining(1), 120.5, 1e-4);
}

TEST_F(TimedGameTest, TheCardsShowTheClocksAndWhatEachSideHasTaken) {
    startTimed(1, 1);
    run(moves("e2e4 d7d5 e4d5 d8d5 b1c3"));
    // White took a pawn, Black a pawn back; White attacks the queen, Black to move.
    EXPECT_EQ(cardLine(0, "Captured"), "\u265F");
    EXPECT_EQ(cardLine(1, "Captured"), "\u2659");
    run(moves("d5a2 a1a2"));
    EXPECT_EQ(cardLine(0, "Captured"), "\u265B\u265F +8");
    EXPECT_EQ(cardLine(1, "Captured"), "\u2659\u2659");
    EXPECT_EQ(cardLine(0, "Clock").find(':'), 1u);
    EXPECT_FALSE(cardLine(1, "Clock").empty());
}

}  // namespace
}  // namespace chessroom::testing
