// The controller's construction, start-up, scene lookups and its registry of named
// operations and fields.
#include <cstdio>

#include "core/log.h"
#include "engine/chess_engine.h"
#include "game/array_prefs.h"
#include "game/board_picking.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/pref_keys.h"
#include "game/screen_flow.h"
#include "platform/camera.h"
#include "platform/check.h"
#include "platform/controls.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"
#include "ui/screen_names.h"

namespace chessroom::game {

// Class-wide fields exist once for the whole program and outlive a controller. The values given
// here are repeated in resetClassWideFields, so a changed default has to be changed in both
// places.
std::string mainScript::version;
std::string mainScript::curScreen = ui::screen::MainMenu;
float mainScript::btnAnimValue = 1;
bool mainScript::bAnimateGui = true;
float mainScript::gameNamePos = 1;
float mainScript::dtTimeAtLastFrame = 0;
float mainScript::dtTimeAtCurrentFrame = 0;
float mainScript::deltaTimeCustom = 0;
TURN mainScript::currentTurn = PLAYER_1;
std::string mainScript::pauseStatsText;
// The stored class-wide fields take their defaults from the table (pref_keys.cpp) at program
// start and at every reset.
int mainScript::startupCounter;
bool mainScript::moveListShown;
int mainScript::totalHintsUsed;
bool mainScript::undoOptionEnabled, mainScript::showLegalMovesEnabled,
    mainScript::showLastMoveEnabled, mainScript::soundEnabled;
bool mainScript::cameraLockEnabled, mainScript::turnOrientationEnabled,
    mainScript::fullscreenEnabled;
bool mainScript::graphicsHighEnabled;
bool mainScript::multiUndoEnabled;
float mainScript::musicVol;
bool mainScript::tableExtrasEnabled, mainScript::boardNumberingEnabled;
std::array<int, 2> mainScript::chosenAvatar;
int mainScript::totalGamesPlayedVsCPU, mainScript::totalGamesWonVsCPU,
    mainScript::totalGamesPlayedVsHuman, mainScript::totalGamesWonVsHuman, mainScript::totalDraws,
    mainScript::totalEnPassant, mainScript::totalPromotion, mainScript::totalCheckToOpponent,
    mainScript::totalCheckByOpponent, mainScript::totalTimePlayed;
// Shown until loadSavedStats replaces it with the formatted total time.
std::string mainScript::totalTimeFormated = "- -";

// Run by the constructor, so that a second controller in the same program does not start with the
// screen, turn or texts the last one left. The notification and the message box keep class-wide
// state as well and are reset along with it.
void mainScript::resetClassWideFields() {
    version.clear();
    curScreen = ui::screen::MainMenu;
    btnAnimValue = 1;
    bAnimateGui = true;
    gameNamePos = 1;
    dtTimeAtLastFrame = dtTimeAtCurrentFrame = deltaTimeCustom = 0;
    currentTurn = PLAYER_1;
    pauseStatsText.clear();
    // The fields of the preference table are reset from the table itself, so their defaults are
    // not written out again here.
    resetClassWideStoredFields();
    CHEAT_ENABLED = false;
    totalTimeFormated = "- -";
    ui::notificationScript::notifText.clear();
    ui::notificationScript::timeout = 0;
    ui::messageBoxScript::resetClassWideFields();
}

// The camera rig receives this controller while it is still being built: the fields set in the
// body below do not have their values yet at that point.
mainScript::mainScript()
    : chessAI(std::make_unique<Mirelk::Chess::Engine::ChessEngine>(false)),
      camera_(std::make_unique<CameraRig>(*this)),
      screens_(std::make_unique<ScreenFlow>()),
      refs_(std::make_unique<SceneRefs>()) {
    // The shared fields are reset first, then the stored fields of this object. Both are defaults
    // only; the stored values arrive later, in start().
    resetClassWideFields();
    resetInstanceStoredFields(*this);
    // Square names by index, file first and then rank: 0 is "a1", 7 is "h1", 8 is "a2" and 63 is
    // "h8". For 28 the file is 28 % 8 = 4, an 'e', and the rank is 28 / 8 = 3, a '4', which gives
    // "e4".
    for (int i = 0; i < 64; ++i)
        allMovesPlacesIDs[i] =
            std::string(1, static_cast<char>('a' + i % 8)) + static_cast<char>('1' + i / 8);
    // Copied into strings of the controller's own; setupMenuSystem passes them on together with
    // the panels.
    for (std::string_view s : ui::kScreenNames) screensNameStringsArray.emplace_back(s);
}

mainScript::~mainScript() {
    // ArrayPrefs keeps pointing at the store given to it in start(), so it has to let go before a
    // private store dies with this object. A store set by somebody else is left alone. The runtime
    // is tested before prefs() is called, because without one prefs() would create a new private
    // store during destruction.
    if (ArrayPrefs::store() == ownPrefs_.get() || (runtime() && ArrayPrefs::store() == &prefs()))
        ArrayPrefs::useStore(nullptr);
}

// The controller owns its engine, camera rig, screen flow and scene references through unique
// pointers, and much of its state is class-wide, so a copy could not be an independent controller.
// Cloning is therefore reported as a failed check.
std::shared_ptr<platform::Component> mainScript::clone() const {
    platform::failCheck("mainScript: the game controller cannot be copied with its node");
    return nullptr;
}

// ---- Services -------------------------------------------------------------------------------

double mainScript::gameClock() const {
    // Without a runtime the clock reads 0 instead of failing, so the controller can be used
    // outside a running scene; realClock and gameDelta do the same.
    return runtime() ? runtime()->clock().gameTime() : 0.0;
}
double mainScript::realClock() const {
    return runtime() ? runtime()->clock().realTime() : 0.0;
}
float mainScript::gameDelta() const {
    return runtime() ? runtime()->clock().gameDelta() : 0.0f;
}

// With a runtime its store is used. Without one, a private store is created at the first call and
// kept, so later calls see what earlier ones wrote. Nothing is carried over from the private store
// if a runtime appears afterwards.
platform::Preferences& mainScript::prefs() {
    if (platform::Runtime* rt = runtime()) return rt->prefs();
    if (!ownPrefs_) ownPrefs_ = std::make_unique<platform::Preferences>();
    return *ownPrefs_;
}

void mainScript::setTimeScale(float scale) {
    if (platform::Runtime* rt = runtime()) rt->clock().setTimeScale(scale);
}

// The scheduled call is itself the mark of a pending answer; this test uses no separate flag.
// Cancelling the scheduled calls therefore also drops the answer, which is why
// justDoOneSessionContinue may have to ask the computer again.
bool mainScript::hasPendingComputerAnswer() const {
    return isScheduled(ui::op::callbackEngineAnswer);
}

// The parent itself stays, and a null parent is accepted.
void mainScript::destroyChildren(platform::Node* parent) {
    if (!parent) return;
    for (platform::Node* child : parent->children()) scene()->destroy(child);
}

// ---- Start-up -------------------------------------------------------------------------------

void mainScript::useBoardObjects(const BoardObjects& objects) {
    // Has to run before start(), which hides the templates and reads the places for captured
    // pieces from these handles.
    refs_->board = objects;
    camera_->attach(objects.camera);
}

void mainScript::useCanvasObjects(const ui::CanvasObjects& objects) {
    // Also needed before start(): the screens, the HUD nodes and the settings controls are taken
    // from here.
    refs_->canvas = objects;
}

// Prepares the scene for start(): hides what must not be seen yet and keeps the positions, masks
// and component handles used later. An empty handle is skipped, so a scene may lack some of these
// objects.
void mainScript::takeSceneObjects() {
    SceneRefs& r = *refs_;
    // The templates stay hidden; copies of them are shown.
    for (auto& set : r.board.piecePrefabs)
        for (platform::NodeHandle& t : set)
            if (platform::Node* n = t.get()) n->setActive(false);
    // The parent of the check marks is among them. The hudInCheck field reads whether that node is
    // active, so hiding it here also makes the field start as false.
    for (const platform::NodeHandle& t :
         {r.board.indicatorBlue, r.board.indicatorGreen, r.board.indicatorRed,
          r.board.indicatorCapture, r.board.promotionParticle, r.board.indicatorCheckParent})
        if (platform::Node* n = t.get()) n->setActive(false);
    // There are 16 places for each colour, one for each piece of a side. The positions are copied
    // once, so moving a marker node later has no effect; a missing marker leaves its entry as it
    // was.
    for (int i = 0; i < 16; ++i) {
        if (platform::Node* n = r.board.moveOutPlacesWhite[i].get())
            r.moveOutPlacesWhiteArray[i] = n->position();
        if (platform::Node* n = r.board.moveOutPlacesBlack[i].get())
            r.moveOutPlacesBlackArray[i] = n->position();
    }
    // One mask finds the squares alone, the other the squares and the bodies of the pieces.
    r.placesLayerMask = platform::LayerMask::of({kBoardPlacesLayer});
    r.boardPointerMask = platform::LayerMask::of({kBoardPlacesLayer, kPieceBodiesLayer});
    // The HUD starts hidden.
    if (platform::Node* n = r.canvas.notification.get()) {
        // The component is looked up once, and its handle is kept beside the node's. The other HUD
        // nodes below are treated the same way.
        r.notifScriptComp = n->getHandle<ui::notificationScript>();
        n->setActive(false);
    }
    if (platform::Node* n = r.canvas.blinkingText.get()) {
        r.blinkingTextText = n->getHandle<platform::Text>();
        n->setActive(false);
    }
    if (platform::Node* n = r.canvas.turnSwitchFade.get()) {
        r.turnSwitchFadeCanvasGrp = n->getHandle<platform::GroupAlpha>();
        n->setActive(false);
    }
    if (platform::Node* n = r.canvas.scoreDisplay.get()) {
        r.guiScoreDisplayText = n->getHandle<platform::Text>();
        n->setActive(false);
    }
}

// Sets each settings toggle and slider of the screens to the loaded value without notifying.
void mainScript::showLoadedSettings() {
    const ui::CanvasObjects& c = refs_->canvas;
    // Toggles and flags are paired by index, so both lists must keep the same order. The value is
    // fetched by field name; a name that yields nothing, or something other than a bool, leaves
    // its toggle untouched.
    for (std::size_t i = 0; i < ui::kSettingsToggleFlags.size(); ++i) {
        platform::Toggle* toggle = c.settingsToggles[i].get();
        const std::optional<platform::FieldValue> on = readField(ui::kSettingsToggleFlags[i].field);
        if (toggle && on && std::holds_alternative<bool>(*on))
            toggle->setIsOn(std::get<bool>(*on), false);
    }
    // The false suppresses the notification. The values come from the fields, so running the
    // change handlers would only write them back and repeat their side effects, such as setting
    // the music volume.
    auto setSlider = [](const platform::Handle<platform::Slider>& slider, float v) {
        if (platform::Slider* s = slider.get()) s->setValue(v, false);
    };
    setSlider(c.musicSlider, musicVol);
    setSlider(c.toPromoteSlider, static_cast<float>(toPromoteVal));
    setSlider(c.aiLevelSlider, static_cast<float>(chessDifficulty));
    setSlider(c.timeControlSlider, static_cast<float>(timeControlChoice));
}

// The order counts here: the preference store comes first, then defaults, then stored values, then
// the scene objects and controls that show them, and the board last. A step moved ahead of the
// loading would work with defaults.
void mainScript::start() {
    version = std::string("v") + CHESSROOM_VERSION_TEXT;
    // Set before anything is loaded; the destructor takes this pointer back.
    ArrayPrefs::useStore(&prefs());
    // Normal speed; the screen scale factor.
    setTimeScale(1);
    // The scale is the screen width over 480. Without a runtime the width is taken as 1280, which
    // gives about 2.67.
    const platform::Vec2 screen = runtime() ? runtime()->screenSize() : platform::Vec2{1280, 720};
    screenMul = screen.x / 480.0f;
    // Avatars and the default second name: the name of player 2's default avatar.
    resetStoredField(prefKey(ui::field::chosenAvatar0), this);
    resetStoredField(prefKey(ui::field::chosenAvatar1), this);
    // The avatar index is read after its reset and before the loading, so the default name belongs
    // to the default avatar and not to a stored choice.
    playerNames = {playerNames[0], avatarNames[chosenAvatar[1]]};
    // Everything stored.
    loadSavedData();
    // With no stored choice the device decides: high on a GPU, low on a software renderer.
    if (runtime() != nullptr && !prefs().hasKey(ui::field::graphicsHighEnabled))
        graphicsHighEnabled = runtime()->renderer().graphicsHighByDefault();
    // Applied after both sources of the value, the stored choice and the device's own default, so
    // one call serves either case.
    applyGraphicsSetting();
    // The high-score client, with the games won and player 1's name.
    initHighScores();
    // The help screen is for the first four starts.
    if (startupCounter > 4) showHelpScreen = false;
    // Presentation.
    takeSceneObjects();
    camera_->moveListShown = moveListShown;
    // Loading may have dropped a damaged saved game, so the button can be decided only after
    // loadSavedData.
    if (platform::Node* n = refs_->canvas.continueButton.get()) n->setActive(sgSavedGameExists);
    if (platform::Node* n = refs_->canvas.closeButton.get()) n->setActive(false);
    cameraMatrixInit();
    camera_->setCameraMode(MAIN_MENU);
    cameraSwitchMode(MAIN_MENU);
    // Reads the previous mode as it stands after the two calls above, so these three lines have to
    // keep their order.
    camera_->setCameraMode(camera_->cameraPrevMode());
    customizeInit();
    // The controls now take over the loaded values; before loadSavedData they would show the
    // defaults.
    showLoadedSettings();
    showPlayersInUI();
    switchRulesGroup(0);
    applyStoredWindowMode();
    // Needs the loaded music volume, which is multiplied by the factor 1 used in the menus.
    setMenuMusicVol(1);
    setupMenuSystem();
    // The board behind the main menu.
    chessInit();
    // Set after chessInit, so the flag is not yet true while the board is being built.
    sceneStarted_ = true;
    // A game given on the command line opens once every component has started.
    if (openingRequest) schedule(ui::op::openLoadedGame, 0);
}

// ---- Names ------------------------------------------------------------------------------------

void mainScript::describe(platform::NameRegistry& r) {
    // Operations and fields are kept apart: operations are run by name, fields are read by name.
    registerOperations(r);
    registerOptionOperations(r);
    registerFields(r);
}

// Ties names to methods of this object. Delayed calls, actions after a transition and the
// callbacks of message boxes are passed around as such names, so a method used in one of these
// ways needs an entry. The entries hold this pointer and are valid only as long as the controller
// lives.
void mainScript::registerOperations(platform::NameRegistry& r) {
    using M = mainScript;
    // Turn cycle and input.
    r.op(ui::op::startNewGame, this, &M::startNewGame);
    // Also started by name with a delay, when help is left before the toss.
    r.op(ui::op::doToss, this, &M::doToss);
    r.op(ui::op::onNotificationComplete, this, &M::onNotificationComplete);
    r.op(ui::op::gameStartAfterToss, this, &M::gameStartAfterToss);
    r.op(ui::op::determineCurTurn, this, &M::determineCurTurn);
    r.op(ui::op::setGameMode, this, &M::setGameMode);
    r.op(ui::op::setModeType, this, &M::setModeType);
    r.op(ui::op::onClickStartGameBtn, this, &M::onClickStartGameBtn);
    r.op(ui::op::onClickPlayAgainBtn, this, &M::onClickPlayAgainBtn);
    r.op(ui::op::StartBtnn, this, &M::StartBtnn);
    r.op(ui::op::onPromoteAskChoosen, this, &M::onPromoteAskChoosen);
    r.op(ui::op::cancelPromotion, this, &M::cancelPromotion);
    r.op(ui::op::destroyAllIndicators, this, &M::destroyAllIndicators);
    r.op(ui::op::activate_2d_3d, this, &M::activate_2d_3d);
    r.op(ui::op::rotate2dPiecesForTurnSwitch, this, &M::rotate2dPiecesForTurnSwitch);
    // Completion, computer, undo.
    r.op(ui::op::gameCompleteEvent, this, &M::gameCompleteEvent);
    r.op(ui::op::saveCommonStats, this, &M::saveCommonStats);
    r.op(ui::op::callbackResetStats, this, &M::callbackResetStats);
    r.op(ui::op::updateScore, this, &M::updateScore);
    r.op(ui::op::playGameWinSoundInvoke, this, &M::playGameWinSoundInvoke);
    r.op(ui::op::playPromoteSoundInvoke, this, &M::playPromoteSoundInvoke);
    r.op(ui::op::sendRequestToAI, this, &M::sendRequestToAI);
    // hasPendingComputerAnswer looks for this name among the scheduled calls, so the answer has to
    // be scheduled under it.
    r.op(ui::op::callbackEngineAnswer, this, &M::callbackEngineAnswer);
    r.op(ui::op::undoMove, this, &M::undoMove);
    // Review and saved games.
    r.op(ui::op::openReview, this, &M::openReview);
    r.op(ui::op::closeReview, this, &M::closeReview);
    r.op(ui::op::reviewToStart, this, &M::reviewToStart);
    r.op(ui::op::reviewBack, this, &M::reviewBack);
    r.op(ui::op::reviewForward, this, &M::reviewForward);
    r.op(ui::op::reviewToEnd, this, &M::reviewToEnd);
    r.op(ui::op::goToLoadGame, this, &M::goToLoadGame);
    r.op(ui::op::loadGamePage, this, &M::loadGamePage);
    r.op(ui::op::openKeptGame, this, &M::openKeptGame);
    // Saved game and players.
    r.op(ui::op::savePlayersData, this, &M::savePlayersData);
    r.op(ui::op::applyPlayerNamesInputData, this, &M::applyPlayerNamesInputData);
    r.op(ui::op::saveSettings, this, &M::saveSettings);
    r.op(ui::op::saveCustomize, this, &M::saveCustomize);
    r.op(ui::op::onClickContinueBtn, this, &M::onClickContinueBtn);
    r.op(ui::op::justDoOneSessionContinue, this, &M::justDoOneSessionContinue);
    r.op(ui::op::showContinueNotifInvoke, this, &M::showContinueNotifInvoke);
    r.op(ui::op::callbackResetGame, this, &M::callbackResetGame);
    // Screens.
    r.op(ui::op::switchScreen, this, &M::switchScreen);
    r.op(ui::op::switchToPrevScreen, this, &M::switchToPrevScreen);
    r.op(ui::op::doThisAfterAnim, this, &M::doThisAfterAnim);
    r.op(ui::op::backButtonFunctions, this, &M::backButtonFunctions);
    r.op(ui::op::pauseGameFunction, this, &M::pauseGameFunction);
    // The back key on the pause screen passes this name to doThisAfterAnim, which resumes the game
    // once the transition is over.
    r.op(ui::op::pauseUnpauseGame, this, &M::pauseUnpauseGame);
    r.op(ui::op::quitToMainMenu, this, &M::quitToMainMenu);
    r.op(ui::op::blurGameView, this, &M::blurGameView);
    r.op(ui::op::gameNameIn, this, &M::gameNameIn);
    r.op(ui::op::gameNameOut, this, &M::gameNameOut);
    r.op(ui::op::goToSettings, this, &M::goToSettings);
    r.op(ui::op::askCloseGame, this, &M::askCloseGame);
    r.op(ui::op::askQuitGame, this, &M::askQuitGame);
    r.op(ui::op::askRestartGame, this, &M::askRestartGame);
    r.op(ui::op::askResetGame, this, &M::askResetGame);
    r.op(ui::op::askResetStats, this, &M::askResetStats);
    r.op(ui::op::messageBoxOnYes, this, &M::messageBoxOnYes);
    r.op(ui::op::messageBoxOnCancel, this, &M::messageBoxOnCancel);
    // These three are the YES answers of askRestartGame, askQuitGame and askCloseGame, which pass
    // them as names.
    r.op(ui::op::callbackRestart, this, &M::callbackRestart);
    r.op(ui::op::callbackQuit, this, &M::callbackQuit);
    r.op(ui::op::callbackCloseGame, this, &M::callbackCloseGame);
    // The link names are registered with an empty operation, so running one of them does nothing.
    for (const char* link : {ui::op::goToTovrinGamesSite, ui::op::goToFacebook, ui::op::goToTwitter,
                             ui::op::goToYouTube, ui::op::goToGameCenter})
        r.op(link, [] {});
    // Settings and customization.
    r.op(ui::op::onToPromoteSliderValueChange, this, &M::onToPromoteSliderValueChange);
    // The handler drops the fraction and then limits the level to 1 to 4: 3.7 gives 3, 0.4 gives 1
    // and 6 gives 4.
    r.op(ui::op::onAILevelSliderValueChange, this, &M::onAILevelSliderValueChange);
    // Players.
    r.op(ui::op::onPlayerNameInputChange1, this, &M::onPlayerNameInputChange1);
    r.op(ui::op::onPlayerNameInputChange2, this, &M::onPlayerNameInputChange2);
    r.op(ui::op::setPlayerColorInUI, this, &M::setPlayerColorInUI);
    r.op(ui::op::goToSelectAvatar, this, &M::goToSelectAvatar);
    r.op(ui::op::onAvatarSelected, this, &M::onAvatarSelected);
    r.op(ui::op::onSoundEnabledToggle, this, &M::onSoundEnabledToggle);
    r.op(ui::op::onShowLegalMovesToggle, this, &M::onShowLegalMovesToggle);
    r.op(ui::op::onShowLastMoveToggle, this, &M::onShowLastMoveToggle);
    r.op(ui::op::onUndoEnabledToggle, this, &M::onUndoEnabledToggle);
    r.op(ui::op::onCameraLockToggle, this, &M::onCameraLockToggle);
    r.op(ui::op::onGraphicsHighToggle, this, &M::onGraphicsHighToggle);
    r.op(ui::op::onMultiUndoToggle, this, &M::onMultiUndoToggle);
    r.op(ui::op::onTurnOrientationToggle, this, &M::onTurnOrientationToggle);
    // The volume is limited to 0 to 1. While the game is paused the in-game factor is applied,
    // otherwise the factor is 1.
    r.op(ui::op::onMusicSliderValueChange, this, &M::onMusicSliderValueChange);
    r.op(ui::op::setMenuMusicVol, this, &M::setMenuMusicVol);
    r.op(ui::op::goToHighScores, this, &M::goToHighScores);
    // HUD and camera.
    r.op(ui::op::hideBlinkingText, this, &M::hideBlinkingText);
    r.op(ui::op::startTurnSwitchFadeEffect, this, &M::startTurnSwitchFadeEffect);
    r.op(ui::op::turnSwitchFadeInInvoke, this, &M::turnSwitchFadeInInvoke);
    r.op(ui::op::turnSwitchFadeOutInvoke, this, &M::turnSwitchFadeOutInvoke);
    r.op(ui::op::onClickCameraBtn, this, &M::onClickCameraBtn);
    r.op(ui::op::cameraBtnOnPointerDown, this, &M::cameraBtnOnPointerDown);
    r.op(ui::op::cameraBtnOnPointerUp, this, &M::cameraBtnOnPointerUp);
    r.op(ui::op::cameraBtnHoldTimerInvoke, this, &M::cameraBtnHoldTimerInvoke);
    // Chess record, resign and draw.
    r.op(ui::op::exportPgn, this, &M::exportPgn);
    r.op(ui::op::askResign, this, &M::askResign);
    r.op(ui::op::callbackResign, this, &M::callbackResign);
    r.op(ui::op::offerDraw, this, &M::offerDraw);
    r.op(ui::op::callbackDrawAgreed, this, &M::callbackDrawAgreed);
    r.op(ui::op::openLoadedGame, this, &M::openLoadedGame);
    r.op(ui::op::toggleMoveList, this, &M::toggleMoveList);
    r.op(ui::op::showHint, this, &M::showHint);
    r.op(ui::op::onTimeControlSliderValueChange, this, &M::onTimeControlSliderValueChange);
}

// Fields given by address are read where they live. Those given as a function are worked out at
// each reading, which suits values that are converted or put together from several parts.
void mainScript::registerFields(platform::NameRegistry& r) {
    r.field(ui::field::curScreen, &curScreen);
    r.field(ui::field::btnAnimValue, &btnAnimValue);
    r.field(ui::field::bAnimateGui, &bAnimateGui);
    r.field(ui::field::gameNamePos, &gameNamePos);
    r.field(ui::field::deltaTimeCustom, &deltaTimeCustom);
    r.field(ui::field::pauseStatsText, &pauseStatsText);
    r.field(ui::field::version, &version);
    // Passed on as an int, so a reader of the field does not need the enum.
    r.field(ui::field::currentTurn,
            [] { return platform::FieldValue(static_cast<int>(currentTurn)); });
    r.field(ui::field::totalTimeFormated, &totalTimeFormated);
    // Adds the fields of the preference table, so they are not listed one by one here.
    registerStoredFields(r, *this);
    r.field(ui::field::waitingForMove, &waitingForMove);
    r.field(ui::field::bGameOver, &bGameOver);
    r.field(ui::field::bGamePaused, &bGamePaused);
    r.field(ui::field::tossDone, &tossDone);
    // The plain name, without the "Player 1" or "Player 2" that shownName puts in place of an
    // empty one. The second name may include the computer's suffix.
    r.field(ui::field::hudName0, [this] { return platform::FieldValue(playerNames[0]); });
    r.field(ui::field::hudName1, [this] { return platform::FieldValue(playerNames[1]); });
    // Check is read from the visible mark, not from the rules, so it follows whatever shows and
    // hides that mark. It is false once the game is over, and also while the node or the scene
    // references are absent.
    r.field(ui::field::hudInCheck, [this] {
        const platform::Node* n = refs_ ? refs_->board.indicatorCheckParent.get() : nullptr;
        return platform::FieldValue(!bGameOver && n && n->activeSelf());
    });
    // The value -1 stands both for a game still running and for a draw; bGameOver tells the two
    // apart. Otherwise it is the winner as an int.
    r.field(ui::field::hudWinner, [this] {
        return platform::FieldValue(bGameOver && !gameWasDraw ? static_cast<int>(gameWinner) : -1);
    });
    // The clock and captured texts are made anew at each reading, so nothing has to be updated
    // when a second passes or a piece is taken.
    r.field(ui::field::hudClock0, [this] { return platform::FieldValue(clockTextOf(0)); });
    r.field(ui::field::hudClock1, [this] { return platform::FieldValue(clockTextOf(1)); });
    r.field(ui::field::hudCaptured0, [this] { return platform::FieldValue(capturedTextOf(0)); });
    r.field(ui::field::hudCaptured1, [this] { return platform::FieldValue(capturedTextOf(1)); });
}

}  // namespace chessroom::game
