// mainScript: the game controller. It owns the rules object and the engine, keeps the mode,
// colour and turn state, drives every move from a tap or an engine answer through the
// animation to the completion checks, and runs the screens, HUD and camera of the game.
//
// Its operations are grouped by concern in the game/main_script_*.cpp files. Class-wide
// (static) fields are read by the screens' widgets by name and by the stand-alone UI
// components; they live as long as the program, so a controller that stands for a fresh start
// of the program (tests run several in one process) resets them when it is constructed.
//
// Every operation that a control, a scheduled call or a callback reaches by name is
// registered under its own name in describe(); the scene builders check every bound name
// against that registry.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/camera_rig.h"
#include "game/chess_clock.h"
#include "game/game_archive.h"
#include "game/game_types.h"
#include "game/move_animator.h"
#include "platform/camera.h"
#include "platform/component.h"
#include "platform/input.h"
#include "platform/layer_mask.h"
#include "platform/math_types.h"
#include "platform/node.h"
#include "platform/preferences.h"
#include "platform/routine.h"
#include "rules/chess_manager.h"
#include "ui/controller_names.h"
#include "ui/screen_names.h"

namespace Mirelk::Chess::Engine {
class ChessEngine;
}

namespace chessroom::online {
class tgHighScoresScript;
}

namespace chessroom::platform {
class Runtime;
class Text;
class AudioSource;
}  // namespace chessroom::platform

namespace chessroom::ui {
struct CanvasObjects;
}

namespace chessroom::game {

struct BoardObjects;
class ScreenFlow;
class GameReview;

class mainScript : public platform::Component {
  public:
    static constexpr const char* kTypeName = "mainScript";
    enum GAME_MODE { CLASSIC = 0, CHALLENGES = 1 };

    mainScript();
    ~mainScript() override;
    std::string typeName() const override { return kTypeName; }
    // The controller is one per scene and is never copied with a node.
    std::shared_ptr<platform::Component> clone() const override;
    void describe(platform::NameRegistry& registry) override;
    void start() override;
    void update() override;

    // Operations the controller reaches by name from data: scheduled calls, message box and
    // after-animation callbacks, the banner's end report. The scene build checks each one.
    static constexpr std::array<const char*, 20> kCalledByName{ui::op::doToss,
                                                               ui::op::callbackEngineAnswer,
                                                               ui::op::playGameWinSoundInvoke,
                                                               ui::op::playPromoteSoundInvoke,
                                                               ui::op::showContinueNotifInvoke,
                                                               ui::op::turnSwitchFadeInInvoke,
                                                               ui::op::turnSwitchFadeOutInvoke,
                                                               ui::op::gameCompleteEvent,
                                                               ui::op::pauseUnpauseGame,
                                                               ui::op::callbackCloseGame,
                                                               ui::op::callbackQuit,
                                                               ui::op::callbackRestart,
                                                               ui::op::callbackResetGame,
                                                               ui::op::callbackResetStats,
                                                               ui::op::onNotificationComplete,
                                                               ui::op::cameraBtnHoldTimerInvoke,
                                                               ui::op::callbackResign,
                                                               ui::op::callbackDrawAgreed,
                                                               ui::op::openLoadedGame,
                                                               ui::op::openReview};

    // Resets every class-wide field to its initial value (a fresh start of the program).
    static void resetClassWideFields();

    // ---- Class-wide state ---------------------------------------------------------------
    static std::string version;
    static std::string curScreen;
    static float btnAnimValue;
    static bool bAnimateGui;
    static float gameNamePos;
    static float dtTimeAtLastFrame, dtTimeAtCurrentFrame, deltaTimeCustom;
    static TURN currentTurn;
    static std::string pauseStatsText;
    // Stored class-wide fields: their keys, defaults and ranges are in game/pref_keys.h.
    static int startupCounter;
    static bool undoOptionEnabled, showLegalMovesEnabled, showLastMoveEnabled, soundEnabled;
    static bool cameraLockEnabled, turnOrientationEnabled, fullscreenEnabled;
    static bool graphicsHighEnabled;
    // Against the computer UNDO stays offered after an undo, to go back further.
    static bool multiUndoEnabled;
    static float musicVol;
    static bool tableExtrasEnabled, boardNumberingEnabled;
    static std::array<int, 2> chosenAvatar;
    // Statistics, each stored under its own name as soon as it changes.
    static int totalGamesPlayedVsCPU, totalGamesWonVsCPU, totalGamesPlayedVsHuman,
        totalGamesWonVsHuman, totalDraws, totalEnPassant, totalPromotion, totalCheckToOpponent,
        totalCheckByOpponent, totalTimePlayed;
    static std::string totalTimeFormated;
    // The game's id at the high-score service.
    static constexpr int THIS_GAME_ID = 26;

    // ---- Game state -----------------------------------------------------------------------
    MODE_TYPE modeType = SINGLE_PLAYER;
    GAME_MODE gameMode = CLASSIC;
    std::unique_ptr<rules::ChessManager> cgManager;
    std::unique_ptr<Mirelk::Chess::Engine::ChessEngine> chessAI;
    int chessDifficulty;  // stored
    std::array<std::string, 5> difficultyNames{"", "Easy", "Normal", "Medium", "Hard"};
    bool player1isWhite = true;
    bool waitingForMove = false;
    bool tossDone = false;
    bool bGameOver = false;
    bool bGamePaused = false;
    bool bCurrentlyAnimMoving = false;
    TURN gameWinner = PLAYER_1;
    bool gameWasDraw = false;
    int repeatCountTFR = 0;
    int scoreValue = 0;
    std::string selectedPieceAt, currentClickedAt;
    int toPromoteVal;  // stored
    std::array<std::string, 4> toPromoteArray{"Q", "R", "B", "N"};
    // Stored with the saved game.
    std::array<int, 2> capturedCountArray;
    std::vector<std::string> capturedPiecesWhiteArray, capturedPiecesBlackArray;
    std::array<int, 2> lastTwoMovesCapturesOrNot{0, 0};
    int maxUndosAllowed2PlayerMode = 0;
    std::vector<std::string> threefoldRepetitionArray;
    std::string requestStr, engAnswerForCallback, fenBeforeAIMove;
    std::optional<std::string> answerStr = std::string();
    std::array<std::string, 64> allMovesPlacesIDs;
    bool showHelpScreen = true;
    std::string scheduledFunctionAfterNotif;
    std::array<std::string, 2> playerNames;  // stored
    std::array<std::string, 11> avatarNames{"Alice",  "Jack", "Emily",    "David", "Anna",  "James",
                                            "Ashley", "Will", "Jennifer", "Adam",  "Player"};
    int avatarPlayerToChoose = 0;  // the player whose avatar the picker is choosing
    bool sgSavedGameAlreadyLoaded = false;
    // Stored: the saved game's record, the drag sensitivity and the room flag.
    bool sgSavedGameExists;
    std::string sgSavedFEN;
    MODE_TYPE sgModeSavedType;
    bool sgPlayerSaved1isWhite;
    float sensitivityValue;
    bool roomEnabled;
    int timeAlreadySaved = 0;
    // The last result message ("CHECKMATE!", ...), "" while a game runs.
    std::string lastResultMessage;

    // ---- Pieces and the running step -------------------------------------------------------
    static constexpr std::array<float, 4> piecesYPosArray{0.572f, 0.251f, 0.502f, 0.502f};
    static constexpr std::array<const char*, 12> piecePrefabsNames{
        "PrefabRook",        "PrefabKnight",     "PrefabBishop",    "PrefabQueen",
        "PrefabKing",        "PrefabPawn",       "PrefabRookBlack", "PrefabKnightBlack",
        "PrefabBishopBlack", "PrefabQueenBlack", "PrefabKingBlack", "PrefabPawnBlack"};
    int selectedTable, selectedBoardBorder, selectedCheckers, selectedPieceType;  // stored
    // Colour and letter of the piece the executed move captures (from its target square, or
    // the passed pawn of an en passant capture).
    std::string capturedPieceColor, capturedPieceType;
    // The running (or last) step of the movement queue.
    const MoveAnimator& moveAnimator() const { return animator_; }

    // ---- Screens ---------------------------------------------------------------------------
    // The screen names in registry order; the screen flow owns the transition between them.
    std::vector<std::string> screensNameStringsArray;
    const ScreenFlow& screenFlow() const { return *screens_; }

    // ---- Camera ----------------------------------------------------------------------------
    // The camera's constants (pitch in degrees, distance in scene units, the orthographic
    // view's planes and half height); its state is the camera rig's.
    static constexpr float CAMERA_Y_DEFAULT = CameraRig::CAMERA_Y_DEFAULT,
                           CAMERA_Y_MIN = CameraRig::CAMERA_Y_MIN,
                           CAMERA_Y_MAX = CameraRig::CAMERA_Y_MAX;
    static constexpr float CAMERA_DISTANCE_DEFAULT = CameraRig::CAMERA_DISTANCE_DEFAULT,
                           CAMERA_DISTANCE_MIN = CameraRig::CAMERA_DISTANCE_MIN,
                           CAMERA_DISTANCE_MAX = CameraRig::CAMERA_DISTANCE_MAX;
    static constexpr float near = CameraRig::near, far = CameraRig::far,
                           orthoSize = CameraRig::orthoSize;
    CAMERA_MODE cameraMode() const;
    CameraRig& camera() { return *camera_; }
    const CameraRig& camera() const { return *camera_; }
    bool doNormalCameraBtnAction = true;
    float turnSwitchFadeAlphaVal = 0;
    float screenMul = 1;

    // ---- Operations: turn cycle (main_script_turns.cpp) -------------------------------------
    void chessInit();
    void startNewGame(bool isContinue);
    void doToss();
    void onNotificationComplete();
    void gameStartAfterToss();
    void determineCurTurn();
    void setGameMode(int val);
    void setModeType(int val);
    void onClickStartGameBtn();
    void onClickPlayAgainBtn();
    void StartBtnn();

    // ---- Move input (main_script_input.cpp) -------------------------------------------------
    void onMouseClick();
    void moveNextStep();
    // Notes the piece on `to` as the capture, executes the move and passes the side to move:
    // the part of a move that a tap and the computer's answer share.
    void executeMove(const std::string& from, const std::string& to);
    void onPromoteAskChoosen(int val);
    // Back on the promotion choice: no move is played, the pawn stays where it was, and the
    // board is the player's again with the pawn still selected.
    void cancelPromotion();
    void createIndicator(const std::string& pos, const std::string& colorVal);
    void destroyAllIndicators();
    // The result of a finished game on the HUD (shown) or gone; its texts for the HUD
    // ("CHECKMATE · 23 MOVES") and for the game-over screen ("Alice wins by checkmate in 23
    // moves").
    void showGameResult(bool shown);
    std::string resultSummary() const;
    std::string resultSentence() const;
    // Whether UNDO can take a move back now: a human to move, nothing moving, a move made.
    bool undoCanAct() const;
    // One frame of a piece being dragged from its square (after onMouseClick in the frame).
    void pieceDragUpdate();
    // The square a press at this screen point means: the piece whose visible body is there
    // (nearest along the ray), else the square under it; nothing off the board.
    std::optional<std::string> squareAtPointer(platform::Vec2 screenPoint) const;
    // A press on a selected piece may drag it: the camera does not turn meanwhile.
    bool pieceDragActive() const { return !pieceDrag_.from.empty(); }

    // ---- Piece objects (main_script_pieces.cpp) ---------------------------------------------
    static int pieceTypeForArray(const std::string& figure1, const std::string& color1);
    static std::string pieceLongType(const std::string& figure1);
    platform::Vec3 getPiecePosition(const std::string& pieceAtVal) const;
    void createPiece(int piecetype, const std::string& pieceAtVal, bool scaleAnim);
    void createOutPiece(int typeVal, platform::Vec3 posVal, const std::string& nameVal);
    void positionToBoard(bool should2d3d);
    void positionToOutBoard();
    void rotate2dPiecesForTurnSwitch(int rotVal);
    void activate_2d_3d(const std::string& val);

    // ---- Move animation (main_script_animation.cpp) -----------------------------------------
    void startPieceMovement();
    void pieceMovementUpdate();

    // ---- Completion and statistics (main_script_completion.cpp) -----------------------------
    // After each landed movement: the piece lands (a promoted pawn is exchanged), the input
    // awaited next is set, a following movement starts; after the move's last one the end of
    // the game is looked for and the turn passes, or the game ends.
    void onMoveComplete();
    void showCheckIndicator();
    // The check line and rings of the position of `chess` (the game's, or a reviewed one).
    void showCheckIndicatorOn(rules::ChessManager& chess);
    void hideCheckIndicator();
    void gameCompleteEvent();
    void saveCommonStats();
    static std::string formatTime(int curTime);
    void callbackResetStats();
    void updateScore(int val);
    void playSoundFX(const std::string& sClip, float vol);
    void playGameWinSoundInvoke();
    void playPromoteSoundInvoke();

    // ---- Computer turn (main_script_computer.cpp) -------------------------------------------
    void sendRequestToAI();
    void callbackEngineAnswer();

    // ---- Undo (main_script_undo.cpp) --------------------------------------------------------
    void undoMove();

    // ---- Saved game and preferences (main_script_saved_game.cpp) ---------------------------
    void loadSavedData();
    void loadSavedStats();
    void loadLastSavedGame();
    void savePlayersData();
    void applyPlayerNamesInputData();
    // The name the screens show for player 0 or 1: the typed one, or "Player 1" / "Player 2"
    // when the field was left empty (the stored name stays empty).
    std::string shownName(int player) const;
    void saveSettings();
    void saveCustomize();
    void saveCurrentGame();
    void deleteLastSavedGame();
    void onClickContinueBtn();
    void justDoOneSessionContinue();
    void showContinueNotifInvoke();
    void callbackResetGame();

    // ---- Screens, back, pause, message boxes (main_script_screens.cpp) ----------------------
    void setupMenuSystem();
    void updateMenuSystem();
    void switchScreen(const std::string& targetScreen);
    void switchToPrevScreen();
    void doThisAfterAnim(const std::string& action);
    void backButtonFunctions();
    void pauseGameFunction();
    void pauseUnpauseGame();
    void quitToMainMenu();
    void blurGameView(bool on);
    void gameNameIn();
    void gameNameOut();
    void goToSettings();
    void askCloseGame();
    void askQuitGame();
    void askRestartGame();
    void askResetGame();
    void askResetStats();
    void messageBoxOk(const std::string& msg, const std::string& callback1);
    void messageBoxCancelYes(const std::string& msg, const std::string& callback1,
                             const std::string& callback2, const std::array<std::string, 2>& btns);
    void messageBoxOnYes();
    void messageBoxOnCancel();
    void callbackRestart();
    void callbackQuit();
    void callbackCloseGame();

    // ---- Settings handlers (main_script_settings.cpp) ---------------------------------------
    void onToPromoteSliderValueChange(float val);
    void onAILevelSliderValueChange(float val);
    void onSoundEnabledToggle(bool val);
    void onShowLegalMovesToggle(bool val);
    void onShowLastMoveToggle(bool val);
    void onUndoEnabledToggle(bool val);
    void onCameraLockToggle(bool val);
    void onTurnOrientationToggle(bool val);
    void onGraphicsHighToggle(bool val);
    void onMultiUndoToggle(bool val);
    // Hands the "Graphics" setting to the renderer.
    void applyGraphicsSetting();
    void onMusicSliderValueChange(float val);
    void setMenuMusicVol(float factor);
    // The music's share of its volume during a game.
    static constexpr float kInGameMusicFactor = 0.6f;
    void onFullscreenToggle(bool val);
    void applyFullscreenChange();
    // Swaps the colours of the two players; setPlayerColor gives player 1 White (0) or
    // Black (1), for the two colour buttons.
    void onPlayerColorSelected();
    void setPlayerColor(int val);
    void switchRulesGroup(int val);

    // ---- Customization (main_script_customize.cpp) ------------------------------------------
    static constexpr int TOTAL_TABLES = 2, TOTAL_BOARDS_BORDERS = 4, TOTAL_CHECKERS = 3,
                         TOTAL_PIECE_TYPES = 3;
    // The board labels' colour for each border.
    static constexpr std::array<platform::Color, 4> textColorBoardColor{
        platform::Color{166 / 255.0f, 145 / 255.0f, 129 / 255.0f, 1},
        platform::Color{166 / 255.0f, 145 / 255.0f, 129 / 255.0f, 1},
        platform::Color{255 / 255.0f, 239 / 255.0f, 211 / 255.0f, 1},
        platform::Color{116 / 255.0f, 95 / 255.0f, 79 / 255.0f, 1}};
    std::string checkersTexture;
    void customizeInit();
    void goToCustomize();
    void onClickTableSelection();
    void onClickBoardBorderSelection();
    void onClickCheckersSelection();
    void onClickChangePiecesTexture();
    void onTableExtrasEnabledToggle(bool val);
    void onBoardNumberingToggle(bool val);
    void changeTable();
    void changeBoardBorder();
    void changeCheckers();
    void changePieceType();

    // ---- Console (main_script_options.cpp) ----------------------------------------------------
    int consoleTapCount = 0;
    static bool CHEAT_ENABLED;
    void onClickConsoleBtn();
    void onClickConsoleEnter();
    std::string consoleDebugText() const;
    void findMethodReferenceInScene(const std::string& methodToFind);

    // ---- Online high scores (main_script_high_scores.cpp) ----------------------------------
    // The main menu's button: opens "HighScores", fetches the list, hides the badge.
    void goToHighScores();
    // The client on "HighScoresScriptObj", or nullptr in a scene without it.
    online::tgHighScoresScript* highScores() const;

    // ---- Players on the set-up screens (main_script_players.cpp) -------------------------
    void onPlayerNameInputChange1(const std::string& val);
    void onPlayerNameInputChange2(const std::string& val);
    void setPlayerColorInUI();
    void goToSelectAvatar(int val);
    void onAvatarSelected(int val);

    // ---- HUD (main_script_hud.cpp) ----------------------------------------------------------
    void showNotification(const std::string& msg, float timeout);
    void showBlinkingText(const std::string& val);
    void hideBlinkingText();
    void startTurnSwitchFadeEffect();
    void turnSwitchFadeInInvoke();
    void turnSwitchFadeOutInvoke();

    // ---- Camera (main_script_camera.cpp) ----------------------------------------------------
    void cameraMatrixInit();
    void cameraSwitchMode(CAMERA_MODE mode);
    platform::RoutineHandle BlendToMatrix(const platform::Mat4& target, float duration);
    platform::RoutineHandle LerpFromTo(const platform::Mat4& src, const platform::Mat4& dest,
                                       float duration);
    static platform::Mat4 MatrixLerp(const platform::Mat4& from, const platform::Mat4& to, float t);
    void setCameraLocalRotSmooth(float timeVal);
    void setCameraLocalRotTopSmooth180(float timeVal);
    void resetCueAndCamDirection(bool withAnim, bool alsoResetZoom, bool alsoRotY);
    void onClickCameraBtn();
    void cameraBtnOnPointerDown();
    void cameraBtnOnPointerUp();
    void cameraBtnHoldTimerInvoke();
    // The per-frame camera: the flight to the current anchor, the menu sway and, in a game, the
    // player's gestures. Runs once per frame after the board input, never while paused.
    void cameraUpdate();
    platform::Camera* gameCamera() const;

    // ---- Chess record, resign and draw (main_script_record.cpp) ----------------------------
    // The finished game kept as PGN in the games folder beside the preferences (once a game).
    void keepFinishedGame();
    // Keeps the game (finished or not) and shows where its PGN went.
    void exportPgn();
    // The pause menu's RESIGN: asks, then the player to move (the human against the
    // computer) loses the game, counted as a loss.
    void askResign();
    void callbackResign();
    // The pause menu's OFFER DRAW: the computer answers at once from its evaluation; between
    // two people the other player is asked.
    void offerDraw();
    void callbackDrawAgreed();
    // Opens the game or position the program was given at start (--pgn, --fen): the board
    // shows its last position and play goes on from there; a bad file is a message.
    void openLoadedGame();
    std::optional<OpeningRequest> openingRequest;
    // The MOVES button: shows or hides the move list (remembered), and the board makes room.
    void toggleMoveList();
    // Writes the move list panel's text when the moves have changed (every frame).
    void refreshMoveList();
    static bool moveListShown;  // stored
    // HINT: the engine's best move at the deepest level, as markers on its two squares, when
    // a human is to move; counted in the statistics. The hint shown last ("e2e4"), or "".
    void showHint();
    static int totalHintsUsed;  // stored
    std::string lastHint;
    std::string moveListShownFor = "-";  // the moves list the panel's text was made from
    // Path of the kept PGN of this game ("" until kept); the last export's error.
    std::string keptGamePath, keptGameError;
    // Title of the game-over screen for an end the board does not show ("" = from the board).
    std::string endTitleOverride;

    // ---- Chess clock (main_script_clock.cpp) -------------------------------------------------
    // The clocks of a timed game. A new game takes the set-up screen's time control, a
    // continued one the saved game's clocks; they run for the side to move while the game is
    // on the screen, not paused and not in the background (the window minimised), every
    // executed move presses them, and a fallen flag ends the game (a draw when the other side
    // has nothing left to mate with).
    ChessClock chessClock;
    int timeControlChoice;  // stored: the next game's time control, an index of kTimeControls
    // Stored with the saved game: its time control and both clocks' seconds left.
    int sgTimeControl;
    float sgClockWhite, sgClockBlack;
    // The game ended by a fallen flag (its PGN says "time forfeit").
    bool endedOnTime = false;
    void onTimeControlSliderValueChange(float val);
    // What player `player`'s card shows: the clock ("" in an untimed game) and the pieces
    // that player has taken with the material lead ("" when nothing).
    std::string clockTextOf(int player) const;
    std::string capturedTextOf(int player) const;
    // Seconds the computer searched on the main thread beyond one frame's step, which the
    // frame clock does not see: charged to the computer's clock.
    void chargeThinkingTime(double seconds);

    // ---- Review and saved games (main_script_review.cpp, main_script_load.cpp) ------------
    // REVIEW (game-over screen, pause menu, a finished game opened from a file): the board
    // shows the game's positions from its start to its end, the pieces gliding between them;
    // CLOSE (or back) returns to where the review was opened, with the game as it was.
    void openReview();
    void closeReview();
    void reviewToStart();
    void reviewBack();
    void reviewForward();
    void reviewToEnd();
    bool reviewOpen() const;
    const GameReview* review() const;  // nullptr while no review is open
    // The LOAD screen: the kept games, newest first, a page of rows at a time; a row opens its
    // game in the review (a damaged file is a message, and the list stays).
    void goToLoadGame();
    void loadGamePage(int step);
    void openKeptGame(int row);
    std::vector<KeptGame> keptGamesListed;
    int keptGamesPage = 0;

    // ---- Services of the scene's runtime --------------------------------------------------
    // In a runtime-less scene (unit tests of single operations) these give stand-ins.
    double gameClock() const;
    double realClock() const;
    float gameDelta() const;
    platform::Preferences& prefs();
    bool hasPendingComputerAnswer() const;

    // The scene objects the builders made, handed over before the scene starts.
    void useBoardObjects(const BoardObjects& objects);
    void useCanvasObjects(const ui::CanvasObjects& objects);

  private:
    struct SceneRefs;
    // Start-up: hides the templates and the HUD, reads the places beside the board.
    void takeSceneObjects();
    void showLoadedSettings();
    // The operations and scene objects of the option screens (main_script_options.cpp).
    void registerOptionOperations(platform::NameRegistry& r);
    // Shows each customization row's current choice.
    void showCustomizeChoices();
    // Rebuilds the projections when the window's size has changed.
    void followScreenSize();
    // At start-up: the stored window mode, or the flag taken from the window.
    void applyStoredWindowMode();
    void onScreenResized();
    platform::Vec2 shownScreenSize_;  // the screen size the projections were built for
    // Fills the name inputs from the players' names, hides their error markers and shows
    // the colour badges (start-up, after the stored values are loaded).
    void showPlayersInUI();
    void showNameError(int player, const std::string& val);
    void registerOperations(platform::NameRegistry& r);
    void registerFields(platform::NameRegistry& r);
    void frameStep();
    // The clock's frame: follows the side to move, runs while the game is on, and ends the
    // game once a flag has fallen and nothing is moving.
    void clockFrame();
    void startClockForGame(bool isContinue);
    void endOnTime();
    // The colour (0 White, 1 Black) of a player, and of the side to move.
    int colourOfPlayer(int player) const;
    int colourToMove() const;
    void takeBackOnePly(int& captureFlag);
    // The named steps of onMoveComplete (main_script_completion.cpp).
    void landMovedPiece(const QueuedMovement& step);
    void awaitInputAfterStep(const QueuedMovement& step);
    // Check, checkmate, stalemate and threefold repetition after a move; sets the result
    // fields and answers the result message ("" while the game goes on).
    std::string findGameEnd();
    void passTurnAfterMove();
    void endGame(const std::string& message);
    // The games played and won of the finished game, with the winning sound.
    void countGameResult();
    // Start-up: the client gets the games won and player 1's name; the badge shows unless
    // that name is empty.
    void initHighScores();
    // After every game: the games won so far go to the list under player 1's name.
    void submitHighScore();
    // Adds one to a statistics counter and stores it under its key.
    void countStatistic(int& counter);
    void setTimeScale(float scale);
    // Camera internals (main_script_camera.cpp).
    void cameraStartUp();
    CameraPlay cameraPlay() const;
    std::unique_ptr<CameraRig> camera_;
    std::unique_ptr<ScreenFlow> screens_;
    platform::RoutineHandle cameraFrameRoutine_;
    void destroyChildren(platform::Node* parent);

    // The open review (main_script_review.cpp).
    struct ReviewGlide;
    struct ReviewState {
        ReviewState();
        ~ReviewState();
        std::unique_ptr<GameReview> model;
        std::unique_ptr<ReviewGlide> glide;
        std::string returnTo;   // the screen CLOSE goes back to
        std::string title;      // what the review is of, on its title card
        std::string shownList;  // the position list the board's pieces show
        bool portrait = false;  // the move line was written for a portrait screen
    };
    ReviewState review_;
    void startReview(const rules::ChessManager& chess, const std::string& returnTo,
                     const std::string& title);
    // Forgets an open review without touching the board (a new game, the main menu).
    void dropReview();
    void reviewShow(int ply);
    void reviewUpdate();
    void finishReviewGlide();
    void showReviewedMove();
    void placeReviewPieces(const std::string& positionList);
    // The games folder beside the preferences file ("" when they are kept in memory only).
    std::string gamesFolderInUse();
    void showKeptGamesPage();

    MoveAnimator animator_;
    // Move input internals (main_script_input.cpp): the square a pointer means, the target
    // step shared by a tap and the end of a drag, and the drag of a selected piece.
    std::optional<std::string> squareUnderSquares(platform::Vec2 screenPoint) const;
    void targetChosen();
    // The promotion choice's pictures: the four pieces of the set in play, in `colour` ("w").
    void showPromotionChoices(const std::string& colour);
    void endPieceDrag(bool putBack);
    struct PieceDrag {
        std::string from;  // the selected piece's square; "" when no press may drag
        platform::Vec2 pressAt;
        bool dragging = false;
    };
    PieceDrag pieceDrag_;

    std::unique_ptr<SceneRefs> refs_;
    std::unique_ptr<platform::Preferences> ownPrefs_;  // when the scene has no runtime
    bool sceneStarted_ = false;
};

}  // namespace chessroom::game
