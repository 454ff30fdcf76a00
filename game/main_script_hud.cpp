// The in-game HUD: notification banner, blinking status line and the turn-switch fade.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/notification_script.h"

namespace chessroom::game {

void mainScript::showNotification(const std::string& msg, float timeout) {
    ui::notificationScript::notifText = msg;
    ui::notificationScript::timeout = timeout;
    if (auto* banner = refs_->notifScriptComp.get()) banner->showNotification();
}

void mainScript::showBlinkingText(const std::string& val) {
    if (platform::Node* n = refs_->canvas.blinkingText.get()) n->setActive(true);
    if (auto* t = refs_->blinkingTextText.get()) t->setText(val);
}

void mainScript::hideBlinkingText() {
    if (platform::Node* n = refs_->canvas.blinkingText.get()) n->setActive(false);
}

void mainScript::startTurnSwitchFadeEffect() {
    if (cameraMode() == TOP) {
        rotate2dPiecesForTurnSwitch(cgManager->humanPlayerSide == PLAYER_2 ? 180 : 0);
        resetCueAndCamDirection(false, false, false);
        return;
    }
    if (platform::Node* n = refs_->canvas.turnSwitchFade.get()) n->setActive(true);
    turnSwitchFadeAlphaVal = 0;
    if (auto* g = refs_->turnSwitchFadeCanvasGrp.get()) g->alpha = turnSwitchFadeAlphaVal;
    cancelScheduled(ui::op::turnSwitchFadeInInvoke);
    cancelScheduled(ui::op::turnSwitchFadeOutInvoke);
    scheduleRepeating(ui::op::turnSwitchFadeInInvoke, 0, 0.01);
}

void mainScript::turnSwitchFadeInInvoke() {
    turnSwitchFadeAlphaVal += gameDelta() * 1.2f;
    if (turnSwitchFadeAlphaVal >= 1) {
        resetCueAndCamDirection(false, false, false);
        turnSwitchFadeAlphaVal = 1;
        cancelScheduled(ui::op::turnSwitchFadeInInvoke);
        scheduleRepeating(ui::op::turnSwitchFadeOutInvoke, 0.2, 0.01);
    }
    if (auto* g = refs_->turnSwitchFadeCanvasGrp.get()) g->alpha = turnSwitchFadeAlphaVal;
}

void mainScript::turnSwitchFadeOutInvoke() {
    turnSwitchFadeAlphaVal -= gameDelta() * 1.2f;
    if (auto* g = refs_->turnSwitchFadeCanvasGrp.get()) g->alpha = turnSwitchFadeAlphaVal;
    if (turnSwitchFadeAlphaVal <= 0) {
        if (platform::Node* n = refs_->canvas.turnSwitchFade.get()) n->setActive(false);
        cancelScheduled(ui::op::turnSwitchFadeOutInvoke);
    }
}

}  // namespace chessroom::game
