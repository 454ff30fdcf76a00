// The chess clock of a timed game: started with the game, run each frame for the side to move,
// pressed by every move, charged with the computer's search, and the end of a game whose flag
// has fallen. Also the clock and captured-material lines of the player cards.
#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "game/card_texts.h"
#include "game/game_record.h"
#include "game/main_script.h"
#include "platform/runtime.h"
#include "ui/screen_behaviours.h"
#include "ui/screen_names.h"

namespace chessroom::game {

namespace {

// The set-up screen's slider offers the time controls in this order, by these names.
constexpr bool labelsMatch() {
    if (ui::kTimeControlLabels.size() != kTimeControls.size()) return false;
    for (std::size_t i = 0; i < kTimeControls.size(); ++i)
        if (ui::kTimeControlLabels[i] != kTimeControls[i].label ||
            static_cast<std::size_t>(kTimeControls[i].control) != i)
            return false;
    return true;
}
static_assert(labelsMatch(), "the CLOCK slider's choices follow kTimeControls");

// A saved clock outside this range is damage: the game continues with the control's full time.
// (The stored fields' table already reads a value outside it as 0.)
constexpr double kLongestClock = 24 * 3600;

double savedClockOr(double saved, double full) {
    if (std::isfinite(saved) && saved > 0 && saved <= kLongestClock) return saved;
    logLine(
        "preferences: the saved game has no time left on a clock; it continues with the "
        "control's full time");
    return full;
}

}  // namespace

int mainScript::colourOfPlayer(int player) const {
    return (player == 0) == player1isWhite ? 0 : 1;
}

int mainScript::colourToMove() const {
    return cgManager && cgManager->curMovingSide == PLAYER_2 ? 1 : 0;
}

void mainScript::onTimeControlSliderValueChange(float val) {
    const int last = static_cast<int>(kTimeControls.size()) - 1;
    timeControlChoice = std::clamp(static_cast<int>(std::lround(val)), 0, last);
}

void mainScript::startClockForGame(bool isContinue) {
    endedOnTime = false;
    if (modeType == SOLO) {
        chessClock.reset(TimeControl::Off);
        return;
    }
    if (!isContinue) {
        chessClock.reset(timeControlAt(timeControlChoice).control);
        return;
    }
    // A saved game has White to move.
    chessClock.reset(timeControlAt(sgTimeControl).control);
    if (!chessClock.enabled()) return;
    const double full = chessClock.terms().baseSeconds;
    chessClock.restore(savedClockOr(sgClockWhite, full), savedClockOr(sgClockBlack, full), 0);
}

void mainScript::clockFrame() {
    if (!chessClock.enabled() || bGameOver || !cgManager) return;
    // The clock runs while the board is played on: not behind another screen (the help, a
    // menu), and only once play has begun (the opening notification is over, or a move made).
    const bool onBoard = curScreen == ui::screen::InGame || curScreen == ui::screen::PromoteAsk;
    const bool playBegun = tossDone || !cgManager->curMovesList.empty();
    const bool inBackground = runtime() && runtime()->input().inBackground();
    if (bGamePaused || inBackground || !onBoard || !playBegun) {
        chessClock.pause();
        return;
    }
    if (chessClock.flagFallen() < 0) {
        // The side to move's clock: after a move the press has already switched it; a move
        // taken back gives the clock back to the side to move.
        const int side = colourToMove();
        if (!chessClock.running() || chessClock.sideToRun() != side) chessClock.start(side);
        chessClock.advance(gameDelta());
    }
    if (chessClock.flagFallen() >= 0 && !bCurrentlyAnimMoving && !cgManager->isMoving) endOnTime();
}

void mainScript::chargeThinkingTime(double seconds) {
    if (!chessClock.enabled() || bGameOver || !(seconds > 0) || chessClock.flagFallen() >= 0)
        return;
    const int side = colourToMove();
    if (!chessClock.running() || chessClock.sideToRun() != side) chessClock.start(side);
    chessClock.advance(seconds);
}

void mainScript::endOnTime() {
    if (bGameOver || chessClock.flagFallen() < 0) return;
    const int fallen = chessClock.flagFallen();
    const int loser = colourOfPlayer(0) == fallen ? 0 : 1;
    const char otherColour = fallen == 0 ? 'b' : 'w';
    // Nothing of the game may go on: the computer's answer, a selection, a promotion choice.
    cancelScheduled(ui::op::callbackEngineAnswer);
    engAnswerForCallback.clear();
    waitingForMove = false;
    selectedPieceAt.clear();
    dropPreselection();
    destroyAllIndicators();
    if (curScreen == ui::screen::PromoteAsk) switchScreen(ui::screen::InGame);
    bGameOver = true;
    endedOnTime = true;
    if (canStillMate(cgManager->curPositionList, otherColour)) {
        gameWasDraw = false;
        gameWinner = loser == 0 ? PLAYER_2 : PLAYER_1;
        endTitleOverride = shownName(loser) + " LOST ON TIME";
        endGame("TIME OUT!");
    } else {
        // The side with time left cannot mate: the game is drawn.
        gameWasDraw = true;
        countStatistic(totalDraws);
        endTitleOverride = "TIME OUT, DRAW";
        endGame("TIME OUT, DRAW");
    }
}

std::string mainScript::clockTextOf(int player) const {
    if (!chessClock.enabled() || modeType == SOLO) return "";
    return clockText(chessClock.remaining(colourOfPlayer(player)));
}

std::string mainScript::capturedTextOf(int player) const {
    if (!cgManager || modeType == SOLO) return "";
    return capturedMaterialText(materialOf(cgManager->curPositionList),
                                colourOfPlayer(player) == 0 ? 'w' : 'b');
}

}  // namespace chessroom::game
