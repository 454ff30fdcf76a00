// The game camera: flights to the view anchors by the damped approach, the projection blend of
// the top view, drag and pinch with their limits, the camera button's long press, the turned
// top view of two players, and a camera that stands still while the game is paused.
#include "platform/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/main_script.h"
#include "platform/damping.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using game::mainScript;
using platform::Mat4;
using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;
using platform::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// The damped approach written out once more, so that the camera is held to the formula and not
// to the platform function it calls.
float referenceDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

void expectNear(Vec3 a, Vec3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

float maxDifference(const Mat4& a, const Mat4& b) {
    float d = 0;
    for (size_t i = 0; i < 16; ++i) d = std::max(d, std::fabs(a.m[i] - b.m[i]));
    return d;
}

class CameraTest : public ScriptFixture {
  protected:
    platform::Node* camNode() { return scene().find("Camera"); }
    platform::Camera* camera() { return controller().gameCamera(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) host_->runFrame();
    }
    void touches(std::vector<Touch> list) {
        session_->runtime().input().setTouches(std::move(list));
        host_->runFrame();
    }
    static Touch touch(int id, TouchPhase phase, Vec2 position, Vec2 delta = {}) {
        Touch t;
        t.id = id;
        t.phase = phase;
        t.position = position;
        t.delta = delta;
        t.deltaTime = kFrame;
        return t;
    }
    // Two fingers about the screen's centre moving apart (positive step) or together.
    void pinch(float step, int count) {
        for (int i = 0; i < count; ++i) {
            const float r = 100 + (step > 0 ? i * step : (count - i) * -step);
            touches({touch(0, TouchPhase::Moved, {640 - r, 360}, {-step, 0}),
                     touch(1, TouchPhase::Moved, {640 + r, 360}, {step, 0})});
        }
        touches({});
    }
    // A two-player game on the in-game screen with the opening notification done.
    void startTwoPlayerGame() {
        run(startGame(1));
        controller().tossDone = true;
    }
};

TEST_F(CameraTest, EachViewIsReachedByTheDampedApproachFromWhereTheCameraWas) {
    struct Case {
        game::CAMERA_MODE mode;
        const char* anchor;
        float smoothTime;
    };
    const Case cases[] = {{game::CUSTOMIZE, "cameraParentCustomize", 0.3f},
                          {game::BOARD_CUSTOMIZE, "cameraParentBoardCustomize", 0.3f},
                          {game::TOP, "cameraParentTop", 0.2f},
                          {game::MAIN_MENU, "cameraParentMainMenu", 0.8f}};
    frames(30);
    for (const Case& c : cases) {
        controller().cameraSwitchMode(c.mode);
        platform::Node* anchor = scene().find(c.anchor);
        ASSERT_EQ(camNode()->parent(), anchor) << c.anchor;
        // The world pose is kept by the switch; the flight starts from it with the velocity
        // the previous flight left.
        Vec3 expected = camNode()->localPosition();
        Vec3 velocity = controller().camera().camLocalPosVel();
        for (int i = 0; i < 40; ++i) {
            host_->runFrame();
            expected = {referenceDamp(expected.x, 0, velocity.x, c.smoothTime, kFrame),
                        referenceDamp(expected.y, 0, velocity.y, c.smoothTime, kFrame),
                        referenceDamp(expected.z, 0, velocity.z, c.smoothTime, kFrame)};
            expectNear(camNode()->localPosition(), expected, 1e-3f, c.anchor);
        }
        frames(300);
        expectNear(camNode()->position(), anchor->position(), 0.01f, c.anchor);
        const Vec3 forward = camNode()->forward(), anchorForward = anchor->forward();
        expectNear(forward, anchorForward, 0.01f, c.anchor);
    }
}

TEST_F(CameraTest, PlayViewLooksFromThePlayersSideAtTheDefaultDistance) {
    run(startGame(0, true) + "wait 3\n");
    platform::Node* anchor = scene().find("cameraParentInGame");
    ASSERT_EQ(camNode()->parent(), anchor);
    expectNear(camNode()->localPosition(), {0, -0.11f, -19}, 0.01f, "in-game offset");
    // White's side (-z) is nearest the camera, which looks down at the pitch the board was
    // framed for: 40 degrees or a little steeper, as the screen's HUD leaves room.
    EXPECT_LT(camNode()->position().z, -10);
    const float pitch = controller().camera().pitchDefault();
    EXPECT_GE(pitch, 40);
    EXPECT_LE(pitch, 50);
    EXPECT_NEAR(anchor->eulerAngles().x, pitch, 0.1f);
    EXPECT_GT(camNode()->forward().z, 0.5f);
    const Vec2 screen = session_->runtime().screenSize();
    const Vec3 e1 = camera()->worldToScreenPoint(controller().getPiecePosition("e1"), screen);
    const Vec3 e8 = camera()->worldToScreenPoint(controller().getPiecePosition("e8"), screen);
    EXPECT_LT(e1.y, e8.y);
    // Playing Black against the computer, the camera sits on Black's side.
    run("call quitToMainMenu\nuntil screen MainMenu 5\ncall setPlayerColor 1\n"
        "call onClickStartGameBtn\nuntil screen InGame 5\nwait 3\n");
    EXPECT_GT(camNode()->position().z, 10);
    EXPECT_LT(camNode()->forward().z, -0.5f);
}

TEST_F(CameraTest, TopViewBlendEndsOrthographicAndTheWayBackTakesFiveSeconds) {
    startTwoPlayerGame();
    const Mat4 perspective = controller().camera().playPerspective(),
               ortho = controller().camera().ortho();
    // The flight from the menu view blends into the play view's framing over 5 s.
    run("wait 5.1\n");
    ASSERT_GT(maxDifference(perspective, ortho), 0.01f);
    EXPECT_EQ(camera()->projection(), perspective);
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 0.25\n");
    EXPECT_EQ(controller().cameraMode(), game::TOP);
    EXPECT_GT(maxDifference(camera()->projection(), perspective), 0.01f);
    EXPECT_GT(maxDifference(camera()->projection(), ortho), 0.01f);
    run("wait 0.3\n");
    EXPECT_EQ(camera()->projection(), ortho);
    // Back to the 3D view: a linear blend over 5 s.
    controller().onClickCameraBtn();
    run("wait 2.5\n");
    EXPECT_LT(maxDifference(camera()->projection(), platform::lerp(ortho, perspective, 0.5f)),
              0.02f);
    run("wait 2.6\n");
    EXPECT_EQ(camera()->projection(), perspective);
}

TEST_F(CameraTest, AnInitInTheTopViewKeepsThePerspectiveOfTheCamera) {
    startTwoPlayerGame();
    const Mat4 perspective = controller().camera().perspective();
    const Mat4 play = controller().camera().playPerspective();
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 0.2\n");
    controller().cameraMatrixInit();  // mid-blend
    EXPECT_EQ(controller().camera().perspective(), perspective);
    EXPECT_EQ(controller().camera().playPerspective(), play);
    run("wait 1\n");
    controller().cameraMatrixInit();  // orthographic now
    EXPECT_EQ(controller().camera().perspective(), perspective);
    EXPECT_EQ(controller().camera().playPerspective(), play);
    controller().onClickCameraBtn();
    run("wait 5.1\n");
    EXPECT_EQ(camera()->projection(), play);
}

TEST_F(CameraTest, ALaterBlendStopsTheEarlierOneAndTheLastTargetWins) {
    startTwoPlayerGame();
    const Mat4 ortho = controller().camera().ortho(),
               perspective = controller().camera().perspective();
    const platform::RoutineHandle toTop = controller().BlendToMatrix(ortho, 0.5f);
    run("wait 0.2\n");
    platform::Routines& routines = session_->runtime().routines();
    ASSERT_TRUE(routines.isRunning(toTop));
    const Mat4 halfway = camera()->projection();
    const platform::RoutineHandle back = controller().BlendToMatrix(perspective, 1.0f);
    EXPECT_FALSE(routines.isRunning(toTop));
    EXPECT_TRUE(routines.isRunning(back));
    // The new blend starts where the old one stopped and never reaches the old target.
    EXPECT_EQ(camera()->projection(), halfway);
    for (int i = 0; i < 70; ++i) {
        host_->runFrame();
        EXPECT_GT(maxDifference(camera()->projection(), ortho), 0.01f);
    }
    EXPECT_FALSE(routines.isRunning(back));
    EXPECT_EQ(camera()->projection(), perspective);
}

TEST_F(CameraTest, PinchZoomStaysWithinItsLimitsAndOnlyInThe3DViewAfterTheToss) {
    startTwoPlayerGame();
    ASSERT_FLOAT_EQ(controller().camera().camDistance(), 19);
    pinch(4, 10);  // spreading: closer
    EXPECT_LT(controller().camera().camDistance(), 19);
    pinch(40, 30);
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), mainScript::CAMERA_DISTANCE_MIN);
    pinch(-40, 40);  // together: farther, up to the limit
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), mainScript::CAMERA_DISTANCE_MAX);
    run("wait 3\n");
    expectNear(camNode()->localPosition(), {0, -0.11f, -45}, 0.05f, "zoomed out");
    // One frame's change follows the finger distances: (before - now) / screenMul / 15 * 5.
    controller().camera().setCamDistance(30);
    touches({touch(0, TouchPhase::Moved, {500, 360}, {-30, 0}),
             touch(1, TouchPhase::Moved, {800, 360}, {30, 0})});
    EXPECT_NEAR(controller().camera().camDistance(),
                30 + (240.0f - 300.0f) / (1280.0f / 480) / 15 * 5, 1e-4f);
    touches({});
    // Before the opening notification is done and in the top view nothing changes.
    const float distance = controller().camera().camDistance();
    controller().tossDone = false;
    pinch(10, 10);
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), distance);
    controller().tossDone = true;
    controller().onClickCameraBtn();
    pinch(10, 10);
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), distance);
}

TEST_F(CameraTest, DragOrbitsWithInertiaAndThePitchStaysWithinItsLimits) {
    startTwoPlayerGame();
    platform::Node* anchor = scene().find("cameraParentInGame");
    const float yawBefore = controller().camera().inputToRotTarget().x;
    touches({touch(0, TouchPhase::Began, {600, 300})});
    for (int i = 0; i < 10; ++i)
        touches({touch(0, TouchPhase::Moved, {610.0f + i * 10, 300}, {10, 0})});
    const float yawAtRelease = controller().camera().inputToRotTarget().x;
    EXPECT_GT(yawAtRelease, yawBefore + 5);
    touches({touch(0, TouchPhase::Ended, {700, 300})});
    EXPECT_TRUE(controller().camera().camEasingActive());
    touches({});
    frames(240);
    // The drag coasts on after the release and comes to rest.
    EXPECT_GT(controller().camera().inputToRotTarget().x, yawAtRelease + 1);
    EXPECT_FALSE(controller().camera().camEasingActive());
    EXPECT_FLOAT_EQ(controller().camera().inputValues().x, 0);
    EXPECT_NEAR(controller().camera().inputToRotValue().x,
                controller().camera().inputToRotTarget().x, 0.01f);
    EXPECT_NEAR(platform::deltaAngle(anchor->eulerAngles().y,
                                     controller().camera().inputToRotValue().x + 180),
                0, 0.05f);
    // Dragging up and down tilts the view, never beyond 20 and 70 degrees.
    touches({touch(0, TouchPhase::Began, {600, 300})});
    for (int i = 0; i < 30; ++i) touches({touch(0, TouchPhase::Moved, {600, 300}, {0, -60})});
    EXPECT_FLOAT_EQ(controller().camera().inputToRotValue().y, mainScript::CAMERA_Y_MAX);
    for (int i = 0; i < 60; ++i) touches({touch(0, TouchPhase::Moved, {600, 300}, {0, 60})});
    EXPECT_FLOAT_EQ(controller().camera().inputToRotValue().y, mainScript::CAMERA_Y_MIN);
    touches({touch(0, TouchPhase::Ended, {600, 300})});
    touches({});
    run("wait 2\n");
    EXPECT_NEAR(anchor->eulerAngles().x, 20, 0.1f);
    // With the camera lock on, a drag does not turn the view.
    mainScript::cameraLockEnabled = true;
    const float locked = controller().camera().inputToRotTarget().x;
    touches({touch(0, TouchPhase::Began, {600, 300})});
    for (int i = 0; i < 10; ++i) touches({touch(0, TouchPhase::Moved, {600, 300}, {20, 0})});
    EXPECT_FLOAT_EQ(controller().camera().inputToRotTarget().x, locked);
}

TEST_F(CameraTest, LongPressResetsTheViewAndTheReleaseDoesNotToggle) {
    startTwoPlayerGame();
    controller().camera().setCamDistance(30);
    controller().camera().setOrbit(100, 65);
    controller().cameraBtnOnPointerDown();
    run("wait 1.1\n");
    controller().cameraBtnOnPointerUp();
    controller().onClickCameraBtn();
    EXPECT_EQ(controller().cameraMode(), game::NORMAL);
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), 19);
    EXPECT_FLOAT_EQ(controller().camera().inputToRotValue().y,
                    controller().camera().pitchDefault());
    EXPECT_FLOAT_EQ(controller().camera().inputToRotValue().x, 180);
    // A short press toggles as a click does.
    controller().cameraBtnOnPointerDown();
    run("wait 0.5\n");
    controller().cameraBtnOnPointerUp();
    run("wait 1\n");
    controller().onClickCameraBtn();
    EXPECT_EQ(controller().cameraMode(), game::TOP);
    // In the top view a long press does nothing and the release toggles back.
    controller().camera().setCamDistance(30);
    controller().cameraBtnOnPointerDown();
    run("wait 1.1\n");
    controller().cameraBtnOnPointerUp();
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), 30);
    controller().onClickCameraBtn();
    EXPECT_EQ(controller().cameraMode(), game::NORMAL);
    EXPECT_EQ(controller().camera().cameraPrevMode(), game::NORMAL);
}

// The screen's camera button itself: held down it resets the view and its release does not
// switch; a quick press and release switches to the top view.
TEST_F(CameraTest, TheCameraButtonOnScreenTellsAHoldFromAClick) {
    startTwoPlayerGame();
    platform::Node* btn = scene().find("Canvas/AllParent/InGame/CameraBtn");
    ASSERT_NE(btn, nullptr);
    const platform::Rect r = btn->get<platform::RectTransform>()->screenRect();
    const platform::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
    platform::Input& input = session_->runtime().input();
    controller().camera().setCamDistance(30);
    input.pressPointer(centre);
    host_->runFrame();
    run("wait 1.2\n");
    input.releasePointer(centre);
    host_->runFrame();
    EXPECT_EQ(controller().cameraMode(), game::NORMAL);
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), 19);
    input.pressPointer(centre);
    host_->runFrame();
    run("wait 0.3\n");
    input.releasePointer(centre);
    host_->runFrame();
    EXPECT_EQ(controller().cameraMode(), game::TOP);
}

TEST_F(CameraTest, TwoPlayerTopViewTurnsTheBoardOnlyAfterThePieceHasLanded) {
    startTwoPlayerGame();
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 2\n");
    auto roll = [this] { return camNode()->localEulerAngles().z; };
    EXPECT_NEAR(platform::deltaAngle(roll(), 0), 0, 0.01f);
    run("tap e2\ntap e4\n");
    ASSERT_TRUE(controller().bCurrentlyAnimMoving);
    for (int i = 0; i < 200 && controller().bCurrentlyAnimMoving; ++i) {
        EXPECT_NEAR(platform::deltaAngle(roll(), 0), 0, 0.01f);
        host_->runFrame();
    }
    run("wait 3\n");
    EXPECT_NEAR(platform::deltaAngle(roll(), 180), 0, 0.05f);
    // Black, now at the top of the turned board, taps through it.
    run(moves("e7e5"));
    EXPECT_EQ(print("moves"), "moves=e2e4e7e5");
    run("wait 3\n");
    EXPECT_NEAR(platform::deltaAngle(roll(), 0), 0, 0.05f);
}

TEST_F(CameraTest, TurnOrientationAlternatesTheLandscapeSidesOnlyInATwoPlayer3DGame) {
    mainScript::turnOrientationEnabled = true;
    startTwoPlayerGame();
    platform::Display& display = session_->runtime().display();
    EXPECT_EQ(display.orientation(), 3);
    run(moves("e2e4") + "wait 3\n");
    EXPECT_EQ(display.orientation(), 4);
    run(moves("e7e5") + "wait 3\n");
    EXPECT_EQ(display.orientation(), 3);
    // The top view keeps the first orientation and, with the screen turning, the board still.
    controller().onClickCameraBtn();
    run(moves("g1f3") + "wait 3\n");
    EXPECT_EQ(display.orientation(), 3);
    EXPECT_NEAR(platform::deltaAngle(camNode()->localEulerAngles().z, 0), 0, 0.05f);
}

TEST_F(CameraTest, TopViewIsTurnedForTheHumanPlayingBlackAgainstTheComputer) {
    run(startGame(0, false) + "call onClickCameraBtn\nwait 2\n");
    EXPECT_NEAR(platform::deltaAngle(camNode()->localEulerAngles().z, 180), 0, 0.05f);
    const Vec2 screen = session_->runtime().screenSize();
    const Vec3 e1 = camera()->worldToScreenPoint(controller().getPiecePosition("e1"), screen);
    const Vec3 e8 = camera()->worldToScreenPoint(controller().getPiecePosition("e8"), screen);
    EXPECT_GT(e1.y, e8.y);  // Black's rank at the bottom
}

TEST_F(CameraTest, AMouseDragOnTheBoardOrbitsLikeOneFinger) {
    startTwoPlayerGame();
    platform::Input& in = session_->runtime().input();
    const float before = controller().camera().inputToRotTarget().x;
    // A drag from an empty square: one from a piece moves the piece instead.
    platform::Vec2 start;
    ASSERT_TRUE(host_->squareScreenPoint("e4", start));
    in.pressPointer(start);
    host_->runFrame();
    for (int i = 1; i <= 10; ++i) {
        in.movePointer({start.x - i * 10, start.y});
        host_->runFrame();
    }
    in.releasePointer({start.x - 100, start.y});
    host_->runFrame();
    EXPECT_LT(controller().camera().inputToRotTarget().x, before - 5);
}

TEST_F(CameraTest, NothingMovesWhilePausedExceptTheScreens) {
    startTwoPlayerGame();
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 0.1\n");
    const Vec3 position = camNode()->position();
    run("back\n");
    ASSERT_TRUE(controller().bGamePaused);
    // The frame of the back key still ran on the game clock; from the next one on all stands.
    const Vec3 pausedAt = camNode()->position();
    const Mat4 projection = camera()->projection();
    pinch(10, 20);
    run("wait 2\n");
    EXPECT_EQ(mainScript::curScreen, "Pause");  // the screens run on the real clock
    EXPECT_EQ(camNode()->position(), pausedAt);
    EXPECT_EQ(camera()->projection(), projection);
    EXPECT_FLOAT_EQ(controller().camera().camDistance(), 19);
    // Resumed, the flight and the blend go on from where they stood.
    run("back\nuntil screen InGame 5\nwait 1\n");
    EXPECT_FALSE(controller().bGamePaused);
    EXPECT_NE(camNode()->position(), position);
    EXPECT_EQ(camera()->projection(), controller().camera().ortho());
}

TEST_F(CameraTest, MenuViewSwaysAboutItsRestPose) {
    platform::Node* menu = scene().find("cameraParentMainMenu");
    const Vec3 rest = controller().camera().camParentMainMenuStartPos();
    run("wait 1\n");
    EXPECT_EQ(menu->position(), rest);
    run("wait 3\n");
    const float phase = controller().camera().cameraAnimSpeed();
    EXPECT_GT(phase, 0);
    host_->runFrame();
    const float a = 1.3f * std::sin(phase), b = a * 1.3f * std::cos(phase);
    expectNear(menu->position(), rest + Vec3{a, 0, 1.8f * b}, 1e-4f, "sway");
    EXPECT_NEAR(controller().camera().cameraAnimSpeed(), phase + kFrame * 0.18f, 1e-6f);
}

}  // namespace
}  // namespace chessroom::testing
