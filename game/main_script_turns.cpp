// The turn cycle: the frame step, the board at start-up, new and continued games, the opening
// notification and the mapping between colours and players.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/notification_script.h"

namespace chessroom::game {

void mainScript::update() {
    if (!sceneStarted_) return;
    frameStep();
    // The review's pieces glide in real time, so a review opened from the pause menu moves.
    reviewUpdate();
    refreshMoveList();
}

void mainScript::frameStep() {
    // A window that changed its size gets projections of its new shape.
    followScreenSize();
    // Menu animation and screen switching.
    updateMenuSystem();
    // The back key everywhere; on "Help" any release of the pointer as well.
    if (platform::Runtime* rt = runtime()) {
        const platform::Input& in = rt->input();
        bool touchEnded = false;
        for (const platform::Touch& t : in.touches())
            touchEnded = touchEnded || t.phase == platform::TouchPhase::Ended;
        if (in.backReleased() ||
            (curScreen == ui::screen::Help && (in.pointerReleased() || touchEnded)))
            backButtonFunctions();
    }
    // The clock of a timed game (stopped while paused), before the board takes a tap: a
    // fallen flag ends the game.
    clockFrame();
    // Nothing more while paused.
    if (bGamePaused) return;
    // Camera following happens in the camera file; this camera jumps, so nothing per frame.
    // The running move animation.
    pieceMovementUpdate();
    // A press of the pointer on the board.
    if (!bGameOver && runtime() && runtime()->input().pointerPressedOnScene()) onMouseClick();
    // A selected piece dragged by the finger.
    pieceDragUpdate();
    // UNDO is offered only while it can take a move back.
    if (platform::Node* btn = refs_->canvas.undoButton.get())
        if (platform::Node* slot = btn->parent()) slot->setActive(undoCanAct());
    // A finished game has no move to hint at.
    if (platform::Node* hint = refs_->canvas.hintButton.get())
        if (hint->activeSelf() == bGameOver) hint->setActive(!bGameOver);
}

void mainScript::chessInit() {
    cgManager = std::make_unique<rules::ChessManager>();
    if (sgSavedGameExists) {
        setUpSavedGame();
        positionToOutBoard();
    } else {
        cgManager->setStartPosition("");
    }
    positionToBoard(true);
    if (cgManager->isCheckToKing("w") || cgManager->isCheckToKing("b")) showCheckIndicator();
}

void mainScript::startNewGame(bool isContinue) {
    rules::ChessManager& cg = *cgManager;
    sgSavedGameAlreadyLoaded = true;
    setMenuMusicVol(kInGameMusicFactor);
    // The computer's name says what it is, in a practice game too.
    if ((modeType == SINGLE_PLAYER || modeType == SOLO) &&
        playerNames[1].find("[ CPU ]") == std::string::npos)
        playerNames[1] += " [ CPU ]";
    setTimeScale(1);
    bGameOver = tossDone = bGamePaused = false;
    lastResultMessage.clear();
    dropReview();
    keptGamePath.clear();
    keptGameError.clear();
    endTitleOverride.clear();
    startClockForGame(isContinue);
    // The HUD starts empty.
    if (platform::Node* n = refs_->canvas.undoButton.get()) n->setActive(false);
    if (platform::Node* n = refs_->canvas.turnSwitchFade.get()) n->setActive(false);
    hideBlinkingText();
    showGameResult(false);
    if (platform::Node* n = refs_->canvas.notification.get()) n->setActive(false);
    scheduledFunctionAfterNotif.clear();
    // Nothing of the previous game may run later: a pending answer, the toss, sounds, fades.
    cancelAllScheduled();
    if (auto* notif = refs_->notifScriptComp.get()) notif->cancelAllScheduled();
    blurGameView(false);
    destroyAllIndicators();
    if (showHelpScreen) {
        switchScreen(ui::screen::Help);
    } else {
        switchScreen(ui::screen::InGame);
        cancelScheduled(ui::op::doToss);
        schedule(ui::op::doToss, 2.0);
    }
    maxUndosAllowed2PlayerMode = 0;
    selectedPieceAt.clear();
    dropPreselection();
    lastTwoMovesCapturesOrNot = {0, 0};
    threefoldRepetitionArray.clear();
    fiftyMoveClaimOffered_ = {false, false};
    bCurrentlyAnimMoving = false;
    const TURN human = (modeType == SINGLE_PLAYER && !player1isWhite) ? PLAYER_2 : PLAYER_1;
    if (!isContinue) {
        // A fresh board.
        capturedCountArray = {0, 0};
        capturedPiecesWhiteArray.assign(16, "");
        capturedPiecesBlackArray.assign(16, "");
        destroyChildren(refs_->board.piecesParent.get());
        destroyChildren(refs_->board.piecesOutParent.get());
        cg.movesToDo.clear();
        cg.startFEN.clear();
        cg.setStartPosition("");
        cg.curMovingSide = PLAYER_1;
        cg.humanPlayerSide = human;
        waitingForMove = cg.humanPlayerSide == cg.curMovingSide;
        positionToBoard(true);
        deleteLastSavedGame();
    } else {
        // The position chessInit set up stays; a saved position has White to move.
        cg.movesToDo.clear();
        cg.curMovingSide = PLAYER_1;
        cg.humanPlayerSide = human;
        waitingForMove = cg.humanPlayerSide == cg.curMovingSide;
        resumeSavedHistory();
    }
    if (!cg.isCheckToKing("w") && !cg.isCheckToKing("b")) hideCheckIndicator();
    determineCurTurn();
    resetCueAndCamDirection(false, false, false);
    rotate2dPiecesForTurnSwitch(cg.humanPlayerSide == PLAYER_2 ? 180 : 0);
    sgModeSavedType = modeType;
    sgPlayerSaved1isWhite = player1isWhite;
}

void mainScript::doToss() {
    if (gameMode == CLASSIC || gameMode == CHALLENGES)
        showNotification(shownName(currentTurn) + " Your turn.", 5);
}

void mainScript::onNotificationComplete() {
    if (!tossDone) gameStartAfterToss();
    if (!scheduledFunctionAfterNotif.empty()) {
        schedule(scheduledFunctionAfterNotif, 0);
        scheduledFunctionAfterNotif.clear();
    }
}

void mainScript::gameStartAfterToss() {
    tossDone = true;
    // The computer opens when it has White. A human who has White may already have moved
    // during the start notification; the computer's reply is then under way (asked, pending,
    // or animating) and is not asked for a second time, and a finished game asks nothing.
    const rules::ChessManager& cg = *cgManager;
    const bool replyUnderWay = cg.isMoving || bCurrentlyAnimMoving || hasPendingComputerAnswer();
    if (modeType == SINGLE_PLAYER && !waitingForMove && !bGameOver && !replyUnderWay)
        sendRequestToAI();
}

void mainScript::determineCurTurn() {
    const TURN side = cgManager ? cgManager->curMovingSide : PLAYER_1;
    currentTurn = player1isWhite ? side : (side == PLAYER_1 ? PLAYER_2 : PLAYER_1);
}

void mainScript::setGameMode(int val) {
    gameMode = val == 1 ? CHALLENGES : CLASSIC;
}

void mainScript::setModeType(int val) {
    if (val < SINGLE_PLAYER || val > SOLO) return;  // not a mode: nothing changes
    modeType = static_cast<MODE_TYPE>(val);
    const ui::CanvasObjects& c = refs_->canvas;
    if (platform::Node* skill = c.singlePlayerOptions.get()) skill->setActive(val == SINGLE_PLAYER);
    platform::Text* title = c.modeTitle.get();
    platform::RectTransform* options = c.optionsGroup.get();
    if (val == TWO_PLAYER) {
        if (title) title->setText("HUMAN vs HUMAN");
        if (options) options->sizeDelta.y = 154;
    } else if (val == SINGLE_PLAYER) {
        if (title) title->setText("HUMAN vs CPU");
        if (options) options->sizeDelta.y = 220;
    }
}

void mainScript::onClickStartGameBtn() {
    startNewGame(false);
}
void mainScript::onClickPlayAgainBtn() {
    startNewGame(false);
}
void mainScript::StartBtnn() {
    startNewGame(false);
}

}  // namespace chessroom::game
