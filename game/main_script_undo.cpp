// Undo: against the computer (in a practice game too) one full move, between two humans one
// ply (at most two in a row). With the several-moves setting on, against the computer UNDO stays
// offered after an undo and each press takes back one more full move. The rules object rebuilds the
// position from its move list; the controller brings captured pieces back and rebuilds the piece
// objects.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/scene.h"

namespace chessroom::game {

namespace {

int piecesOn(const rules::ChessManager& chess) {
    return static_cast<int>(chess.curPositionList.size() / 5);
}

// Whether the last ply of `chess` took a piece: the position before it had one more. The
// capture flags of the last two plies do not reach further back than those two.
int lastPlyCaptured(const rules::ChessManager& chess) {
    rules::ChessManager before = chess;
    before.takeBack();
    return piecesOn(before) > piecesOn(chess) ? 1 : 0;
}

}  // namespace

void mainScript::takeBackOnePly(int& captureFlag) {
    rules::ChessManager& cg = *cgManager;
    // The piece this ply captured leaves its place beside the board.
    if (captureFlag == 1) {
        const int c = cg.curMovingSide == PLAYER_1 ? 0 : 1;
        if (capturedCountArray[c] > 0) {
            --capturedCountArray[c];
            const std::string name = (c == 0 ? "w" : "b") + std::to_string(capturedCountArray[c]);
            if (platform::Node* out = refs_->board.piecesOutParent.get())
                if (platform::Node* piece = out->find(name)) scene()->destroy(piece);
        }
        captureFlag = 0;
    }
    cg.takeBack();
    if (!threefoldRepetitionArray.empty()) threefoldRepetitionArray.pop_back();
}

bool mainScript::undoCanAct() const {
    if (!cgManager || !undoOptionEnabled) return false;
    const rules::ChessManager& cg = *cgManager;
    return !bGameOver && waitingForMove && !cg.isMoving && cg.movesToDo.empty() &&
           !bCurrentlyAnimMoving && cg.humanPlayerSide == cg.curMovingSide &&
           !cg.curMovesList.empty();
}

void mainScript::undoMove() {
    rules::ChessManager& cg = *cgManager;
    // Only while a human is to move and nothing is moving.
    if (bGameOver || cg.isMoving || !cg.movesToDo.empty() ||
        cg.humanPlayerSide != cg.curMovingSide || bCurrentlyAnimMoving)
        return;
    // An empty move list has nothing to take back; the position stays as it is.
    if (cg.curMovesList.empty()) return;
    destroyAllIndicators();
    destroyChildren(refs_->board.piecesParent.get());
    // Going back further than the last two plies, each ply's capture is read from the board.
    const bool vsComputer = modeType == SINGLE_PLAYER || modeType == SOLO;
    const bool several = vsComputer && multiUndoEnabled;
    if (several) lastTwoMovesCapturesOrNot = {lastPlyCaptured(cg), 0};
    takeBackOnePly(lastTwoMovesCapturesOrNot[0]);
    // Against the computer its reply goes too: the player's move comes back with it, so the
    // player moves again rather than the computer repeating its reply.
    bool twoPlies = false;
    if (vsComputer && cg.humanPlayerSide != cg.curMovingSide && !cg.curMovesList.empty()) {
        if (several) lastTwoMovesCapturesOrNot[1] = lastPlyCaptured(cg);
        takeBackOnePly(lastTwoMovesCapturesOrNot[1]);
        twoPlies = true;
    }
    // A second undo in a row finds the capture flag of the ply it takes back.
    if (!twoPlies) {
        lastTwoMovesCapturesOrNot[0] = lastTwoMovesCapturesOrNot[1];
        lastTwoMovesCapturesOrNot[1] = 0;
    }
    if (modeType == TWO_PLAYER) {
        --maxUndosAllowed2PlayerMode;
        cg.humanPlayerSide = cg.curMovingSide;
    } else if (modeType == SOLO) {
        // The practice game's human always plays White.
        cg.humanPlayerSide = PLAYER_1;
    }
    determineCurTurn();
    if (modeType == TWO_PLAYER) {
        waitingForMove = true;
        startTurnSwitchFadeEffect();
    } else {
        waitingForMove = cg.humanPlayerSide == cg.curMovingSide;
    }
    positionToBoard(true);
    if (!(modeType == TWO_PLAYER && maxUndosAllowed2PlayerMode > 0) && !several)
        if (platform::Node* n = refs_->canvas.undoButton.get()) n->setActive(false);
    if (cg.isCheckToKing("w") || cg.isCheckToKing("b"))
        showCheckIndicator();
    else
        hideCheckIndicator();
    // The computer moves when its move is the one now due (only the human's first move had
    // been played), so a game against it never stands still after an undo.
    if (vsComputer && cg.humanPlayerSide != cg.curMovingSide) sendRequestToAI();
    rotate2dPiecesForTurnSwitch(cg.humanPlayerSide == PLAYER_2 ? 180 : 0);
}

}  // namespace chessroom::game
