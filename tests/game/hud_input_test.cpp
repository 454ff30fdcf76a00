// What a player meets on the board and the HUD: taps on a piece's visible body, dragging a
// piece, capture targets, UNDO only when it can act, the check and the result said on the
// HUD, nothing of a game left behind the menu, the title back on the main menu, and the safe
// answer highlighted in a destructive question.
#include <gtest/gtest.h>

#include "layout_check.h"
#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/screen_style.h"

namespace chessroom::testing {
namespace {

using game::mainScript;

// Scripts drive a real session through the fixture, and the helpers then read the outcome from the
// scene by node path. Mode 1 puts two people on one device, so both sides can be moved by script;
// mode 0 sets the computer as player 2.
class HudInputTest : public ScriptFixture {
  protected:
    platform::Node* node(const std::string& path) { return scene().find(path); }
    std::string text(const std::string& path) {
        platform::Node* n = node(path);
        auto* t = n ? n->get<platform::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // A node under a hidden parent counts as not shown, and so does a path that finds nothing.
    bool shown(const std::string& path) {
        platform::Node* n = node(path);
        return n && n->activeInHierarchy();
    }
    // Moves stand end to end without separators: "e2e4d7d5e4d5" is three plies.
    std::string movesList() { return controller().cgManager->curMovesList; }
    static constexpr const char* kCard1 = "Canvas/AllParent/InGame/PlayerCards/PlayerCard1";
    static constexpr const char* kCard2 = "Canvas/AllParent/InGame/PlayerCards/PlayerCard2";
    static constexpr const char* kUndo = "Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn";
};

TEST_F(HudInputTest, TapOnAPiecesHeadSelectsThatPiece) {
    run(startGame(1) + "wait 6\n");
    // Seen from White's chair, the head of the queen on d1 stands in front of d2 and d3.
    run("taphead d1\n");
    EXPECT_EQ(controller().selectedPieceAt, "d1");
    // The knight on g1 has nothing in front of it: its head is where the finger goes.
    run("taphead g1\ntap f3\nuntil idle 10\n");
    EXPECT_EQ(movesList(), "g1f3");
}

TEST_F(HudInputTest, TapOnAnEnemyHeadCapturesIt) {
    run(startGame(1) + "wait 6\n" + ScriptFixture::moves("e2e4 d7d5", false) + "wait 3\n");
    run("taphead e4\ntaphead d5\nuntil idle 10\n");
    EXPECT_EQ(movesList(), "e2e4d7d5e4d5");
}

TEST_F(HudInputTest, DragMovesAPieceAndADropOffATargetPutsItBack) {
    run(startGame(1) + "wait 6\n");
    // Copied before the drag, since the check below wants the piece back at exactly this position.
    const platform::Vec3 home = scene().find("PiecesParent/Piece_g1")->position();
    // A knight on g1 cannot reach g3, so no move is recorded, yet the piece stays selected and can
    // be dragged again.
    run("drag g1 g3\nwait 0.5\n");
    EXPECT_EQ(movesList(), "");
    EXPECT_EQ(scene().find("PiecesParent/Piece_g1")->position(), home);
    EXPECT_EQ(controller().selectedPieceAt, "g1");
    run("drag g1 f3\nuntil idle 10\n");
    EXPECT_EQ(movesList(), "g1f3");
}

TEST_F(HudInputTest, DraggingAPieceDoesNotTurnTheCamera) {
    run(startGame(1) + "wait 6\n");
    const float yaw = controller().camera().inputToRotValue().x;
    run("drag b1 c3\nuntil idle 10\n");
    // Proves that the drag took hold of the knight; without it an unchanged yaw would say little.
    EXPECT_EQ(movesList(), "b1c3");
    EXPECT_FLOAT_EQ(controller().camera().inputToRotValue().x, yaw);
}

TEST_F(HudInputTest, CaptureTargetsAreRingsAroundTheEnemyPiece) {
    // Leaves the e4 pawn one capture, d5, and one quiet move, e5.
    run(startGame(1) + "wait 6\n" + ScriptFixture::moves("e2e4 d7d5", false) + "wait 3\n");
    run("tap e4\n");
    int rings = 0, dots = 0;
    for (platform::Node* n : node("MoveIndicatorsParent")->children()) {
        // A marker with a Line somewhere in it is a ring; everything else under the parent counts
        // as a dot, the selection mark included.
        if (n->getInChildren<platform::Line>())
            ++rings;
        else
            ++dots;
    }
    EXPECT_EQ(rings, 1);  // d5
    EXPECT_EQ(dots, 2);   // the selection and e5
}

TEST_F(HudInputTest, UndoShowsOnlyWhenItCanTakeAMoveBack) {
    run(startGame(0) + "wait 6\n");
    EXPECT_FALSE(shown(kUndo));  // nothing to take back yet
    run("tap e2\ntap e4\n");
    // Frames are stepped by hand to stop while the computer's answer is still pending, a state
    // that waiting for the player's turn would run past. The cap of 600 frames ends the loop if no
    // answer is ever pending, and the assertion then reports it.
    for (int i = 0; i < 600 && !controller().hasPendingComputerAnswer(); ++i) host_->runFrame();
    ASSERT_TRUE(controller().hasPendingComputerAnswer());
    host_->runFrame();
    EXPECT_FALSE(shown(kUndo));  // the computer is to move
    // Once the computer has replied and the pieces rest, there is a move to take back.
    run("until waiting 30\nuntil idle 10\n");
    EXPECT_TRUE(shown(kUndo));
}

TEST_F(HudInputTest, CheckIsSaidOnTheCardOfThePlayerToMove) {
    // With the f-pawn gone from f7, the queen on h5 attacks the king on e8 through g6 and f7.
    // Black, player 2, is to move.
    run(startGame(1) + "wait 6\n" + ScriptFixture::moves("e2e4 f7f6 d1h5") + "wait 1\n");
    EXPECT_TRUE(shown(std::string(kCard2) + "/Turn"));
    EXPECT_EQ(text(std::string(kCard2) + "/Turn"), "CHECK!");
}

TEST_F(HudInputTest, TheEndKeepsTheResultOnTheHudAndClearsItOnLeaving) {
    run(startGame(1) + "wait 6\n" + ScriptFixture::moves("f2f3 e7e5 g2g4") +
        "tap d8\ntap h4\nuntil over 10\nwait 1\n");
    EXPECT_EQ(mainScript::curScreen, "InGame");
    EXPECT_TRUE(shown("Canvas/AllParent/InGame/ResultBar"));
    // The bytes C2 B7 are a middle dot in UTF-8. Four plies make two full moves.
    EXPECT_EQ(text("Canvas/AllParent/InGame/ResultBar/Text"), "CHECKMATE \xC2\xB7 2 MOVES");
    EXPECT_FALSE(shown(kUndo));
    // Black (player 2) won: its card says so, White's says nothing.
    EXPECT_EQ(text(std::string(kCard2) + "/Turn"), "WINNER");
    EXPECT_FALSE(shown(std::string(kCard1) + "/Turn"));
    // The game reaches GameOver without further input, so the checks of the HUD have to come
    // before this wait.
    run("until screen GameOver 10\n");
    const std::string result = text("Canvas/AllParent/GameOver/Result");
    EXPECT_NE(result.find(" wins by checkmate in 2 moves"), std::string::npos) << result;
    run("back\nuntil screen MainMenu 5\n");
    // activeSelf is read instead of shown(): with the InGame screen hidden, shown() would be false
    // even if the bar itself had been left on.
    EXPECT_FALSE(node("IndicatorCheckParent")->activeSelf());
    EXPECT_FALSE(node("Canvas/AllParent/InGame/ResultBar")->activeSelf());
}

TEST_F(HudInputTest, TheComputersCardCarriesItsMark) {
    run(startGame(0) + "wait 6\n");
    // "Will " takes five characters, so the mark starts at index 5.
    EXPECT_EQ(text(std::string(kCard2) + "/Name").find("[ CPU"), 5u)
        << text(std::string(kCard2) + "/Name");
}

TEST_F(HudInputTest, ALongNameEndsInAnEllipsisOnTheCard) {
    run("wait 1\ncall setModeType 1\ncall switchScreen EnterName\nuntil screen EnterName 5\nwait "
        "1\n"
        "type Canvas/AllParent/EnterName/NamePlayer1 Bartholomew Smith\n"
        "call onClickStartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\nwait 1\n");
    const std::string shownName = text(std::string(kCard1) + "/Name");
    // The typed name has 17 characters; this is what a bare cut at 16 would leave.
    EXPECT_NE(shownName, "Bartholomew Smit");
    // The ellipsis is one character but three bytes in UTF-8, hence the last three bytes.
    EXPECT_EQ(shownName.substr(shownName.size() - 3), "\xE2\x80\xA6") << shownName;
}

TEST_F(HudInputTest, TheMenuTitleComesBackAfterSettingsAndCustomize) {
    // Both rounds share one session, so the second starts from the main menu that the first went
    // back to.
    for (const char* open : {"goToSettings", "goToCustomize"}) {
        SCOPED_TRACE(open);
        run(std::string("wait 1\ncall ") + open + "\nwait 1.5\n");
        // The position is near 1 with the title away and near 0 with it in place; the waits let it
        // travel, and the bounds leave a small margin.
        EXPECT_GT(mainScript::gameNamePos, 0.9f);
        run("back\nuntil screen MainMenu 5\nwait 1.5\n");
        EXPECT_LT(mainScript::gameNamePos, 0.05f);
    }
}

TEST_F(HudInputTest, TheSafeAnswerIsHighlightedInDestructiveQuestions) {
    run("wait 1\ncall askResetGame\nuntil screen MessageBox 5\nwait 1\n");
    const auto* no =
        node("Canvas/AllParent/MessageBox/BG/Buttons/Btn1/Face")->get<platform::Image>();
    const auto* yes =
        node("Canvas/AllParent/MessageBox/BG/Buttons/Btn2/Face")->get<platform::Image>();
    EXPECT_EQ(no->color, ui::palette::kPrimary);
    EXPECT_NE(yes->color, ui::palette::kPrimary);
}

TEST_F(HudInputTest, TheChosenColourIsLitOnTheSetUpScreen) {
    // The faces are read without opening the set-up screen, so the colours must follow the setting
    // itself. Colour 1 is Black.
    run("call setModeType 0\ncall setPlayerColor 1\n");
    const auto* white =
        node("Canvas/AllParent/EnterName/ColorWhiteBtn/Face")->get<platform::Image>();
    const auto* black =
        node("Canvas/AllParent/EnterName/ColorBlackBtn/Face")->get<platform::Image>();
    EXPECT_EQ(black->color, ui::palette::kPrimary);
    EXPECT_EQ(white->color, ui::palette::kSecondary);
}

TEST_F(HudInputTest, AHeldButtonLooksPressed) {
    run("wait 2\n");
    platform::Node* button = node("Canvas/AllParent/MainMenu/ButtonsParent/Contents/SettingsBtn");
    ASSERT_NE(button, nullptr);
    const platform::Rect r = button->get<platform::RectTransform>()->screenRect();
    const platform::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    auto* face = button->find("Face")->get<platform::Image>();
    // Kept by value, because the face's own colour changes during the press.
    const platform::Color resting = face->color;
    // The pointer is pressed directly on the input so that it stays down while frames run.
    session_->runtime().input().pressPointer(centre);
    host_->runFrame();
    host_->runFrame();
    // A lower red channel is enough to show that the face has darkened.
    EXPECT_LT(face->color.r, resting.r);
    // The release lands near the screen's corner, away from the button, and the face must still
    // return to its exact resting colour.
    session_->runtime().input().releasePointer({1, 1});
    host_->runFrame();
    host_->runFrame();
    EXPECT_EQ(face->color, resting);
}

}  // namespace
}  // namespace chessroom::testing
