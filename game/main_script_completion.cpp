// Move completion: promotion exchange, the checks after the last step, the end of a game,
// statistics, sounds and the check indicator.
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
    ++counter;
    if (const PrefKey* k = prefKeyOfField(*this, &counter)) saveStoredField(prefs(), *k, *this);
}

void mainScript::onMoveComplete() {
    rules::ChessManager& cg = *cgManager;
    // 1.-2. The moving piece takes its new square's name; a promoted pawn is exchanged.
    if (platform::Node* piece = pieceToMoveObj.get()) piece->setName("Piece_" + moveToPlace);
    if (bc == "Q" || bc == "R" || bc == "B" || bc == "N") {
        if (platform::Node* pawn = pieceToMoveObj.get()) {
            pawn->setName("Piece_OLD");
            if (platform::Node* inner = pawn->find("innerMesh"))
                inner->add<ui::animScaleComing>(true);
            scene()->destroy(pawn, 2.0);
        }
        createPiece(pieceTypeForArray(bc, curMovingPieceColor), moveToPlace, true);
        if (platform::Node* particle = refs_->promotionParticleObj.get()) {
            platform::Node* copy = scene()->copy(*particle, getPiecePosition(moveToPlace),
                                                 platform::Quat::identity(), nullptr);
            copy->setActive(true);
            scene()->destroy(copy, 3.0);
        }
        schedule("playPromoteSoundInvoke", 0.3);
        countStatistic(totalPromotion);
    }
    // 3. Whose input is awaited.
    if (modeType == TWO_PLAYER) {
        if (cg.movesToDo.size() < 8) waitingForMove = true;
    } else {
        waitingForMove = cg.curMovingSide == cg.humanPlayerSide;
    }
    // 4.-5. Drop the finished step.
    cg.movesToDo.erase(0, std::min<std::size_t>(bc == " " ? 4 : 7, cg.movesToDo.size()));
    pieceToGoOut.reset();
    pieceGoingOutInnerMeshTrans.reset();
    // 6.
    if (waitingForMove && undoOptionEnabled)
        if (platform::Node* n = refs_->undoMoveBtnObj.get()) n->setActive(true);
    // 7. The rook step of a castling follows.
    if (!cg.movesToDo.empty()) {
        startPieceMovement();
        return;
    }
    // 8.
    cg.isMoving = false;
    bCurrentlyAnimMoving = false;
    selectedPieceAt.clear();
    std::string message;
    bool stalemate = false;
    // 9. Check and checkmate.
    const bool whiteInCheck = cg.isCheckToKing("w");
    const bool blackInCheck = !whiteInCheck && cg.isCheckToKing("b");
    if (whiteInCheck || blackInCheck) {
        showCheckIndicator();
        playSoundFX("Sounds/kingCheck", 1);
        const bool player1InCheck = whiteInCheck == player1isWhite;
        if (player1InCheck) {
            countStatistic(totalCheckByOpponent);
        } else {
            countStatistic(totalCheckToOpponent);
        }
        if (cg.isMateToKing("w")) {
            bGameOver = true;
            gameWinner = player1isWhite ? PLAYER_2 : PLAYER_1;
            gameWasDraw = false;
            message = "CHECKMATE!";
        }
        if (cg.isMateToKing("b")) {
            bGameOver = true;
            gameWinner = player1isWhite ? PLAYER_1 : PLAYER_2;
            gameWasDraw = false;
            message = "CHECKMATE!";
        }
    } else if ((cg.curMovingSide == PLAYER_1 && cg.isPateToKing("w")) ||
               (cg.curMovingSide == PLAYER_2 && cg.isPateToKing("b"))) {
        // 10. Stalemate of the side to move.
        stalemate = true;
        gameWasDraw = true;
        bGameOver = true;
        countStatistic(totalDraws);
        message = "STALEMATE, DRAW";
    }
    // 11. Threefold repetition of the placement field.
    const std::string fen = cg.getFEN();
    const std::string placement = fen.substr(0, fen.find(' '));
    threefoldRepetitionArray.push_back(placement);
    repeatCountTFR = static_cast<int>(
        std::count(threefoldRepetitionArray.begin(), threefoldRepetitionArray.end(), placement));
    if (repeatCountTFR == 3) {
        // A stalemate found above is already counted: one game is one draw.
        if (!stalemate) {
            countStatistic(totalDraws);
        }
        bGameOver = true;
        gameWasDraw = true;
        message = "DRAW BY THREEFOLD REPETITION";
    }
    // 12. The game goes on.
    if (!bGameOver) {
        determineCurTurn();
        if (cg.curMovingSide == PLAYER_1) saveCurrentGame();
        if (waitingForMove) {
            fenBeforeAIMove = cg.getFEN();
            hideBlinkingText();
            if (modeType == TWO_PLAYER) startTurnSwitchFadeEffect();
        } else {
            sendRequestToAI();
        }
        return;
    }
    // 13. The game is over.
    lastResultMessage = message;
    scheduledFunctionAfterNotif = "gameCompleteEvent";
    showNotification(message, 4);
    deleteLastSavedGame();
    hideBlinkingText();
    const bool player1Won = !gameWasDraw && gameWinner == PLAYER_1;
    if (modeType == TWO_PLAYER) {
        schedule("playGameWinSoundInvoke", 0.2);
        countStatistic(totalGamesPlayedVsHuman);
        if (player1Won) {
            countStatistic(totalGamesWonVsHuman);
        }
    } else if (modeType == SINGLE_PLAYER) {
        if (player1Won) schedule("playGameWinSoundInvoke", 0.2);
        countStatistic(totalGamesPlayedVsCPU);
        if (player1Won) {
            countStatistic(totalGamesWonVsCPU);
        }
    }
    // The high-score list is not part of this build; the submission has no receiver.
}

void mainScript::hideCheckIndicator() {
    if (platform::Node* n = refs_->indicatorCheckParent.get()) n->setActive(false);
}

void mainScript::showCheckIndicator() {
    rules::ChessManager& cg = *cgManager;
    const std::string colour = cg.isCheckToKing("w") ? "w" : cg.isCheckToKing("b") ? "b" : "";
    if (colour.empty()) return;
    SceneRefs& r = *refs_;
    if (platform::Node* n = r.indicatorCheckParent.get()) n->setActive(true);
    const platform::Vec3 lift{0, 0.25f, 0};
    const platform::Vec3 a = getPiecePosition(cg.inCheckFromPlace) + lift;
    const platform::Vec3 k = getPiecePosition(cg.getKingPos(colour)) + lift;
    if (platform::Node* n = r.indicatorCheck.get()) {
        if (auto* line = n->get<platform::Line>()) {
            line->setPointCount(2);
            line->setPoint(0, a);
            line->setPoint(1, k);
        }
    }
    if (platform::Node* n = r.round1.get()) n->setPosition(a);
    if (platform::Node* n = r.round2.get()) n->setPosition(k);
}

void mainScript::gameCompleteEvent() {
    bGameOver = true;
    platform::Scene* s = scene();
    auto textAt = [s](const std::string& path) -> platform::Text* {
        platform::Node* n = s ? s->find(path) : nullptr;
        return n ? n->get<platform::Text>() : nullptr;
    };
    auto nodeAt = [s](const std::string& path) { return s ? s->find(path) : nullptr; };
    if (modeType == SOLO) {
        switchScreen("GameOverSolo");
        if (auto* t = textAt("Canvas/AllParent/GameOverSolo/Title")) t->setText("GAME OVER");
        if (auto* t = textAt("Canvas/AllParent/GameOverSolo/Score"))
            t->setText(std::to_string(scoreValue));
        if (auto* t = textAt("Canvas/AllParent/GameOverSolo/BestScore")) t->setText("");
        schedule("playGameWinSoundInvoke", 0.3);
    } else {
        switchScreen("GameOver");
        const std::string base = "Canvas/AllParent/GameOver/";
        for (int i = 0; i < 2; ++i) {
            if (platform::Node* n = nodeAt(base + "Avatar" + std::to_string(i + 1)))
                if (auto* img = n->get<platform::Image>())
                    img->sprite =
                        platform::makeTexture("Avatars/" + std::to_string(chosenAvatar[i]));
            if (auto* t = textAt(base + "Name" + std::to_string(i + 1))) t->setText(playerNames[i]);
        }
        platform::Node* drawText = nodeAt(base + "DrawText");
        platform::Node* marker = nodeAt(base + "WinnerMarker");
        platform::Text* title = textAt(base + "Title");
        if (gameWasDraw) {
            if (title)
                title->setText(repeatCountTFR == 3 ? "DRAW BY THREEFOLD REPETITION" : "STALEMATE");
            if (drawText) drawText->setActive(true);
            if (marker) marker->setActive(false);
        } else {
            if (title) title->setText("GAME COMPLETE");
            if (drawText) drawText->setActive(false);
            if (marker) {
                marker->setActive(true);
                // Screen widgets are placed by their rectangles: the marker keeps its height
                // above the avatar row and takes the winner's avatar's horizontal place.
                platform::Node* avatar =
                    nodeAt(base + (gameWinner == PLAYER_1 ? "Avatar1" : "Avatar2"));
                auto* markerRect = marker->get<platform::RectTransform>();
                auto* avatarRect = avatar ? avatar->get<platform::RectTransform>() : nullptr;
                if (markerRect && avatarRect)
                    markerRect->anchoredPosition.x = avatarRect->anchoredPosition.x;
            }
        }
        if (auto* t = textAt(base + "PlayAgainBtn/Text")) t->setText("PLAY AGAIN");
        if (auto* t = textAt(base + "MainMenuBtn/Text")) t->setText("MAIN MENU");
    }
    saveCommonStats();
    blurGameView(true);
}

void mainScript::saveCommonStats() {
    const double now = gameClock();
    totalTimePlayed += static_cast<int>(std::floor(now - timeAlreadySaved));
    timeAlreadySaved = static_cast<int>(now);
    saveStoredField(prefs(), *prefKeyOfField(*this, &totalTimePlayed), *this);
    totalTimeFormated = formatTime(totalTimePlayed);
}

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
    scoreValue = val;
    if (auto* t = refs_->guiScoreDisplayText.get()) t->setText(std::to_string(val));
}

void mainScript::playSoundFX(const std::string& sClip, float vol) {
    if (!soundEnabled) return;
    if (auto* source = node()->get<platform::AudioSource>()) source->playOneShot(sClip, vol);
}

void mainScript::playGameWinSoundInvoke() {
    playSoundFX("Sounds/gameWin", 1);
}
void mainScript::playPromoteSoundInvoke() {
    playSoundFX("Sounds/promote", 0.8f);
}

}  // namespace chessroom::game
