// The controller's side of the online high scores: the client's start-up with the games won
// so far, the submission after every game, and the main menu's way to the list.
#include <algorithm>
#include <limits>

#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "online/tg_high_scores_script.h"
#include "platform/node.h"
#include "ui/screen_names.h"

namespace chessroom::game {
namespace {

// The player's score: the games won against the computer and against a human, held at the
// largest int should damaged counters add up beyond it.
int gamesWon() {
    const long long won =
        static_cast<long long>(mainScript::totalGamesWonVsCPU) + mainScript::totalGamesWonVsHuman;
    return static_cast<int>(std::min<long long>(won, std::numeric_limits<int>::max()));
}

}  // namespace

online::tgHighScoresScript* mainScript::highScores() const {
    platform::Node* n = refs_->board.highScoresObject.get();
    return n ? n->get<online::tgHighScoresScript>() : nullptr;
}

void mainScript::initHighScores() {
    if (online::tgHighScoresScript* client = highScores()) {
        client->gameId = THIS_GAME_ID;
        client->init(gamesWon(), playerNames[0]);
    }
    if (platform::Node* badge = refs_->canvas.highScoresBadge.get())
        badge->setActive(!playerNames[0].empty());
}

void mainScript::submitHighScore() {
    if (online::tgHighScoresScript* client = highScores())
        client->submitScore(gamesWon(), playerNames[0]);
}

void mainScript::goToHighScores() {
    switchScreen(ui::screen::HighScores);
    screens_->setTitleTarget(1);
    if (online::tgHighScoresScript* client = highScores()) client->tgGetHighScores();
    if (platform::Node* badge = refs_->canvas.highScoresBadge.get()) badge->setActive(false);
}

}  // namespace chessroom::game
