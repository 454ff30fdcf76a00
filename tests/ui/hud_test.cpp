// The in-game HUD and piece effects: the banner's single end report and tap dismissal, the
// check indicator, the promotion grow/shrink, the turn-switch fade and the help screen's
// retirement after four starts.
#include <gmock/gmock.h>

#include <cmath>

#include "game/main_script.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "script_fixture.h"
#include "ui/hud_components.h"
#include "ui/notification_script.h"

namespace chessroom::testing {
namespace {

using game::mainScript;

class HudTest : public ScriptFixture {};

TEST_F(HudTest, BannerReportsItsEndOnceAndATapDismissesItEarly) {
    // Two humans: the start notification is the only banner; its end sets tossDone.
    run(startGame(1) + "wait 1.5\n");
    platform::Node* banner =
        scene().find("Canvas/AllParent/InGame/NotificationParent/Notification");
    ASSERT_TRUE(banner->activeSelf());
    EXPECT_FALSE(controller().tossDone);
    // A tap while the banner is fully shown sends it away long before its 5 s.
    run("wait 1\n");
    session_->runtime().input().click({640, 700});
    run("wait 1\n");
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_TRUE(controller().tossDone);
    // A second banner reports again; an empty message shows nothing.
    controller().scheduledFunctionAfterNotif = "callbackResetStats";
    controller().totalDraws = 5;
    controller().showNotification("", 1);
    EXPECT_FALSE(banner->activeSelf());
    controller().showNotification("EN PASSANT", 0.5f);
    run("wait 2\n");
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(mainScript::totalDraws, 0);  // the named operation ran after the banner left
    EXPECT_EQ(controller().scheduledFunctionAfterNotif, "");
}

TEST_F(HudTest, CheckDrawsTheLineFromTheCheckingPieceToTheKing) {
    run(startGame(1) + moves("e2e4 f7f6 d2d4 g7g5") + "tap d1\ntap h5\nuntil idle 10\n");
    platform::Node* parent = scene().find("IndicatorCheckParent");
    ASSERT_TRUE(parent->activeSelf());
    auto* line = scene().find("IndicatorCheckParent/IndicatorCheck")->get<platform::Line>();
    ASSERT_EQ(line->points.size(), 2u);
    const platform::Vec3 h5 = controller().getPiecePosition("h5");
    const platform::Vec3 e8 = controller().getPiecePosition("e8");
    EXPECT_FLOAT_EQ(line->points[0].x, h5.x);
    EXPECT_FLOAT_EQ(line->points[1].z, e8.z);
    EXPECT_FLOAT_EQ(line->points[0].y, h5.y + 0.25f);
    EXPECT_EQ(print("over"), "over=true draw=false message=CHECKMATE!");
    EXPECT_EQ(controller().totalCheckToOpponent, 1);
    EXPECT_EQ(controller().totalGamesWonVsHuman, 1);
}

TEST_F(HudTest, PromotionGrowsTheNewPieceAndShrinksThePawnAway) {
    run(startGame(1) + moves("h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6") +
        "tap g7\ntap h8\nuntil idle 10\nwait 0.1\n");
    platform::Node* queen = scene().find("PiecesParent/Piece_h8");
    ASSERT_NE(queen, nullptr);
    platform::Node* inner = queen->find("innerMesh");
    EXPECT_NE(inner->get<ui::animScaleComing>(), nullptr);
    EXPECT_LT(inner->localScale().x, 1.0f);
    EXPECT_NE(scene().find("PiecesParent/Piece_OLD"), nullptr);
    run("wait 2.5\n");
    EXPECT_EQ(inner->get<ui::animScaleComing>(), nullptr);
    EXPECT_NEAR(inner->localScale().x, 1.0f, 0.01f);
    EXPECT_EQ(scene().find("PiecesParent/Piece_OLD"), nullptr);
    EXPECT_EQ(scene().find("PiecesOutParent/b0")->name(), "b0");  // the captured rook
}

TEST_F(HudTest, TwoPlayerTurnSwitchFadesAndTurnsTheView) {
    run(startGame(1) + "tap e2\ntap e4\nuntil idle 10\n");
    platform::Node* fade = scene().find("Canvas/AllParent/InGame/TurnSwitchFade");
    EXPECT_TRUE(fade->activeSelf());
    const float yawBefore = scene().find("cameraParentInGame")->eulerAngles().y;
    run("wait 3\n");
    EXPECT_FALSE(fade->activeSelf());
    const float yawAfter = scene().find("cameraParentInGame")->eulerAngles().y;
    EXPECT_NEAR(std::fabs(yawAfter - yawBefore), 180.0f, 0.5f);
    // Black taps through the turned view.
    run(moves("e7e5"));
    EXPECT_EQ(print("moves"), "moves=e2e4e7e5");
}

TEST_F(HudTest, TopViewTapsAndFlatPieces) {
    run(startGame(1) + "click Canvas/AllParent/InGame/CameraBtn\n");
    EXPECT_EQ(controller().cameraMode(), game::TOP);
    platform::Node* piece = scene().find("PiecesParent/Piece_e2");
    EXPECT_TRUE(piece->find("2dPiece")->activeSelf());
    EXPECT_FALSE(piece->find("innerMesh")->activeSelf());
    run(moves("e2e4"));
    EXPECT_EQ(print("moves"), "moves=e2e4");
}

TEST_F(HudTest, HelpScreenIsShownForTheFirstFourStartsOnly) {
    for (int start = 2; start <= 5; ++start) startSession();
    EXPECT_EQ(mainScript::startupCounter, 5);
    EXPECT_FALSE(controller().showHelpScreen);
    run("call setModeType 1\ncall onClickStartGameBtn\nuntil screen InGame 5\n");
}

}  // namespace
}  // namespace chessroom::testing
