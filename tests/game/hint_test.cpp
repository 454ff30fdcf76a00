// HINT: the engine's best move at the deepest level, marked on its two squares while a human
// is to move, and counted in the statistics.
#include <gtest/gtest.h>

#include "game/game_record.h"
#include "platform/scene.h"
#include "script_fixture.h"
#include "ui/notification_script.h"

namespace chessroom::testing {
namespace {

class HintTest : public ScriptFixture {};

TEST_F(HintTest, AHintMarksALegalMoveAndIsCounted) {
    run(startGame(0) + "wait 3\nclick Canvas/AllParent/InGame/HintBtn\nwait 0.2\n");
    const std::string hint = controller().lastHint;
    ASSERT_EQ(hint.size(), 4u);
    EXPECT_TRUE(controller().cgManager->dCanBeMoved(hint.substr(0, 2), hint.substr(2, 2)));
    EXPECT_EQ(print("prefs totalHintsUsed"), "totalHintsUsed=1");
    const platform::Node* markers = scene().find("MoveIndicatorsParent");
    ASSERT_NE(markers, nullptr);
    EXPECT_GE(markers->childCount(), 2);
    // The game goes on as before: the hint moved nothing.
    EXPECT_EQ(print("moves"), "moves=");
}

// The banner says the move as a chess player writes it, held on one line by a no-break space.
TEST_F(HintTest, TheBannerSaysTheMoveInShortAlgebraicNotation) {
    run(startGame(1) + "wait 6\n" + moves("f2f3 e7e5 g2g4", false) +
        "click Canvas/AllParent/InGame/HintBtn\nwait 0.2\n");
    EXPECT_EQ(controller().lastHint, "d8h4");
    EXPECT_EQ(ui::notificationScript::notifText, "HINT:\u00A0Qh4#");
}

// The short form of a move about to be played, on the game's own position.
TEST(HintText, TheNextMoveInShortAlgebraicNotation) {
    rules::ChessManager chess;
    chess.setStartPosition("e2e4d7d5");
    EXPECT_EQ(game::sanOfNextMove(chess, "e4d5"), "exd5");
    EXPECT_EQ(game::sanOfNextMove(chess, "g1f3"), "Nf3");
    EXPECT_EQ(chess.curMovesList, "e2e4d7d5");  // the game is not touched
    rules::ChessManager promotion;
    promotion.startFEN = "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1";
    promotion.setStartPosition("");
    EXPECT_EQ(game::sanOfNextMove(promotion, "b7b8[N]"), "b8=N");
    // A move the writer cannot play is still readable.
    EXPECT_EQ(game::sanOfNextMove(promotion, "a1a2"), "a1-a2");
}

}  // namespace
}  // namespace chessroom::testing
