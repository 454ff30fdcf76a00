// The camera: five anchor objects, one per view; a switch re-parents the camera to the view's
// anchor keeping its world pose, and the per-frame update flies it to the anchor's origin by
// the damped approach while the projection blends between perspective and orthographic. In a
// game the in-game anchor orbits the board by the player's drag and pinch.
//
// Yaw values here are the player's: 180 looks from White's side. This scene has White at -z,
// so the in-game anchor is turned by 180 degrees more than the player's yaw.
#include <cmath>
#include <optional>

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/camera.h"
#include "platform/damping.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::game {
namespace {

using platform::Node;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;

constexpr float kSceneYawOffset = 180;
// Yaw of the player who sits at White's side.
constexpr float kWhiteSideYaw = 180;
// Where the camera stands before the opening flight to the menu view (looking at the board
// from White's side).
constexpr Vec3 kStartPosition{1.6f, 7.1f, -7.5f};
constexpr float kStartYaw = 180;
// The menu sways only once the scene has run this long (game seconds).
constexpr double kMenuSwayDelay = 1.5;
constexpr float kMenuSwayRate = 0.18f;
constexpr float kInertiaDecay = 0.951f;
constexpr float kInertiaStop = 0.0001f;
constexpr float kInGameHeight = -0.11f;
// Screen orientations of the platform.
constexpr int kLandscapeLeft = 3, kLandscapeRight = 4;

struct ModeView {
    float blendSeconds;
    bool orthographic;
};
constexpr ModeView viewOf(CAMERA_MODE mode) {
    return mode == TOP ? ModeView{0.5f, true} : ModeView{5.0f, false};
}

// Angles at or below this count as at rest and are left alone; the damped approach aims a
// hair above zero so that a settled angle stays below the threshold.
constexpr float kRestThreshold = 0.0001f;
constexpr float kRestTarget = 0.00001f;

float dampAngleTowardsRest(float angle, float& velocity, float smoothTime, float dt) {
    if (!(angle > kRestThreshold)) return angle;
    return platform::smoothDampAngle(angle, kRestTarget, velocity, smoothTime, dt);
}

// One frame of the damped approach of local Euler angles (degrees, 0..360) towards rest:
// each of x, y, z above the threshold moves the shorter way towards the rest target with its
// own velocity. With `roll180` the roll z always heads for 180 instead (the top view turned
// for the player on the far side).
Vec3 dampEulerTowardsRest(Vec3 euler, Vec3& velocity, float smoothTime, float dt, bool roll180) {
    euler.x = dampAngleTowardsRest(euler.x, velocity.x, smoothTime, dt);
    euler.y = dampAngleTowardsRest(euler.y, velocity.y, smoothTime, dt);
    euler.z = roll180 ? platform::smoothDampAngle(euler.z, 180, velocity.z, smoothTime, dt)
                      : dampAngleTowardsRest(euler.z, velocity.z, smoothTime, dt);
    return euler;
}

// The menu anchor's sway at phase t: a = 1.3 sin t, b = 1.3 a cos t; the position moves by
// (a, 0, 1.8 b), the Euler angles by (a, b, b) degrees.
struct Sway {
    Vec3 positionOffset;
    Vec3 rotationOffset;
};

Sway menuSway(float phase) {
    const float a = 1.3f * std::sin(phase);
    const float b = a * 1.3f * std::cos(phase);
    return {{a, 0, 1.8f * b}, {a, b, b}};
}

// The change of the camera distance for two touches of one frame: the fingers' distance before
// the frame minus their distance now, scaled by the screen (spreading gives a negative change,
// the camera comes closer).
float pinchDistanceChange(const platform::Touch& t0, const platform::Touch& t1, float screenMul) {
    const Vec2 before0 = t0.position - t0.delta;
    const Vec2 before1 = t1.position - t1.delta;
    const float previous = (before0 - before1).length();
    const float current = (t0.position - t1.position).length();
    if (!(screenMul > 0)) return 0;
    return (previous - current) / screenMul / 15 * 5;
}

// The per-frame rotation input of a moving single touch: speed factor clamp(|delta| / dt, 1,
// 1000) / 120 (stored in `touchSpeed`), then each axis clamp(speed x delta / screenMul / 15,
// -11, 11) x sensitivity. Nothing when the speed is not a number.
std::optional<Vec2> dragRotationInput(const platform::Touch& touch, float screenMul,
                                      float sensitivity, float& touchSpeed) {
    const float moved = touch.delta.length();
    const float speed = moved / touch.deltaTime;  // 0/0 is NaN: no rotation this frame
    if (std::isnan(speed) || !(screenMul > 0)) return std::nullopt;
    touchSpeed = platform::clamp(speed, 1, 1000) / 120;
    auto axis = [&](float d) {
        return platform::clamp(touchSpeed * d / screenMul / 15, -11, 11) * sensitivity;
    };
    return Vec2{axis(touch.delta.x), axis(touch.delta.y)};
}

}  // namespace

// ---- Start-up and projections -----------------------------------------------------------------

void mainScript::cameraStartUp() {
    cameraStarted_ = true;
    SceneRefs& r = *refs_;
    Node* cam = r.cameraObjTransform.get();
    if (cam) {
        cam->setParent(nullptr, true);
        cam->setPosition(kStartPosition);
        cam->setEulerAngles({0, kStartYaw + kSceneYawOffset, 0});
    }
    if (Node* menu = r.camParentObjMainMenuTransform.get()) {
        camParentMainMenuStartPos = menu->position();
        camParentMainMenuStartRot = menu->eulerAngles();
    }
    // The camera moves after the frame's board input, so that a tap is picked through the
    // view the player saw when tapping. The routine belongs to the camera component: stopping
    // the controller's routines (a new projection blend) leaves it running.
    platform::Camera* camera = r.cameraObjCamera.get();
    if (!camera || !runtime()) return;
    platform::Handle<mainScript> self = handleAs<mainScript>();
    cameraFrameRoutine_ = camera->startRoutine(platform::Routine().waitFrame().eachFrame([self] {
        if (mainScript* m = self.get()) m->cameraUpdate();
        return self.get() != nullptr;
    }));
}

void mainScript::cameraMatrixInit() {
    if (!cameraStarted_) cameraStartUp();
    platform::Camera* cam = refs_->cameraObjCamera.get();
    if (!cam) return;
    if (runtime()) {
        const Vec2 size = runtime()->screenSize();
        if (size.x > 0 && size.y > 0) {
            screenWidth = size.x;
            screenHeight = size.y;
        }
    }
    orthoAspect = screenWidth / screenHeight;
    // 1. The scene's perspective. It comes from the camera's own settings, not from the matrix
    // shown now: a later init (a new screen size) may come in the top view or mid-blend, and
    // taking that matrix would leave the 3D view flat for good.
    perspective = cam->orthographic ? cam->projection()
                                    : platform::Mat4::perspective(cam->fieldOfView, orthoAspect,
                                                                  cam->nearClip, cam->farClip);
    // 2.-3. The orthographic view of the same screen.
    ortho = platform::Mat4::orthographic(-orthoSize * orthoAspect, orthoSize * orthoAspect,
                                         -orthoSize, orthoSize, near, far);
}

platform::Mat4 mainScript::MatrixLerp(const platform::Mat4& from, const platform::Mat4& to,
                                      float t) {
    return platform::lerp(from, to, t);
}

platform::RoutineHandle mainScript::LerpFromTo(const platform::Mat4& src,
                                               const platform::Mat4& dest, float duration) {
    platform::Handle<platform::Camera> cam = refs_->cameraObjCamera;
    if (!runtime()) {
        if (platform::Camera* c = cam.get()) c->setProjection(dest);
        return {};
    }
    const double startTime = gameClock();
    return startRoutine(platform::Routine().eachFrame([this, cam, src, dest, duration, startTime] {
        platform::Camera* c = cam.get();
        if (!c) return false;
        const double elapsed = gameClock() - startTime;
        if (elapsed < duration) {
            c->setProjection(MatrixLerp(src, dest, static_cast<float>(elapsed / duration)));
            return true;
        }
        // The blend always ends on the target exactly.
        c->setProjection(dest);
        return false;
    }));
}

platform::RoutineHandle mainScript::BlendToMatrix(const platform::Mat4& target, float duration) {
    // One blend at a time: every routine of the controller stops (also a pending fullscreen
    // apply), and the new blend starts from the projection reached so far.
    stopAllRoutines();
    platform::Camera* cam = refs_->cameraObjCamera.get();
    if (!cam) return {};
    cameraBlendRoutine_ = LerpFromTo(cam->projection(), target, duration);
    return cameraBlendRoutine_;
}

void mainScript::cameraSwitchMode(CAMERA_MODE mode) {
    SceneRefs& r = *refs_;
    Node* anchor = nullptr;
    switch (mode) {
        case MAIN_MENU:
            anchor = r.camParentObjMainMenuTransform.get();
            break;
        case NORMAL:
            anchor = r.camParentObjInGameTransform.get();
            break;
        case TOP:
            anchor = r.camParentObjTopTransform.get();
            break;
        case CUSTOMIZE:
            anchor = r.camParentObjCustomizeTransform.get();
            break;
        case BOARD_CUSTOMIZE:
            anchor = r.camParentObjBoardCustomizeTransform.get();
            break;
        default:
            return;
    }
    Node* cam = r.cameraObjTransform.get();
    if (!cam || !anchor) return;
    // The world pose stays; the per-frame update then flies the camera to the anchor.
    cam->setParent(anchor, true);
    const ModeView view = viewOf(mode);
    BlendToMatrix(view.orthographic ? ortho : perspective, view.blendSeconds);
}

// ---- Per frame ---------------------------------------------------------------------------------

void mainScript::dampCameraLocalRotation(float timeVal, bool roll180) {
    Node* cam = refs_->cameraObjTransform.get();
    if (!cam) return;
    cam->setLocalEulerAngles(dampEulerTowardsRest(cam->localEulerAngles(), camLocalRotVel, timeVal,
                                                  gameDelta(), roll180));
}

void mainScript::setCameraLocalRotSmooth(float timeVal) {
    dampCameraLocalRotation(timeVal, false);
}

void mainScript::setCameraLocalRotTopSmooth180(float timeVal) {
    dampCameraLocalRotation(timeVal, true);
}

void mainScript::cameraUpdate() {
    if (!sceneStarted_ || bGamePaused) return;
    const float dt = gameDelta();
    cameraFollowAnchor(dt);
    if (curScreen == "InGame") cameraInGameOrientation(dt);
}

void mainScript::cameraFollowAnchor(float dt) {
    SceneRefs& r = *refs_;
    Node* cam = r.cameraObjTransform.get();
    Node* parent = cam ? cam->parent() : nullptr;
    if (!parent) return;  // detached: stays where it is
    auto dampLocalPosition = [&](Vec3 target, float smoothTime) {
        cam->setLocalPosition(
            platform::smoothDamp(cam->localPosition(), target, camLocalPosVel, smoothTime, dt));
    };
    if (parent == r.camParentObjMainMenuTransform.get()) {
        dampLocalPosition({}, 0.8f);
        setCameraLocalRotSmooth(0.4f);
        if (runtime() && runtime()->clock().gameTimeSinceSceneStart() > kMenuSwayDelay) {
            const Sway sway = menuSway(cameraAnimSpeed);
            parent->setPosition(camParentMainMenuStartPos + sway.positionOffset);
            parent->setEulerAngles(camParentMainMenuStartRot + sway.rotationOffset);
            cameraAnimSpeed += dt * kMenuSwayRate;
        }
    } else if (parent == r.camParentObjCustomizeTransform.get() ||
               parent == r.camParentObjBoardCustomizeTransform.get()) {
        dampLocalPosition({}, 0.3f);
        setCameraLocalRotSmooth(0.3f);
    } else if (parent == r.camParentObjInGameTransform.get()) {
        if (!std::isnan(camDistance) && !std::isnan(camParentRotValueY))
            dampLocalPosition({0, kInGameHeight, -camDistance}, 0.3f);
        setCameraLocalRotSmooth(0.3f);
        if (Node* self = r.thisTransform.get())
            parent->setPosition(platform::smoothDamp(parent->position(), self->position(),
                                                     camParentPosVel, 0.3f, dt));
    } else if (parent == r.camParentObjTopTransform.get()) {
        dampLocalPosition({}, 0.2f);
        const bool sideIsBlack = cgManager && cgManager->humanPlayerSide == PLAYER_2;
        if (modeType != TWO_PLAYER || cameraMode != TOP || turnOrientationEnabled) {
            // The human playing Black against the computer sees the board turned.
            if (modeType == SINGLE_PLAYER && sideIsBlack)
                setCameraLocalRotTopSmooth180(0.2f);
            else
                setCameraLocalRotSmooth(0.2f);
        } else if (!bCurrentlyAnimMoving) {
            // Two players, one screen: the board turns to the player to move once the piece
            // has landed.
            if (sideIsBlack)
                setCameraLocalRotTopSmooth180(0.25f);
            else
                setCameraLocalRotSmooth(0.25f);
        }
    }
}

void mainScript::cameraInGameOrientation(float dt) {
    // 1. Drag and pinch.
    cameraTouchInput();
    // 2. Drag inertia.
    if (camEasingActive) {
        inputValues.x *= kInertiaDecay;
        if (std::fabs(inputValues.x) < kInertiaStop) {
            inputValues.x = 0;
            camEasingActive = false;
        }
    }
    // 3. Yaw and pitch by the drag.
    if (tossDone && cameraMode != TOP && !cameraLockEnabled) {
        inputToRotTarget.x += inputValues.x;
        inputToRotValue.x = platform::smoothDampAngle(inputToRotValue.x, inputToRotTarget.x,
                                                      inputToRotVel.x, 0.05f, dt);
        if (std::fabs(inputValues.y) > 4 * std::fabs(inputValues.x))
            inputToRotValue.y -= inputValues.y;
    }
    // 4. The pitch stays between the limits and follows the request.
    inputToRotValue.y = platform::clamp(inputToRotValue.y, CAMERA_Y_MIN, CAMERA_Y_MAX);
    camParentRotValueY = platform::smoothDampAngle(camParentRotValueY, inputToRotValue.y,
                                                   camParentRotVelY, 0.2f, dt);
    // 5. The in-game anchor.
    camParentRotation = Quat::euler(camParentRotValueY, inputToRotValue.x + kSceneYawOffset, 0);
    if (Node* anchor = refs_->camParentObjInGameTransform.get())
        anchor->setRotation(camParentRotation);
}

void mainScript::cameraTouchInput() {
    platform::Runtime* rt = runtime();
    if (!rt) return;
    const platform::Input& in = rt->input();
    // Without touches a held mouse button drags like one finger.
    std::optional<platform::Touch> single;
    if (in.touchCount() == 1) {
        single = in.touch(0);
    } else if (in.touchCount() == 0 &&
               (in.pointerPressed() || in.pointerHeld() || in.pointerReleased())) {
        platform::Touch t;
        t.position = in.pointerPosition();
        t.delta = in.pointerPressed() ? Vec2{} : t.position - cameraPointerLast_;
        t.deltaTime = rt->clock().realDelta();
        t.phase = in.pointerPressed()    ? platform::TouchPhase::Began
                  : in.pointerReleased() ? platform::TouchPhase::Ended
                  : t.delta == Vec2{}    ? platform::TouchPhase::Stationary
                                         : platform::TouchPhase::Moved;
        cameraPointerLast_ = t.position;
        single = t;
    }
    if (single) {
        touchDataMove = *single;
        switch (touchDataMove.phase) {
            case platform::TouchPhase::Began:
                inputValues = {};
                camEasingActive = false;
                // A drag that starts on a control is the control's.
                camCanRotate = !in.pointerTakenByUi();
                break;
            case platform::TouchPhase::Moved:
                if (camCanRotate) {
                    if (const std::optional<Vec2> v = dragRotationInput(
                            touchDataMove, screenMul, sensitivityValue, touchSpeed))
                        inputValues = *v;
                }
                break;
            case platform::TouchPhase::Stationary:
            case platform::TouchPhase::Canceled:
                inputValues = {};
                break;
            case platform::TouchPhase::Ended:
                if (std::fabs(inputValues.x) > 0.5f)
                    camEasingActive = true;
                else
                    inputValues.x = 0;
                inputValues.y = 0;
                break;
        }
        return;
    }
    if (in.touchCount() == 2 && tossDone && cameraMode != TOP) {
        touchDataZoom0 = in.touch(0);
        touchDataZoom1 = in.touch(1);
        camDistance = platform::clamp(
            camDistance + pinchDistanceChange(touchDataZoom0, touchDataZoom1, screenMul),
            CAMERA_DISTANCE_MIN, CAMERA_DISTANCE_MAX);
    }
}

// ---- Reset and the camera button ---------------------------------------------------------------

void mainScript::resetCueAndCamDirection(bool withAnim, bool alsoResetZoom, bool alsoRotY) {
    SceneRefs& r = *refs_;
    // 1. Detached, the camera keeps its world pose; the switch below flies it back.
    if (withAnim)
        if (Node* cam = r.cameraObjTransform.get()) cam->setParent(nullptr, true);
    // 2.-3.
    if (alsoResetZoom) camDistance = CAMERA_DISTANCE_DEFAULT;
    if (alsoRotY) inputToRotTarget.y = inputToRotValue.y = CAMERA_Y_DEFAULT;
    // 4. Face the player to move.
    inputValues.x = 0;
    float yaw = kWhiteSideYaw;
    const TURN side = cgManager ? cgManager->humanPlayerSide : PLAYER_1;
    if (modeType == TWO_PLAYER && side == PLAYER_2) yaw = 0;
    if (modeType == SINGLE_PLAYER && !player1isWhite) yaw = 0;
    inputToRotTarget.x = inputToRotValue.x = yaw;
    // 5. The screen turns for the player on the other side of the device.
    if (turnOrientationEnabled && runtime()) {
        const bool turned = modeType == TWO_PLAYER && cameraMode != TOP && yaw != kWhiteSideYaw;
        runtime()->display().setOrientation(turned ? kLandscapeRight : kLandscapeLeft);
    }
    // 6. The in-game anchor turns at once.
    camParentRotation = Quat::euler(camParentRotValueY, yaw + kSceneYawOffset, 0);
    if (Node* anchor = r.camParentObjInGameTransform.get()) anchor->setRotation(camParentRotation);
    // 7.
    cameraMode = cameraPrevMode;
    cameraSwitchMode(cameraMode);
}

void mainScript::cameraBtnOnPointerDown() {
    doNormalCameraBtnAction = true;
    // A scheduled call, not a routine: a projection blend stops the controller's routines
    // but leaves its scheduled calls, so a press during a view switch still counts.
    cancelScheduled("cameraBtnHoldTimerInvoke");
    schedule("cameraBtnHoldTimerInvoke", 1);
}

void mainScript::cameraBtnOnPointerUp() {
    cancelScheduled("cameraBtnHoldTimerInvoke");
}

void mainScript::cameraBtnHoldTimerInvoke() {
    if (cameraMode == TOP) return;
    doNormalCameraBtnAction = false;
    resetCueAndCamDirection(true, true, true);
    playSoundFX("Sounds/buttonClick", 1);
}

void mainScript::onClickCameraBtn() {
    if (!doNormalCameraBtnAction) return;
    if (cameraMode == TOP) {
        cameraMode = NORMAL;
        cameraSwitchMode(NORMAL);
        activate_2d_3d("3d");
    } else if (cameraMode == NORMAL) {
        cameraMode = TOP;
        cameraSwitchMode(TOP);
        activate_2d_3d("2d");
        rotate2dPiecesForTurnSwitch(cgManager && cgManager->humanPlayerSide == PLAYER_2 ? 180 : 0);
    }
    cameraPrevMode = cameraMode;
    playSoundFX("Sounds/buttonClick", 1);
}

}  // namespace chessroom::game
