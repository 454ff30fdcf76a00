// The preferences of the controller: loading at start-up, the writers of players, settings
// and customization, the saved game, continuing it, and the full reset.
#include <algorithm>

#include "core/log.h"
#include "game/array_prefs.h"
#include "game/game_history.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/pref_keys.h"
#include "platform/controls.h"
#include "platform/scene.h"
#include "rules/position_check.h"

namespace chessroom::game {
namespace {

// Strips spaces, tabs and line ends from both ends and keeps inner spaces: in "  Ann B " a is 2
// and b is 6, so substr(2, 5) gives "Ann B". Text of blanks alone gives an empty string.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

void mainScript::loadSavedData() {
    platform::Preferences& p = prefs();
    // The start counter counts this start.
    loadStoredGroup(p, PrefGroup::Start, *this);
    startupCounter = saturatingAdd(startupCounter, 1);
    saveStoredGroup(p, PrefGroup::Start, *this);
    // Players, settings and customization, in the table's order.
    for (const PrefKey& k : kPrefKeys)
        if (k.group == PrefGroup::Players || k.group == PrefGroup::Settings ||
            k.group == PrefGroup::Customize)
            loadStoredField(p, k, *this);
    loadSavedStats();
    loadLastSavedGame();
}

void mainScript::loadSavedStats() {
    loadStoredGroup(prefs(), PrefGroup::Statistics, *this);
    totalTimeFormated = formatTime(totalTimePlayed);
}

void mainScript::loadLastSavedGame() {
    loadStoredGroup(prefs(), PrefGroup::SavedGame, *this);
    // The record is whole or not used at all: a saved game needs a position that could arise in
    // play (the rules object and the engine assume one), counts that fit the 16 places, and a
    // letter for every captured piece. Dropping it leaves every other stored value, the
    // statistics included, as it is.
    if (sgSavedGameExists) {
        const bool countsFit = capturedCountArray[0] >= 0 && capturedCountArray[0] <= 15 &&
                               capturedCountArray[1] >= 0 && capturedCountArray[1] <= 15;
        const bool lettersFit =
            countsFit &&
            static_cast<int>(capturedPiecesWhiteArray.size()) >= capturedCountArray[0] &&
            static_cast<int>(capturedPiecesBlackArray.size()) >= capturedCountArray[1];
        const std::string positionProblem = rules::positionProblem(sgSavedFEN);
        if (!positionProblem.empty()) {
            logLine("preferences: the saved game's position cannot arise in play (" +
                    positionProblem + "); starting without it");
            sgSavedGameExists = false;
        } else if (!lettersFit) {
            logLine(
                "preferences: the saved game is damaged (captured pieces); starting without it");
            sgSavedGameExists = false;
        }
    }
    capturedPiecesWhiteArray.resize(16);
    capturedPiecesBlackArray.resize(16);
    if (!sgSavedGameExists) capturedCountArray = {0, 0};
    player1isWhite = sgPlayerSaved1isWhite;
}

void mainScript::applyPlayerNamesInputData() {
    const ui::CanvasObjects& c = refs_->canvas;
    platform::TextInput* one = c.nameInputs[0].get();
    platform::TextInput* two = c.nameInputs[1].get();
    platform::TextInput* solo = c.soloNameInput.get();
    if (modeType == SOLO) {
        if (solo) playerNames[0] = trimmed(solo->text());
        if (one) one->setText(playerNames[0], false);
    } else {
        if (one) playerNames[0] = trimmed(one->text());
        if (two) playerNames[1] = trimmed(two->text());
        if (solo) solo->setText(playerNames[0], false);
    }
}

std::string mainScript::shownName(int player) const {
    const int i = player == 1 ? 1 : 0;
    return playerNames[i].empty() ? (i == 0 ? "Player 1" : "Player 2") : playerNames[i];
}

void mainScript::savePlayersData() {
    applyPlayerNamesInputData();
    saveStoredGroup(prefs(), PrefGroup::Players, *this);
}

void mainScript::saveSettings() {
    saveStoredGroup(prefs(), PrefGroup::Settings, *this);
    // "ALLOW UNDO" is on the settings screen too: leaving it stores the choice there as well
    // as before a game.
    saveStoredField(prefs(), prefKey(ui::field::undoOptionEnabled), *this);
}

void mainScript::saveCustomize() {
    saveStoredGroup(prefs(), PrefGroup::Customize, *this);
}

void mainScript::saveCurrentGame() {
    // The in-memory record follows the game it saves.
    sgSavedGameExists = true;
    sgSavedFEN = cgManager->getFEN();
    sgModeSavedType = modeType;
    sgPlayerSaved1isWhite = player1isWhite;
    sgTimeControl = static_cast<int>(chessClock.terms().control);
    sgClockWhite = static_cast<float>(chessClock.remaining(0));
    sgClockBlack = static_cast<float>(chessClock.remaining(1));
    // The history beside the position, so that a continued game has its moves, its numbering,
    // its repetitions and its half-move clock.
    sgStartFEN = startFenOf(*cgManager);
    sgMovesList = cgManager->curMovesList;
    sgHalfMoveClock = std::min(halfMoveClockOf(*cgManager), kSeventyFiveMovePlies);
    saveStoredGroup(prefs(), PrefGroup::SavedGame, *this);
}

void mainScript::setUpSavedGame() {
    rules::ChessManager& cg = *cgManager;
    // The longest game the seventy-five-move rule allows is far shorter than this.
    constexpr std::size_t kLongestMovesList = 7 * 12000;
    if (!sgMovesList.empty()) {
        std::string problem = sgStartFEN.empty() ? "" : rules::positionProblem(sgStartFEN);
        if (problem.empty() && sgMovesList.size() > kLongestMovesList)
            problem = "it is longer than any game";
        ReplayedGame replayed;
        if (problem.empty()) {
            replayed = replayGame(sgStartFEN, sgMovesList);
            problem = replayed.problem;
        }
        if (problem.empty() && fenPosition(replayed.finalFen) != fenPosition(sgSavedFEN))
            problem = "its moves do not lead to the saved position";
        if (problem.empty()) {
            cg.startFEN = sgStartFEN;
            cg.setStartPosition(sgMovesList);
            return;
        }
        logLine("preferences: the saved game's moves cannot be replayed (" + problem +
                "); continuing from its position alone");
    }
    // The position alone (a file of an earlier version, or moves that cannot be replayed): the
    // game begins there, with the half-move clock it had and its move number.
    cg.startFEN = fenWithCounters(sgSavedFEN, {sgHalfMoveClock, fenCounters(sgSavedFEN).fullMove});
    cg.setStartPosition("");
}

void mainScript::resumeSavedHistory() {
    // What the game knew of its past before the restart: the placements for repetition, the
    // captures of the last two plies for undo, the undos allowed between two people, and UNDO
    // itself as after the last move.
    const rules::ChessManager& cg = *cgManager;
    const ReplayedGame replayed = replayGame(cg.startFEN, cg.curMovesList, false);
    threefoldRepetitionArray = replayed.placements;
    const std::size_t plies = replayed.captured.size();
    lastTwoMovesCapturesOrNot = {plies > 0 ? replayed.captured[plies - 1] : 0,
                                 plies > 1 ? replayed.captured[plies - 2] : 0};
    maxUndosAllowed2PlayerMode = static_cast<int>(std::min<std::size_t>(plies, 2));
    if (plies > 0 && waitingForMove && undoOptionEnabled)
        if (platform::Node* n = refs_->canvas.undoButton.get()) n->setActive(true);
}

void mainScript::deleteLastSavedGame() {
    sgSavedGameExists = false;
    saveStoredField(prefs(), *prefKeyOfField(*this, &sgSavedGameExists), *this);
}

void mainScript::onClickContinueBtn() {
    // 1.
    modeType = sgModeSavedType;
    // Mode and colour are restored before the branch, since justDoOneSessionContinue() already
    // depends on modeType.
    player1isWhite = sgPlayerSaved1isWhite;
    gameNameOut();
    // 2.-3.
    if (sgSavedGameAlreadyLoaded)
        justDoOneSessionContinue();
    else
        startNewGame(true);
}

void mainScript::justDoOneSessionContinue() {
    if (modeType == SINGLE_PLAYER && playerNames[1].find("[ CPU ]") == std::string::npos)
        playerNames[1] += " [ CPU ]";
    setTimeScale(1);
    cancelAllScheduled();
    bGameOver = false;
    tossDone = true;
    bGamePaused = false;
    if (platform::Node* n = refs_->canvas.turnSwitchFade.get()) n->setActive(false);
    resetCueAndCamDirection(false, false, false);
    switchScreen(ui::screen::InGame);
    if (cameraMode() == TOP) activate_2d_3d("2d");
    cancelScheduled(ui::op::showContinueNotifInvoke);
    schedule(ui::op::showContinueNotifInvoke, 2.0);
    // The cancelled calls may have included the computer's answer: when the computer is to
    // move and no move is under way, it is asked again, or the game would stand still.
    rules::ChessManager& cg = *cgManager;
    if (modeType != TWO_PLAYER && !cg.isMoving && !bCurrentlyAnimMoving &&
        cg.humanPlayerSide != cg.curMovingSide && !lastResultMessage.size())
        sendRequestToAI();
}

void mainScript::showContinueNotifInvoke() {
    showNotification(shownName(currentTurn) + " to move.", 3);
}

// The store is emptied first and the statistics are reset after it. The settings in memory are not
// reloaded here; the question in askResetGame() tells the player that a restart is needed.
void mainScript::callbackResetGame() {
    prefs().deleteAll();
    callbackResetStats();
}

}  // namespace chessroom::game
