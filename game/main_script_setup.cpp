// The controller's construction, start-up, scene lookups and its registry of named
// operations and fields.
#include <cstdio>

#include "core/log.h"
#include "engine/chess_engine.h"
#include "game/array_prefs.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/pref_keys.h"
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

std::string mainScript::version;
std::string mainScript::curScreen = "MainMenu";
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
bool mainScript::undoOptionEnabled, mainScript::showLegalMovesEnabled,
    mainScript::showLastMoveEnabled, mainScript::soundEnabled;
bool mainScript::cameraLockEnabled, mainScript::turnOrientationEnabled,
    mainScript::fullscreenEnabled;
float mainScript::musicVol;
bool mainScript::tableExtrasEnabled, mainScript::boardNumberingEnabled;
std::array<int, 2> mainScript::chosenAvatar;
int mainScript::totalGamesPlayedVsCPU, mainScript::totalGamesWonVsCPU,
    mainScript::totalGamesPlayedVsHuman, mainScript::totalGamesWonVsHuman, mainScript::totalDraws,
    mainScript::totalEnPassant, mainScript::totalPromotion, mainScript::totalCheckToOpponent,
    mainScript::totalCheckByOpponent, mainScript::totalTimePlayed;
std::string mainScript::totalTimeFormated = "- -";

void mainScript::resetClassWideFields() {
    version.clear();
    curScreen = "MainMenu";
    btnAnimValue = 1;
    bAnimateGui = true;
    gameNamePos = 1;
    dtTimeAtLastFrame = dtTimeAtCurrentFrame = deltaTimeCustom = 0;
    currentTurn = PLAYER_1;
    pauseStatsText.clear();
    resetClassWideStoredFields();
    totalTimeFormated = "- -";
    ui::notificationScript::notifText.clear();
    ui::notificationScript::timeout = 0;
    ui::messageBoxScript::resetClassWideFields();
}

mainScript::mainScript()
    : chessAI(std::make_unique<Mirelk::Chess::Engine::ChessEngine>(false)),
      camera_(std::make_unique<CameraRig>(*this)),
      refs_(std::make_unique<SceneRefs>()) {
    resetClassWideFields();
    resetInstanceStoredFields(*this);
    for (int i = 0; i < 64; ++i)
        allMovesPlacesIDs[i] =
            std::string(1, static_cast<char>('a' + i % 8)) + static_cast<char>('1' + i / 8);
    for (std::string_view s : ui::kScreenNames) screensNameStringsArray.emplace_back(s);
}

mainScript::~mainScript() {
    if (ArrayPrefs::store() == ownPrefs_.get() || (runtime() && ArrayPrefs::store() == &prefs()))
        ArrayPrefs::useStore(nullptr);
}

std::shared_ptr<platform::Component> mainScript::clone() const {
    platform::failCheck("mainScript: the game controller cannot be copied with its node");
    return nullptr;
}

// ---- Services -------------------------------------------------------------------------------

double mainScript::gameClock() const {
    return runtime() ? runtime()->clock().gameTime() : 0.0;
}
double mainScript::realClock() const {
    return runtime() ? runtime()->clock().realTime() : 0.0;
}
float mainScript::gameDelta() const {
    return runtime() ? runtime()->clock().gameDelta() : 0.0f;
}

platform::Preferences& mainScript::prefs() {
    if (platform::Runtime* rt = runtime()) return rt->prefs();
    if (!ownPrefs_) ownPrefs_ = std::make_unique<platform::Preferences>();
    return *ownPrefs_;
}

void mainScript::setTimeScale(float scale) {
    if (platform::Runtime* rt = runtime()) rt->clock().setTimeScale(scale);
}

bool mainScript::hasPendingComputerAnswer() const {
    return isScheduled("callbackEngineAnswer");
}

platform::Node* mainScript::findNode(const std::string& path) const {
    platform::Scene* s = scene();
    return s ? s->require(path) : nullptr;
}

void mainScript::destroyChildren(platform::Node* parent) {
    if (!parent) return;
    for (platform::Node* child : parent->children()) scene()->destroy(child);
}

// ---- Start-up -------------------------------------------------------------------------------

void mainScript::findSceneObjects() {
    SceneRefs& r = *refs_;
    auto handle = [this](const std::string& path) {
        platform::Node* n = findNode(path);
        return n ? n->handle() : platform::NodeHandle();
    };
    r.thisTransform = node()->handle();
    r.piecesParentTrans = handle("PiecesParent");
    r.piecesOutParentTrans = handle("PiecesOutParent");
    r.boardPlacesParentTrans = handle("BoardPlaces");
    r.moveIndicatorsParentTrans = handle("MoveIndicatorsParent");
    r.indicatorBlueObj = handle("IndicatorBlueObj");
    r.indicatorGreenObj = handle("IndicatorGreenObj");
    r.indicatorRedObj = handle("IndicatorRedObj");
    r.indicatorCheckParent = handle("IndicatorCheckParent");
    r.indicatorCheck = handle("IndicatorCheckParent/IndicatorCheck");
    r.round1 = handle("IndicatorCheckParent/Round1");
    r.round2 = handle("IndicatorCheckParent/Round2");
    r.promotionParticleObj = handle("ParticlePromotion");
    for (int set = 0; set < 3; ++set) {
        for (int i = 0; i < 12; ++i) {
            r.piecePrefabsArray[set][i] =
                handle("PiecePrefabs" + std::to_string(set + 1) + "/" + piecePrefabsNames[i]);
            if (platform::Node* t = r.piecePrefabsArray[set][i].get()) t->setActive(false);
        }
    }
    for (int i = 0; i < 16; ++i) {
        if (platform::Node* n = findNode("moveOutPlacesWhite/" + std::to_string(i)))
            r.moveOutPlacesWhiteArray[i] = n->position();
        if (platform::Node* n = findNode("moveOutPlacesBlack/" + std::to_string(i)))
            r.moveOutPlacesBlackArray[i] = n->position();
    }
    r.placesLayerMask = platform::LayerMask::of({kBoardPlacesLayer});
    for (const char* t : {"IndicatorBlueObj", "IndicatorGreenObj", "IndicatorRedObj",
                          "ParticlePromotion", "IndicatorCheckParent"})
        if (platform::Node* n = findNode(t)) n->setActive(false);

    r.cameraObjTransform = handle("Camera");
    if (platform::Node* cam = r.cameraObjTransform.get())
        r.cameraObjCamera = cam->getHandle<platform::Camera>();
    r.camParentObjMainMenuTransform = handle("cameraParentMainMenu");
    r.camParentObjInGameTransform = handle("cameraParentInGame");
    r.camParentObjTopTransform = handle("cameraParentTop");
    r.camParentObjCustomizeTransform = handle("cameraParentCustomize");
    r.camParentObjBoardCustomizeTransform = handle("cameraParentBoardCustomize");
    camera_->attach({r.cameraObjTransform,
                     r.cameraObjCamera,
                     {r.camParentObjMainMenuTransform, r.camParentObjInGameTransform,
                      r.camParentObjTopTransform, r.camParentObjCustomizeTransform,
                      r.camParentObjBoardCustomizeTransform},
                     r.thisTransform});

    r.undoMoveBtnObj = handle(std::string(ui::paths::kUndoButton));
    r.notificationObj = handle(std::string(ui::paths::kNotification));
    if (platform::Node* n = r.notificationObj.get()) {
        r.notifScriptComp = n->getHandle<ui::notificationScript>();
        n->setActive(false);
    }
    r.blinkingTextObj = handle(std::string(ui::paths::kBlinkingText));
    if (platform::Node* n = r.blinkingTextObj.get()) {
        r.blinkingTextText = n->getHandle<platform::Text>();
        n->setActive(false);
    }
    r.turnSwitchFadeObj = handle(std::string(ui::paths::kTurnSwitchFade));
    if (platform::Node* n = r.turnSwitchFadeObj.get()) {
        r.turnSwitchFadeCanvasGrp = n->getHandle<platform::GroupAlpha>();
        n->setActive(false);
    }
    if (platform::Node* n = findNode(std::string(ui::paths::kScoreDisplay))) {
        r.guiScoreDisplayText = n->getHandle<platform::Text>();
        n->setActive(false);
    }
    r.continueBtnObj = handle(std::string(ui::paths::kContinueButton));
    r.checkersParentTrans = handle("checkersParent");
    r.tableExtrasParentObj = handle("TableExtras");
    r.boardNumberingCanvasObj = handle("checkersParent/CanvasBoardNumbers");
    r.tablesObjArray = {handle("table1parent"), handle("table2parent")};
    for (int i = 0; i < 4; ++i)
        r.boardBorderObjArray[i] = handle("boardBorder" + std::to_string(i + 1) + "parent");
}

// Sets each settings toggle and slider of the screens to the loaded value without notifying.
static void showLoadedSettings(platform::Scene& s, const mainScript& m) {
    auto setToggle = [&s](const char* name, bool on) {
        if (platform::Node* n = s.find(std::string("Canvas/AllParent/Settings/") + name))
            if (auto* t = n->get<platform::Toggle>()) t->setIsOn(on, false);
    };
    setToggle("SoundToggle", mainScript::soundEnabled);
    setToggle("ShowLegalMovesToggle", mainScript::showLegalMovesEnabled);
    setToggle("ShowLastMoveToggle", mainScript::showLastMoveEnabled);
    setToggle("UndoToggle", mainScript::undoOptionEnabled);
    setToggle("CameraLockToggle", mainScript::cameraLockEnabled);
    setToggle("TurnOrientationToggle", mainScript::turnOrientationEnabled);
    auto setSlider = [&s](const char* path, float v) {
        if (platform::Node* n = s.find(path))
            if (auto* sl = n->get<platform::Slider>()) sl->setValue(v, false);
    };
    setSlider("Canvas/AllParent/Settings/MusicSlider", mainScript::musicVol);
    setSlider("Canvas/AllParent/EnterName/OptionsGroup/Group/CommonGroup/ToPromoteSlider",
              static_cast<float>(m.toPromoteVal));
    setSlider("Canvas/AllParent/EnterName/OptionsGroup/Group/ForSinglePlayer/AILevelSlider",
              static_cast<float>(m.chessDifficulty));
}

void mainScript::start() {
    version = std::string("v") + CHESSROOM_VERSION_TEXT;
    ArrayPrefs::useStore(&prefs());
    // 1. Normal speed; the screen scale factor.
    setTimeScale(1);
    const platform::Vec2 screen = runtime() ? runtime()->screenSize() : platform::Vec2{1280, 720};
    screenMul = screen.x / 480.0f;
    // Avatars and the default second name: the name of player 2's default avatar.
    resetStoredField(prefKey("chosenAvatar0"), this);
    resetStoredField(prefKey("chosenAvatar1"), this);
    playerNames = {playerNames[0], avatarNames[chosenAvatar[1]]};
    // 3. Everything stored.
    loadSavedData();
    // 5. The help screen is for the first four starts.
    if (startupCounter > 4) showHelpScreen = false;
    // 6. Presentation.
    findSceneObjects();
    if (platform::Node* n = refs_->continueBtnObj.get()) n->setActive(sgSavedGameExists);
    if (platform::Node* n = findNode("Canvas/AllParent/MainMenu/CloseBtn")) n->setActive(false);
    cameraMatrixInit();
    camera_->setCameraMode(MAIN_MENU);
    cameraSwitchMode(MAIN_MENU);
    camera_->setCameraMode(camera_->cameraPrevMode());
    changeBoardBorder();
    if (platform::Node* n = refs_->tableExtrasParentObj.get()) n->setActive(tableExtrasEnabled);
    if (platform::Node* n = refs_->boardNumberingCanvasObj.get())
        n->setActive(boardNumberingEnabled);
    for (int i = 0; i < 2; ++i)
        if (platform::Node* n = refs_->tablesObjArray[i].get()) n->setActive(i == selectedTable);
    if (scene()) showLoadedSettings(*scene(), *this);
    showPlayersInUI();
    setMenuMusicVol(1);
    setupMenuSystem();
    // 7. The board behind the main menu.
    chessInit();
    sceneStarted_ = true;
}

// ---- Names ------------------------------------------------------------------------------------

void mainScript::describe(platform::NameRegistry& r) {
    registerOperations(r);
    registerFields(r);
}

void mainScript::registerOperations(platform::NameRegistry& r) {
    using M = mainScript;
    // Turn cycle and input.
    r.op("startNewGame", this, &M::startNewGame);
    r.op("doToss", this, &M::doToss);
    r.op("onNotificationComplete", this, &M::onNotificationComplete);
    r.op("gameStartAfterToss", this, &M::gameStartAfterToss);
    r.op("determineCurTurn", this, &M::determineCurTurn);
    r.op("setGameMode", this, &M::setGameMode);
    r.op("setModeType", this, &M::setModeType);
    r.op("onClickStartGameBtn", this, &M::onClickStartGameBtn);
    r.op("onClickPlayAgainBtn", this, &M::onClickPlayAgainBtn);
    r.op("StartBtnn", this, &M::StartBtnn);
    r.op("onPromoteAskChoosen", this, &M::onPromoteAskChoosen);
    r.op("destroyAllIndicators", this, &M::destroyAllIndicators);
    r.op("activate_2d_3d", this, &M::activate_2d_3d);
    r.op("rotate2dPiecesForTurnSwitch", this, &M::rotate2dPiecesForTurnSwitch);
    // Completion, computer, undo.
    r.op("gameCompleteEvent", this, &M::gameCompleteEvent);
    r.op("saveCommonStats", this, &M::saveCommonStats);
    r.op("callbackResetStats", this, &M::callbackResetStats);
    r.op("updateScore", this, &M::updateScore);
    r.op("playGameWinSoundInvoke", this, &M::playGameWinSoundInvoke);
    r.op("playPromoteSoundInvoke", this, &M::playPromoteSoundInvoke);
    r.op("sendRequestToAI", this, &M::sendRequestToAI);
    r.op("callbackEngineAnswer", this, &M::callbackEngineAnswer);
    r.op("undoMove", this, &M::undoMove);
    // Saved game and players.
    r.op("savePlayersData", this, &M::savePlayersData);
    r.op("applyPlayerNamesInputData", this, &M::applyPlayerNamesInputData);
    r.op("saveSettings", this, &M::saveSettings);
    r.op("saveCustomize", this, &M::saveCustomize);
    r.op("onClickContinueBtn", this, &M::onClickContinueBtn);
    r.op("justDoOneSessionContinue", this, &M::justDoOneSessionContinue);
    r.op("showContinueNotifInvoke", this, &M::showContinueNotifInvoke);
    r.op("callbackResetGame", this, &M::callbackResetGame);
    // Screens.
    r.op("switchScreen", this, &M::switchScreen);
    r.op("switchToPrevScreen", this, &M::switchToPrevScreen);
    r.op("doThisAfterAnim", this, &M::doThisAfterAnim);
    r.op("backButtonFunctions", this, &M::backButtonFunctions);
    r.op("pauseGameFunction", this, &M::pauseGameFunction);
    r.op("pauseUnpauseGame", this, &M::pauseUnpauseGame);
    r.op("quitToMainMenu", this, &M::quitToMainMenu);
    r.op("blurGameView", this, &M::blurGameView);
    r.op("gameNameIn", this, &M::gameNameIn);
    r.op("gameNameOut", this, &M::gameNameOut);
    r.op("goToSettings", this, &M::goToSettings);
    r.op("askCloseGame", this, &M::askCloseGame);
    r.op("askQuitGame", this, &M::askQuitGame);
    r.op("askRestartGame", this, &M::askRestartGame);
    r.op("askResetGame", this, &M::askResetGame);
    r.op("askResetStats", this, &M::askResetStats);
    r.op("messageBoxOnYes", this, &M::messageBoxOnYes);
    r.op("messageBoxOnCancel", this, &M::messageBoxOnCancel);
    r.op("callbackRestart", this, &M::callbackRestart);
    r.op("callbackQuit", this, &M::callbackQuit);
    r.op("callbackCloseGame", this, &M::callbackCloseGame);
    for (const char* link :
         {"goToTovrinGamesSite", "goToFacebook", "goToTwitter", "goToYouTube", "goToGameCenter"})
        r.op(link, [] {});
    // Settings and customization.
    r.op("onToPromoteSliderValueChange", this, &M::onToPromoteSliderValueChange);
    r.op("onAILevelSliderValueChange", this, &M::onAILevelSliderValueChange);
    r.op("onPlayerColorSelected", this, &M::onPlayerColorSelected);
    // Players.
    r.op("onPlayerNameInputChange1", this, &M::onPlayerNameInputChange1);
    r.op("onPlayerNameInputChange2", this, &M::onPlayerNameInputChange2);
    r.op("setPlayerColorInUI", this, &M::setPlayerColorInUI);
    r.op("goToSelectAvatar", this, &M::goToSelectAvatar);
    r.op("onAvatarSelected", this, &M::onAvatarSelected);
    r.op("onSoundEnabledToggle", this, &M::onSoundEnabledToggle);
    r.op("onShowLegalMovesToggle", this, &M::onShowLegalMovesToggle);
    r.op("onShowLastMoveToggle", this, &M::onShowLastMoveToggle);
    r.op("onUndoEnabledToggle", this, &M::onUndoEnabledToggle);
    r.op("onCameraLockToggle", this, &M::onCameraLockToggle);
    r.op("onTurnOrientationToggle", this, &M::onTurnOrientationToggle);
    r.op("onMusicSliderValueChange", this, &M::onMusicSliderValueChange);
    r.op("setMenuMusicVol", this, &M::setMenuMusicVol);
    r.op("goToCustomize", this, &M::goToCustomize);
    r.op("onClickChangePiecesTexture", this, &M::onClickChangePiecesTexture);
    // HUD and camera.
    r.op("hideBlinkingText", this, &M::hideBlinkingText);
    r.op("startTurnSwitchFadeEffect", this, &M::startTurnSwitchFadeEffect);
    r.op("turnSwitchFadeInInvoke", this, &M::turnSwitchFadeInInvoke);
    r.op("turnSwitchFadeOutInvoke", this, &M::turnSwitchFadeOutInvoke);
    r.op("onClickCameraBtn", this, &M::onClickCameraBtn);
    r.op("cameraBtnOnPointerDown", this, &M::cameraBtnOnPointerDown);
    r.op("cameraBtnOnPointerUp", this, &M::cameraBtnOnPointerUp);
    r.op("cameraBtnHoldTimerInvoke", this, &M::cameraBtnHoldTimerInvoke);
}

void mainScript::registerFields(platform::NameRegistry& r) {
    r.field("curScreen", &curScreen);
    r.field("btnAnimValue", &btnAnimValue);
    r.field("bAnimateGui", &bAnimateGui);
    r.field("gameNamePos", &gameNamePos);
    r.field("deltaTimeCustom", &deltaTimeCustom);
    r.field("pauseStatsText", &pauseStatsText);
    r.field("version", &version);
    r.field("currentTurn", [] { return platform::FieldValue(static_cast<int>(currentTurn)); });
    r.field("totalTimeFormated", &totalTimeFormated);
    registerStoredFields(r, *this);
    r.field("waitingForMove", &waitingForMove);
    r.field("bGameOver", &bGameOver);
    r.field("bGamePaused", &bGamePaused);
    r.field("tossDone", &tossDone);
}

}  // namespace chessroom::game
