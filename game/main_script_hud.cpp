// The in-game HUD: notification banner, blinking status line and the turn-switch fade.
#include <array>

#include "game/animation_speed.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/notification_script.h"

namespace chessroom::game {
namespace {

// Plies of a moves list: records of four characters, seven with a promotion ("e7e8[Q]").
int pliesOf(const std::string& moves) {
    int n = 0;
    for (std::size_t p = 0; p + 4 <= moves.size(); ++n)
        p += (p + 4 < moves.size() && moves[p + 4] == '[') ? 7 : 4;
    return n;
}

// How a game ended, by its result message: the HUD's words and the game-over sentence's.
struct EndWords {
    const char* message;
    const char* hud;       // "CHECKMATE"
    const char* sentence;  // "by checkmate" after "Alice wins", or a draw's whole opening
};
constexpr std::array<EndWords, 10> kEndWords{{
    {"CHECKMATE!", "CHECKMATE", "by checkmate"},
    {"TIME OUT!", "ON TIME", "on time"},
    {"TIME OUT, DRAW", "TIME OUT, DRAW", "Draw on time, with too little left to mate,"},
    {"RESIGNED", "RESIGNED", "by resignation"},
    {"DRAW BY AGREEMENT", "DRAW BY AGREEMENT", "Draw by agreement"},
    {"STALEMATE, DRAW", "STALEMATE", "Draw by stalemate"},
    {"DRAW BY THREEFOLD REPETITION", "DRAW BY REPETITION", "Draw by threefold repetition"},
    {"DRAW BY INSUFFICIENT MATERIAL", "NO MATE POSSIBLE", "Draw, no mate possible,"},
    {"DRAW BY THE 50-MOVE RULE", "50-MOVE DRAW", "Draw claimed by the 50-move rule"},
    {"DRAW BY THE 75-MOVE RULE", "75-MOVE DRAW", "Draw by the 75-move rule"},
}};

const EndWords* endWordsOf(const std::string& message) {
    for (const EndWords& w : kEndWords)
        if (message == w.message) return &w;
    return nullptr;
}

}  // namespace

// Drives the banner, the status line and the fade that hides the camera's turn between two
// players. The banner takes its text and timeout from static members of notificationScript, so
// showNotification writes them before starting it. The fade is a chain of repeating calls sharing
// turnSwitchFadeAlphaVal: fade-in raises it to 1, turns the view and starts fade-out, which ends
// by switching the cover off.
void mainScript::showNotification(const std::string& msg, float timeout) {
    ui::notificationScript::notifText = msg;
    ui::notificationScript::timeout = timeout;
    if (auto* banner = refs_->notifScriptComp.get()) banner->showNotification();
}

void mainScript::showBlinkingText(const std::string& val) {
    if (platform::Node* n = refs_->canvas.blinkingText.get()) n->setActive(true);
    if (auto* t = refs_->blinkingTextText.get()) t->setText(val);
    if (platform::Node* n = refs_->canvas.blinkingTextBack.get()) n->setActive(true);
}

void mainScript::hideBlinkingText() {
    if (platform::Node* n = refs_->canvas.blinkingText.get()) n->setActive(false);
    if (platform::Node* n = refs_->canvas.blinkingTextBack.get()) n->setActive(false);
}

std::string mainScript::resultSummary() const {
    // Whole moves: a game of 3 plies has had 2 moves of White.
    const int moves = (pliesOf(cgManager ? cgManager->curMovesList : "") + 1) / 2;
    const std::string count = std::to_string(moves) + (moves == 1 ? " MOVE" : " MOVES");
    // An end this table does not know (a fallen flag, ...) says its own message.
    const EndWords* words = endWordsOf(lastResultMessage);
    std::string how = words ? words->hud : lastResultMessage;
    if (how.empty())
        how = !gameWasDraw ? "CHECKMATE" : repeatCountTFR == 3 ? "DRAW BY REPETITION" : "STALEMATE";
    return how + " \xC2\xB7 " + count;
}

std::string mainScript::resultSentence() const {
    const int moves = (pliesOf(cgManager ? cgManager->curMovesList : "") + 1) / 2;
    const std::string count = std::to_string(moves) + (moves == 1 ? " move" : " moves");
    const EndWords* words = endWordsOf(lastResultMessage);
    if (!gameWasDraw) {
        const std::string by =
            words ? std::string(" wins ") + words->sentence + " in " : " wins in ";
        return shownName(gameWinner == PLAYER_2 ? 1 : 0) + by + count;
    }
    if (words) return std::string(words->sentence) + " after " + count;
    if (!lastResultMessage.empty()) return "Draw after " + count;
    if (repeatCountTFR == 3) return "Draw by threefold repetition after " + count;
    return "Draw by stalemate after " + count;
}

void mainScript::showGameResult(bool shown) {
    platform::Node* bar = refs_->canvas.resultBar.get();
    if (!bar) return;
    bar->setActive(shown);
    if (platform::Text* t = refs_->canvas.resultText.get(); t && shown) t->setText(resultSummary());
}

void mainScript::startTurnSwitchFadeEffect() {
    // With "Turn the board" off the view stays as it is; the cards show whose turn it is.
    if (!turnBoardEnabled) return;
    // The top view, and any view at the instant speed, turns at once.
    if (cameraMode() == TOP || animationSpeedOf(animationSpeed) == AnimationSpeed::Instant) {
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
    // An instant speed set during the fade covers the screen at once.
    const AnimationSpeed speed = animationSpeedOf(animationSpeed);
    const float pace = animationPace(speed);
    turnSwitchFadeAlphaVal += pace > 0 ? gameDelta() * 1.2f * pace : 1.0f;
    if (turnSwitchFadeAlphaVal >= 1) {
        resetCueAndCamDirection(false, false, false);
        turnSwitchFadeAlphaVal = 1;
        cancelScheduled(ui::op::turnSwitchFadeInInvoke);
        scheduleRepeating(ui::op::turnSwitchFadeOutInvoke, pacedSeconds(0.2, speed), 0.01);
    }
    if (auto* g = refs_->turnSwitchFadeCanvasGrp.get()) g->alpha = turnSwitchFadeAlphaVal;
}

bool mainScript::screenDarkForTurn() const {
    // From half dark on the board is hard to see; the view turns under the dark.
    constexpr float kDarkAlpha = 0.5f;
    const platform::Node* fade = refs_->canvas.turnSwitchFade.get();
    return fade && fade->activeSelf() && turnSwitchFadeAlphaVal >= kDarkAlpha;
}

void mainScript::turnSwitchFadeOutInvoke() {
    // An instant speed set during the fade clears it at once.
    const float pace = animationPace(animationSpeedOf(animationSpeed));
    turnSwitchFadeAlphaVal -= pace > 0 ? gameDelta() * 1.2f * pace : 1.0f;
    if (auto* g = refs_->turnSwitchFadeCanvasGrp.get()) g->alpha = turnSwitchFadeAlphaVal;
    if (turnSwitchFadeAlphaVal <= 0) {
        if (platform::Node* n = refs_->canvas.turnSwitchFade.get()) n->setActive(false);
        cancelScheduled(ui::op::turnSwitchFadeOutInvoke);
    }
}

}  // namespace chessroom::game
