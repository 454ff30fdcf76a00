// The controller's side of the online high scores: the client's start-up with the games won
// so far, the submission after every game, and the main menu's way to the list.
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "online/tg_high_scores_script.h"
#include "platform/node.h"
#include "ui/screen_names.h"

namespace chessroom::game {

online::tgHighScoresScript* mainScript::highScores() const {
    platform::Node* n = refs_->board.highScoresObject.get();
    return n ? n->get<online::tgHighScoresScript>() : nullptr;
}

void mainScript::initHighScores() {
    if (online::tgHighScoresScript* client = highScores()) {
        client->gameId = THIS_GAME_ID;
        client->init(totalGamesWonVsCPU + totalGamesWonVsHuman, playerNames[0]);
    }
    if (platform::Node* badge = refs_->canvas.highScoresBadge.get())
        badge->setActive(!playerNames[0].empty());
}

void mainScript::submitHighScore() {
    if (online::tgHighScoresScript* client = highScores())
        client->submitScore(totalGamesWonVsCPU + totalGamesWonVsHuman, playerNames[0]);
}

void mainScript::goToHighScores() {
    switchScreen(ui::screen::HighScores);
    screens_->setTitleTarget(1);
    if (online::tgHighScoresScript* client = highScores()) client->tgGetHighScores();
    if (platform::Node* badge = refs_->canvas.highScoresBadge.get()) badge->setActive(false);
}

}  // namespace chessroom::game
