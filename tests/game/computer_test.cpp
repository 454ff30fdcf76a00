// Games against the computer: the computer's replies at every level, the computer opening
// when the human plays Black, undo of a full move, and pause holding back the answer.
#include <gmock/gmock.h>

#include <cstdio>
#include <sstream>

#include "platform/scene.h"
#include "script_fixture.h"
#include "ui/notification_script.h"

namespace chessroom::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ComputerTest : public ScriptFixture {};

TEST_F(ComputerTest, ComputerRepliesAtEveryLevelWhenTheHumanPlaysWhite) {
    controller().showHelpScreen = false;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        run("call onAILevelSliderValueChange " + std::to_string(level) + "\n" +
            "call setModeType 0\ncall setPlayerColor 0\ncall onClickStartGameBtn\n"
            "until screen InGame 5\n"
            "tap d2\ntap d4\nuntil idle 10\nuntil waiting 30\nuntil idle 10\n"
            "tap g1\ntap f3\nuntil idle 10\nuntil waiting 30\nuntil idle 10\n");
        const std::string moves = print("moves");
        EXPECT_THAT(moves, StartsWith("moves=d2d4"));
        EXPECT_EQ(moves.size(), std::string("moves=").size() + 16) << moves;
        EXPECT_EQ(controller().chessDifficulty, level);
        EXPECT_EQ(controller().playerNames[1], "Will [ CPU ]");
        // The game was saved after the computer's reply, with White to move.
        EXPECT_EQ(print("prefs sgSavedGameExists"), "sgSavedGameExists=1");
    }
}

TEST_F(ComputerTest, ComputerOpensAfterTheStartNotificationWhenTheHumanPlaysBlack) {
    run(startGame(0, false) + "wait 1.5\n");
    EXPECT_EQ(ui::notificationScript::notifText, "Will [ CPU ] Your turn.");
    EXPECT_EQ(print("moves"), "moves=");
    EXPECT_FALSE(controller().waitingForMove);
    run("until waiting 30\nuntil idle 10\n");
    const std::string moves = print("moves");
    EXPECT_EQ(moves.size(), std::string("moves=").size() + 4) << moves;
    EXPECT_EQ(controller().cgManager->humanPlayerSide, rules::PLAYER_2);
    // The turn number follows the person, not the colour: the human is 0 here with Black, and the
    // computer is index 1 of playerNames when it has Black.
    EXPECT_EQ(print("turn"), "turn=0");  // player 1 (Black) to move
}

TEST_F(ComputerTest, UndoTakesBackTheReplyAndTheHumansMove) {
    run(startGame(0) + "tap e2\ntap e4\nuntil idle 10\nuntil waiting 30\nuntil idle 10\n");
    ASSERT_EQ(print("moves").size(), std::string("moves=").size() + 8);
    run("click Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn\nwait 0.5\n");
    EXPECT_EQ(print("moves"), "moves=");
    // The match ends at the side to move, so castling rights and move counters are not checked
    // here.
    EXPECT_THAT(print("fen"), HasSubstr("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w"));
    // A full set of 32 piece nodes shows that undo neither loses a piece nor leaves a duplicate
    // behind.
    EXPECT_EQ(scene().find("PiecesParent")->childCount(), 32);
    EXPECT_TRUE(controller().waitingForMove);
}

// With "UNDO SEVERAL MOVES" off (the default) one undo takes back one full move and UNDO then
// hides until the next move; with it on, UNDO stays and a second press goes back another.
TEST_F(ComputerTest, UndoGoesBackSeveralMovesOnlyWithTheSettingOn) {
    constexpr const char* kUndo = "Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn";
    auto undoShown = [&] {
        platform::Node* n = scene().find(kUndo);
        return n && n->activeInHierarchy();
    };
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several ? "several" : "one");
        if (several) startSession();
        run(std::string("call onMultiUndoToggle ") + (several ? "1" : "0") + "\n" + startGame(0) +
            "wait 6\n" + moves("a2a3 h2h3 b2b3") + "until idle 10\n");
        const std::string played = controller().cgManager->curMovesList;
        ASSERT_EQ(played.size(), 24u) << played;
        run(std::string("click ") + kUndo + "\nwait 0.5\n");
        EXPECT_EQ(controller().cgManager->curMovesList, played.substr(0, 16));
        EXPECT_EQ(undoShown(), several);
        if (!several) continue;
        run(std::string("click ") + kUndo + "\nwait 0.5\n");
        EXPECT_EQ(controller().cgManager->curMovesList, played.substr(0, 8));
        // Every piece the computer took is back on the board, none stays beside it.
        EXPECT_EQ(scene().find("PiecesParent")->childCount(), 32);
        EXPECT_EQ(scene().find("PiecesOutParent")->childCount(), 0);
        EXPECT_TRUE(controller().waitingForMove);
    }
}

TEST_F(ComputerTest, UndoWithTheHumanAsBlackLetsTheComputerMoveAgain) {
    // Only the computer's opening move has been played, so undo empties the list and leaves White,
    // the computer, to move; a fresh answer must then be pending.
    run(startGame(0, false) + "until waiting 30\nuntil idle 10\ncall undoMove\nwait 0.2\n");
    EXPECT_EQ(print("moves"), "moves=");
    EXPECT_FALSE(controller().waitingForMove);
    EXPECT_TRUE(controller().hasPendingComputerAnswer());
    run("until waiting 30\nuntil idle 10\n");
    EXPECT_EQ(print("moves").size(), std::string("moves=").size() + 4);
}

TEST_F(ComputerTest, UndoWhileTheComputerThinksDoesNothing) {
    run(startGame(0) + "tap e2\ntap e4\nwait 1.4\n");
    // The 1.4 second wait has to end while the answer is still pending. This assertion stops the
    // test if the timing shifts, since undo would then meet a different state.
    ASSERT_TRUE(controller().hasPendingComputerAnswer());
    run("call undoMove\n");
    EXPECT_EQ(print("moves"), "moves=e2e4");
}

TEST_F(ComputerTest, PauseStopsTheClockAndThePendingAnswer) {
    run(startGame(0) + "tap e2\ntap e4\nwait 1.4\n");
    ASSERT_TRUE(controller().hasPendingComputerAnswer());
    run("back\n");
    const double before = session_->runtime().clock().gameTime();
    run("until screen Pause 5\nwait 5\n");
    EXPECT_TRUE(controller().bGamePaused);
    // Exact equality is intended: the game clock must not advance at all, although the script's
    // own five second wait runs out.
    EXPECT_EQ(session_->runtime().clock().gameTime(), before);
    EXPECT_EQ(print("moves"), "moves=e2e4");
    EXPECT_TRUE(controller().hasPendingComputerAnswer());
    EXPECT_EQ(game::mainScript::pauseStatsText, "Current Turn:  Will [ CPU ]\nDifficulty:  Easy");
    run("back\nuntil screen InGame 5\nuntil waiting 30\nuntil idle 10\n");
    EXPECT_FALSE(controller().bGamePaused);
    EXPECT_EQ(print("moves").size(), std::string("moves=").size() + 8);
}

TEST_F(ComputerTest, RestartWhileThinkingNeverPlaysTheOldAnswer) {
    run(startGame(0) + "tap e2\ntap e4\nwait 1.4\n");
    ASSERT_TRUE(controller().hasPendingComputerAnswer());
    // The four seconds after the restart give a leftover answer time to show up as a move on the
    // new board.
    run("call askRestartGame\nuntil screen MessageBox 5\n"
        "click Canvas/AllParent/MessageBox/BG/Buttons/Btn2\nwait 4\n");
    EXPECT_EQ(print("moves"), "moves=");
    EXPECT_FALSE(controller().hasPendingComputerAnswer());
}

// The toss completion may come while the computer's reply is already under way (a human who
// has White may move during the start notification); it must not ask a second time, or the
// second answer would be played for the human.
TEST_F(ComputerTest, TossCompletionDuringTheComputersReplyDoesNotAskAgain) {
    controller().showHelpScreen = false;
    run("call setModeType 0\ncall setPlayerColor 0\ncall onClickStartGameBtn\n"
        "until screen InGame 5\ntap e2\ntap e4\n");
    for (int i = 0; i < 600 && !controller().hasPendingComputerAnswer(); ++i) host_->runFrame();
    ASSERT_TRUE(controller().hasPendingComputerAnswer());
    // Waiting for the answer: the toss ends now.
    run("call gameStartAfterToss\n");
    for (int i = 0; i < 600 && !controller().bCurrentlyAnimMoving; ++i) host_->runFrame();
    ASSERT_TRUE(controller().bCurrentlyAnimMoving);
    // The reply is animating: the toss ends now.
    controller().tossDone = false;
    run("call gameStartAfterToss\nuntil idle 10\nwait 4\n");
    EXPECT_EQ(print("moves").size(), std::string("moves=").size() + 8) << print("moves");
    EXPECT_TRUE(controller().waitingForMove);
    EXPECT_FALSE(controller().hasPendingComputerAnswer());
}

// In the practice game (SOLO) UNDO takes back the player's move with the computer's reply,
// as against the computer elsewhere: the player moves again, and the reply is not repeated.
TEST_F(ComputerTest, PracticeUndoTakesBackThePlayersMoveWithTheReply) {
    run(startGame(2) + "tap e2\ntap e4\nuntil idle 10\nuntil waiting 30\nuntil idle 10\n");
    ASSERT_EQ(print("moves").size(), std::string("moves=").size() + 8);
    EXPECT_EQ(controller().totalGamesPlayedVsCPU, 0);
    run("call undoMove\nwait 3\n");
    EXPECT_EQ(print("moves"), "moves=");
    EXPECT_FALSE(controller().hasPendingComputerAnswer());
    EXPECT_TRUE(controller().waitingForMove);
    EXPECT_EQ(controller().cgManager->curMovingSide, rules::PLAYER_1);
    // The player's next move gets the computer's answer as before.
    run("tap d2\ntap d4\nuntil idle 10\nuntil waiting 30\nuntil idle 10\n");
    const std::string moves = print("moves");
    EXPECT_EQ(moves.size(), std::string("moves=").size() + 8) << moves;
    EXPECT_EQ(moves.substr(6, 4), "d2d4");
}

TEST_F(ComputerTest, AutoplayPlaysWholeGamesThroughTheTapsToAResult) {
    std::istringstream in("autoplay 2 30 1\n");
    std::ostringstream out;
    app::ScriptRunner runner(*host_);
    const app::ScriptResult r = runner.run(in, out);
    ASSERT_TRUE(r.ok) << r.error;
    // One line a game, sides alternating, each closed by a result: the game's own end
    // message, or "cap" when the ply limit came first (the computer's reply may land on
    // the ply after the limit).
    std::istringstream lines(out.str());
    int games = 0;
    for (std::string text; std::getline(lines, text);) {
        if (text.rfind("game ", 0) != 0) continue;
        int index = 0, level = 0, plies = -1;
        char side[8] = {};
        int resultAt = -1;
        const int read = std::sscanf(text.c_str(), "game %d level=%d human=%7s plies=%d result=%n",
                                     &index, &level, side, &plies, &resultAt);
        ASSERT_EQ(read, 4) << text;
        ASSERT_GT(resultAt, 0) << text;
        ++games;
        EXPECT_EQ(index, games) << text;
        EXPECT_EQ(level, 1) << text;
        EXPECT_STREQ(side, games % 2 == 1 ? "white" : "black") << text;
        EXPECT_GT(plies, 0) << text;
        EXPECT_LE(plies, 31) << text;
        const std::string result = text.substr(static_cast<std::size_t>(resultAt));
        if (result == "cap") {
            EXPECT_GE(plies, 30) << text;
        } else {
            EXPECT_THAT(result, Not(IsEmpty())) << text;
        }
    }
    EXPECT_EQ(games, 2) << out.str();
}

}  // namespace
}  // namespace chessroom::testing
