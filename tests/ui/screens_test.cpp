// Screens: the back key on every screen, message boxes and their callbacks, and the scene
// contract of names and paths the controller and the screens rely on.
#include <gmock/gmock.h>

#include "game/main_script.h"
#include "platform/check.h"
#include "platform/controls.h"
#include "platform/scene.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/scene_canvas.h"
#include "ui/screen_names.h"

namespace chessroom::testing {
namespace {

using game::mainScript;

// Drives whole screen flows by script. The current screen, the box text and the notification text
// are read from static fields, so they tell what the last script left behind.
class ScreensTest : public ScriptFixture {
  protected:
    // Shows `screen` by a direct switch, presses back, and answers the screen reached.
    std::string backFrom(const std::string& screen) {
        // The switch is waited for by name, but back is followed by a fixed 1.5 seconds, because
        // the helper does not know where it leads. A wrong destination thus comes back as a screen
        // name for the caller to compare, not as a script timeout.
        run("wait 0.6\ncall switchScreen " + screen + "\nuntil screen " + screen +
            " 5\nback\nwait 1.5\n");
        return mainScript::curScreen;
    }
};

// One row of the back table: the screen shown and the screen that one press of back must reach
// from it.
struct BackCase {
    const char* screen;
    const char* expected;
};

TEST_F(ScreensTest, BackOnEachMenuScreenGoesWhereTheTableSays) {
    // These results hold with no game started and no mode chosen. Some screens answer differently
    // in other states: Settings returns to Pause when opened from there, and SelectAvatar returns
    // to EnterNameSolo in solo mode, as the tests below show.
    const BackCase cases[] = {
        {"ModeTypeSelect", "MainMenu"}, {"About", "MainMenu"},
        {"Stats", "MainMenu"},          {"HighScores", "MainMenu"},
        {"EnterNameSolo", "MainMenu"},  {"EnterName", "ModeTypeSelect"},
        {"SelectAvatar", "EnterName"},  {"Console", "About"},
        {"Customize", "MainMenu"},      {"Settings", "MainMenu"},
        {"Rules", "MainMenu"},          {"PromoteAsk", "InGame"},
        {"MainMenu", "MessageBox"},     {"GameOver", "MainMenu"},
        {"GameOverSolo", "MainMenu"},   {"Help", "InGame"},
    };
    for (const BackCase& c : cases) {
        // EXPECT lets the remaining rows run after a wrong one, so a single run lists every
        // mismatch.
        EXPECT_EQ(backFrom(c.screen), c.expected) << "back on " << c.screen;
        // Every row starts again from the main menu. This also leaves the message box that the
        // MainMenu row opens and the InGame screen that Help and PromoteAsk end on.
        run("call switchScreen MainMenu\nuntil screen MainMenu 5\n");
    }
}

TEST_F(ScreensTest, BackOnSelectAvatarReturnsToTheSoloNameScreenInSolo) {
    // The mode decides which name screen the avatar choice returns to; without this line the
    // answer would be EnterName, as in the table above.
    run("call setModeType 2\n");
    EXPECT_EQ(backFrom("SelectAvatar"), "EnterNameSolo");
}

TEST_F(ScreensTest, BackDuringAGamePausesResumesAndLeavesTheGameOverScreen) {
    run(startGame(1) + "back\nuntil screen Pause 5\n");
    EXPECT_TRUE(controller().bGamePaused);
    // Pausing stops the game clock, yet the script's waits and the screen switches below still go
    // through while the scale is 0.
    EXPECT_EQ(session_->runtime().clock().timeScale(), 0.0f);
    // Player 1 has typed no name: the screens call the player by the card's name.
    EXPECT_EQ(mainScript::pauseStatsText, "Current Turn:  Player 1");
    // Settings and rules opened from the pause return to it.
    run("call goToSettings\nuntil screen Settings 5\nback\nuntil screen Pause 5\n"
        "call switchScreen Rules\nuntil screen Rules 5\nback\nuntil screen Pause 5\n");
    // Back on the pause screen resumes the game, so the flag and the time scale must both return
    // to normal.
    run("back\nuntil screen InGame 5\nwait 0.5\n");
    EXPECT_FALSE(controller().bGamePaused);
    EXPECT_EQ(session_->runtime().clock().timeScale(), 1.0f);
    // The game is played to mate after the pause, which also shows that moves are accepted again
    // once it is resumed.
    run(moves("f2f3 e7e5 g2g4") +
        "tap d8\ntap h4\nuntil screen GameOver 15\nback\n"
        "until screen MainMenu 5\n");
    // Leaving the game over screen must clear the flag too, not just change the screen.
    EXPECT_FALSE(controller().bGameOver);
}

// A second press while the pause screen is still coming keeps the game paused; the pause and
// the screen never disagree.
TEST_F(ScreensTest, ABackPressedTwiceInGamePausesOnce) {
    // The two presses follow each other with no wait between them, so the second arrives before
    // the pause screen has been reached.
    run(startGame(1) + "wait 1\nback\nback\nuntil screen Pause 5\nwait 0.5\n");
    EXPECT_TRUE(controller().bGamePaused);
    EXPECT_EQ(session_->runtime().clock().timeScale(), 0.0f);
    // One more press must resume at once; if the extra press above had been kept for later, the
    // state here would be wrong.
    run("back\nuntil screen InGame 5\nwait 0.5\n");
    EXPECT_FALSE(controller().bGamePaused);
    EXPECT_EQ(session_->runtime().clock().timeScale(), 1.0f);
}

TEST_F(ScreensTest, BackOnHelpSchedulesTheTossAndAnyTapClosesIt) {
    run("call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\n");
    // While the help screen is up the toss must not be scheduled, or it could run behind the
    // screen.
    EXPECT_FALSE(controller().isScheduled("doToss"));
    // The click goes straight to the input instead of through a script command, so a frame is run
    // by hand to let the game see it.
    session_->runtime().input().click({640, 360});
    host_->runFrame();
    run("until screen InGame 5\n");
    EXPECT_FALSE(controller().showHelpScreen);
    run("wait 1.5\n");
    // The notification proves that the toss took place after the help screen closed, with the
    // first turn going to player 1.
    EXPECT_EQ(ui::notificationScript::notifText, "Player 1 Your turn.");
}

TEST_F(ScreensTest, QuitConfirmedFromThePauseEndsOnTheMainMenu) {
    // The quit button is pressed from the pause, so the message box opens while the game clock is
    // stopped.
    run(startGame(1) +
        "back\nuntil screen Pause 5\n"
        "click Canvas/AllParent/Pause/QuitBtn\nuntil screen MessageBox 5\n");
    EXPECT_EQ(ui::messageBoxScript::msgText, "ARE YOU SURE YOU WANT TO QUIT THE GAME?");
    // A question shows its answer buttons and hides the single OK button.
    EXPECT_TRUE(scene().find("Canvas/AllParent/MessageBox/BG/Buttons/Btn2")->activeSelf());
    EXPECT_FALSE(scene().find("Canvas/AllParent/MessageBox/BG/Buttons/OkBtn")->activeSelf());
    // The second button is the one that confirms. The two seconds leave room for the box to close
    // and the main menu to come in.
    run("click Canvas/AllParent/MessageBox/BG/Buttons/Btn2\nwait 2\n");
    EXPECT_EQ(mainScript::curScreen, "MainMenu");
    // Quitting has to lift the pause as well, or the menu would be reached with the game still
    // marked as paused.
    EXPECT_FALSE(controller().bGamePaused);
}

TEST_F(ScreensTest, BackOnAMessageBoxIsCancel) {
    // The box is opened from the main menu, and back must return there just as the cancel button
    // would.
    run("wait 0.6\ncall askResetStats\nuntil screen MessageBox 5\nback\nwait 1.5\n");
    EXPECT_EQ(mainScript::curScreen, "MainMenu");
}

TEST_F(ScreensTest, TwoSwitchesBeforeTheSwapEndOnTheSecond) {
    // Both calls come before the first swap has happened. The later request replaces the earlier
    // one, so the menu ends on Stats.
    run("wait 0.6\ncall switchScreen About\ncall switchScreen Stats\nwait 1.5\n");
    EXPECT_EQ(mainScript::curScreen, "Stats");
}

TEST_F(ScreensTest, ScriptErrorsNameTheLineAndWhatWasWrong) {
    // Lines are counted from 1, and the valid first line has run by the time the second fails. The
    // message lists every known command, so adding a command to the runner means updating this
    // text.
    EXPECT_EQ(runExpectingFailure("wait 1\nfly away\n").error,
              "line 2: unknown command 'fly' (known: wait, tap, taphead, drag, click, slider, "
              "type, call, back, until, print, autoplay)");
    // The limit quoted in the message is the one written in the script.
    EXPECT_EQ(runExpectingFailure("until over 0.5\n").error,
              "line 1: until over: the condition did not hold within 0.5 s");
    EXPECT_EQ(runExpectingFailure("call noSuchOperation\n").error,
              "line 1: the controller has no operation named 'noSuchOperation'");
    // The operation exists but takes a number, so the argument is what gets reported, with the
    // operation's name.
    EXPECT_EQ(runExpectingFailure("call setModeType x\n").error,
              "line 1: call setModeType: needs a whole number");
    EXPECT_EQ(runExpectingFailure("tap z9\n").error,
              "line 1: tap needs a square name from a1 to h8, not 'z9'");
    // Despite its name, the helper is used here for a script that succeeds: comments and empty
    // lines are passed over.
    EXPECT_TRUE(runExpectingFailure("# a comment\n\nprint screen\n").ok);
}

TEST_F(ScreensTest, SceneHasEveryNamedObjectOfTheContract) {
    // Fixed names come first; the loops below add those that follow a pattern. Renaming a node in
    // the scene has to be matched here and wherever the code looks it up.
    std::vector<std::string> paths = {"PiecesParent",
                                      "PiecesOutParent",
                                      "MoveIndicatorsParent",
                                      "IndicatorBlueObj",
                                      "IndicatorGreenObj",
                                      "IndicatorRedObj",
                                      "IndicatorCheckParent/IndicatorCheck",
                                      "IndicatorCheckParent/Round1",
                                      "IndicatorCheckParent/Round2",
                                      "ParticlePromotion",
                                      "Camera",
                                      "cameraParentMainMenu",
                                      "cameraParentInGame",
                                      "cameraParentTop",
                                      "cameraParentCustomize",
                                      "cameraParentBoardCustomize",
                                      "Canvas/AllParent/MessageBox/BG/Buttons/Btn1/Text",
                                      "Canvas/AllParent/MessageBox/BG/Buttons/Btn2/Text",
                                      "Canvas/AllParent/MessageBox/BG/Buttons/OkBtn",
                                      std::string(ui::paths::kUndoButton),
                                      std::string(ui::paths::kNotification),
                                      std::string(ui::paths::kBlinkingText),
                                      std::string(ui::paths::kTurnSwitchFade),
                                      std::string(ui::paths::kScoreDisplay),
                                      std::string(ui::paths::kContinueButton),
                                      "mainScriptObj",
                                      "Canvas/AllParent/MainMenu/CloseBtn",
                                      "Canvas/AllParent/MessageBox/BG/Buttons/Btn1",
                                      "Canvas/AllParent/MessageBox/BG/Buttons/Btn2"};
    for (const char* child : {"Text", "Avatar1", "Avatar2"})
        paths.push_back(std::string(ui::paths::kNotification) + "/" + child);
    for (std::string_view s : ui::kScreenNames)
        paths.push_back("Canvas/AllParent/" + std::string(s));
    // The place names are built from the controller's own list of squares, so list and scene must
    // agree, as in Place_e4.
    for (int i = 0; i < 64; ++i)
        paths.push_back("BoardPlaces/Place_" + controller().allMovesPlacesIDs[i]);
    // Each colour has 16 numbered places for pieces taken off the board, 0 to 15, one for every
    // piece it starts with.
    for (int i = 0; i < 16; ++i) {
        paths.push_back("moveOutPlacesWhite/" + std::to_string(i));
        paths.push_back("moveOutPlacesBlack/" + std::to_string(i));
    }
    // All three piece sets must offer the same three children under every piece name, giving paths
    // such as PiecePrefabs1, a piece name, then innerMesh.
    for (int set = 1; set <= 3; ++set)
        for (const char* t : mainScript::piecePrefabsNames)
            for (const char* child : {"innerMesh", "piecesShadow", "2dPiece"})
                paths.push_back("PiecePrefabs" + std::to_string(set) + "/" + t + "/" + child);
    // A missing path does not stop the loop, so one run names all that are absent.
    for (const std::string& p : paths) EXPECT_NE(scene().find(p), nullptr) << p;
    EXPECT_EQ(scene().find("BoardPlaces/Place_e4")->layer(), game::kBoardPlacesLayer);
    // The full starting position, 16 pieces a side, stands in the scene before any game is
    // started.
    EXPECT_EQ(scene().find("PiecesParent")->childCount(), 32);
    EXPECT_NE(scene().find("PiecesParent/Piece_e1"), nullptr);
}

// The controls of the players and the camera button reach the controller by these names;
// each is an operation of the controller, so the scene check passes.
TEST_F(ScreensTest, PlayerAndCameraControlsAreBoundByName) {
    // One expected binding: the node's path, which of its events is meant, and the name of the
    // controller operation it must call.
    struct Bound {
        std::string path;
        const char* event;  // "click", "down", "up", "value"
        const char* op;
    };
    std::vector<Bound> bound = {
        {"Canvas/AllParent/EnterName/AvatarPlayer1", "click", "goToSelectAvatar"},
        {"Canvas/AllParent/EnterName/AvatarPlayer2", "click", "goToSelectAvatar"},
        {"Canvas/AllParent/EnterNameSolo/Bg/Group/AvatarPlayer1", "click", "goToSelectAvatar"},
        {"Canvas/AllParent/EnterName/NamePlayer1", "value", "onPlayerNameInputChange1"},
        {"Canvas/AllParent/EnterName/NamePlayer2", "value", "onPlayerNameInputChange2"},
        {"Canvas/AllParent/InGame/CameraBtn", "click", "onClickCameraBtn"},
        {"Canvas/AllParent/InGame/CameraBtn", "down", "cameraBtnOnPointerDown"},
        {"Canvas/AllParent/InGame/CameraBtn", "up", "cameraBtnOnPointerUp"},
    };
    // All ten avatars share one operation; their node names, 0 to 9, tell them apart here.
    for (int i = 0; i < 10; ++i)
        bound.push_back({"Canvas/AllParent/SelectAvatar/Avatars/" + std::to_string(i), "click",
                         "onAvatarSelected"});
    for (const Bound& b : bound) {
        SCOPED_TRACE(b.path + " " + b.event);
        platform::Node* n = scene().find(b.path);
        ASSERT_NE(n, nullptr);
        const platform::WidgetEvent* event = nullptr;
        const std::string kind = b.event;
        // Value changes belong to a text input, the other three kinds to a button. A kind that is
        // neither "click" nor "down" is taken as "up", so a new kind needs its own branch.
        if (kind == "value") {
            auto* input = n->get<platform::TextInput>();
            ASSERT_NE(input, nullptr);
            event = &input->onValueChanged;
        } else {
            auto* button = n->get<platform::Button>();
            ASSERT_NE(button, nullptr);
            event = kind == "click"
                        ? &button->onClick
                        : (kind == "down" ? &button->onPointerDown : &button->onPointerUp);
        }
        // Exactly one binding is expected, since a second would call another operation on the same
        // press. The fatal check also guards the access to the first entry below.
        ASSERT_EQ(event->bindings().size(), 1u);
        EXPECT_EQ(event->bindings()[0].op, b.op);
    }
    // The untouched scene has to pass first; otherwise the failure provoked below would prove
    // nothing.
    EXPECT_TRUE(ui::checkCanvasBindings(scene()));
    // A misspelled press binding of the camera button fails the check.
    platform::clearCheckFailures();
    // The misspelled binding is added next to the correct one, so the check has to look at every
    // binding of an event and not just the first.
    scene()
        .find("Canvas/AllParent/InGame/CameraBtn")
        ->get<platform::Button>()
        ->onPointerDown.add(platform::Binding::to(controller(), "cameraBtnOnPointerDwn"));
    EXPECT_FALSE(ui::checkCanvasBindings(scene()));
    ASSERT_FALSE(platform::checkFailures().empty());
    EXPECT_THAT(platform::checkFailures().back(), ::testing::HasSubstr("cameraBtnOnPointerDwn"));
    // Takes the deliberate failure out of the shared list again.
    platform::clearCheckFailures();
}

TEST_F(ScreensTest, AMisspelledBindingFailsLoudlyWhenTheSceneIsChecked) {
    // Starting from an empty list means that whatever is found afterwards was reported by this
    // check.
    platform::clearCheckFailures();
    platform::Node* btn = scene().find("Canvas/AllParent/MainMenu/CloseBtn");
    // Adding a binding with an unknown name raises no error here; it is the scene check below that
    // reports it.
    btn->get<platform::Button>()->onClick.add(platform::Binding::to(controller(), "askCloseGaem"));
    EXPECT_FALSE(ui::checkCanvasBindings(scene()));
    // Fatal on purpose: back() on an empty vector is undefined behaviour.
    ASSERT_FALSE(platform::checkFailures().empty());
    EXPECT_THAT(platform::checkFailures().back(), ::testing::HasSubstr("askCloseGaem"));
    platform::clearCheckFailures();
}

}  // namespace
}  // namespace chessroom::testing
