#include "game/camera_rig.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/board_framing.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/damping.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "ui/board_frame.h"
#include "ui/scene_canvas_options.h"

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
// The smallest square side a finger hits reliably on a screen whose shorter side is 720 px;
// other screens scale it with their shorter side.
constexpr float kMinimumSquareOnShortSide720 = 44;
// Screen orientations of the platform.
constexpr int kLandscapeLeft = 3, kLandscapeRight = 4;

// How far inside the room's ceiling and walls the in-game camera keeps.
constexpr float kRoomMargin = 2.0f;

// The play view's projection is reached in this time from another perspective (the menu's,
// the customization's): about as long as the camera's flight to the board takes, so that the
// board, coming nearer, never outgrows its frame on the way.
constexpr float kPlayFlightSeconds = 0.5f;
// The drag's turn as it springs back into reach (seconds of the damped approach).
constexpr float kSpringBackSmoothTime = 0.15f;
constexpr float kDragSmoothTime = 0.05f;
// The farthest a held drag's target runs past the reach before the finger's further travel
// stops counting: it never wraps round to the other side.
constexpr float kYawTravel = 90;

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

// The damped approach comes ever closer to its target without reaching it, and each step
// still changes the picture by a fraction of a pixel, so an idle view would be drawn again
// and again. Within these tolerances (about a thousandth of a pixel at the game's camera
// distances) and this slow, a motion takes its target exactly and stops.
constexpr float kSettleDistance = 2e-3f;  // scene units
constexpr float kSettleSpeed = 0.1f;      // scene units per second
constexpr float kSettleAngle = 5e-3f;     // degrees
constexpr float kSettleTurn = 0.25f;      // degrees per second
constexpr float kSettleMatrix = 1e-5f;    // of the largest entry of a projection

Vec3 settle(Vec3 value, Vec3 target, Vec3& velocity) {
    if ((value - target).length() > kSettleDistance || velocity.length() > kSettleSpeed)
        return value;
    velocity = {};
    return target;
}

float settleAngle(float angle, float target, float& velocity) {
    if (std::fabs(platform::deltaAngle(angle, target)) > kSettleAngle ||
        std::fabs(velocity) > kSettleTurn)
        return angle;
    velocity = 0;
    return target;
}

float dampAngleTowardsRest(float angle, float& velocity, float smoothTime, float dt) {
    if (!(angle > kRestThreshold)) return angle;
    return settleAngle(platform::smoothDampAngle(angle, kRestTarget, velocity, smoothTime, dt), 0,
                       velocity);
}

// One frame of the damped approach of local Euler angles (degrees, 0..360) towards rest:
// each of x, y, z above the threshold moves the shorter way towards the rest target with its
// own velocity. With `roll180` the roll z always heads for 180 instead (the top view turned
// for the player on the far side).
Vec3 dampEulerTowardsRest(Vec3 euler, Vec3& velocity, float smoothTime, float dt, bool roll180) {
    euler.x = dampAngleTowardsRest(euler.x, velocity.x, smoothTime, dt);
    euler.y = dampAngleTowardsRest(euler.y, velocity.y, smoothTime, dt);
    euler.z = roll180
                  ? settleAngle(platform::smoothDampAngle(euler.z, 180, velocity.z, smoothTime, dt),
                                180, velocity.z)
                  : dampAngleTowardsRest(euler.z, velocity.z, smoothTime, dt);
    return euler;
}

// Whether local Euler angles are at rest (each within the settle angle of 0, the roll of
// 180 with `roll180`) with their motion stopped.
bool eulerAtRest(Vec3 euler, Vec3 velocity, bool roll180) {
    const auto still = [](float angle, float rest, float v) {
        return std::fabs(platform::deltaAngle(angle, rest)) <= kSettleAngle &&
               std::fabs(v) <= kSettleTurn;
    };
    return still(euler.x, 0, velocity.x) && still(euler.y, 0, velocity.y) &&
           still(euler.z, roll180 ? 180.0f : 0.0f, velocity.z);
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

platform::Camera* CameraRig::camera() const {
    return nodes_.cameraComponent.get();
}

float CameraRig::gameDelta() const {
    return owner_.runtime() ? owner_.runtime()->clock().gameDelta() : 0.0f;
}

double CameraRig::gameClock() const {
    return owner_.runtime() ? owner_.runtime()->clock().gameTime() : 0.0;
}

void CameraRig::setOrbit(float yaw, float pitch) {
    inputToRotValue_ = inputToRotTarget_ = {yaw, pitch};
}

// ---- Start-up and projections -----------------------------------------------------------------

void CameraRig::startUp() {
    started_ = true;
    if (Node* cam = nodes_.camera.get()) {
        cam->setParent(nullptr, true);
        cam->setPosition(kStartPosition);
        cam->setEulerAngles({0, kStartYaw + kSceneYawOffset, 0});
    }
    if (Node* menu = anchor(MAIN_MENU)) {
        camParentMainMenuStartPos_ = menu->position();
        camParentMainMenuStartRot_ = menu->eulerAngles();
    }
}

namespace {

// The view moved into a band of the screen (shares of its height from the top) and shrunk to
// fit it, down to the least that still shows the scene well: on a phone the Customize choices
// cover the foot, and what a choice changes shows above them. A screen narrower than 9:16
// shrinks it further, so that the sides of the board stay in view as they do at 9:16. The
// point `focus` of the view (in clip space, -1 to 1) comes to the middle of the band.
platform::Mat4 sceneInBand(const platform::Mat4& projection, ui::SceneBand band, float aspect,
                           Vec2 focus) {
    constexpr float kLeastScale = 0.4f;
    constexpr float kFramedAspect = 9.0f / 16.0f;
    const float top = 1 - 2 * band.top, bottom = 1 - 2 * band.bottom;  // in clip space
    if (!(top > bottom) || (band.top <= 0 && band.bottom >= 1)) return projection;
    const float scale = std::clamp((top - bottom) / 2, kLeastScale, 1.0f) *
                        std::clamp(aspect / kFramedAspect, 0.5f, 1.0f);
    return platform::Mat4::translation(
               {-scale * focus.x, (top + bottom) / 2 - scale * focus.y, 0}) *
           platform::Mat4::scaling({scale, scale, 1}) * projection;
}

}  // namespace

void CameraRig::matrixInit() {
    platform::Camera* cam = camera();
    if (!cam) return;
    if (platform::Runtime* rt = owner_.runtime()) {
        const Vec2 size = rt->screenSize();
        if (size.x > 0 && size.y > 0) {
            screenWidth_ = size.x;
            screenHeight_ = size.y;
        }
    }
    orthoAspect_ = screenWidth_ / screenHeight_;
    // The scene's perspective comes from the camera's own settings, not from the matrix shown
    // now: a later init (a new screen size) may come in the top view or mid-blend, and taking
    // that matrix would leave the 3D view flat for good.
    perspective_ = cam->orthographic ? cam->projection()
                                     : platform::Mat4::perspective(cam->fieldOfView, orthoAspect_,
                                                                   cam->nearClip, cam->farClip);
    // The two play views frame the board into the screen around the HUD: the top view fits
    // the board to the space the controls leave (a fixed half height of orthoSize would
    // crop the files of a portrait screen), the 3D view zooms and shifts the scene's
    // perspective the same way, at the lowest pitch that keeps every square large enough to
    // tap.
    const Vec2 screen{screenWidth_, screenHeight_};
    platform::Runtime* rt = owner_.runtime();
    const float contentScale = rt ? rt->display().contentScale() : 1.0f;
    const ScreenKeepOut keepOut{screen, ui::hudKeepOut(screen, contentScale, moveListShown),
                                ui::boardEdgeMargin(screen, contentScale)};
    ortho_ = topViewFrame(keepOut, near, far).projection;
    BoardViewGeometry geometry;
    geometry.fieldOfView = cam->fieldOfView;
    geometry.nearClip = cam->nearClip;
    geometry.farClip = cam->farClip;
    geometry.distance = CAMERA_DISTANCE_DEFAULT;
    geometry.heightOffset = kInGameHeight;
    // A finger's size: on a phone's page in CSS pixels, as the HUD's controls.
    geometry.minSquarePixels =
        kMinimumSquareOnShortSide720 * ui::touchScaleFor(screen, contentScale);
    geometry.pitchMin = CAMERA_Y_DEFAULT;
    geometry.pitchMax = CAMERA_Y_MAX;
    const BoardFrame play = playViewFrame(keepOut, geometry);
    playPerspective_ = cam->orthographic ? perspective_ : play.projection;
    // A pitch still at the old default follows the new one.
    if (inputToRotValue_.y == pitchDefault_ && inputToRotTarget_.y == pitchDefault_)
        inputToRotValue_.y = inputToRotTarget_.y = play.pitch;
    pitchDefault_ = play.pitch;
    // The orbit is framed again, for the new screen, on the next frame.
    keepOut_ = keepOut;
    geometry_ = geometry;
    orbitPerspective_ = playPerspective_;
    framedPitch_ = -1;
}

platform::Mat4 CameraRig::matrixLerp(const platform::Mat4& from, const platform::Mat4& to,
                                     float t) {
    return platform::lerp(from, to, t);
}

platform::RoutineHandle CameraRig::lerpFromTo(const platform::Mat4& src, const platform::Mat4& dest,
                                              float duration) {
    return startBlend(src, dest, duration, false);
}

platform::RoutineHandle CameraRig::startBlend(const platform::Mat4& src, const platform::Mat4& dest,
                                              float duration, bool toPlayView) {
    platform::Handle<platform::Camera> cam = nodes_.cameraComponent;
    if (!owner_.runtime()) {
        if (platform::Camera* c = cam.get()) c->setProjection(dest);
        return {};
    }
    // A blend between matrices that differ by rounding only would change the picture by
    // nothing for its whole duration: the target is taken at once.
    float largest = 0, apart = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        largest = std::max(largest, std::fabs(dest.m[i]));
        apart = std::max(apart, std::fabs(dest.m[i] - src.m[i]));
    }
    if (apart <= kSettleMatrix * largest) {
        if (platform::Camera* c = cam.get()) c->setProjection(dest);
        return {};
    }
    const double startTime = gameClock();
    return owner_.startRoutine(
        platform::Routine().eachFrame([this, cam, src, dest, duration, startTime, toPlayView] {
            platform::Camera* c = cam.get();
            if (!c) return false;
            // The play view's target follows the orbit: a drag during the blend is framed.
            const platform::Mat4& target = toPlayView ? orbitPerspective_ : dest;
            const double elapsed = gameClock() - startTime;
            if (elapsed < duration) {
                c->setProjection(matrixLerp(src, target, static_cast<float>(elapsed / duration)));
                return true;
            }
            // The blend always ends on the target exactly.
            c->setProjection(target);
            return false;
        }));
}

platform::RoutineHandle CameraRig::blendToMatrix(const platform::Mat4& target, float duration) {
    return blendTo(target, duration, false);
}

platform::RoutineHandle CameraRig::blendTo(const platform::Mat4& target, float duration,
                                           bool toPlayView) {
    // One blend at a time: every routine of the controller stops (also a pending fullscreen
    // apply), and the new blend starts from the projection reached so far.
    owner_.stopAllRoutines();
    platform::Camera* cam = camera();
    if (!cam) return {};
    blendRoutine_ = startBlend(cam->projection(), target, duration, toPlayView);
    return blendRoutine_;
}

Vec2 CameraRig::boardInView(const Node& anchorNode) const {
    const Node* board = nodes_.followTarget.get();
    if (!board) return {};
    // The camera at rest on the anchor: its pose is the anchor's (see Camera::worldToCamera).
    const platform::Mat4 view =
        platform::Mat4::scaling({1, 1, -1}) *
        platform::Mat4::trs(anchorNode.position(), anchorNode.rotation(), {1, 1, 1}).inverse();
    const Vec3 p = board->position();
    const platform::Vec4 clip = (perspective_ * view).multiply({p.x, p.y, p.z, 1});
    if (!(clip.w > 0)) return {};
    return {clip.x / clip.w, clip.y / clip.w};
}

void CameraRig::switchMode(CAMERA_MODE mode) {
    if (mode < MAIN_MENU || mode > BOARD_CUSTOMIZE) return;
    Node* cam = nodes_.camera.get();
    Node* target = anchor(mode);
    if (!cam || !target) return;
    // The world pose stays; the per-frame update then flies the camera to the anchor.
    cam->setParent(target, true);
    const ModeView view = viewOf(mode);
    if (mode == NORMAL) {
        // From the top view the projection unfolds over its five seconds; from another
        // perspective it keeps pace with the flight, so the board stays whole on the way.
        const platform::Camera* c = camera();
        const bool fromTop = c && std::fabs(c->projection().at(3, 3)) > 1e-6f;
        blendTo(orbitPerspective_, fromTop ? view.blendSeconds : kPlayFlightSeconds, true);
        return;
    }
    // The Customize views: in the band the screen's choices leave, for the display's scale now.
    const bool customizing = mode == CUSTOMIZE || mode == BOARD_CUSTOMIZE;
    platform::Runtime* rt = owner_.runtime();
    const ui::SceneBand band =
        customizing && rt
            ? ui::customizeSceneBand({screenWidth_, screenHeight_}, rt->display().contentScale())
            : ui::SceneBand{};
    // The board's view looks past the board towards the side where a landscape screen's
    // choices are: in the band, the board itself comes to its middle.
    const Vec2 focus = mode == BOARD_CUSTOMIZE ? boardInView(*target) : Vec2{};
    blendToMatrix(view.orthographic ? ortho_ : sceneInBand(perspective_, band, orthoAspect_, focus),
                  view.blendSeconds);
}

// ---- Per frame ---------------------------------------------------------------------------------

void CameraRig::dampLocalRotation(float timeVal, bool roll180) {
    Node* cam = nodes_.camera.get();
    if (!cam) return;
    const Vec3 euler = dampEulerTowardsRest(cam->localEulerAngles(), camLocalRotVel_, timeVal,
                                            gameDelta(), roll180);
    // At rest the rotation is written exactly, not read back and written again: the round
    // trip through a quaternion would keep nudging it.
    cam->setLocalEulerAngles(
        eulerAtRest(euler, camLocalRotVel_, roll180) ? Vec3{0, 0, roll180 ? 180.0f : 0.0f} : euler);
}

void CameraRig::update(const CameraPlay& play, bool inGameScreen) {
    const float dt = gameDelta();
    followAnchor(play, dt);
    if (inGameScreen) inGameOrientation(play, dt);
    frameOrbit();
}

void CameraRig::frameOrbit() {
    Node* cam = nodes_.camera.get();
    platform::Camera* c = camera();
    if (!cam || !c || c->orthographic || cameraMode_ != NORMAL || cam->parent() != anchor(NORMAL))
        return;
    if (std::isnan(camParentRotValueY_) || std::isnan(inputToRotValue_.x)) return;
    // The board looks the same from either player's side: the yaw counts from the nearer one.
    float yaw = platform::deltaAngle(kWhiteSideYaw, inputToRotValue_.x);
    if (yaw > 90) yaw -= 180;
    if (yaw < -90) yaw += 180;
    const float pitch = camParentRotValueY_;
    if (pitch == framedPitch_ && yaw == framedYaw_) return;
    framedPitch_ = pitch;
    framedYaw_ = yaw;
    orbitPerspective_ = pitch == pitchDefault_ && yaw == 0
                            ? playPerspective_
                            : playViewFrameAt(keepOut_, geometry_, pitch, yaw).projection;
    // A running blend heads for the new frame itself.
    platform::Runtime* rt = owner_.runtime();
    if (rt && rt->routines().isRunning(blendRoutine_)) return;
    c->setProjection(orbitPerspective_);
}

void CameraRig::followAnchor(const CameraPlay& play, float dt) {
    Node* cam = nodes_.camera.get();
    Node* parent = cam ? cam->parent() : nullptr;
    if (!parent) return;  // detached: stays where it is
    auto dampLocalPosition = [&](Vec3 target, float smoothTime) {
        const Vec3 next =
            platform::smoothDamp(cam->localPosition(), target, camLocalPosVel_, smoothTime, dt);
        cam->setLocalPosition(settle(next, target, camLocalPosVel_));
    };
    if (parent == anchor(MAIN_MENU)) {
        dampLocalPosition({}, 0.8f);
        dampLocalRotation(0.4f, false);
        platform::Runtime* rt = owner_.runtime();
        if (rt && rt->clock().gameTimeSinceSceneStart() > kMenuSwayDelay) {
            const Sway sway = menuSway(cameraAnimSpeed_);
            parent->setPosition(camParentMainMenuStartPos_ + sway.positionOffset);
            parent->setEulerAngles(camParentMainMenuStartRot_ + sway.rotationOffset);
            cameraAnimSpeed_ += dt * kMenuSwayRate;
            // Once the camera has come home to the anchor, the sway is all that moves it.
            if (cam->localPosition() == Vec3{} &&
                eulerAtRest(cam->localEulerAngles(), camLocalRotVel_, false))
                rt->renderer().noteAmbientMotion();
        }
    } else if (parent == anchor(CUSTOMIZE) || parent == anchor(BOARD_CUSTOMIZE)) {
        dampLocalPosition({}, 0.3f);
        dampLocalRotation(0.3f, false);
    } else if (parent == anchor(NORMAL)) {
        if (!std::isnan(camDistance_) && !std::isnan(camParentRotValueY_))
            dampLocalPosition(
                {0, kInGameHeight, -distanceInsideRoom(camDistance_, camParentRotValueY_)}, 0.3f);
        dampLocalRotation(0.3f, false);
        if (Node* self = nodes_.followTarget.get()) {
            const Vec3 target = self->position();
            const Vec3 next =
                platform::smoothDamp(parent->position(), target, camParentPosVel_, 0.3f, dt);
            parent->setPosition(settle(next, target, camParentPosVel_));
        }
    } else if (parent == anchor(TOP)) {
        dampLocalPosition({}, 0.2f);
        const bool sideIsBlack = play.humanSide == PLAYER_2;
        if (play.modeType != TWO_PLAYER || cameraMode_ != TOP || play.turnOrientationEnabled ||
            !play.turnBoard) {
            // The human playing Black against the computer sees the board turned.
            dampLocalRotation(0.2f, play.modeType == SINGLE_PLAYER && sideIsBlack);
        } else if (!play.pieceMoving) {
            // Two players, one screen: the board turns to the player to move once the piece
            // has landed.
            dampLocalRotation(0.25f, sideIsBlack);
        }
    }
}

void CameraRig::inGameOrientation(const CameraPlay& play, float dt) {
    // Drag and pinch, then the drag's inertia.
    touchInput(play);
    if (camEasingActive_) {
        inputValues_.x *= kInertiaDecay;
        if (std::fabs(inputValues_.x) < kInertiaStop) {
            inputValues_.x = 0;
            camEasingActive_ = false;
        }
    }
    // Yaw and pitch by the drag.
    if (play.tossDone && cameraMode_ != TOP && !play.cameraLockEnabled) {
        inputToRotTarget_.x += inputValues_.x;
        const float aim = yawWithinReach();
        inputToRotValue_.x = settleAngle(
            platform::smoothDampAngle(inputToRotValue_.x, aim, inputToRotVel_.x,
                                      springingBack_ ? kSpringBackSmoothTime : kDragSmoothTime, dt),
            aim, inputToRotVel_.x);
        if (springingBack_ && inputToRotValue_.x == aim) springingBack_ = false;
        if (std::fabs(inputValues_.y) > 4 * std::fabs(inputValues_.x))
            inputToRotValue_.y -= inputValues_.y;
    }
    // The pitch stays between the limits and follows the request.
    inputToRotValue_.y = platform::clamp(inputToRotValue_.y, CAMERA_Y_MIN, CAMERA_Y_MAX);
    camParentRotValueY_ =
        settleAngle(platform::smoothDampAngle(camParentRotValueY_, inputToRotValue_.y,
                                              camParentRotVelY_, 0.2f, dt),
                    inputToRotValue_.y, camParentRotVelY_);
    // The in-game anchor.
    camParentRotation_ = Quat::euler(camParentRotValueY_, inputToRotValue_.x + kSceneYawOffset, 0);
    if (Node* a = anchor(NORMAL)) a->setRotation(camParentRotation_);
}

float CameraRig::yawWithinReach() {
    const float offset = platform::deltaAngle(homeYaw_, inputToRotTarget_.x);
    const float side = offset < 0 ? -1.0f : 1.0f;
    const float past = std::fabs(offset) - kYawReach;
    if (past <= 0) return inputToRotTarget_.x;
    if (!dragHeld_) {
        // Let go past the reach (or coasting into it): back to the reach, the coast stopped.
        inputToRotTarget_.x = homeYaw_ + side * kYawReach;
        inputValues_.x = 0;
        camEasingActive_ = false;
        springingBack_ = true;
        return inputToRotTarget_.x;
    }
    // Held past the reach: the view follows less and less, never more than the overshoot.
    const float travel = std::min(past, kYawTravel);
    inputToRotTarget_.x = homeYaw_ + side * (kYawReach + travel);
    return homeYaw_ + side * (kYawReach + kYawOvershoot * (1 - std::exp(-travel / kYawOvershoot)));
}

void CameraRig::touchInput(const CameraPlay& play) {
    platform::Runtime* rt = owner_.runtime();
    if (!rt) return;
    dragHeld_ = false;
    const platform::Input& in = rt->input();
    // Without touches a held mouse button drags like one finger.
    std::optional<platform::Touch> single;
    if (in.touchCount() == 1) {
        single = in.touch(0);
    } else if (in.touchCount() == 0 &&
               (in.pointerPressed() || in.pointerHeld() || in.pointerReleased())) {
        platform::Touch t;
        t.position = in.pointerPosition();
        t.delta = in.pointerPressed() ? Vec2{} : t.position - pointerLast_;
        t.deltaTime = rt->clock().realDelta();
        t.phase = in.pointerPressed()    ? platform::TouchPhase::Began
                  : in.pointerReleased() ? platform::TouchPhase::Ended
                  : t.delta == Vec2{}    ? platform::TouchPhase::Stationary
                                         : platform::TouchPhase::Moved;
        pointerLast_ = t.position;
        single = t;
    }
    if (single) {
        touchDataMove_ = *single;
        const platform::TouchPhase phase = touchDataMove_.phase;
        switch (phase) {
            case platform::TouchPhase::Began:
                inputValues_ = {};
                camEasingActive_ = false;
                // A drag that starts on a control, or on a piece to drag, is not the camera's.
                camCanRotate_ = !in.pointerTakenByUi() && !play.pointerOnPiece;
                break;
            case platform::TouchPhase::Moved:
                if (camCanRotate_) {
                    if (const std::optional<Vec2> v = dragRotationInput(
                            touchDataMove_, play.screenMul, play.sensitivity, touchSpeed_))
                        inputValues_ = *v;
                }
                break;
            case platform::TouchPhase::Stationary:
            case platform::TouchPhase::Canceled:
                inputValues_ = {};
                break;
            case platform::TouchPhase::Ended:
                if (std::fabs(inputValues_.x) > 0.5f)
                    camEasingActive_ = true;
                else
                    inputValues_.x = 0;
                inputValues_.y = 0;
                break;
        }
        dragHeld_ = camCanRotate_ && phase != platform::TouchPhase::Ended &&
                    phase != platform::TouchPhase::Canceled;
        return;
    }
    if (in.touchCount() == 2 && play.tossDone && cameraMode_ != TOP) {
        touchDataZoom0_ = in.touch(0);
        touchDataZoom1_ = in.touch(1);
        camDistance_ = platform::clamp(
            camDistance_ + pinchDistanceChange(touchDataZoom0_, touchDataZoom1_, play.screenMul),
            CAMERA_DISTANCE_MIN, CAMERA_DISTANCE_MAX);
    }
}

float CameraRig::distanceInsideRoom(float distance, float pitchDegrees) {
    const float pitch = pitchDegrees * 3.14159265f / 180;
    const float up = std::sin(pitch), out = std::cos(pitch);
    float reach = distance;
    if (up > 0) reach = std::min(reach, (kRoomCeilingHeight - kRoomMargin) / up);
    if (out > 0) reach = std::min(reach, (kRoomWallDistance - kRoomMargin) / out);
    return reach;
}

// ---- Reset -------------------------------------------------------------------------------------

void CameraRig::resetDirection(const CameraPlay& play, bool withAnim, bool alsoResetZoom,
                               bool alsoRotY) {
    // Detached, the camera keeps its world pose; the switch below flies it back.
    if (withAnim)
        if (Node* cam = nodes_.camera.get()) cam->setParent(nullptr, true);
    if (alsoResetZoom) camDistance_ = CAMERA_DISTANCE_DEFAULT;
    if (alsoRotY) inputToRotTarget_.y = inputToRotValue_.y = pitchDefault_;
    // Face the player to move.
    inputValues_.x = 0;
    float yaw = kWhiteSideYaw;
    if (play.modeType == TWO_PLAYER && play.humanSide == PLAYER_2 && play.turnBoard) yaw = 0;
    if (play.modeType == SINGLE_PLAYER && !play.player1isWhite) yaw = 0;
    inputToRotTarget_.x = inputToRotValue_.x = yaw;
    homeYaw_ = yaw;
    springingBack_ = false;
    // The screen turns for the player on the other side of the device.
    if (play.turnOrientationEnabled && owner_.runtime()) {
        const bool turned =
            play.modeType == TWO_PLAYER && cameraMode_ != TOP && yaw != kWhiteSideYaw;
        owner_.runtime()->display().setOrientation(turned ? kLandscapeRight : kLandscapeLeft);
    }
    // The in-game anchor turns at once; the last play view is applied again.
    camParentRotation_ = Quat::euler(camParentRotValueY_, yaw + kSceneYawOffset, 0);
    if (Node* a = anchor(NORMAL)) a->setRotation(camParentRotation_);
    cameraMode_ = cameraPrevMode_;
    switchMode(cameraMode_);
}

}  // namespace chessroom::game
