// Stored values from a damaged or hostile preferences file: impossible saved positions,
// counters at the top of their range, negative statistics and values of a foreign kind.
#include <gmock/gmock.h>

#include <limits>
#include <string>

#include "core/log.h"
#include "platform/scene.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

constexpr int kTop = std::numeric_limits<int>::max();

class StoredValuesTest : public ScriptFixture {};

// Each of these positions once reached the board: the computer then never answered, or took a
// king and the game called it a stalemate.
TEST_F(StoredValuesTest, ImpossibleSavedPositionsAreDroppedAndTheStatisticsKept) {
    const struct {
        const char* fen;
        const char* problem;
    } cases[] = {
        {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", "the kings stand on neighbouring squares"},
        {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "a white pawn stands on a1"},
        {"4k2p/8/8/8/8/8/8/4K3 w - - 0 1", "a black pawn stands on h8"},
        {"QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/8/8/8/8/k3K3 w - - 0 1", "white has 25 pieces"},
        {"4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1", "black is in check with white to move"},
        {"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1", "the placement has more than 8 ranks"},
        {"4k3/8/8/8/8/8/8/8 w - - 0 1", "white has 0 kings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fen);
        LogCapture log;
        writePrefs(
            std::string(R"({"sgSavedGameExists": 1, "sgModeSavedType": 0, "sgSavedFEN": ")") +
            c.fen + R"(", "totalGamesPlayedVsCPU": 5, "totalDraws": 2})");
        game::mainScript& m = controller();
        EXPECT_FALSE(m.sgSavedGameExists);
        EXPECT_TRUE(log.contains(std::string("the saved game's position cannot arise in play (") +
                                 c.problem));
        EXPECT_EQ(m.totalGamesPlayedVsCPU, 5);
        EXPECT_EQ(m.totalDraws, 2);
        // The start position stands behind the menu, and nothing offers to continue.
        EXPECT_EQ(scene().find("PiecesParent")->childCount(), 32);
        EXPECT_FALSE(scene()
                         .find("Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn")
                         ->activeSelf());
    }
}

TEST_F(StoredValuesTest, CountersAtTheirTopSurviveAFinishedGameAndARestart) {
    const std::string top = std::to_string(kTop);
    writePrefs("{\"startupCounter\": " + top + ", \"totalGamesPlayedVsHuman\": " + top +
               ", \"totalCheckByOpponent\": " + top +
               ", \"totalTimePlayed\": " + std::to_string(kTop - 2) + "}");
    EXPECT_EQ(game::mainScript::startupCounter, kTop);
    // Fool's mate between two humans: player 1 (White) is mated, a game is counted, and the
    // mate is a check by the opponent.
    // (After more than four starts the help screen is not shown.)
    run("call setModeType 1\ncall setPlayerColor 0\ncall onClickStartGameBtn\n"
        "until screen InGame 5\n" +
        moves("f2f3 e7e5 g2g4") + "tap d8\ntap h4\nuntil over 10\nwait 5\n");
    game::mainScript& m = controller();
    EXPECT_EQ(m.totalGamesPlayedVsHuman, kTop);
    EXPECT_EQ(m.totalCheckByOpponent, kTop);
    EXPECT_EQ(m.totalTimePlayed, kTop);
    EXPECT_EQ(print("prefs totalGamesPlayedVsHuman"), "totalGamesPlayedVsHuman=" + top);
    EXPECT_EQ(print("prefs totalCheckByOpponent"), "totalCheckByOpponent=" + top);
    EXPECT_EQ(print("prefs totalTimePlayed"), "totalTimePlayed=" + top);

    LogCapture log;
    startSession();
    EXPECT_EQ(game::mainScript::startupCounter, kTop);
    EXPECT_EQ(controller().totalGamesPlayedVsHuman, kTop);
    EXPECT_EQ(controller().totalCheckByOpponent, kTop);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(StoredValuesTest, OutOfRangeAndForeignValuesReadAsTheirDefaultsWithALogLine) {
    LogCapture log;
    writePrefs(R"({"totalDraws": -4, "totalEnPassant": "many", "totalPromotion": 2147483648,
                  "totalGamesWonVsCPU": {"n": 1}, "totalCheckToOpponent": [3],
                  "soundEnabled": 2, "undoOptionEnabled": null, "cameraLockEnabled": true,
                  "startupCounter": -9, "totalGamesPlayedVsCPU": 12, "musicVol": 5,
                  "sensitivityValue": -3})");
    game::mainScript& m = controller();
    EXPECT_EQ(m.totalDraws, 0);
    EXPECT_EQ(m.totalEnPassant, 0);
    EXPECT_EQ(m.totalPromotion, 0);
    EXPECT_EQ(m.totalGamesWonVsCPU, 0);
    EXPECT_EQ(m.totalCheckToOpponent, 0);
    EXPECT_TRUE(game::mainScript::soundEnabled);
    EXPECT_TRUE(game::mainScript::undoOptionEnabled);
    EXPECT_FALSE(game::mainScript::cameraLockEnabled);
    EXPECT_EQ(game::mainScript::startupCounter, 1);  // read as 0, then this start counted
    EXPECT_EQ(m.totalGamesPlayedVsCPU, 12);
    EXPECT_FLOAT_EQ(game::mainScript::musicVol, 0.75f);
    EXPECT_FLOAT_EQ(m.sensitivityValue, 1.0f);
    EXPECT_TRUE(log.contains("\"musicVol\" holds 5"));
    EXPECT_TRUE(log.contains("\"sensitivityValue\" holds -3"));
    EXPECT_TRUE(log.contains("\"totalDraws\" holds -4, outside 0..2147483647"));
    EXPECT_TRUE(log.contains("\"startupCounter\" holds -9"));
    EXPECT_TRUE(log.contains("\"totalEnPassant\" does not hold an integer"));
    EXPECT_TRUE(log.contains("\"soundEnabled\" holds 2, outside 0..1"));
    // The store names what it could not hold: an object, an array, null, a boolean and a
    // number beyond the int range.
    EXPECT_TRUE(
        log.contains("\"cameraLockEnabled\", \"totalCheckToOpponent\", "
                     "\"totalGamesWonVsCPU\", \"totalPromotion\", \"undoOptionEnabled\""));
}

}  // namespace
}  // namespace chessroom::testing
