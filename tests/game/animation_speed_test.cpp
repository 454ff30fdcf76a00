// What the player waits for between two moves, by the "Animation speed" setting: the glide of
// a piece, the computer's pause before it answers and the fade that hides the view turning
// for the next player (normal keeps the game's own timing, fast runs it three times as fast,
// instant does away with it); "Turn the board" off, which keeps a two-player game's view;
// no move taken while the fade darkens the screen; and an own piece tapped while the
// computer answers, selected once the answer has landed.
#include "game/animation_speed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/camera_rig.h"
#include "game/main_script.h"
#include "game/move_animator.h"
#include "platform/damping.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using game::AnimationSpeed;
using game::mainScript;

constexpr double kFrame = 1.0 / 60.0;

struct SpeedCase {
    const char* name;
    int stored;
};
constexpr SpeedCase kSpeeds[] = {{"normal", 0}, {"fast", 1}, {"instant", 2}};

// Seconds of one move against the computer: the player's piece gliding, the computer's pause,
// its piece gliding.
struct MoveCycle {
    double playerLands = 0, replyStarts = 0, replyLands = 0;
    double total() const { return playerLands + replyStarts + replyLands; }
};

class AnimationSpeedTest : public ScriptFixture {
  protected:
    // Frames until `done` holds, in seconds; fails after 10 s.
    template <class F>
    double secondsUntil(F done) {
        int frames = 0;
        while (!done() && frames < 600) {
            host_->runFrame();
            ++frames;
        }
        EXPECT_LT(frames, 600) << "did not happen within 10 s";
        return frames * kFrame;
    }
    // A fresh run at this speed (the same seed: the same pauses are drawn), against the
    // computer, e2-e4 tapped: how long each part of the move takes.
    MoveCycle measureMoveCycle(int speed) {
        startSession();
        mainScript::animationSpeed = speed;
        run(startGame(0) + "wait 6\ntap e2\ntap e4\n");
        mainScript& m = controller();
        if (speed != 2) {
            EXPECT_TRUE(m.bCurrentlyAnimMoving);
        }
        MoveCycle c;
        c.playerLands = secondsUntil([&] { return !m.bCurrentlyAnimMoving; });
        c.replyStarts = secondsUntil([&] { return m.bCurrentlyAnimMoving; });
        c.replyLands = secondsUntil([&] { return !m.bCurrentlyAnimMoving && m.waitingForMove; });
        return c;
    }
    platform::Node* fade() { return scene().find("Canvas/AllParent/InGame/TurnSwitchFade"); }
    float inGameYaw() { return scene().find("cameraParentInGame")->eulerAngles().y; }
};

TEST_F(AnimationSpeedTest, FastAndInstantShortenEachPartOfAMoveAgainstTheComputer) {
    const MoveCycle normal = measureMoveCycle(0);
    const MoveCycle fast = measureMoveCycle(1);
    const MoveCycle instant = measureMoveCycle(2);
    // Normal is the game's own timing: a glide of a little over a second, a pause of 1 to 2 s.
    EXPECT_GT(normal.playerLands, 1.0);
    EXPECT_LT(normal.playerLands, 1.5);
    EXPECT_GE(normal.replyStarts, 1.0);
    EXPECT_LE(normal.replyStarts, 2.0 + 2 * kFrame);
    // Fast: each glide a third of the normal one's time, the pause a third of 1 to 2 s.
    EXPECT_NEAR(fast.playerLands, game::kNormalGlideSeconds / game::kFastPace, 2 * kFrame);
    EXPECT_NEAR(fast.replyLands, game::kNormalGlideSeconds / game::kFastPace, 2 * kFrame);
    EXPECT_GE(fast.replyStarts, 1.0 / game::kFastPace - kFrame);
    EXPECT_LE(fast.replyStarts, 2.0 / game::kFastPace + 2 * kFrame);
    EXPECT_LT(fast.total(), normal.total() / 2);
    // Instant: every part within a couple of frames.
    EXPECT_LE(instant.playerLands, 2 * kFrame);
    EXPECT_LE(instant.replyStarts, 2 * kFrame);
    EXPECT_LE(instant.replyLands, 2 * kFrame);
    EXPECT_EQ(print("moves").substr(0, 10), "moves=e2e4");
    RecordProperty("cycle_normal", std::to_string(normal.total()));
    RecordProperty("cycle_fast", std::to_string(fast.total()));
    RecordProperty("cycle_instant", std::to_string(instant.total()));
}

TEST(AnimationPace, NormalKeepsTheGlidesOwnProgressAndAFasterPaceRunsItsTimeFaster) {
    game::QueuedMovement step;
    step.from = "e2";
    step.to = "e4";
    const game::MoveAnimator::Flight flight{{}, {}, {0, 0, 0}, {0, 0, 2}};
    for (float t : {0.1f, 0.4f, 0.9f}) {
        game::MoveAnimator normal, fast, instant;
        normal.start(step, "w", flight, false, std::nullopt, 10);
        fast.start(step, "w", flight, false, std::nullopt, 10, game::kFastPace);
        instant.start(step, "w", flight, false, std::nullopt, 10, 0);
        normal.advance(10 + t);
        fast.advance(10 + t / game::kFastPace);
        // The formula of the game's own glide: SmoothStep(0, 1, 0.25 x elapsed) on the first
        // advance.
        const float x = std::clamp(0.25f * t, 0.0f, 1.0f);
        EXPECT_NEAR(normal.moveAnimValue(), x * x * (3 - 2 * x), 1e-6f) << t;
        // Fast: a plain ease over a third of the normal glide's time.
        const float f = std::clamp(t / game::kNormalGlideSeconds, 0.0f, 1.0f);
        EXPECT_NEAR(fast.moveAnimValue(), f * f * (3 - 2 * f), 1e-6f) << t;
        EXPECT_TRUE(instant.advance(10));
        EXPECT_EQ(instant.moveAnimValue(), 1);
    }
    EXPECT_EQ(game::animationSpeedOf(7), AnimationSpeed::Normal);  // damage reads as normal
    EXPECT_EQ(game::pacedSeconds(1.5, AnimationSpeed::Normal), 1.5);
}

// Between two people: how long the screen stays covered after each move, by speed.
TEST_F(AnimationSpeedTest, TheTurnSwitchFadeFollowsTheSpeedAndInstantHasNone) {
    double covered[3] = {};
    for (const SpeedCase& speed : kSpeeds) {
        SCOPED_TRACE(speed.name);
        startSession();
        mainScript::animationSpeed = speed.stored;
        run(startGame(1) + "wait 3\n");
        const float before = inGameYaw();
        run("tap e2\ntap e4\nuntil idle 10\n");
        covered[speed.stored] = secondsUntil([&] { return !fade()->activeSelf(); });
        run("wait 0.5\n");
        // The view has turned to Black in every case.
        EXPECT_NEAR(std::fabs(platform::deltaAngle(inGameYaw(), before)), 180, 0.5f);
        run(moves("e7e5"));
        EXPECT_EQ(print("moves"), "moves=e2e4e7e5");
    }
    // About 0.83 s in, 0.2 s covered, 0.83 s out at normal; a third of it fast; nothing instant.
    EXPECT_NEAR(covered[0], 1.87, 0.1);
    EXPECT_NEAR(covered[1], covered[0] / game::kFastPace, 0.05);
    EXPECT_LE(covered[2], kFrame);
    RecordProperty("fade_normal", std::to_string(covered[0]));
    RecordProperty("fade_fast", std::to_string(covered[1]));
}

TEST_F(AnimationSpeedTest, TurnTheBoardOffKeepsTheViewAndOnlyTheCardsShowTheTurn) {
    mainScript::turnBoardEnabled = false;
    run(startGame(1) + "wait 3\n");
    const float yaw = inGameYaw();
    run("tap e2\ntap e4\nuntil idle 10\n");
    EXPECT_FALSE(fade()->activeSelf());                  // no fade: nothing to hide
    EXPECT_EQ(mainScript::currentTurn, game::PLAYER_2);  // Black's card is lit
    run("wait 3\n");
    EXPECT_NEAR(platform::deltaAngle(inGameYaw(), yaw), 0, 0.01f);
    EXPECT_FLOAT_EQ(controller().camera().homeYaw(), 180);  // still White's side
    run(moves("e7e5"));
    EXPECT_EQ(mainScript::currentTurn, game::PLAYER_1);
    // The top view neither rolls nor turns the flat pieces for Black.
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 1\n" + moves("g1f3") + "wait 2\n");
    EXPECT_NEAR(platform::deltaAngle(scene().find("Camera")->localEulerAngles().z, 0), 0, 0.05f);
    platform::Node* knight = scene().find("PiecesParent/Piece_f3/2dPiece");
    ASSERT_NE(knight, nullptr);
    EXPECT_NEAR(platform::deltaAngle(knight->eulerAngles().y, 0), 0, 0.01f);
    EXPECT_EQ(print("moves"), "moves=e2e4e7e5g1f3");
}

TEST_F(AnimationSpeedTest, NoMoveIsTakenWhileTheScreenIsDarkForTheNextPlayer) {
    run(startGame(1) + "tap e2\ntap e4\nuntil idle 10\n");
    // Fading in: from half dark on, Black's taps are not taken.
    secondsUntil([&] { return controller().turnSwitchFadeAlphaVal >= 0.6f; });
    run("tap e7\ntap e5\n");
    EXPECT_EQ(print("selected"), "selected=");
    // Fading out over the turned view: still dark, still nothing.
    secondsUntil([&] { return controller().turnSwitchFadeAlphaVal < 0.9f; });
    ASSERT_GE(controller().turnSwitchFadeAlphaVal, 0.5f);
    run("tap e7\ntap e5\nwait 1\n");
    EXPECT_EQ(print("moves"), "moves=e2e4");
    // Once the fade has cleared, the same taps play the move.
    run("wait 2\n");
    ASSERT_FALSE(fade()->activeSelf());
    run(moves("e7e5"));
    EXPECT_EQ(print("moves"), "moves=e2e4e7e5");
}

TEST_F(AnimationSpeedTest, AnOwnPieceTappedDuringTheReplyIsSelectedWhenItLands) {
    run(startGame(0) + "wait 6\ntap e2\ntap e4\n");
    ASSERT_TRUE(controller().bCurrentlyAnimMoving);
    // While the own piece still glides and while the computer pauses: d2 is marked.
    run("tap d2\n");
    EXPECT_EQ(controller().preselectedSquare(), "d2");
    run("tap a7\n");  // not the player's piece: nothing changes
    EXPECT_EQ(controller().preselectedSquare(), "d2");
    platform::Node* marks = scene().find("MoveIndicatorsParent");
    run("until idle 10\nuntil waiting 10\n");
    // Landed: d2 is the selection, with its targets, and the next tap plays it.
    EXPECT_EQ(print("selected"), "selected=d2");
    EXPECT_EQ(controller().preselectedSquare(), "");
    ASSERT_NE(marks, nullptr);
    EXPECT_GE(marks->childCount(), 3);  // the ring and two targets at least
    run("tap d4\n");
    // A second tap on the marked piece takes the mark off.
    run("tap c2\n");
    EXPECT_EQ(controller().preselectedSquare(), "c2");
    run("tap c2\n");
    EXPECT_EQ(controller().preselectedSquare(), "");
    run("until idle 10\nuntil waiting 10\n");
    EXPECT_EQ(print("moves").substr(14, 4), "d2d4");
    EXPECT_EQ(print("selected"), "selected=");
}

TEST_F(AnimationSpeedTest, TheSettingsRowStepsThroughTheSpeedsAndTheChoiceIsKept) {
    run("call goToSettings\nuntil screen Settings 5\n");
    platform::Node* value =
        scene().find("Canvas/AllParent/Settings/BG/Group2/AnimationSpeedBtn/Value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->get<platform::Text>()->text(), "NORMAL");
    for (const char* expected : {"FAST", "INSTANT", "NORMAL", "FAST"}) {
        controller().onClickAnimationSpeed();
        EXPECT_EQ(value->get<platform::Text>()->text(), expected);
    }
    controller().onTurnBoardToggle(false);
    run("back\nuntil screen MainMenu 5\n");
    EXPECT_EQ(print("prefs animationSpeed"), "animationSpeed=1");
    startSession();
    EXPECT_EQ(mainScript::animationSpeed, 1);
    EXPECT_FALSE(mainScript::turnBoardEnabled);
    run("call goToSettings\nuntil screen Settings 5\n");
    value = scene().find("Canvas/AllParent/Settings/BG/Group2/AnimationSpeedBtn/Value");
    EXPECT_EQ(value->get<platform::Text>()->text(), "FAST");
}

}  // namespace
}  // namespace chessroom::testing
