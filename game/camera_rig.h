// The camera rig: one scene camera and five anchor objects, one per view. A switch re-parents
// the camera to the view's anchor keeping its world pose, and the per-frame update flies it to
// the anchor's origin by the damped approach while the projection blends between perspective
// and orthographic. In a game the in-game anchor orbits the board by the player's drag and
// pinch.
//
// The rig owns the camera's state: view, distance, orbit, the velocities of the damped
// motions, the gesture state and the two projections. The controller hands it the scene's
// camera objects once, and each call the part of the game the camera follows (CameraPlay).
//
// Yaw values here are the player's: 180 looks from White's side. The scene has White at -z,
// so the in-game anchor is turned by 180 degrees more than the player's yaw.
#pragma once

#include <array>

#include "game/board_framing.h"
#include "game/game_types.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/math_types.h"
#include "platform/node.h"
#include "platform/routine.h"

namespace chessroom::platform {
class Camera;
class Component;
}  // namespace chessroom::platform

namespace chessroom::game {

// The scene objects of the rig.
struct CameraNodes {
    platform::NodeHandle camera;
    platform::Handle<platform::Camera> cameraComponent;
    // The anchor of each view, by CAMERA_MODE.
    std::array<platform::NodeHandle, kCameraModeCount> anchors;
    // The point the in-game anchor follows (the controller's own object).
    platform::NodeHandle followTarget;
};

// What the camera follows of the game.
struct CameraPlay {
    MODE_TYPE modeType = SINGLE_PLAYER;
    TURN humanSide = PLAYER_1;  // the rules object's side that a human may move
    bool player1isWhite = true;
    bool tossDone = false;
    bool pieceMoving = false;
    bool turnOrientationEnabled = false;
    // Two people: the view turns to the player to move (off: it stays on White's side).
    bool turnBoard = true;
    bool cameraLockEnabled = false;
    float sensitivity = 1;
    float screenMul = 1;
    bool pointerOnPiece = false;  // the press picked a piece to drag: no turning by it
};

class CameraRig {
  public:
    // The move list is shown: the play views frame the board clear of it too.
    bool moveListShown = false;
    // Pitch in degrees, distance in scene units; the orthographic view's planes and half height.
    static constexpr float CAMERA_Y_DEFAULT = 40, CAMERA_Y_MIN = 20, CAMERA_Y_MAX = 70;
    static constexpr float CAMERA_DISTANCE_DEFAULT = 19, CAMERA_DISTANCE_MIN = 15,
                           CAMERA_DISTANCE_MAX = 45;
    static constexpr float near = 5, far = 1000, orthoSize = 5;
    // The room around the board (the table top is at height 0, the board at the room's
    // centre): how high its ceiling stands and how far its nearest walls are.
    static constexpr float kRoomCeilingHeight = 31.5f, kRoomWallDistance = 36.0f;
    // How far a drag turns the play view round the board either way from the player's side
    // (degrees); a held drag pulls up to kYawOvershoot further, with growing resistance, and
    // springs back when it is let go.
    static constexpr float kYawReach = 45, kYawOvershoot = 12;

    // How far from the board the in-game camera stands for a chosen zoom `distance` at
    // `pitchDegrees`: the zoom itself, cut where the camera would rise through the ceiling
    // (far out at a steep pitch) or pass through a wall (far out at a flat one).
    static float distanceInsideRoom(float distance, float pitchDegrees);

    // `owner` runs the projection blends and gives the runtime's clocks, input and display.
    explicit CameraRig(platform::Component& owner) : owner_(owner) {}

    void attach(const CameraNodes& nodes) { nodes_ = nodes; }
    bool started() const { return started_; }
    // The camera leaves any anchor for its start pose; the menu anchor's rest pose is taken.
    void startUp();
    // The perspective of the camera's own settings and the orthographic view of the screen.
    void matrixInit();
    // Re-parents the camera to the view's anchor and blends the projection to the view's.
    void switchMode(CAMERA_MODE mode);
    platform::RoutineHandle blendToMatrix(const platform::Mat4& target, float duration);
    platform::RoutineHandle lerpFromTo(const platform::Mat4& src, const platform::Mat4& dest,
                                       float duration);
    static platform::Mat4 matrixLerp(const platform::Mat4& from, const platform::Mat4& to, float t);
    // One frame of the damped approach of the camera's local rotation towards rest (with
    // `roll180` the roll heads for 180: the top view turned for the far side).
    void dampLocalRotation(float timeVal, bool roll180);
    // One frame: the flight to the current anchor, the menu sway, and on the in-game screen
    // the player's gestures.
    void update(const CameraPlay& play, bool inGameScreen);
    // Faces the player to move and re-applies the last play view.
    void resetDirection(const CameraPlay& play, bool withAnim, bool alsoResetZoom, bool alsoRotY);

    CAMERA_MODE cameraMode() const { return cameraMode_; }
    CAMERA_MODE cameraPrevMode() const { return cameraPrevMode_; }
    void setCameraMode(CAMERA_MODE mode) { cameraMode_ = mode; }
    // The current view becomes the play view the camera comes back to.
    void rememberPlayView() { cameraPrevMode_ = cameraMode_; }
    platform::Camera* camera() const;

    // Read access for the tests.
    float camDistance() const { return camDistance_; }
    float camParentRotValueY() const { return camParentRotValueY_; }
    platform::Vec2 inputToRotValue() const { return inputToRotValue_; }
    platform::Vec2 inputToRotTarget() const { return inputToRotTarget_; }
    platform::Vec2 inputValues() const { return inputValues_; }
    bool camEasingActive() const { return camEasingActive_; }
    platform::Vec3 camLocalPosVel() const { return camLocalPosVel_; }
    const platform::Mat4& perspective() const { return perspective_; }
    // The play view's perspective: the scene's, zoomed and shifted to frame the board around
    // the HUD of this screen; and the pitch it was framed for (the default pitch).
    const platform::Mat4& playPerspective() const { return playPerspective_; }
    float pitchDefault() const { return pitchDefault_; }
    // The play view's perspective framed for the orientation the camera has now (the drag's
    // yaw and pitch): at rest it is playPerspective().
    const platform::Mat4& orbitPerspective() const { return orbitPerspective_; }
    // The yaw of the player's side, the middle of the drag's reach.
    float homeYaw() const { return homeYaw_; }
    const platform::Mat4& ortho() const { return ortho_; }
    platform::Vec3 camParentMainMenuStartPos() const { return camParentMainMenuStartPos_; }
    float cameraAnimSpeed() const { return cameraAnimSpeed_; }
    // Set-up for the tests: a distance, and a yaw and pitch already reached.
    void setCamDistance(float distance) { camDistance_ = distance; }
    void setOrbit(float yaw, float pitch);

  private:
    // Where the board's middle shows, in clip space, from a camera at rest on `anchorNode`.
    platform::Vec2 boardInView(const platform::Node& anchorNode) const;
    void followAnchor(const CameraPlay& play, float dt);
    void inGameOrientation(const CameraPlay& play, float dt);
    void touchInput(const CameraPlay& play);
    // The yaw the orbit heads for: the drag's target kept within reach of the player's side.
    float yawWithinReach();
    // Frames the board for the orientation the in-game anchor has now.
    void frameOrbit();
    platform::RoutineHandle blendTo(const platform::Mat4& target, float duration, bool toPlayView);
    platform::RoutineHandle startBlend(const platform::Mat4& src, const platform::Mat4& dest,
                                       float duration, bool toPlayView);
    platform::Node* anchor(CAMERA_MODE mode) const { return nodes_.anchors[mode].get(); }
    float gameDelta() const;
    double gameClock() const;

    platform::Component& owner_;
    CameraNodes nodes_;
    bool started_ = false;
    CAMERA_MODE cameraMode_ = NORMAL, cameraPrevMode_ = NORMAL;
    float camDistance_ = CAMERA_DISTANCE_DEFAULT;
    float camParentRotValueY_ = 45;
    float camParentRotVelY_ = 0;
    platform::Quat camParentRotation_;
    platform::Vec3 camParentPosVel_, camLocalPosVel_, camLocalRotVel_;
    // x = yaw, y = pitch.
    platform::Vec2 inputToRotValue_{0, CAMERA_Y_DEFAULT}, inputToRotTarget_{0, CAMERA_Y_DEFAULT},
        inputToRotVel_;
    platform::Vec2 inputValues_;
    float touchSpeed_ = 0;
    platform::Touch touchDataMove_, touchDataZoom0_, touchDataZoom1_;
    platform::Vec2 pointerLast_;
    bool camCanRotate_ = true, camEasingActive_ = false;
    // A finger (or the mouse) is down and turning the view; the orbit springs back to its
    // reach once it is let go.
    bool dragHeld_ = false, springingBack_ = false;
    float homeYaw_ = 0;
    float cameraAnimSpeed_ = 0;
    platform::Vec3 camParentMainMenuStartPos_, camParentMainMenuStartRot_;
    platform::Mat4 perspective_, ortho_, playPerspective_, orbitPerspective_;
    // What the play view is framed around, and the orientation orbitPerspective_ is for.
    ScreenKeepOut keepOut_;
    BoardViewGeometry geometry_;
    float framedPitch_ = -1, framedYaw_ = 0;
    float pitchDefault_ = CAMERA_Y_DEFAULT;
    float orthoAspect_ = 16.0f / 9.0f;
    float screenWidth_ = 1280, screenHeight_ = 720;
    platform::RoutineHandle blendRoutine_;
};

}  // namespace chessroom::game
