// Ending a game by agreement from the pause menu: RESIGN counts a loss, OFFER DRAW is answered
// by the computer from its evaluation or by the other player, and each finished game is kept
// as PGN beside the preferences with its result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game_archive.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"

namespace chessroom::testing {
namespace {

// Drives the pause menu's RESIGN, OFFER DRAW and EXPORT PGN buttons by script, then reads the
// outcome in three places: the controller's flags, the static counters of mainScript and the files
// under the session's games folder. pauseAndPress leaves the message box open and answerMessageBox
// needs it open, so the two run in that order on a game already started. The two draw offers to
// the computer open the menu themselves, because the position is swapped between opening it and
// making the offer.
class ResignDrawTest : public ScriptFixture {
  protected:
    // Opens the pause menu and presses one of its buttons.
    void pauseAndPress(const std::string& button) {
        // Each "until" holds the script until the screen is up, so the click lands on the pause
        // menu and the caller's next click finds the message box.
        run("back\nuntil screen Pause 5\nclick Canvas/AllParent/Pause/" + button +
            "\nuntil screen MessageBox 5\n");
    }
    // In these tests Btn2 confirms and Btn1 refuses. The six seconds cover the delay before the
    // game-over screen, which the first test checks straight afterwards.
    void answerMessageBox(const std::string& button) {
        run("click Canvas/AllParent/MessageBox/BG/Buttons/" + button + "\nwait 6\n");
    }
    // The order of a directory listing is unspecified, so the tests check that exactly one file is
    // there before they use front().
    std::vector<std::filesystem::path> keptGames() const {
        std::vector<std::filesystem::path> files;
        const auto games = folder_ / "games";
        // Iterating a folder that does not exist would throw, so a missing folder counts as no
        // kept games.
        if (!std::filesystem::exists(games)) return files;
        for (const auto& e : std::filesystem::directory_iterator(games)) files.push_back(e.path());
        return files;
    }
    // A file that cannot be opened gives an empty text, which makes the caller's search fail
    // instead of stopping the test here.
    static std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ResignDrawTest, ResigningAgainstTheComputerIsACountedLossKeptAsPgn) {
    run(startGame(0) + moves("e2e4"));
    pauseAndPress("ResignBtn");
    answerMessageBox("Btn2");
    EXPECT_EQ(print("screen"), "screen=GameOver");
    EXPECT_TRUE(controller().bGameOver);
    EXPECT_FALSE(controller().gameWasDraw);
    EXPECT_EQ(controller().gameWinner, rules::PLAYER_2);
    // A loss has no counter of its own: it shows as one game played and none won.
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsCPU, 1);
    EXPECT_EQ(game::mainScript::totalGamesWonVsCPU, 0);
    // The result says how the game ended, on the HUD and on the game-over screen.
    EXPECT_EQ(controller().resultSummary(), "RESIGNED \xC2\xB7 1 MOVE");
    EXPECT_NE(controller().resultSentence().find(" wins by resignation in 1 move"),
              std::string::npos)
        << controller().resultSentence();
    const auto kept = keptGames();
    ASSERT_EQ(kept.size(), 1u);
    const std::string pgn = fileText(kept.front());
    // Player 1 has White here, so a resignation scores 0-1. The level tag is on Black, the
    // computer's side; its value is left open by ending the search at the opening quote.
    EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[BlackLevel \""), std::string::npos) << pgn;
    EXPECT_EQ(controller().keptGamePath, kept.front().string());
}

TEST_F(ResignDrawTest, ResignAnsweredNoPlaysOn) {
    run(startGame(1) + moves("e2e4"));
    pauseAndPress("ResignBtn");
    answerMessageBox("Btn1");
    EXPECT_FALSE(controller().bGameOver);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsHuman, 0);
    EXPECT_TRUE(keptGames().empty());
}

TEST_F(ResignDrawTest, BetweenTwoPeopleThePlayerToMoveResigns) {
    run(startGame(1) + moves("e2e4"));  // black, player 2, to move
    pauseAndPress("ResignBtn");
    answerMessageBox("Btn2");
    EXPECT_TRUE(controller().bGameOver);
    // The side to move gives up, so after the single move e2e4 it is player 2 who loses. The win
    // therefore goes to player 1, whose wins are what the won counter holds.
    EXPECT_EQ(controller().gameWinner, rules::PLAYER_1);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(game::mainScript::totalGamesWonVsHuman, 1);
}

TEST_F(ResignDrawTest, TheComputerAcceptsADrawInALevelPosition) {
    run(startGame(0) + moves("e2e4"));
    // A symmetrical position, whatever the computer answered.
    run("back\nuntil screen Pause 5\n");
    // The list is plies of four characters, e2e4 then e7e5, which leaves mirrored pawns. It is put
    // in place before the offer is clicked, so the computer judges this position and not the one
    // it had reached.
    controller().cgManager->setStartPosition("e2e4e7e5");
    run("click Canvas/AllParent/Pause/OfferDrawBtn\nuntil screen MessageBox 5\n");
    EXPECT_EQ(ui::messageBoxScript::msgText, "THE COMPUTER ACCEPTS THE DRAW.");
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nwait 6\n");
    EXPECT_TRUE(controller().bGameOver);
    EXPECT_TRUE(controller().gameWasDraw);
    // A draw raises two counters: the draws, and the games played in that mode.
    EXPECT_EQ(game::mainScript::totalDraws, 1);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsCPU, 1);
    EXPECT_EQ(print("screen"), "screen=GameOver");
    ASSERT_EQ(keptGames().size(), 1u);
    EXPECT_NE(fileText(keptGames().front()).find("[Result \"1/2-1/2\"]"), std::string::npos);
}

TEST_F(ResignDrawTest, TheComputerDeclinesADrawWhenItIsAhead) {
    // White has four queens: far from level, whoever gains by it.
    run(startGame(0) + moves("e2e4 d2d4"));
    run("back\nuntil screen Pause 5\n");
    // startFEN is assigned before setStartPosition is called, so the new placement is there when
    // the position is set up.
    controller().cgManager->startFEN = "4k3/8/8/8/8/8/8/QQQQK3 w - - 0 1";
    controller().cgManager->setStartPosition("");
    run("click Canvas/AllParent/Pause/OfferDrawBtn\nuntil screen MessageBox 5\n");
    EXPECT_EQ(ui::messageBoxScript::msgText, "THE COMPUTER DECLINES THE DRAW. PLAY ON!");
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nwait 1\n");
    EXPECT_FALSE(controller().bGameOver);
    EXPECT_EQ(game::mainScript::totalDraws, 0);
    // A declined offer returns to the pause menu it was made from, not to the board.
    EXPECT_EQ(print("screen"), "screen=Pause");
}

TEST_F(ResignDrawTest, ADrawByAgreementBetweenTwoPeople) {
    run(startGame(1) + moves("e2e4 e7e5"));
    pauseAndPress("OfferDrawBtn");
    answerMessageBox("Btn2");
    EXPECT_TRUE(controller().gameWasDraw);
    EXPECT_EQ(game::mainScript::totalDraws, 1);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(game::mainScript::totalGamesWonVsHuman, 0);
    // Moves are counted in pairs: the two plies e2e4 and e7e5 make 1 MOVE. The escaped bytes are
    // the middle dot in UTF-8.
    EXPECT_EQ(controller().resultSummary(), "DRAW BY AGREEMENT \xC2\xB7 1 MOVE");
    EXPECT_EQ(controller().resultSentence(), "Draw by agreement after 1 move");
}

TEST_F(ResignDrawTest, ExportPgnKeepsTheRunningGame) {
    run(startGame(1) + moves("e2e4 e7e5"));
    pauseAndPress("ExportPgnBtn");
    // The export writes its file as soon as the button is pressed, so the message box needs no
    // answer before the folder is read.
    const auto kept = keptGames();
    ASSERT_EQ(kept.size(), 1u);
    // The message names the file (tests/game/export_test.cpp has the rest of it).
    EXPECT_NE(ui::messageBoxScript::msgText.find(kept.front().filename().string().substr(0, 10)),
              std::string::npos)
        << ui::messageBoxScript::msgText;
    // Reading the file back through the loader shows that what was written parses, and that its
    // moves return as the same joined string.
    const game::LoadedGame read = game::loadPgnFile(kept.front().string(), 1);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.moves, "e2e4e7e5");
    EXPECT_FALSE(controller().bGameOver);
}

}  // namespace
}  // namespace chessroom::testing
