// The computer's turn: the position goes to the engine as FEN text, the answer comes back as
// coordinate text and is played after a random delay through the path of a human move.
#include <chrono>

#include "core/log.h"
#include "engine/chess_engine.h"
#include "game/animation_speed.h"
#include "game/main_script.h"
#include "platform/clock.h"
#include "platform/runtime.h"

namespace chessroom::game {

// "e7e8q" -> "e7-e8=Q"; "e2e4" -> "e2-e4"; anything shorter than a move -> "".
static std::string controllerMoveText(const std::string& answer) {
    if (answer.size() < 4) return "";
    std::string text = answer.substr(0, 2) + "-" + answer.substr(2, 2);
    if (answer.size() > 4)
        text +=
            "=" +
            std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(answer[4]))));
    return text;
}

void mainScript::sendRequestToAI() {
    showBlinkingText("Thinking...");
    requestStr = cgManager->getFEN();
    answerStr = std::string();
    engAnswerForCallback.clear();
    if (requestStr.empty()) return;
    // The search runs here, on the main thread. The frame clock sees at most one frame's step
    // of it; the rest goes on the computer's clock of a timed game.
    const auto searchBegan = std::chrono::steady_clock::now();
    answerStr = chessAI->GetNextMove(requestStr, std::nullopt, chessDifficulty);
    const std::chrono::duration<double> searched = std::chrono::steady_clock::now() - searchBegan;
    chargeThinkingTime(searched.count() - platform::Clock::kMaxGameStep);
    if (!answerStr) {
        logLine("answerStr was null");
        logLine("null");
        logLine("FEN:  " + fenBeforeAIMove);
    } else if (!answerStr->empty()) {
        engAnswerForCallback = controllerMoveText(*answerStr);
    }
    requestStr.clear();
    // The pause is drawn at every speed, so that a faster one leaves the game's other random
    // choices as they were.
    const float delay = runtime() ? runtime()->random().range(1.0f, 2.0f) : 1.5f;
    schedule(ui::op::callbackEngineAnswer, pacedSeconds(delay, animationSpeedOf(animationSpeed)));
}

void mainScript::callbackEngineAnswer() {
    rules::ChessManager& cg = *cgManager;
    if (engAnswerForCallback.size() < 5) return;
    // A review shows its own positions on the board: the move waits until it is closed.
    if (reviewOpen()) {
        schedule(ui::op::callbackEngineAnswer, 0.5);
        return;
    }
    cg.c0_from_engine_become =
        engAnswerForCallback.size() > 6 ? engAnswerForCallback.substr(6, 1) : "Q";
    const std::string from = engAnswerForCallback.substr(0, 2);
    const std::string to = engAnswerForCallback.substr(3, 2);
    // The answer belongs to the position it was asked for; a move already under way, or the
    // human's side to move, means the board has changed since. The computer never moves the
    // human's pieces.
    if (cg.isMoving || bCurrentlyAnimMoving || cg.curMovingSide == cg.humanPlayerSide ||
        !cg.dCanBeMoved(from, to))
        return;
    executeMove(from, to);
    engAnswerForCallback.clear();
    startPieceMovement();
}

}  // namespace chessroom::game
