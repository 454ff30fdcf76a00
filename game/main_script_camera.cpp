// The controller's camera operations: the by-name entry points of the camera rig, the
// camera button with its long press, and what the rig follows of the game.
#include "game/camera_rig.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/camera.h"
#include "platform/runtime.h"

namespace chessroom::game {

CameraPlay mainScript::cameraPlay() const {
    CameraPlay play;
    play.modeType = modeType;
    play.humanSide = cgManager ? cgManager->humanPlayerSide : PLAYER_1;
    play.player1isWhite = player1isWhite;
    play.tossDone = tossDone;
    play.pieceMoving = bCurrentlyAnimMoving;
    play.turnOrientationEnabled = turnOrientationEnabled;
    play.turnBoard = turnBoardEnabled;
    play.cameraLockEnabled = cameraLockEnabled;
    play.sensitivity = sensitivityValue;
    play.screenMul = screenMul;
    play.pointerOnPiece = pieceDragActive();
    return play;
}

void mainScript::cameraStartUp() {
    camera_->startUp();
    // The camera moves after the frame's board input, so that a tap is picked through the
    // view the player saw when tapping. The routine belongs to the camera component: stopping
    // the controller's routines (a new projection blend) leaves it running.
    platform::Camera* camera = camera_->camera();
    if (!camera || !runtime()) return;
    platform::Handle<mainScript> self = handleAs<mainScript>();
    cameraFrameRoutine_ = camera->startRoutine(platform::Routine().waitFrame().eachFrame([self] {
        if (mainScript* m = self.get()) m->cameraUpdate();
        return self.get() != nullptr;
    }));
}

void mainScript::cameraMatrixInit() {
    if (!camera_->started()) cameraStartUp();
    camera_->matrixInit();
}

platform::Mat4 mainScript::MatrixLerp(const platform::Mat4& from, const platform::Mat4& to,
                                      float t) {
    return CameraRig::matrixLerp(from, to, t);
}

platform::RoutineHandle mainScript::LerpFromTo(const platform::Mat4& src,
                                               const platform::Mat4& dest, float duration) {
    return camera_->lerpFromTo(src, dest, duration);
}

platform::RoutineHandle mainScript::BlendToMatrix(const platform::Mat4& target, float duration) {
    return camera_->blendToMatrix(target, duration);
}

void mainScript::cameraSwitchMode(CAMERA_MODE mode) {
    camera_->switchMode(mode);
}

void mainScript::setCameraLocalRotSmooth(float timeVal) {
    camera_->dampLocalRotation(timeVal, false);
}

void mainScript::setCameraLocalRotTopSmooth180(float timeVal) {
    camera_->dampLocalRotation(timeVal, true);
}

void mainScript::cameraUpdate() {
    if (!sceneStarted_ || bGamePaused) return;
    // The board may be turned and zoomed in a game and in its review.
    camera_->update(cameraPlay(),
                    curScreen == ui::screen::InGame || curScreen == ui::screen::Review);
}

void mainScript::resetCueAndCamDirection(bool withAnim, bool alsoResetZoom, bool alsoRotY) {
    camera_->resetDirection(cameraPlay(), withAnim, alsoResetZoom, alsoRotY);
}

platform::Camera* mainScript::gameCamera() const {
    return camera_->camera();
}

CAMERA_MODE mainScript::cameraMode() const {
    return camera_->cameraMode();
}

// ---- The camera button -------------------------------------------------------------------------

void mainScript::cameraBtnOnPointerDown() {
    doNormalCameraBtnAction = true;
    // A scheduled call, not a routine: a projection blend stops the controller's routines
    // but leaves its scheduled calls, so a press during a view switch still counts.
    cancelScheduled(ui::op::cameraBtnHoldTimerInvoke);
    schedule(ui::op::cameraBtnHoldTimerInvoke, 1);
}

void mainScript::cameraBtnOnPointerUp() {
    cancelScheduled(ui::op::cameraBtnHoldTimerInvoke);
}

void mainScript::cameraBtnHoldTimerInvoke() {
    if (cameraMode() == TOP) return;
    doNormalCameraBtnAction = false;
    resetCueAndCamDirection(true, true, true);
    playSoundFX("Sounds/buttonClick", 1);
}

void mainScript::onClickCameraBtn() {
    if (!doNormalCameraBtnAction) return;
    if (cameraMode() == TOP) {
        camera_->setCameraMode(NORMAL);
        cameraSwitchMode(NORMAL);
        activate_2d_3d("3d");
    } else if (cameraMode() == NORMAL) {
        camera_->setCameraMode(TOP);
        cameraSwitchMode(TOP);
        activate_2d_3d("2d");
        rotate2dPiecesForTurnSwitch(cgManager && cgManager->humanPlayerSide == PLAYER_2 ? 180 : 0);
    }
    camera_->rememberPlayView();
    playSoundFX("Sounds/buttonClick", 1);
}

}  // namespace chessroom::game
