// The draws the board itself decides: no mate possible for either side ends the game at once;
// fifty moves without a capture or a pawn move offer the human to move a draw (once for each
// player in a stretch), and seventy-five end the game. Each is counted, kept and shown as a
// stalemate or a repetition is.
#include <gmock/gmock.h>

#include <sstream>

#include "game/kept_game.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"

namespace chessroom::testing {
namespace {

using ::testing::HasSubstr;

class BoardDrawsTest : public ScriptFixture {
  protected:
    // A saved game of `mode` at `fen` (White to move) with `halfMoves` since the last capture
    // or pawn move, continued.
    void continueAt(int mode, const std::string& fen, int halfMoves = 0) {
        writePrefs(R"({"sgSavedGameExists": 1, "sgPlayerSaved1isWhite": 1, "sgModeSavedType": )" +
                   std::to_string(mode) + R"(, "sgSavedFEN": ")" + fen +
                   R"(", "sgHalfMoveClock": )" + std::to_string(halfMoves) + "}");
        run("wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n"
            "until screen Help 5\nback\nuntil screen InGame 5\n");
    }
    // Moves by taps, each followed by the turn of the view to the other player.
    static std::string movesWithTurns(const std::string& list) {
        std::istringstream in(list);
        std::string script;
        for (std::string m; in >> m;) script += "wait 2\n" + moves(m, false) + "until idle 10\n";
        return script;
    }
    std::string gameOverTitle() {
        return scene().find("Canvas/AllParent/GameOver/Title")->get<platform::Text>()->text();
    }
    void expectDrawn(const std::string& message, const std::string& title) {
        game::mainScript& m = controller();
        EXPECT_TRUE(m.bGameOver);
        EXPECT_TRUE(m.gameWasDraw);
        EXPECT_EQ(m.lastResultMessage, message);
        EXPECT_EQ(m.totalDraws, 1);
        EXPECT_EQ(print("prefs totalDraws"), "totalDraws=1");
        EXPECT_EQ(print("prefs sgSavedGameExists"), "sgSavedGameExists=0");
        EXPECT_EQ(game::keptGameTags(m).result, "1/2-1/2");
        EXPECT_THAT(game::keptGamePgn(m), HasSubstr(" 1/2-1/2"));
        run("until screen GameOver 10\n");
        EXPECT_EQ(gameOverTitle(), title);
    }
};

// The white king takes the rook on b2 and leaves the material in the case's name.
TEST_F(BoardDrawsTest, MaterialThatCannotMateEndsTheGameAtOnce) {
    const struct {
        const char* name;
        const char* fen;
        bool drawn;
    } cases[] = {
        {"K v K", "8/8/8/8/8/8/1r6/K6k w - - 0 1", true},
        {"K+B v K", "8/8/8/8/8/8/1r6/KB5k w - - 0 1", true},
        {"K+N v K", "8/8/8/8/8/8/1r6/KN5k w - - 0 1", true},
        {"K+B v K+B, one colour", "8/7b/8/8/8/8/1r6/KB5k w - - 0 1", true},
        {"K+B v K+B, both colours", "8/8/7b/8/8/8/1r6/KB5k w - - 0 1", false},
        {"K+N v K+N", "8/8/8/8/8/8/1r6/KN4nk w - - 0 1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        continueAt(game::TWO_PLAYER, c.fen);
        run(moves("a1b2", false) + "until idle 10\nwait 0.5\n");
        ASSERT_EQ(print("moves"), "moves=a1b2");
        if (!c.drawn) {
            EXPECT_FALSE(controller().bGameOver);
            EXPECT_EQ(controller().totalDraws, 0);
            continue;
        }
        expectDrawn("DRAW BY INSUFFICIENT MATERIAL", "INSUFFICIENT MATERIAL");
        EXPECT_EQ(controller().totalGamesPlayedVsHuman, 1);
        EXPECT_EQ(controller().resultSummary(), "NO MATE POSSIBLE \xC2\xB7 1 MOVE");
    }
}

TEST_F(BoardDrawsTest, FiftyMovesOfferEachPlayerTheDrawOnceAndDecliningPlaysOn) {
    // Ninety-nine plies without a capture or pawn move; the rook's move is the hundredth.
    continueAt(game::TWO_PLAYER, "k7/8/8/8/8/8/8/K6R w - - 0 70", 99);
    run(moves("h1h2", false) + "until screen MessageBox 10\n");
    EXPECT_THAT(ui::messageBoxScript::msgText,
                HasSubstr("FIFTY MOVES WITHOUT A CAPTURE OR A PAWN MOVE."));
    EXPECT_EQ(ui::messageBoxScript::msgBtnsText[0], "PLAY ON");
    EXPECT_EQ(ui::messageBoxScript::msgBtnsText[1], "CLAIM DRAW");
    run("click Canvas/AllParent/MessageBox/BG/Buttons/Btn1\nuntil screen InGame 5\n" +
        movesWithTurns("a8b8") + "until screen MessageBox 10\n" +
        "click Canvas/AllParent/MessageBox/BG/Buttons/Btn1\nuntil screen InGame 5\n");
    EXPECT_FALSE(controller().bGameOver);
    // Each player was asked once in this stretch: further moves play on without a question.
    run(movesWithTurns("h2h3 b8a8 h3h4") + "wait 2\n");
    EXPECT_EQ(print("screen"), "screen=InGame");
    EXPECT_EQ(controller().totalDraws, 0);
}

TEST_F(BoardDrawsTest, AClaimedFiftyMoveDrawIsCountedAndKept) {
    continueAt(game::TWO_PLAYER, "k7/8/8/8/8/8/8/K6R w - - 0 70", 99);
    run(moves("h1h2", false) + "until screen MessageBox 10\n" +
        "click Canvas/AllParent/MessageBox/BG/Buttons/Btn2\nuntil over 5\n");
    expectDrawn("DRAW BY THE 50-MOVE RULE", "50-MOVE RULE DRAW");
    EXPECT_EQ(controller().totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(controller().resultSummary(), "50-MOVE DRAW \xC2\xB7 1 MOVE");
    EXPECT_EQ(controller().resultSentence(), "Draw claimed by the 50-move rule after 1 move");
}

TEST_F(BoardDrawsTest, AgainstTheComputerTheHumanIsOfferedTheClaim) {
    continueAt(game::SINGLE_PLAYER, "k7/8/8/8/8/8/8/K6R w - - 0 70", 99);
    // The hundredth ply is the human's: the computer replies without a question, and then the
    // human to move is asked.
    run("tap h1\ntap h2\nuntil screen MessageBox 30\n");
    EXPECT_EQ(controller().cgManager->curMovingSide, rules::PLAYER_1);
    run("click Canvas/AllParent/MessageBox/BG/Buttons/Btn2\nuntil over 5\n");
    expectDrawn("DRAW BY THE 50-MOVE RULE", "50-MOVE RULE DRAW");
    EXPECT_EQ(controller().totalGamesPlayedVsCPU, 1);
    EXPECT_EQ(controller().totalGamesWonVsCPU, 0);
}

TEST_F(BoardDrawsTest, SeventyFiveMovesEndTheGameUnlessTheLastMoveMatesOrResets) {
    continueAt(game::TWO_PLAYER, "k7/8/8/8/8/8/8/K6R w - - 0 70", 149);
    run(moves("h1h2", false) + "until over 10\n");
    expectDrawn("DRAW BY THE 75-MOVE RULE", "75-MOVE RULE DRAW");
    // A mate on the hundred and fiftieth ply stands.
    writePrefs("{}");
    continueAt(game::TWO_PLAYER, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 149);
    run(moves("a1a8", false) + "until over 10\n");
    EXPECT_EQ(controller().lastResultMessage, "CHECKMATE!");
    // A pawn move starts the count again.
    writePrefs("{}");
    continueAt(game::TWO_PLAYER, "k7/8/8/8/8/8/P7/K6R w - - 0 70", 149);
    run(moves("a2a3") + "wait 1\n");
    EXPECT_FALSE(controller().bGameOver);
}

}  // namespace
}  // namespace chessroom::testing
