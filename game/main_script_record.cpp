// The chess record of the game and the ways a game ends by agreement: the finished game kept
// as PGN, RESIGN and OFFER DRAW.
#include <cctype>
#include <cmath>
#include <filesystem>

#include "engine/chess_engine.h"
#include "game/game_archive.h"
#include "game/game_history.h"
#include "game/kept_game.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/pref_keys.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::game {

namespace {

// The computer takes a draw when its evaluation of the position is within this many
// hundredths of a pawn of level, for either side.
constexpr int kDrawAcceptMargin = 50;

const std::array<std::string, 2> kNoYesButtons{"NO", "YES"};

}  // namespace

void mainScript::keepFinishedGame() {
    if (modeType == SOLO || cgManager->curMovesList.empty()) return;
    const std::string folder = gamesFolderInUse();
    if (folder.empty()) return;
    const GameTags tags = keptGameTags(*this);
    keptGameError.clear();
    keptGamePath = keepGame(folder, keptGamePgn(*this), tags.white, tags.black, keptGameError);
}

void mainScript::showPauseChoices() {
    // A practice game has nobody to agree a draw with: OFFER DRAW goes, and RESIGN takes
    // its row.
    const bool drawOffered = modeType != SOLO;
    if (platform::Node* n = refs_->canvas.offerDrawButton.get()) n->setActive(drawOffered);
    if (platform::Node* n = refs_->canvas.resignButton.get())
        if (auto* rect = n->get<platform::RectTransform>()) {
            if (!resignPlace_) resignPlace_ = {rect->anchoredPosition.x, rect->sizeDelta.x};
            const auto [x, width] = *resignPlace_;
            const platform::Node* draw = refs_->canvas.offerDrawButton.get();
            const auto* drawRect = draw ? draw->get<platform::RectTransform>() : nullptr;
            // Across both places of the row, or in its own half.
            const float right =
                drawRect ? drawRect->anchoredPosition.x + drawRect->sizeDelta.x / 2 : x + width / 2;
            const float left = x - width / 2;
            rect->anchoredPosition.x = drawOffered ? x : (left + right) / 2;
            rect->sizeDelta.x = drawOffered ? width : right - left;
        }
}

void mainScript::askResign() {
    if (bGameOver) return;
    if (bCurrentlyAnimMoving || cgManager->isMoving) {
        messageBoxOk("WAIT UNTIL THE MOVE HAS LANDED, THEN RESIGN.", "");
        return;
    }
    messageBoxCancelYes(
        modeType == SOLO ? "RESIGN THIS PRACTICE GAME?" : "RESIGN THIS GAME? IT COUNTS AS A LOSS.",
        "", ui::op::callbackResign, kNoYesButtons);
}

// Leaves the pause for the board, with nothing of the computer's turn left to come.
static void leavePauseForResult(mainScript& m) {
    if (m.bGamePaused) m.pauseUnpauseGame();
    m.cancelScheduled(ui::op::callbackEngineAnswer);
    m.engAnswerForCallback.clear();
    m.waitingForMove = false;
    m.bGameOver = true;
    m.switchScreen(ui::screen::InGame);
}

void mainScript::callbackResign() {
    if (bGameOver) return;
    // Against the computer (a practice game too) the human resigns; between two people, the
    // one to move.
    const TURN loser = modeType == TWO_PLAYER ? currentTurn : PLAYER_1;
    gameWinner = loser == PLAYER_1 ? PLAYER_2 : PLAYER_1;
    gameWasDraw = false;
    endTitleOverride = shownName(loser) + " RESIGNED";
    leavePauseForResult(*this);
    endGame("RESIGNED");
}

void mainScript::offerDraw() {
    if (bGameOver || modeType == SOLO) return;
    if (bCurrentlyAnimMoving || cgManager->isMoving) {
        messageBoxOk("WAIT UNTIL THE MOVE HAS LANDED, THEN OFFER A DRAW.", "");
        return;
    }
    if (modeType == TWO_PLAYER) {
        const TURN other = currentTurn == PLAYER_1 ? PLAYER_2 : PLAYER_1;
        messageBoxCancelYes(
            shownName(currentTurn) + " OFFERS A DRAW.\n" + shownName(other) + ", DO YOU ACCEPT?",
            "", ui::op::callbackDrawAgreed, {"DECLINE", "ACCEPT"});
        return;
    }
    // The computer's answer: its static evaluation of the position as it stands.
    const bool level = chessAI->Initialize(cgManager->getFEN()) &&
                       std::abs(chessAI->Evaluate()) <= kDrawAcceptMargin;
    if (level)
        messageBoxOk("THE COMPUTER ACCEPTS THE DRAW.", ui::op::callbackDrawAgreed);
    else
        messageBoxOk("THE COMPUTER DECLINES THE DRAW. PLAY ON!", "");
}

void mainScript::callbackDrawAgreed() {
    if (bGameOver) return;
    gameWasDraw = true;
    countStatistic(totalDraws);
    endTitleOverride = "DRAW BY AGREEMENT";
    leavePauseForResult(*this);
    endGame("DRAW BY AGREEMENT");
}

void mainScript::offerFiftyMoveClaim() {
    rules::ChessManager& cg = *cgManager;
    if (bGameOver) return;
    const int colour = colourToMove();
    if (halfMoveClockOf(cg) < kFiftyMovePlies) {
        // A capture or a pawn move began a new stretch: each player may be offered again.
        fiftyMoveClaimOffered_ = {false, false};
        return;
    }
    // Against the computer only the human claims; between two people, the player to move.
    const bool humanToMove = modeType == TWO_PLAYER || cg.curMovingSide == cg.humanPlayerSide;
    if (!humanToMove || fiftyMoveClaimOffered_[static_cast<std::size_t>(colour)]) return;
    fiftyMoveClaimOffered_[static_cast<std::size_t>(colour)] = true;
    messageBoxCancelYes("FIFTY MOVES WITHOUT A CAPTURE OR A PAWN MOVE.\n" + shownName(currentTurn) +
                            ", YOU MAY CLAIM A DRAW.",
                        "", ui::op::callbackFiftyMoveDraw, {"PLAY ON", "CLAIM DRAW"});
}

void mainScript::callbackFiftyMoveDraw() {
    // The claim stands only while its count does (an undo meanwhile takes it away).
    if (bGameOver || halfMoveClockOf(*cgManager) < kFiftyMovePlies) return;
    gameWasDraw = true;
    countStatistic(totalDraws);
    endTitleOverride = "50-MOVE RULE DRAW";
    leavePauseForResult(*this);
    endGame("DRAW BY THE 50-MOVE RULE");
}

}  // namespace chessroom::game

namespace chessroom::game {

namespace {

// The last `count` lines of a text.
std::string lastLines(const std::string& text, std::size_t count) {
    std::size_t at = text.size();
    for (std::size_t n = 0; n < count && at != std::string::npos && at > 0; ++n)
        at = text.rfind('\n', at - 1);
    return at == std::string::npos || at == 0 ? text : text.substr(at + 1);
}

// The lines of a move list panel: a column of moves in landscape, one line in portrait.
constexpr std::size_t kLandscapeLines = 15;
constexpr std::size_t kPortraitMoves = 4;

// The strip's one line: the newest full moves that fit its width, the newest at the right
// (the current move always shown, however long the older ones are). Writes it into `t`.
void fitStripLine(platform::Text& t, const std::string& list) {
    const auto* rect = t.node()->get<platform::RectTransform>();
    const float unit = platform::canvasUnitOf(*t.node()).x;
    const float width = rect && unit > 0 ? rect->screenRect().width / unit : 0;
    for (std::size_t moves = kPortraitMoves; moves >= 1; --moves) {
        std::string line = lastLines(list, moves);
        for (char& c : line)
            if (c == '\n') c = ' ';
        t.setText(line.empty() ? "MOVES" : line);
        if (moves == 1 || t.preferredWidth() <= width) return;
    }
}

}  // namespace

void mainScript::toggleMoveList() {
    moveListShown = !moveListShown;
    saveStoredField(prefs(), prefKey(ui::field::moveListShown), *this);
    camera_->moveListShown = moveListShown;
    moveListShownFor = "-";
    // The board is framed again around the HUD with or without the list, as for a new shape.
    onScreenResized();
}

void mainScript::refreshMoveList() {
    platform::Node* panel = refs_->canvas.moveListPanel.get();
    if (panel == nullptr) return;
    if (panel->activeSelf() != moveListShown) panel->setActive(moveListShown);
    const platform::Runtime* rt = runtime();
    const bool portrait = rt && rt->screenSize().y > rt->screenSize().x;
    platform::Text* t = refs_->canvas.moveListText.get();
    const auto* rect = t ? t->node()->get<platform::RectTransform>() : nullptr;
    // The strip is fitted again when its width changes (a turned or resized screen).
    const std::string key = cgManager->curMovesList + (portrait ? "|p" : "|l") +
                            std::to_string(rect ? std::lround(rect->screenRect().width) : 0);
    if (!moveListShown || key == moveListShownFor || !t) return;
    moveListShownFor = key;
    const std::string text = moveListOf(*this);
    // One line in portrait, never wrapped into the card below it; a column in landscape.
    t->wordWrap = !portrait;
    if (portrait) {
        fitStripLine(*t, text);
    } else {
        const std::string shown = lastLines(text, kLandscapeLines);
        t->setText(shown.empty() ? "MOVES" : shown);
    }
}

}  // namespace chessroom::game

namespace chessroom::game {

void mainScript::showHint() {
    rules::ChessManager& cg = *cgManager;
    const bool humanToMove = modeType == TWO_PLAYER || cg.curMovingSide == cg.humanPlayerSide;
    if (bGameOver || bGamePaused || !waitingForMove || !humanToMove || bCurrentlyAnimMoving ||
        cg.isMoving)
        return;
    // The deepest of the game's levels.
    constexpr int kHintLevel = 4;
    const std::optional<std::string> answer =
        chessAI->GetNextMove(cg.getFEN(), std::nullopt, kHintLevel);
    if (!answer || answer->size() < 4) return;
    lastHint = answer->substr(0, 4);
    const std::string from = lastHint.substr(0, 2), to = lastHint.substr(2, 2);
    createIndicator(from, "blue");
    createIndicator(to, cg.whatAt(to).empty() ? "green" : "capture");
    countStatistic(totalHintsUsed);
    // The move as a chess player writes it; a promotion names its piece ("e8=Q").
    const std::string record =
        lastHint + (answer->size() > 4
                        ? "[" +
                              std::string(1, static_cast<char>(std::toupper(
                                                 static_cast<unsigned char>((*answer)[4])))) +
                              "]"
                        : "");
    // A no-break space keeps the banner's one line whole: its font shrinks instead.
    showNotification("HINT:\u00A0" + sanOfNextMove(cg, record), 3);
}

}  // namespace chessroom::game
