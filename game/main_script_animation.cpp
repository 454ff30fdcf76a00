// Move animation: one step of the movement queue at a time, with hopping knights and castling
// rooks, captured pieces flying to their places beside the board, and en passant.
#include <algorithm>
#include <cmath>

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/damping.h"
#include "platform/scene.h"

namespace chessroom::game {
namespace {

// Takes the captured piece off the board: under "PiecesOutParent", named by colour and count,
// its letter recorded in capture order.
void recordCapture(mainScript& m, platform::Node* piece, platform::Node* outParent,
                   const std::string& colour, const std::string& letter) {
    if (outParent) piece->setParent(outParent);
    const int side = colour == "w" ? 0 : 1;
    int& count = m.capturedCountArray[side];
    std::vector<std::string>& letters =
        side == 0 ? m.capturedPiecesWhiteArray : m.capturedPiecesBlackArray;
    if (count < 0 || count >= 16) return;  // at most 15 pieces of a colour can be captured
    piece->setName(colour + std::to_string(count));
    if (static_cast<int>(letters.size()) <= count) letters.resize(16);
    letters[count] = letter;
    ++count;
}

}  // namespace

void mainScript::startPieceMovement() {
    rules::ChessManager& cg = *cgManager;
    const std::string& q = cg.movesToDo;
    if (q.size() < 4) return;  // nothing queued: nothing to animate
    SceneRefs& r = *refs_;
    platform::Node* pieces = r.piecesParentTrans.get();
    // 1.-3. The step.
    bWasEnPassantCapture = false;
    moveFromPlace = q.substr(0, 2);
    moveToPlace = q.substr(2, 2);
    bc = (q.size() > 4 && q[4] == '[' && q.size() > 5) ? q.substr(5, 1) : " ";
    // 4. The moving piece.
    platform::Node* moving = pieces ? pieces->find("Piece_" + moveFromPlace) : nullptr;
    pieceToMoveObj = moving ? moving->handle() : platform::NodeHandle();
    platform::Node* inner = moving ? moving->find("innerMesh") : nullptr;
    pieceInnerMeshTrans = inner ? inner->handle() : platform::NodeHandle();
    // 5. The rules object already holds the position after the move.
    const std::string after = cg.whatAt(moveToPlace);
    const bool promotes = bc == "Q" || bc == "R" || bc == "B" || bc == "N";
    curMovingPieceVal = promotes ? "p" : (after.size() >= 2 ? after.substr(1, 1) : "");
    curMovingPieceColor = after.empty() ? "" : after.substr(0, 1);
    curMovingPieceType = pieceLongType(curMovingPieceVal);
    // 6.-7.
    moveFromPos = getPiecePosition(moveFromPlace);
    moveToPos = getPiecePosition(moveToPlace);
    destroyAllIndicators();
    if (showLastMoveEnabled) {
        createIndicator(moveFromPlace, "red");
        createIndicator(moveToPlace, "red");
    }
    hideCheckIndicator();
    // 8.-9.
    platform::Node* onTarget = pieces ? pieces->find("Piece_" + moveToPlace) : nullptr;
    if (q.size() <= 7) {
        lastTwoMovesCapturesOrNot[1] = lastTwoMovesCapturesOrNot[0];
        lastTwoMovesCapturesOrNot[0] = 0;
        maxUndosAllowed2PlayerMode = std::min(maxUndosAllowed2PlayerMode + 1, 2);
    }
    pieceToGoOut.reset();
    pieceGoingOutInnerMeshTrans.reset();
    if (onTarget && onTarget != moving) {
        // 10. An ordinary capture.
        pieceToGoOut = onTarget->handle();
        if (platform::Node* n = onTarget->find("innerMesh"))
            pieceGoingOutInnerMeshTrans = n->handle();
        lastTwoMovesCapturesOrNot[0] = 1;
        recordCapture(*this, onTarget, r.piecesOutParentTrans.get(), capturedPieceColor,
                      capturedPieceType);
    } else if (curMovingPieceType == "pawn" && moveFromPlace[0] != moveToPlace[0]) {
        // 11. A diagonal pawn step to an empty square: en passant.
        enPassantCapturePlace = std::string(1, moveToPlace[0]) + moveFromPlace[1];
        moveFromEnPassantPos = getPiecePosition(enPassantCapturePlace);
        platform::Node* pawn = pieces ? pieces->find("Piece_" + enPassantCapturePlace) : nullptr;
        if (pawn) {
            showNotification("EN PASSANT", 3);
            countStatistic(totalEnPassant);
            pieceToGoOut = pawn->handle();
            bWasEnPassantCapture = true;
            if (platform::Node* n = pawn->find("innerMesh"))
                pieceGoingOutInnerMeshTrans = n->handle();
            lastTwoMovesCapturesOrNot[0] = 1;
            capturedPieceColor = curMovingPieceColor == "b" ? "w" : "b";
            recordCapture(*this, pawn, r.piecesOutParentTrans.get(), capturedPieceColor, "p");
        }
    }
    // 12.
    moveAnimValue = 0;
    animStartTime = static_cast<float>(gameClock());
    bCurrentlyAnimMoving = true;
}

void mainScript::pieceMovementUpdate() {
    if (!cgManager || cgManager->movesToDo.empty() || !bCurrentlyAnimMoving) return;
    // 1. The progress feeds back into itself; it reaches 1 at most 4 s after the start.
    const float elapsed = static_cast<float>(gameClock()) - animStartTime;
    moveAnimValue = platform::smoothStep(moveAnimValue, 1, 0.25f * elapsed);
    const float t = moveAnimValue;
    // 2.-3. Slide, and hop for knights and the castling rook.
    if (platform::Node* piece = pieceToMoveObj.get()) {
        piece->setPosition(moveFromPos + (moveToPos - moveFromPos) * t);
        if (curMovingPieceType == "knight" || (curMovingPieceType == "rook" && bc == "0")) {
            if (platform::Node* inner = pieceInnerMeshTrans.get()) {
                platform::Vec3 p = inner->localPosition();
                p.y = std::sin(t * platform::kPi);
                inner->setLocalPosition(p);
            }
        }
    }
    // 4. The captured piece flies to its place beside the board.
    if (platform::Node* out = pieceToGoOut.get()) {
        const bool white = capturedPieceColor == "w";
        const int index = std::clamp(capturedCountArray[white ? 0 : 1] - 1, 0, 15);
        const platform::Vec3 place =
            white ? refs_->moveOutPlacesWhiteArray[index] : refs_->moveOutPlacesBlackArray[index];
        const platform::Vec3 from = bWasEnPassantCapture ? moveFromEnPassantPos : moveToPos;
        if (t < 0.8f) {
            const platform::Vec3 level{place.x, out->position().y, place.z};
            out->setPosition(from + (level - from) * t);
        } else {
            out->setPosition(from + (place - from) * t);
        }
        if (platform::Node* inner = pieceGoingOutInnerMeshTrans.get()) {
            platform::Vec3 p = inner->localPosition();
            p.y = 3 * std::sin(t * platform::kPi);
            inner->setLocalPosition(p);
        }
    }
    // 5. Completion.
    if (moveAnimValue >= 0.999f) {
        moveAnimValue = 1;
        onMoveComplete();
    }
}

}  // namespace chessroom::game
