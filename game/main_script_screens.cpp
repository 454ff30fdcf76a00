// Screens: the registry, the transition state machine, the back key, pause, the return to
// the main menu, the message boxes and their named callbacks, and the background blur.
#include <cmath>

#include "core/log.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "platform/damping.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/message_box_script.h"
#include "ui/screen_names.h"

namespace chessroom::game {

// The names come from the constructor and the panels from useCanvasObjects, so the canvas has to
// be handed over before start() reaches this call.
void mainScript::setupMenuSystem() {
    const auto& panels = refs_->canvas.screens;
    screens_->setUp(screensNameStringsArray, {panels.begin(), panels.end()});
}

// Screens move on real time, so a transition can still finish while the pause has set the time
// scale to 0. For the first half second after the scene starts the flow is told that it is
// settling; without a runtime it is not.
void mainScript::updateMenuSystem() {
    const bool settling = runtime() && runtime()->clock().realTimeSinceSceneStart() < 0.5;
    // An action kept by doThisAfterAnim comes back here as a name and is scheduled with no delay
    // instead of being called from inside the update.
    screens_->update(static_cast<float>(realClock()), settling,
                     [this](const std::string& action) { schedule(action, 0); });
}

void mainScript::switchScreen(const std::string& targetScreen) {
    screens_->switchTo(targetScreen);
}

void mainScript::switchToPrevScreen() {
    screens_->switchToPrevious();
}

void mainScript::doThisAfterAnim(const std::string& action) {
    screens_->doAfterTransition(action);
}

// Picks the way out by the current screen; a screen not named here ignores the key. Settings,
// rules and help can be left with a game paused behind them, so there bGamePaused decides where to
// return.
void mainScript::backButtonFunctions() {
    const std::string& s = curScreen;
    if (s == ui::screen::MainMenu) {
        askCloseGame();
    } else if (s == ui::screen::ModeTypeSelect || s == ui::screen::About ||
               s == ui::screen::Stats || s == ui::screen::HighScores ||
               s == ui::screen::EnterNameSolo) {
        switchScreen(ui::screen::MainMenu);
    } else if (s == ui::screen::EnterName) {
        switchScreen(ui::screen::ModeTypeSelect);
    } else if (s == ui::screen::SelectAvatar) {
        switchScreen(modeType == SOLO ? ui::screen::EnterNameSolo : ui::screen::EnterName);
    } else if (s == ui::screen::Console) {
        switchScreen(ui::screen::About);
    } else if (s == ui::screen::Customize) {
        saveCustomize();
        switchScreen(ui::screen::MainMenu);
        cameraSwitchMode(MAIN_MENU);
    } else if (s == ui::screen::Settings) {
        saveSettings();
        switchScreen(bGamePaused ? ui::screen::Pause : ui::screen::MainMenu);
    } else if (s == ui::screen::Rules) {
        switchScreen(bGamePaused ? ui::screen::Pause : ui::screen::MainMenu);
    } else if (s == ui::screen::Help) {
        // Help can stand in front of a game whose toss has not happened yet. The toss is then set
        // for one second later, and an earlier request is cancelled first so that two are not
        // waiting.
        showHelpScreen = false;
        if (!tossDone) {
            cancelScheduled(ui::op::doToss);
            schedule(ui::op::doToss, 1.0);
        }
        switchScreen(bGamePaused ? ui::screen::Pause : ui::screen::InGame);
    } else if (s == ui::screen::InGame) {
        pauseGameFunction();
    } else if (s == ui::screen::Pause) {
        switchScreen(ui::screen::InGame);
        // The game stays paused until the transition is over. Until then bGamePaused is still
        // true, so a call of pauseGameFunction in between does nothing.
        doThisAfterAnim(ui::op::pauseUnpauseGame);
    } else if (s == ui::screen::GameOver || s == ui::screen::GameOverSolo) {
        quitToMainMenu();
    } else if (s == ui::screen::MessageBox) {
        messageBoxOnCancel();
    } else if (s == ui::screen::Review) {
        closeReview();
    } else if (s == ui::screen::LoadGame) {
        switchScreen(ui::screen::MainMenu);
    } else if (s == ui::screen::PromoteAsk) {
        cancelPromotion();
    }
}

void mainScript::pauseGameFunction() {
    // Already paused: the pause screen is on its way (a second press of back or of the pause
    // button before the swap). Toggling again would run the game behind the pause screen and
    // stop it once the player is back in the game.
    if (bGamePaused) return;
    pauseStatsText.clear();
    if (modeType != SOLO) {
        pauseStatsText += "Current Turn:  " + shownName(currentTurn);
        if (modeType == SINGLE_PLAYER) {
            // The slider handler keeps the level within 1 to 4. A value outside 0 to 4 shows entry
            // 0 instead of being used as an index.
            const int level = chessDifficulty >= 0 && chessDifficulty < 5 ? chessDifficulty : 0;
            pauseStatsText += "\nDifficulty:  " + difficultyNames[level];
        }
    }
    if (platform::Text* t = refs_->canvas.pauseStats.get()) t->setText(pauseStatsText);
    switchScreen(ui::screen::Pause);
    // This call toggles; the early return above guarantees that the flag is false here, so it
    // pauses.
    pauseUnpauseGame();
}

// Flips the state instead of setting it, so a caller has to know whether the game is paused before
// calling.
void mainScript::pauseUnpauseGame() {
    bGamePaused = !bGamePaused;
    if (bGamePaused) {
        blurGameView(true);
        setTimeScale(0);
    } else {
        if (cameraLockEnabled) resetCueAndCamDirection(true, true, true);
        blurGameView(false);
        setTimeScale(1);
    }
}

void mainScript::quitToMainMenu() {
    // A finished game is left out here, so this test has to come before bGameOver is cleared
    // below.
    if (!bGameOver) saveCommonStats();
    bGamePaused = false;
    bGameOver = false;
    // Quitting from the pause screen arrives with the time scale at 0.
    setTimeScale(1);
    // The name in memory may carry the computer's suffix, added for the game. The stored name
    // replaces it, or the name in memory stays when there is none. "Player 2 [ CPU ]" is then cut
    // at position 8 and becomes "Player 2".
    playerNames[1] = prefs().getString(ui::field::playerNames1, playerNames[1]);
    if (playerNames[1].find("[ CPU ]") != std::string::npos) {
        // A stored name never carries the suffix; strip it when the store has no name.
        playerNames[1] = playerNames[1].substr(0, playerNames[1].find(" [ CPU ]"));
    }
    cameraSwitchMode(MAIN_MENU);
    activate_2d_3d("3d");
    hideBlinkingText();
    // These delayed calls belong to the game being left and would otherwise still fire over the
    // menu.
    for (const char* op : {ui::op::doToss, ui::op::showContinueNotifInvoke,
                           ui::op::turnSwitchFadeInInvoke, ui::op::turnSwitchFadeOutInvoke})
        cancelScheduled(op);
    setMenuMusicVol(1);
    blurGameView(false);
    destroyAllIndicators();
    // Nothing of the game stays behind the menu: the check marks and the result go too.
    hideCheckIndicator();
    showGameResult(false);
    dropReview();
    switchScreen(ui::screen::MainMenu);
    screens_->setTitleTarget(0);
    if (platform::Node* n = refs_->canvas.continueButton.get()) n->setActive(sgSavedGameExists);
}

void mainScript::blurGameView(bool on) {
    if (platform::Node* cam = refs_->board.camera.camera.get())
        if (auto* blur = cam->get<platform::BlurEffect>()) blur->setEnabled(on);
}

void mainScript::gameNameIn() {
    screens_->setTitleTarget(0);
}
void mainScript::gameNameOut() {
    screens_->setTitleTarget(1);
}

void mainScript::goToSettings() {
    switchScreen(ui::screen::Settings);
    screens_->setTitleTarget(1);
}

namespace {
const std::array<std::string, 2> kNoYes{"NO", "YES"};
}

// In these questions the first callback is empty, so NO just returns to the previous screen, while
// YES schedules the operation named second.
void mainScript::askCloseGame() {
    messageBoxCancelYes("ARE YOU SURE YOU WANT TO CLOSE THE GAME?", "", ui::op::callbackCloseGame,
                        kNoYes);
}
// Quitting leads to the main menu through callbackQuit; leaving the program is the business of
// askCloseGame.
void mainScript::askQuitGame() {
    messageBoxCancelYes("ARE YOU SURE YOU WANT TO QUIT THE GAME?", "", ui::op::callbackQuit,
                        kNoYes);
}
void mainScript::askRestartGame() {
    messageBoxCancelYes("ARE YOU SURE YOU WANT TO RESTART THE GAME? GAME PROGRESS WILL BE LOST.",
                        "", ui::op::callbackRestart, kNoYes);
}
void mainScript::askResetGame() {
    messageBoxCancelYes(
        "ALL YOUR PROGRESS AND SETTINGS WILL BE RESET. ARE YOU SURE YOU WANT TO DO THIS?\n"
        "(REQUIRES RESTART)",
        "", ui::op::callbackResetGame, kNoYes);
}
void mainScript::askResetStats() {
    messageBoxCancelYes("ARE YOU SURE YOU WANT TO RESET THE STATS?", "", ui::op::callbackResetStats,
                        kNoYes);
}

// The box takes its content from class-wide fields, so they are filled before the switch. There is
// one set of them: a second call before the answer replaces the first question.
void mainScript::messageBoxOk(const std::string& msg, const std::string& callback1) {
    ui::messageBoxScript::msgText = msg;
    ui::messageBoxScript::msgConfirmCallback1 = callback1;
    ui::messageBoxScript::messageType = ui::OK;
    switchScreen(ui::screen::MessageBox);
}

// Mind the order: callback1 belongs to cancel and callback2 to yes. Either may be empty for no
// action.
void mainScript::messageBoxCancelYes(const std::string& msg, const std::string& callback1,
                                     const std::string& callback2,
                                     const std::array<std::string, 2>& btns) {
    ui::messageBoxScript::msgText = msg;
    ui::messageBoxScript::msgConfirmCallback1 = callback1;
    ui::messageBoxScript::msgConfirmCallback2 = callback2;
    ui::messageBoxScript::msgBtnsText = btns;
    ui::messageBoxScript::messageType = ui::CANCEL_YES;
    switchScreen(ui::screen::MessageBox);
}

// The callback is scheduled, not called, so that the return to the previous screen is requested
// first. Called directly, callbackQuit would choose the main menu and the line below would then
// ask for the previous screen again.
void mainScript::messageBoxOnYes() {
    // The scene has one camera, so there is no menu camera to swap for the game camera.
    if (!ui::messageBoxScript::msgConfirmCallback2.empty())
        schedule(ui::messageBoxScript::msgConfirmCallback2, 0);
    switchToPrevScreen();
}

void mainScript::messageBoxOnCancel() {
    if (!ui::messageBoxScript::msgConfirmCallback1.empty())
        schedule(ui::messageBoxScript::msgConfirmCallback1, 0);
    switchToPrevScreen();
}

void mainScript::callbackRestart() {
    startNewGame(false);
}
void mainScript::callbackQuit() {
    quitToMainMenu();
}
void mainScript::callbackCloseGame() {
    if (platform::Runtime* rt = runtime()) rt->requestQuit();
}

}  // namespace chessroom::game
