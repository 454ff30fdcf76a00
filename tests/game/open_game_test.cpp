// Opening a game or position from the command line: the chosen game of a multi-game PGN file
// at its final position, a FEN position played on against the computer or a friend, a
// finished game shown at its end, and a bad file as a message on screen.
#include <gtest/gtest.h>

#include <fstream>

#include "game/game_review.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"

namespace chessroom::testing {
namespace {

class OpenGameTest : public ScriptFixture {
  protected:
    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path) << text;
        return path;
    }
};

constexpr const char* kThreeGames =
    "[Event \"Mate\"]\n[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n\n"
    "[Event \"Italian\"]\n[Result \"*\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bc4 *\n\n"
    "[Event \"Short\"]\n[Result \"*\"]\n\n1. d4 *\n";

TEST_F(OpenGameTest, TheChosenGameOfAFileOpensAtItsFinalPosition) {
    const std::string path = writeFile("three.pgn", kThreeGames);
    startWith({"--pgn", path.c_str(), "--game", "2"});
    run("until screen InGame 5\n");
    EXPECT_EQ(print("moves"), "moves=e2e4e7e5g1f3b8c6f1c4");
    EXPECT_EQ(print("fen").substr(0, 56),
              "r1bqkbnr/pppp1ppp/2n5/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R b K");
    // Against the computer the human plays on with the side to move: Black.
    EXPECT_EQ(controller().cgManager->humanPlayerSide, rules::PLAYER_2);
    EXPECT_EQ(controller().modeType, game::SINGLE_PLAYER);
    EXPECT_EQ(run("print movelist").back(), "3. [Bc4]");
}

TEST_F(OpenGameTest, AFinishedGameIsShownAtItsEndWithNothingCounted) {
    const std::string path = writeFile("three.pgn", kThreeGames);
    startWith({"--pgn", path.c_str()});
    run("until screen MessageBox 5\n");
    EXPECT_NE(ui::messageBoxScript::msgText.find("CHECKMATE"), std::string::npos);
    EXPECT_TRUE(controller().bGameOver);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsCPU, 0);
    // OK opens the review at the end, and it steps back to the start.
    run("click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Review 5\n"
        "call reviewToStart\nwait 0.5\n");
    ASSERT_NE(controller().review(), nullptr);
    EXPECT_EQ(controller().review()->shownPly(), 0);
    EXPECT_EQ(controller().review()->plyCount(), 4);
    run("call closeReview\nuntil screen InGame 5\n");
    EXPECT_EQ(controller().cgManager->curMovesList, "f2f3e7e5g2g4d8h4");
}

TEST_F(OpenGameTest, AFenPositionIsPlayedOnAgainstTheComputer) {
    startWith({"--fen", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"});
    EXPECT_EQ(controller().cgManager->humanPlayerSide, rules::PLAYER_2);
    run("until screen InGame 5\n" + moves("e8d7", true));
    const std::string moves = print("moves");
    // The human's move and the computer's answer.
    EXPECT_EQ(moves.size(), std::string("moves=e8d7").size() + 4) << moves;
    EXPECT_EQ(moves.substr(0, 10), "moves=e8d7");
}

TEST_F(OpenGameTest, AFenPositionBetweenTwoPeopleKeepsItsCastlingRights) {
    startWith({"--fen", "r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1", "--friend"});
    EXPECT_EQ(controller().modeType, game::TWO_PLAYER);
    run("until screen InGame 5\n" + moves("e1g1 e8c8", false) + "until idle 10\n");
    EXPECT_EQ(controller().cgManager->whatAt("g1"), "wK");
    EXPECT_EQ(controller().cgManager->whatAt("c8"), "bK");
    EXPECT_EQ(controller().cgManager->whatAt("d8"), "bR");
}

TEST_F(OpenGameTest, AFenPositionWithBlackToMoveBetweenTwoPeopleIsBlacksMove) {
    startWith({"--fen", "4k3/8/8/8/8/8/4P3/4K2R b K - 7 31", "--friend"});
    run("until screen InGame 5\n");
    EXPECT_EQ(controller().cgManager->humanPlayerSide, rules::PLAYER_2);
    // White's rook cannot move out of turn; Black's king can.
    run("tap h1\ntap h2\nwait 1\n" + moves("e8d8") + "wait 2\n" + moves("h1h2"));
    EXPECT_EQ(print("moves"), "moves=e8d8h1h2");
    EXPECT_EQ(run("print movelist").back(), "32. [Rh2]");
}

TEST_F(OpenGameTest, ABadFileIsAMessageAndTheMenuStays) {
    const std::string path = writeFile("bad.pgn", "[Event \"x\"]\n\n1. e4 e5 2. Ke3 *\n");
    startWith({"--pgn", path.c_str()});
    run("until screen MessageBox 5\n");
    EXPECT_NE(ui::messageBoxScript::msgText.find("has a move that cannot be played"),
              std::string::npos);
    EXPECT_TRUE(controller().cgManager->curMovesList.empty());
    startWith({"--pgn", path.c_str(), "--game", "4"});
    EXPECT_NE(ui::messageBoxScript::msgText.find("holds 1 game"), std::string::npos);
    startWith({"--fen", "8/8/8/8/8/8/8/8 w - - 0 1"});
    EXPECT_NE(ui::messageBoxScript::msgText.find("cannot be played"), std::string::npos);
}

TEST(OpenGameOptions, PgnAndFenAreRefusedTogetherAndGameNeedsANumber) {
    const char* both[] = {"chessroom", "--pgn", "a.pgn", "--fen", "8/8/8/8/8/8/8/8 w - - 0 1"};
    EXPECT_FALSE(app::parseOptions(5, both).ok);
    const char* zero[] = {"chessroom", "--pgn", "a.pgn", "--game", "0"};
    EXPECT_NE(app::parseOptions(5, zero).error.find("--game needs"), std::string::npos);
}

}  // namespace
}  // namespace chessroom::testing
