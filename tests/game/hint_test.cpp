// HINT: the engine's best move at the deepest level, marked on its two squares while a human
// is to move, and counted in the statistics.
#include <gtest/gtest.h>

#include "platform/scene.h"
#include "script_fixture.h"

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

}  // namespace
}  // namespace chessroom::testing
