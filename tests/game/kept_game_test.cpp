// A game played by taps, then its PGN and move list as the script runner prints them: the PGN
// reads back through the rules library to the same moves, with the players and the result.
#include "game/kept_game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/widgets.h"
#include "rules/chess_manager.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

class KeptGameByTaps : public ScriptFixture {};

// Two people on one device: black mates in two (the fool's mate) by taps.
constexpr const char* kFoolsMateByTaps =
    "call setModeType 1\n"
    "call onClickStartGameBtn\n"
    "until screen Help 5\n"
    "back\n"
    "until screen InGame 5\n"
    "tap f2\ntap f3\nuntil idle 10\n"
    "tap e7\ntap e5\nuntil idle 10\n"
    "tap g2\ntap g4\nuntil idle 10\n"
    "tap d8\ntap h4\nuntil over 10\n";

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST_F(KeptGameByTaps, PrintPgnReadsBackToTheSameMovesWithTheResult) {
    run(kFoolsMateByTaps);
    const std::string moves = controller().cgManager->curMovesList;
    ASSERT_EQ(moves, "f2f3e7e5g2g4d8h4");
    const std::string pgn = joined(run("print pgn"));
    EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("1. f3 e5 2. g4 Qh4# {checkmate} 0-1"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Termination \"normal\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[PlyCount \"4\"]"), std::string::npos) << pgn;
    EXPECT_EQ(pgn.find("Level"), std::string::npos) << "no computer player in this game";
    rules::ChessManager reader;
    EXPECT_EQ(reader.getMovesFromPGN(pgn), moves);
    EXPECT_FALSE(reader.c0_errflag);
}

TEST_F(KeptGameByTaps, PrintMovelistIsNumberedWithTheLastMoveMarked) {
    run(kFoolsMateByTaps);
    EXPECT_EQ(run("print movelist"),
              (std::vector<std::string>{"movelist:", "1. f3 e5", "2. g4 [Qh4#]"}));
}

TEST_F(KeptGameByTaps, TheMovesButtonShowsTheListAndIsRemembered) {
    EXPECT_FALSE(game::mainScript::moveListShown);  // hidden unless asked for
    run(std::string(kFoolsMateByTaps) + "click Canvas/AllParent/InGame/MoveListBtn\nwait 0.2\n");
    EXPECT_EQ(print("prefs moveListShown"), "moveListShown=1");
    const platform::Node* panel =
        session_->runtime().scene().find("Canvas/AllParent/InGame/MoveListPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    const auto* text = panel->find("Text")->get<platform::Text>();
    EXPECT_EQ(text->text(), "1. f3 e5\n2. g4 [Qh4#]");
    startSession();
    EXPECT_TRUE(game::mainScript::moveListShown);
}

TEST_F(KeptGameByTaps, AComputerPlayerIsNamedWithItsLevel) {
    controller().modeType = game::SINGLE_PLAYER;
    controller().chessDifficulty = 4;
    controller().player1isWhite = true;
    const game::GameTags tags = game::keptGameTags(controller());
    EXPECT_EQ(tags.black, controller().playerNames[1]);
    EXPECT_EQ(tags.blackLevel, "Hard");
    EXPECT_EQ(tags.blackType, "program");
    EXPECT_EQ(tags.whiteType, "human");
    EXPECT_EQ(tags.whiteLevel, "");
    EXPECT_EQ(tags.result, "*");
}

// The kept PGN names the computer as its card does, without the card's " [ CPU ]" mark, and
// says it is a program of a level; the ending stands after the last move.
TEST_F(KeptGameByTaps, AGameLostToTheComputerNamesItAsTheGameShowsIt) {
    run("call setPlayerColor 1\ncall onAILevelSliderValueChange 2\ncall setModeType 0\n"
        "call onClickStartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\n"
        "until waiting 20\n");
    ASSERT_EQ(controller().playerNames[1], "Will [ CPU ]");
    run("call callbackResign\nwait 1\n");
    const std::string pgn = joined(run("print pgn"));
    EXPECT_NE(pgn.find("[White \"Will\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Black \"Player 1\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[WhiteType \"program\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[BlackType \"human\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[WhiteLevel \"Normal\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("{resigned} 1-0"), std::string::npos) << pgn;
    EXPECT_EQ(pgn.find("CPU"), std::string::npos) << pgn;
}

}  // namespace
}  // namespace chessroom::testing
