// Move completion: promotion exchange, the checks after the last step, the end of a game,
// statistics, sounds and the check indicator.
#include "game/game_history.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/pref_keys.h"
#include "platform/audio_source.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/hud_components.h"

namespace chessroom::game {

void mainScript::countStatistic(int& counter) {
    counter = saturatingAdd(counter, 1);
    if (const PrefKey* k = prefKeyOfField(*this, &counter)) saveStoredField(prefs(), *k, *this);
}

void mainScript::onMoveComplete() {
    rules::ChessManager& cg = *cgManager;
    const QueuedMovement& step = animator_.movement();
    landMovedPiece(step);
    awaitInputAfterStep(step);
    dropFrontMovement(cg.movesToDo);
    animator_.forgetCapturedPiece();
    if (waitingForMove && undoOptionEnabled)
        if (platform::Node* n = refs_->canvas.undoButton.get()) n->setActive(true);
    // The rook's movement of a castling follows the king's.
    if (!cg.movesToDo.empty()) {
        startPieceMovement();
        return;
    }
    cg.isMoving = false;
    bCurrentlyAnimMoving = false;
    selectedPieceAt.clear();
    const std::string result = findGameEnd();
    // A flag that fell while the move was under way ends the game before the turn passes.
    if (!bGameOver && chessClock.flagFallen() >= 0) {
        endOnTime();
        return;
    }
    if (!bGameOver) {
        passTurnAfterMove();
        return;
    }
    endGame(result);
}

void mainScript::landMovedPiece(const QueuedMovement& step) {
    // The moving piece takes its new square's name; a promoted pawn is exchanged for the
    // chosen piece, which grows in with a sparkle.
    platform::Node* piece = animator_.movingPiece();
    if (piece) piece->setName("Piece_" + step.to);
    if (!step.promotes()) return;
    if (piece) {
        piece->setName("Piece_OLD");
        if (platform::Node* inner = piece->find("innerMesh")) inner->add<ui::animScaleComing>(true);
        scene()->destroy(piece, 2.0);
    }
    createPiece(pieceTypeForArray(std::string(1, step.suffix), animator_.movingColour()), step.to,
                true);
    if (platform::Node* particle = refs_->board.promotionParticle.get()) {
        platform::Node* copy = scene()->copy(*particle, getPiecePosition(step.to),
                                             platform::Quat::identity(), nullptr);
        copy->setActive(true);
        scene()->destroy(copy, 3.0);
    }
    schedule(ui::op::playPromoteSoundInvoke, 0.3);
    countStatistic(totalPromotion);
}

void mainScript::awaitInputAfterStep(const QueuedMovement& step) {
    // Between two humans the next one may move once the move's last movement has landed;
    // against the computer, input is awaited exactly when the human's side is to move.
    rules::ChessManager& cg = *cgManager;
    if (modeType == TWO_PLAYER) {
        if (step.lastOfMove) waitingForMove = true;
    } else {
        waitingForMove = cg.curMovingSide == cg.humanPlayerSide;
    }
}

std::string mainScript::findGameEnd() {
    rules::ChessManager& cg = *cgManager;
    std::string message;
    bool stalemate = false;
    // Check, with its indicator, sound and statistic; then checkmate.
    const bool whiteInCheck = cg.isCheckToKing("w");
    const bool blackInCheck = !whiteInCheck && cg.isCheckToKing("b");
    if (whiteInCheck || blackInCheck) {
        showCheckIndicator();
        playSoundFX("Sounds/kingCheck", 1);
        const bool player1InCheck = whiteInCheck == player1isWhite;
        countStatistic(player1InCheck ? totalCheckByOpponent : totalCheckToOpponent);
        for (const char* colour : {"w", "b"}) {
            if (!cg.isMateToKing(colour)) continue;
            const bool whiteMated = std::string(colour) == "w";
            bGameOver = true;
            gameWinner = whiteMated == player1isWhite ? PLAYER_2 : PLAYER_1;
            gameWasDraw = false;
            message = "CHECKMATE!";
        }
    } else if ((cg.curMovingSide == PLAYER_1 && cg.isPateToKing("w")) ||
               (cg.curMovingSide == PLAYER_2 && cg.isPateToKing("b"))) {
        // Stalemate of the side to move.
        stalemate = true;
        gameWasDraw = true;
        bGameOver = true;
        countStatistic(totalDraws);
        message = "STALEMATE, DRAW";
    }
    // Threefold repetition of the placement field.
    const std::string fen = cg.getFEN();
    const std::string placement = fen.substr(0, fen.find(' '));
    threefoldRepetitionArray.push_back(placement);
    repeatCountTFR = static_cast<int>(
        std::count(threefoldRepetitionArray.begin(), threefoldRepetitionArray.end(), placement));
    if (repeatCountTFR == 3) {
        // A stalemate found above is already counted: one game is one draw.
        if (!stalemate) countStatistic(totalDraws);
        bGameOver = true;
        gameWasDraw = true;
        message = "DRAW BY THREEFOLD REPETITION";
    }
    // The board's own draws: no mate possible for either side, and seventy-five moves by each
    // side without a capture or a pawn move (a mate on the last of them stands).
    if (!bGameOver) {
        // The game-over screen's title is shorter than the message, to fit on one line.
        if (noMatePossible(cg.curPositionList)) {
            message = "DRAW BY INSUFFICIENT MATERIAL";
            endTitleOverride = "INSUFFICIENT MATERIAL";
        } else if (halfMoveClockOf(cg) >= kSeventyFiveMovePlies) {
            message = "DRAW BY THE 75-MOVE RULE";
            endTitleOverride = "75-MOVE RULE DRAW";
        }
        if (!message.empty()) {
            bGameOver = true;
            gameWasDraw = true;
            countStatistic(totalDraws);
        }
    }
    return message;
}

void mainScript::passTurnAfterMove() {
    // The game goes on: it is saved whenever White is to move, and the next human or the
    // computer is on.
    rules::ChessManager& cg = *cgManager;
    determineCurTurn();
    if (cg.curMovingSide == PLAYER_1) saveCurrentGame();
    if (waitingForMove) {
        fenBeforeAIMove = cg.getFEN();
        hideBlinkingText();
        if (modeType == TWO_PLAYER) startTurnSwitchFadeEffect();
        // A piece picked while the computer answered is selected now.
        if (modeType != TWO_PLAYER) applyPreselection();
        offerFiftyMoveClaim();
    } else {
        sendRequestToAI();
    }
}

void mainScript::endGame(const std::string& message) {
    dropPreselection();
    lastResultMessage = message;
    scheduledFunctionAfterNotif = ui::op::gameCompleteEvent;
    showNotification(message, 4);
    deleteLastSavedGame();
    hideBlinkingText();
    // The result stays on the HUD over the final position until the game-over screen.
    showGameResult(true);
    countGameResult();
    keepFinishedGame();
    submitHighScore();
}

void mainScript::countGameResult() {
    const bool player1Won = !gameWasDraw && gameWinner == PLAYER_1;
    if (modeType == TWO_PLAYER) {
        schedule(ui::op::playGameWinSoundInvoke, 0.2);
        countStatistic(totalGamesPlayedVsHuman);
        if (player1Won) countStatistic(totalGamesWonVsHuman);
    } else if (modeType == SINGLE_PLAYER) {
        if (player1Won) schedule(ui::op::playGameWinSoundInvoke, 0.2);
        countStatistic(totalGamesPlayedVsCPU);
        if (player1Won) countStatistic(totalGamesWonVsCPU);
    }
}

void mainScript::hideCheckIndicator() {
    if (platform::Node* n = refs_->board.indicatorCheckParent.get()) n->setActive(false);
}

void mainScript::showCheckIndicator() {
    showCheckIndicatorOn(*cgManager);
}

void mainScript::showCheckIndicatorOn(rules::ChessManager& cg) {
    const std::string colour = cg.isCheckToKing("w") ? "w" : cg.isCheckToKing("b") ? "b" : "";
    if (colour.empty()) return;
    SceneRefs& r = *refs_;
    if (platform::Node* n = r.board.indicatorCheckParent.get()) n->setActive(true);
    const platform::Vec3 lift{0, 0.25f, 0};
    const platform::Vec3 a = getPiecePosition(cg.inCheckFromPlace) + lift;
    const platform::Vec3 k = getPiecePosition(cg.getKingPos(colour)) + lift;
    if (platform::Node* n = r.board.indicatorCheck.get()) {
        if (auto* line = n->get<platform::Line>()) {
            line->setPointCount(2);
            line->setPoint(0, a);
            line->setPoint(1, k);
        }
    }
    if (platform::Node* n = r.board.round1.get()) n->setPosition(a);
    if (platform::Node* n = r.board.round2.get()) n->setPosition(k);
}

void mainScript::gameCompleteEvent() {
    bGameOver = true;
    const ui::CanvasObjects& c = refs_->canvas;
    auto setText = [](const platform::Handle<platform::Text>& text, const std::string& value) {
        if (platform::Text* t = text.get()) t->setText(value);
    };
    if (modeType == SOLO) {
        switchScreen(ui::screen::GameOverSolo);
        setText(c.gameOverSolo.title, "GAME OVER");
        setText(c.gameOverSolo.score, std::to_string(scoreValue));
        setText(c.gameOverSolo.bestScore, "");
        schedule(ui::op::playGameWinSoundInvoke, 0.3);
    } else {
        switchScreen(ui::screen::GameOver);
        const ui::CanvasObjects::GameOver& g = c.gameOver;
        for (int i = 0; i < 2; ++i) {
            if (platform::Node* n = g.avatars[i].get())
                if (auto* img = n->get<platform::Image>())
                    img->sprite =
                        platform::makeTexture("Avatars/" + std::to_string(chosenAvatar[i]));
            setText(g.names[i], shownName(i));
        }
        platform::Node* drawText = g.drawText.get();
        platform::Node* marker = g.winnerMarker.get();
        if (gameWasDraw) {
            setText(g.title, !endTitleOverride.empty() ? endTitleOverride
                             : repeatCountTFR == 3     ? "DRAW BY THREEFOLD REPETITION"
                                                       : "STALEMATE");
            if (drawText) drawText->setActive(true);
            if (marker) marker->setActive(false);
        } else {
            setText(g.title, endTitleOverride.empty() ? "GAME COMPLETE" : endTitleOverride);
            if (drawText) drawText->setActive(false);
            if (marker) {
                marker->setActive(true);
                // The marker hangs over the winner's avatar, whichever side it stood on before.
                platform::Node* avatar = g.avatars[gameWinner == PLAYER_1 ? 0 : 1].get();
                if (avatar && marker->parent() != avatar) marker->setParent(avatar, false);
            }
        }
        setText(g.result, resultSentence());
        setText(g.playAgainText, "PLAY AGAIN");
        setText(g.mainMenuText, "MAIN MENU");
    }
    saveCommonStats();
    blurGameView(true);
}

void mainScript::saveCommonStats() {
    const double now = gameClock();
    totalTimePlayed =
        saturatingAdd(totalTimePlayed, static_cast<long long>(std::floor(now - timeAlreadySaved)));
    timeAlreadySaved = static_cast<int>(now);
    saveStoredField(prefs(), *prefKeyOfField(*this, &totalTimePlayed), *this);
    totalTimeFormated = formatTime(totalTimePlayed);
}

// Parts that are zero are left out: 3725 gives "1h 2m 5s" and 3605 gives "1h 5s". Hours are not
// folded into days, so 90000 starts with "25h".
std::string mainScript::formatTime(int curTime) {
    if (curTime <= 0) return "- -";
    std::string text;
    if (curTime >= 3600) text += std::to_string(curTime / 3600) + "h ";
    if ((curTime / 60) % 60 != 0) text += std::to_string((curTime / 60) % 60) + "m ";
    if (curTime % 60 != 0) text += std::to_string(curTime % 60) + "s";
    return text;
}

void mainScript::callbackResetStats() {
    for (const PrefKey& k : kPrefKeys) {
        if (k.group != PrefGroup::Statistics) continue;
        resetStoredField(k, this);
        saveStoredField(prefs(), k, *this);
    }
    totalTimeFormated = formatTime(totalTimePlayed);
}

void mainScript::updateScore(int val) {
    // Kept even when the display is missing, because gameCompleteEvent reads it for the solo
    // result.
    scoreValue = val;
    if (auto* t = refs_->guiScoreDisplayText.get()) t->setText(std::to_string(val));
}

void mainScript::playSoundFX(const std::string& sClip, float vol) {
    if (!soundEnabled) return;
    if (auto* source = node()->get<platform::AudioSource>()) source->playOneShot(sClip, vol);
}

// The sound wrappers take no arguments because schedule is given only a method name and a delay.
void mainScript::playGameWinSoundInvoke() {
    playSoundFX("Sounds/gameWin", 1);
}
void mainScript::playPromoteSoundInvoke() {
    playSoundFX("Sounds/promote", 0.8f);
}

}  // namespace chessroom::game
