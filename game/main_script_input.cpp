// Move input: a tap turned into a square, selection, target indicators, the promotion
// choice and the hand-over of the move to the rules object and the animation.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/camera.h"
#include "platform/picking.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::game {

void mainScript::onMouseClick() {
    // Only the in-game screen takes board taps.
    if (curScreen != ui::screen::InGame) return;
    // The square under the pointer, seen through the game camera.
    platform::Runtime* rt = runtime();
    platform::Camera* cam = gameCamera();
    if (!rt || !cam || !scene()) return;
    const std::optional<platform::RayHit> hit =
        platform::raycastFromScreen(*scene(), *cam, rt->input().pressPosition(), rt->screenSize(),
                                    1000, refs_->placesLayerMask);
    if (!hit || !hit->node) return;
    // No input while a move executes or while the other side is to move.
    rules::ChessManager& cg = *cgManager;
    if (cg.isMoving || !waitingForMove) return;
    // "Place_e4": characters 6 and 7 are the square.
    const std::string& name = hit->node->name();
    if (name.size() < 8) return;
    currentClickedAt = name.substr(6, 2);
    // Selection of an own piece.
    const std::string at = cg.whatAt(currentClickedAt);
    const bool own = !at.empty() && ((at[0] == 'w' && cg.humanPlayerSide == PLAYER_1) ||
                                     (at[0] == 'b' && cg.humanPlayerSide == PLAYER_2));
    if (own) {
        selectedPieceAt = currentClickedAt;
        destroyAllIndicators();
        createIndicator(selectedPieceAt, "blue");
        if (showLegalMovesEnabled) {
            for (const std::string& square : allMovesPlacesIDs)
                if (cg.dCanBeMoved(selectedPieceAt, square)) createIndicator(square, "green");
        }
        return;
    }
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

void mainScript::createIndicator(const std::string& pos, const std::string& colorVal) {
    SceneRefs& r = *refs_;
    platform::Node* templ = colorVal == "blue"  ? r.board.indicatorBlue.get()
                            : colorVal == "red" ? r.board.indicatorRed.get()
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

}  // namespace chessroom::game
