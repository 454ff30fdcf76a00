// Move animation: one step of the movement queue at a time, with hopping knights and castling
// rooks, captured pieces flying to their places beside the board, and en passant.
#include <algorithm>
#include <cmath>

#include "game/animation_speed.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/move_animator.h"
#include "game/pref_keys.h"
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
    const std::optional<QueuedMovement> step = frontMovement(cg.movesToDo);
    if (!step) return;  // nothing queued: nothing to animate
    SceneRefs& r = *refs_;
    platform::Node* pieces = r.board.piecesParent.get();
    auto pieceAt = [pieces](const std::string& square) {
        return pieces ? pieces->find("Piece_" + square) : nullptr;
    };
    auto innerOf = [](platform::Node* piece) {
        platform::Node* inner = piece ? piece->find("innerMesh") : nullptr;
        return inner ? inner->handle() : platform::NodeHandle();
    };
    // The moving piece. The rules object already holds the position after the move; a
    // promoting step moves a pawn.
    platform::Node* moving = pieceAt(step->from);
    const std::string after = cg.whatAt(step->to);
    const std::string movingColour = after.empty() ? "" : after.substr(0, 1);
    const std::string movingType =
        pieceLongType(step->promotes() ? "p" : (after.size() >= 2 ? after.substr(1, 1) : ""));
    const MoveAnimator::Flight flight{moving ? moving->handle() : platform::NodeHandle(),
                                      innerOf(moving), getPiecePosition(step->from),
                                      getPiecePosition(step->to)};
    // The last move's indicators.
    destroyAllIndicators();
    if (showLastMoveEnabled) {
        createIndicator(step->from, "red");
        createIndicator(step->to, "red");
    }
    hideCheckIndicator();
    // Undo bookkeeping, once per move (at its last movement).
    if (step->lastOfMove) {
        lastTwoMovesCapturesOrNot[1] = lastTwoMovesCapturesOrNot[0];
        lastTwoMovesCapturesOrNot[0] = 0;
        maxUndosAllowed2PlayerMode = std::min(maxUndosAllowed2PlayerMode + 1, 2);
    }
    // The captured piece: the one on the target, or the pawn passed by an en passant capture.
    std::optional<MoveAnimator::Flight> captured;
    auto takeOff = [&](platform::Node* piece, platform::Vec3 from, const std::string& letter) {
        lastTwoMovesCapturesOrNot[0] = 1;
        recordCapture(*this, piece, r.board.piecesOutParent.get(), capturedPieceColor, letter);
        const bool white = capturedPieceColor == "w";
        const int index = std::clamp(capturedCountArray[white ? 0 : 1] - 1, 0, 15);
        const platform::Vec3 place =
            white ? r.moveOutPlacesWhiteArray[index] : r.moveOutPlacesBlackArray[index];
        captured = MoveAnimator::Flight{piece->handle(), innerOf(piece), from, place};
    };
    platform::Node* onTarget = pieceAt(step->to);
    if (onTarget && onTarget != moving) {
        takeOff(onTarget, flight.to, capturedPieceType);
    } else if (movingType == "pawn" && step->from[0] != step->to[0]) {
        // A diagonal pawn step to an empty square: en passant.
        const std::string passed = std::string(1, step->to[0]) + step->from[1];
        if (platform::Node* pawn = pieceAt(passed)) {
            showNotification("EN PASSANT", 3);
            countStatistic(totalEnPassant);
            capturedPieceColor = movingColour == "b" ? "w" : "b";
            takeOff(pawn, getPiecePosition(passed), "p");
        }
    }
    // An own piece picked during the computer's reply keeps its mark, unless the reply took it.
    if (!preselectedAt_.empty()) {
        const std::string marked = cg.whatAt(preselectedAt_);
        const char own = cg.humanPlayerSide == PLAYER_1 ? 'w' : 'b';
        if (marked.empty() || marked[0] != own)
            dropPreselection();
        else
            showPreselection();
    }
    const bool hops = movingType == "knight" || (movingType == "rook" && step->castlingRook());
    animator_.start(*step, movingColour, flight, hops, captured, static_cast<float>(gameClock()),
                    animationPace(animationSpeedOf(animationSpeed)));
    bCurrentlyAnimMoving = true;
}

void mainScript::pieceMovementUpdate() {
    if (!cgManager || cgManager->movesToDo.empty() || !bCurrentlyAnimMoving) return;
    if (animator_.advance(static_cast<float>(gameClock()))) onMoveComplete();
}

}  // namespace chessroom::game
