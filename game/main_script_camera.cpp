// The camera, in its simple form: every switch puts the camera straight at its anchor with the
// anchor's projection, and the reset turns the play view to the player to move. The damped
// flights, projection blends, gestures and the camera button's long press belong to the full
// camera, which replaces this file.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/camera.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::game {
namespace {

// This scene has White at -z; the yaw values of the camera's contract take White's side as
// 180, so the anchor is turned by that much more.
constexpr float kSceneYawOffset = 180;

}  // namespace

void mainScript::cameraMatrixInit() {
    SceneRefs& r = *refs_;
    platform::Camera* cam = r.cameraObjCamera.get();
    if (!cam) return;
    r.perspective = cam->projection();
    const platform::Vec2 size = runtime() ? runtime()->screenSize() : platform::Vec2{1280, 720};
    const float aspect = size.y > 0 ? size.x / size.y : 16.0f / 9.0f;
    r.ortho = platform::Mat4::orthographic(-5 * aspect, 5 * aspect, -5, 5, 5, 1000);
}

void mainScript::placeCameraInAnchor() {
    platform::Node* cam = refs_->cameraObjTransform.get();
    if (!cam || !cam->parent()) return;
    if (cam->parent() == refs_->camParentObjInGameTransform.get())
        cam->setLocalPosition({0, -0.11f, -camDistance});
    else
        cam->setLocalPosition({0, 0, 0});
    cam->setLocalRotation(platform::Quat::identity());
}

void mainScript::cameraSwitchMode(CAMERA_MODE mode) {
    SceneRefs& r = *refs_;
    platform::Node* anchor = nullptr;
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
    platform::Node* cam = r.cameraObjTransform.get();
    if (!cam || !anchor) return;
    cam->setParent(anchor, true);
    placeCameraInAnchor();
    if (platform::Camera* c = r.cameraObjCamera.get())
        c->setProjection(mode == TOP ? r.ortho : r.perspective);
}

void mainScript::resetCueAndCamDirection(bool withAnim, bool alsoResetZoom, bool alsoRotY) {
    SceneRefs& r = *refs_;
    if (withAnim)
        if (platform::Node* cam = r.cameraObjTransform.get()) cam->setParent(nullptr, true);
    if (alsoResetZoom) camDistance = CAMERA_DISTANCE_DEFAULT;
    if (alsoRotY) inputToRotTarget.y = inputToRotValue.y = CAMERA_Y_DEFAULT;
    float yaw = 180;
    const TURN human = cgManager ? cgManager->humanPlayerSide : PLAYER_1;
    if (modeType == TWO_PLAYER && human == PLAYER_2) yaw = 0;
    if (modeType == SINGLE_PLAYER && !player1isWhite) yaw = 0;
    inputToRotTarget.x = inputToRotValue.x = yaw;
    if (turnOrientationEnabled && runtime()) {
        const bool turned = modeType == TWO_PLAYER && cameraMode != TOP && yaw != 180;
        runtime()->display().setOrientation(turned ? 4 : 3);
    }
    camParentRotValueY = inputToRotValue.y;
    if (platform::Node* anchor = r.camParentObjInGameTransform.get()) {
        if (platform::Node* self = r.thisTransform.get()) anchor->setPosition(self->position());
        anchor->setRotation(platform::Quat::euler(camParentRotValueY, yaw + kSceneYawOffset, 0));
    }
    // The top view turns the board for Black the way the full camera rolls it.
    if (platform::Node* top = r.camParentObjTopTransform.get()) {
        const bool black = (modeType == SINGLE_PLAYER && human == PLAYER_2) ||
                           (modeType == TWO_PLAYER && !turnOrientationEnabled && human == PLAYER_2);
        top->setEulerAngles({90, 0, black ? 180.0f : 0.0f});
    }
    cameraMode = cameraPrevMode;
    cameraSwitchMode(cameraMode);
}

void mainScript::onClickCameraBtn() {
    if (cameraMode == TOP) {
        cameraMode = NORMAL;
        cameraSwitchMode(NORMAL);
        activate_2d_3d("3d");
    } else if (cameraMode == NORMAL) {
        cameraMode = TOP;
        cameraSwitchMode(TOP);
        activate_2d_3d("2d");
        rotate2dPiecesForTurnSwitch(cgManager->humanPlayerSide == PLAYER_2 ? 180 : 0);
    }
    cameraPrevMode = cameraMode;
    playSoundFX("Sounds/buttonClick", 1);
}

}  // namespace chessroom::game
