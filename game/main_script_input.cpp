// Move input: a tap or a drag turned into a square, selection, target indicators, the
// promotion choice and the hand-over of the move to the rules object and the animation.
//
// A press picks what the finger is on: a piece's visible body (its collider) or a square,
// whichever is nearer along the ray. A press on an own piece selects it and may start a
// drag: the piece follows the finger over the board and, released over a legal target, moves
// there; released anywhere else it goes back to its square with the selection kept.
#include <cmath>

#include "game/board_picking.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/camera.h"
#include "platform/picking.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace chessroom::game {
namespace {
// A press moves this far (canvas units: the same reach on every screen) before it is a drag.
constexpr float kDragStartDistance = 12;
// A dragged piece floats this much above the board.
constexpr float kDragLift = 0.35f;
}  // namespace

std::optional<std::string> mainScript::squareAtPointer(platform::Vec2 screenPoint) const {
    platform::Runtime* rt = runtime();
    platform::Camera* cam = gameCamera();
    if (!rt || !cam || !scene()) return std::nullopt;
    return squareUnderPointer(*scene(), *cam, screenPoint, rt->screenSize(),
                              refs_->boardPointerMask);
}

void mainScript::onMouseClick() {
    // Only the in-game screen takes board taps.
    if (curScreen != ui::screen::InGame) return;
    // The square under the pointer, seen through the game camera: a piece's body in front
    // of the squares counts as the piece's square.
    platform::Runtime* rt = runtime();
    if (!rt) return;
    const std::optional<std::string> square = squareAtPointer(rt->input().pressPosition());
    if (!square) return;
    // No input while a move executes or while the other side is to move.
    rules::ChessManager& cg = *cgManager;
    if (cg.isMoving || !waitingForMove) return;
    currentClickedAt = *square;
    // Selection of an own piece.
    const std::string at = cg.whatAt(currentClickedAt);
    const bool own = !at.empty() && ((at[0] == 'w' && cg.humanPlayerSide == PLAYER_1) ||
                                     (at[0] == 'b' && cg.humanPlayerSide == PLAYER_2));
    if (own) {
        selectedPieceAt = currentClickedAt;
        destroyAllIndicators();
        createIndicator(selectedPieceAt, "blue");
        if (showLegalMovesEnabled) {
            // A capture is marked by a ring around the enemy piece, an empty target by a dot.
            for (const std::string& target : allMovesPlacesIDs)
                if (cg.dCanBeMoved(selectedPieceAt, target))
                    createIndicator(target, cg.whatAt(target).empty() ? "green" : "capture");
        }
        pieceDrag_ = {selectedPieceAt, rt->input().pressPosition(), false};
        return;
    }
    targetChosen();
}

void mainScript::targetChosen() {
    rules::ChessManager& cg = *cgManager;
    // A target: choose the promotion letter, then try the move.
    if (toPromoteVal >= 0 && toPromoteVal <= 3) {
        cg.c0_from_engine_become = toPromoteArray[toPromoteVal];
        moveNextStep();
        return;
    }
    if (selectedPieceAt.empty()) return;
    const std::string selected = cg.whatAt(selectedPieceAt);
    if (selected.size() < 2 || selected[1] != 'p') {
        cg.c0_from_engine_become = "Q";
        moveNextStep();
        return;
    }
    if (!cg.dCanBeMoved(selectedPieceAt, currentClickedAt)) return;
    if (currentClickedAt[1] == '8' || currentClickedAt[1] == '1') {
        showPromotionChoices(selected.substr(0, 1));
        switchScreen(ui::screen::PromoteAsk);
        return;
    }
    cg.c0_from_engine_become = "Q";
    moveNextStep();
}

void mainScript::executeMove(const std::string& from, const std::string& to) {
    rules::ChessManager& cg = *cgManager;
    // The piece that will be captured on the target.
    const std::string target = cg.whatAt(to);
    if (target.size() >= 2) {
        capturedPieceColor = target.substr(0, 1);
        capturedPieceType = target.substr(1, 1);
    }
    cg.doMoveTo(from, to);
    // The mover's clock gets its increment and the other side's clock runs.
    if (chessClock.enabled()) chessClock.pressAfterMove(colourToMove());
    cg.curMovingSide = cg.curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
}

void mainScript::moveNextStep() {
    rules::ChessManager& cg = *cgManager;
    // Illegal: the tap is ignored, the selection stays.
    if (selectedPieceAt.empty() || !cg.dCanBeMoved(selectedPieceAt, currentClickedAt)) return;
    executeMove(selectedPieceAt, currentClickedAt);
    if (modeType == TWO_PLAYER) cg.humanPlayerSide = cg.curMovingSide;
    startPieceMovement();
}

void mainScript::onPromoteAskChoosen(int val) {
    if (val < 0 || val > 3) return;  // only the four buttons call this
    cgManager->c0_from_engine_become = toPromoteArray[val];
    moveNextStep();
    switchScreen(ui::screen::InGame);
}

void mainScript::cancelPromotion() {
    if (curScreen != ui::screen::PromoteAsk) return;
    switchScreen(ui::screen::InGame);
}

void mainScript::showPromotionChoices(const std::string& colour) {
    // The pieces of the set on the board, in the mover's colour, in the buttons' order.
    const int set = selectedPieceType >= 0 && selectedPieceType < 3 ? selectedPieceType : 0;
    const auto& pictures = refs_->canvas.promotionPieces;
    for (std::size_t i = 0; i < pictures.size() && i < toPromoteArray.size(); ++i)
        if (platform::Image* image = pictures[i].get())
            image->sprite = platform::makeTexture("Pieces2D/set" + std::to_string(set + 1) + "/" +
                                                  colour + toPromoteArray[i]);
}

void mainScript::createIndicator(const std::string& pos, const std::string& colorVal) {
    SceneRefs& r = *refs_;
    platform::Node* templ = colorVal == "blue"      ? r.board.indicatorBlue.get()
                            : colorVal == "red"     ? r.board.indicatorRed.get()
                            : colorVal == "capture" ? r.board.indicatorCapture.get()
                                                    : r.board.indicatorGreen.get();
    platform::Node* parent = r.board.moveIndicatorsParent.get();
    if (!templ || !parent || !scene()) return;
    platform::Node* copy =
        scene()->copy(*templ, getPiecePosition(pos), platform::Quat::identity(), parent);
    copy->setActive(true);
}

void mainScript::destroyAllIndicators() {
    destroyChildren(refs_->board.moveIndicatorsParent.get());
}

// ---- Dragging a piece ---------------------------------------------------------------------

void mainScript::pieceDragUpdate() {
    platform::Runtime* rt = runtime();
    if (!rt || pieceDrag_.from.empty()) return;
    const platform::Input& in = rt->input();
    platform::Node* pieces = refs_->board.piecesParent.get();
    platform::Node* piece = pieces ? pieces->find("Piece_" + pieceDrag_.from) : nullptr;
    // The drag ends with the selection gone, a move started, the screen left or the piece lost.
    if (!piece || curScreen != ui::screen::InGame || bGameOver || cgManager->isMoving ||
        selectedPieceAt != pieceDrag_.from) {
        endPieceDrag(false);
        return;
    }
    const platform::Vec2 at = in.pointerPosition();
    if (!pieceDrag_.dragging) {
        const float unit = std::max(0.01f, std::min(rt->screenSize().x, rt->screenSize().y) / 720);
        const platform::Vec2 moved = at - pieceDrag_.pressAt;
        if ((in.pointerHeld() || in.pointerReleased()) &&
            std::sqrt(moved.x * moved.x + moved.y * moved.y) > kDragStartDistance * unit)
            pieceDrag_.dragging = true;
        if (!pieceDrag_.dragging) {
            if (!in.pointerHeld()) pieceDrag_ = {};
            return;
        }
    }
    const float height = getPiecePosition(pieceDrag_.from).y;
    if (platform::Camera* cam = gameCamera())
        if (const std::optional<platform::Vec3> p =
                boardPlanePoint(*cam, at, rt->screenSize(), height))
            piece->setPosition({p->x, height + kDragLift, p->z});
    if (in.pointerHeld() && !in.pointerReleased()) return;
    // Released: over a legal target the move is played as after a tap on that square.
    const std::optional<std::string> target = squareUnderSquares(at);
    const bool legal = target && cgManager->dCanBeMoved(pieceDrag_.from, *target);
    endPieceDrag(true);
    if (!legal) return;
    currentClickedAt = *target;
    targetChosen();
}

void mainScript::endPieceDrag(bool putBack) {
    if (putBack) {
        platform::Node* pieces = refs_->board.piecesParent.get();
        if (platform::Node* piece = pieces ? pieces->find("Piece_" + pieceDrag_.from) : nullptr)
            piece->setPosition(getPiecePosition(pieceDrag_.from));
    }
    pieceDrag_ = {};
}

std::optional<std::string> mainScript::squareUnderSquares(platform::Vec2 screenPoint) const {
    platform::Runtime* rt = runtime();
    platform::Camera* cam = gameCamera();
    if (!rt || !cam || !scene()) return std::nullopt;
    // Only the squares: the dragged piece and the one on the target must not hide it.
    return squareUnderPointer(*scene(), *cam, screenPoint, rt->screenSize(),
                              refs_->placesLayerMask);
}

}  // namespace chessroom::game
