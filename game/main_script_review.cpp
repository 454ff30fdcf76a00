// Review of a game: from the game-over screen, the pause menu, a game opened from a file, or
// a saved game chosen on the LOAD screen, the board steps back and forward through the moves
// with the pieces gliding, and jumps to the start or the end. The review shows its own
// positions on the board's pieces; the game's rules object is never changed, and closing the
// review puts the game's own position back.
#include <cmath>

#include "game/game_review.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/button_press_view.h"

namespace chessroom::game {

namespace {

// Seconds a piece takes to glide to its square; a knight hops this high.
constexpr float kGlideSeconds = 0.35f;
constexpr float kHopHeight = 0.35f;

}  // namespace

// The pieces gliding between two shown positions of the review.
struct mainScript::ReviewGlide {
    struct Slide {
        platform::NodeHandle piece;
        platform::Vec3 from, to;
        bool hops = false;
    };
    std::vector<Slide> slides;
    std::vector<platform::NodeHandle> leaving;  // taken off when the glide ends
    double startedAt = 0;
    bool running = false;
};

mainScript::ReviewState::ReviewState() = default;
mainScript::ReviewState::~ReviewState() = default;

void mainScript::dropReview() {
    review_.model.reset();
    review_.glide.reset();
}

bool mainScript::reviewOpen() const {
    return review_.model != nullptr;
}

const GameReview* mainScript::review() const {
    return review_.model.get();
}

void mainScript::openReview() {
    if (review_.model) return;
    rules::ChessManager& cg = *cgManager;
    if (bCurrentlyAnimMoving || cg.isMoving || !cg.movesToDo.empty()) {
        messageBoxOk("WAIT UNTIL THE MOVE HAS LANDED, THEN REVIEW THE GAME.", "");
        return;
    }
    const std::string title =
        bGameOver ? (lastResultMessage.empty() ? std::string("GAME OVER") : resultSummary())
                  : std::string("GAME IN PROGRESS");
    startReview(cg, curScreen == ui::screen::MessageBox ? ui::screen::InGame : curScreen,
                "REVIEW\n" + title);
}

void mainScript::startReview(const rules::ChessManager& chess, const std::string& returnTo,
                             const std::string& title) {
    review_.model = std::make_unique<GameReview>(chess);
    review_.glide = std::make_unique<ReviewGlide>();
    review_.returnTo = returnTo;
    review_.title = title;
    // The board shows the review's position alone: no marks of the game, nothing beside it.
    destroyAllIndicators();
    hideCheckIndicator();
    if (platform::Node* out = refs_->board.piecesOutParent.get()) out->setActive(false);
    placeReviewPieces(chess.curPositionList);
    blurGameView(false);
    // The view is changed only where the camera moves: not over a paused game.
    if (platform::Node* view = refs_->canvas.review.viewButton.get()) view->setActive(!bGamePaused);
    switchScreen(ui::screen::Review);
    if (platform::Text* t = refs_->canvas.review.title.get()) t->setText(review_.title);
    showReviewedMove();
}

void mainScript::placeReviewPieces(const std::string& positionList) {
    destroyChildren(refs_->board.piecesParent.get());
    review_.shownList = positionList;
    for (const BoardPiece& p : piecesOfPositionList(positionList))
        createPiece(pieceTypeForArray(std::string(1, p.letter), std::string(1, p.colour)), p.square,
                    false);
    activate_2d_3d(cameraMode() == TOP ? "2d" : "3d");
    rotate2dPiecesForTurnSwitch(cgManager->humanPlayerSide == PLAYER_2 ? 180 : 0);
}

void mainScript::closeReview() {
    if (!review_.model) return;
    finishReviewGlide();
    const std::string returnTo = review_.returnTo;
    review_.model.reset();
    review_.glide.reset();
    destroyAllIndicators();
    hideCheckIndicator();
    // The game's own position comes back, with its marks.
    destroyChildren(refs_->board.piecesParent.get());
    if (platform::Node* out = refs_->board.piecesOutParent.get()) out->setActive(true);
    if (returnTo == ui::screen::LoadGame) {
        // A saved game was looked at from the menus: the menu's board and view come back.
        positionToBoard(false);
        activate_2d_3d("3d");
        cameraSwitchMode(MAIN_MENU);
        switchScreen(ui::screen::LoadGame);
        return;
    }
    rules::ChessManager& cg = *cgManager;
    positionToBoard(true);
    rotate2dPiecesForTurnSwitch(cg.humanPlayerSide == PLAYER_2 ? 180 : 0);
    const std::string last = cg.getLastMove();
    if (showLastMoveEnabled && last.size() >= 4) {
        createIndicator(last.substr(0, 2), "red");
        createIndicator(last.substr(2, 2), "red");
    }
    if (cg.isCheckToKing("w") || cg.isCheckToKing("b")) showCheckIndicator();
    switchScreen(returnTo);
    // The game-over screen and the pause menu stand over a blurred board.
    if (returnTo == ui::screen::GameOver || returnTo == ui::screen::GameOverSolo ||
        returnTo == ui::screen::Pause)
        blurGameView(true);
}

void mainScript::reviewToStart() {
    reviewShow(0);
}
void mainScript::reviewBack() {
    if (review_.model) reviewShow(review_.model->shownPly() - 1);
}
void mainScript::reviewForward() {
    if (review_.model) reviewShow(review_.model->shownPly() + 1);
}
void mainScript::reviewToEnd() {
    if (review_.model) reviewShow(review_.model->plyCount());
}

void mainScript::reviewShow(int ply) {
    if (!review_.model) return;
    finishReviewGlide();
    if (!review_.model->show(ply)) return;
    const std::string list = review_.model->positionList();
    const BoardChange change =
        boardChange(piecesOfPositionList(review_.shownList), piecesOfPositionList(list));
    review_.shownList = list;
    platform::Node* pieces = refs_->board.piecesParent.get();
    ReviewGlide& glide = *review_.glide;
    glide = ReviewGlide{};
    for (const BoardPiece& p : change.leaving)
        if (platform::Node* n = pieces ? pieces->find("Piece_" + p.square) : nullptr) {
            n->setName("Piece_leaving");
            glide.leaving.push_back(n->handle());
        }
    // Every gliding piece leaves its square before any takes its new name, so a piece moving
    // onto a square another one is leaving finds no clash.
    std::vector<std::pair<platform::Node*, const BoardChange::Slide*>> moving;
    for (const BoardChange::Slide& s : change.slides)
        if (platform::Node* n = pieces ? pieces->find("Piece_" + s.piece.square) : nullptr) {
            n->setName("Piece_gliding");
            moving.emplace_back(n, &s);
        }
    for (auto& [n, s] : moving) {
        n->setName("Piece_" + s->to);
        glide.slides.push_back({n->handle(), getPiecePosition(s->piece.square),
                                getPiecePosition(s->to), s->piece.letter == 'N'});
    }
    for (const BoardPiece& p : change.arriving)
        createPiece(pieceTypeForArray(std::string(1, p.letter), std::string(1, p.colour)), p.square,
                    false);
    if (!change.arriving.empty()) {
        activate_2d_3d(cameraMode() == TOP ? "2d" : "3d");
        rotate2dPiecesForTurnSwitch(cgManager->humanPlayerSide == PLAYER_2 ? 180 : 0);
    }
    glide.startedAt = realClock();
    glide.running = true;
    showReviewedMove();
}

void mainScript::reviewUpdate() {
    if (!review_.model) return;
    // A turned screen gets the move line of its shape.
    const platform::Runtime* rt = runtime();
    if (rt && (rt->screenSize().y > rt->screenSize().x) != review_.portrait) showReviewedMove();
    if (!review_.glide || !review_.glide->running) return;
    const float t = static_cast<float>((realClock() - review_.glide->startedAt) / kGlideSeconds);
    if (t >= 1) {
        finishReviewGlide();
        return;
    }
    const float eased = t * t * (3 - 2 * t);
    for (const ReviewGlide::Slide& s : review_.glide->slides) {
        platform::Node* n = s.piece.get();
        if (!n) continue;
        platform::Vec3 at = s.from + (s.to - s.from) * eased;
        if (s.hops) at.y += kHopHeight * std::sin(3.14159265f * t);
        n->setPosition(at);
    }
}

void mainScript::finishReviewGlide() {
    if (!review_.glide || !review_.glide->running) return;
    ReviewGlide& glide = *review_.glide;
    glide.running = false;
    for (const ReviewGlide::Slide& s : glide.slides)
        if (platform::Node* n = s.piece.get()) n->setPosition(s.to);
    for (const platform::NodeHandle& h : glide.leaving)
        if (platform::Node* n = h.get()) scene()->destroy(n);
    glide = ReviewGlide{};
}

void mainScript::showReviewedMove() {
    GameReview& r = *review_.model;
    destroyAllIndicators();
    // A king in check in the shown position is marked as in the game.
    rules::ChessManager& shown = r.shownChess();
    if (shown.isCheckToKing("w") || shown.isCheckToKing("b"))
        showCheckIndicatorOn(shown);
    else
        hideCheckIndicator();
    const std::string record = r.lastRecord();
    if (record.size() >= 4) {
        createIndicator(record.substr(0, 2), "red");
        createIndicator(record.substr(2, 2), "red");
    }
    // One line on the wide portrait status line, two on the narrow landscape one.
    const platform::Runtime* rt = runtime();
    const bool portrait = rt && rt->screenSize().y > rt->screenSize().x;
    review_.portrait = portrait;
    if (platform::Text* t = refs_->canvas.review.move.get())
        t->setText(r.shownMoveText() + (portrait ? "   " : "\n") + r.progressText());
    // No step leads past the start or the end.
    const auto& steps = refs_->canvas.review.steps;
    for (std::size_t i = 0; i < steps.size(); ++i)
        ui::setButtonEnabled(steps[i].get(),
                             i < 2 ? r.shownPly() > 0 : r.shownPly() < r.plyCount());
}

}  // namespace chessroom::game
