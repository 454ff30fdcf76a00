// The names by which the screens reach the game controller: its operations, the fields its
// widgets read, and the screens. The controller registers its operations and fields under
// these constants and the scene builders of ui/ bind controls to them, so a misspelt name
// fails to compile. (ui/ does not know the controller's class; the names are the contract.)
#pragma once

namespace chessroom::ui {

// Operations of the controller, by name.
namespace op {
// Each constant points to a literal with the same spelling as its identifier, and being inline, it
// is one object shared by every source file that includes this header. The compiler checks the
// identifier only; the text is what a lookup by name sees. Changing the text therefore moves every
// user of the constant at once, but not a copy of the name kept as a plain string, such as the
// targetVariable of a FieldBinding.
inline constexpr const char* startNewGame = "startNewGame";
// These are plain pointers, so == between two of them compares addresses, and equal text in
// another buffer counts as different. Compare through std::string_view or std::strcmp.
inline constexpr const char* doToss = "doToss";
inline constexpr const char* onNotificationComplete = "onNotificationComplete";
inline constexpr const char* gameStartAfterToss = "gameStartAfterToss";
inline constexpr const char* determineCurTurn = "determineCurTurn";
inline constexpr const char* setGameMode = "setGameMode";
inline constexpr const char* setModeType = "setModeType";
inline constexpr const char* onClickStartGameBtn = "onClickStartGameBtn";
inline constexpr const char* onClickPlayAgainBtn = "onClickPlayAgainBtn";
// The doubled n belongs to the name, in the identifier and in the text alike. Respelling the text
// changes the key itself, so any name stored as a string has to change with it.
inline constexpr const char* StartBtnn = "StartBtnn";
// The spelling with two o's is part of the key as well; a search for "Chosen" does not find this
// entry.
inline constexpr const char* onPromoteAskChoosen = "onPromoteAskChoosen";
inline constexpr const char* destroyAllIndicators = "destroyAllIndicators";
inline constexpr const char* activate_2d_3d = "activate_2d_3d";
inline constexpr const char* rotate2dPiecesForTurnSwitch = "rotate2dPiecesForTurnSwitch";
inline constexpr const char* gameCompleteEvent = "gameCompleteEvent";
inline constexpr const char* saveCommonStats = "saveCommonStats";
inline constexpr const char* callbackResetStats = "callbackResetStats";
inline constexpr const char* updateScore = "updateScore";
inline constexpr const char* playGameWinSoundInvoke = "playGameWinSoundInvoke";
inline constexpr const char* playPromoteSoundInvoke = "playPromoteSoundInvoke";
inline constexpr const char* sendRequestToAI = "sendRequestToAI";
inline constexpr const char* callbackEngineAnswer = "callbackEngineAnswer";
inline constexpr const char* undoMove = "undoMove";
inline constexpr const char* savePlayersData = "savePlayersData";
inline constexpr const char* applyPlayerNamesInputData = "applyPlayerNamesInputData";
inline constexpr const char* saveSettings = "saveSettings";
inline constexpr const char* saveCustomize = "saveCustomize";
inline constexpr const char* onClickContinueBtn = "onClickContinueBtn";
inline constexpr const char* justDoOneSessionContinue = "justDoOneSessionContinue";
inline constexpr const char* showContinueNotifInvoke = "showContinueNotifInvoke";
inline constexpr const char* callbackResetGame = "callbackResetGame";
// A constant carries the name alone, without parameter count or types. A binding that passes the
// wrong arguments compiles just as well as a right one, so check the operation's signature before
// binding a control to it.
inline constexpr const char* switchScreen = "switchScreen";
inline constexpr const char* switchToPrevScreen = "switchToPrevScreen";
inline constexpr const char* doThisAfterAnim = "doThisAfterAnim";
inline constexpr const char* backButtonFunctions = "backButtonFunctions";
inline constexpr const char* pauseGameFunction = "pauseGameFunction";
inline constexpr const char* pauseUnpauseGame = "pauseUnpauseGame";
inline constexpr const char* quitToMainMenu = "quitToMainMenu";
inline constexpr const char* blurGameView = "blurGameView";
inline constexpr const char* gameNameIn = "gameNameIn";
inline constexpr const char* gameNameOut = "gameNameOut";
inline constexpr const char* goToSettings = "goToSettings";
inline constexpr const char* askCloseGame = "askCloseGame";
// All the names share one type, so the compiler cannot tell askQuitGame from callbackQuit or
// quitToMainMenu. Swapping them still compiles and binds a control to a different operation.
inline constexpr const char* askQuitGame = "askQuitGame";
inline constexpr const char* askRestartGame = "askRestartGame";
inline constexpr const char* askResetGame = "askResetGame";
inline constexpr const char* askResetStats = "askResetStats";
inline constexpr const char* messageBoxOnYes = "messageBoxOnYes";
inline constexpr const char* messageBoxOnCancel = "messageBoxOnCancel";
inline constexpr const char* callbackRestart = "callbackRestart";
inline constexpr const char* callbackQuit = "callbackQuit";
inline constexpr const char* callbackCloseGame = "callbackCloseGame";
inline constexpr const char* onToPromoteSliderValueChange = "onToPromoteSliderValueChange";
inline constexpr const char* onAILevelSliderValueChange = "onAILevelSliderValueChange";
inline constexpr const char* onPlayerColorSelected = "onPlayerColorSelected";
// The suffixes of this pair are 1 and 2, while the fields playerNames0, chosenAvatar0 and hudName0
// begin their pairs at 0. Do not form one name from the other by reusing the same digit.
inline constexpr const char* onPlayerNameInputChange1 = "onPlayerNameInputChange1";
inline constexpr const char* onPlayerNameInputChange2 = "onPlayerNameInputChange2";
inline constexpr const char* setPlayerColorInUI = "setPlayerColorInUI";
inline constexpr const char* goToSelectAvatar = "goToSelectAvatar";
inline constexpr const char* onAvatarSelected = "onAvatarSelected";
// checkFieldBindings() covers widgets bound to fields, so a successful result from it says nothing
// about the operation names in this namespace.
inline constexpr const char* onSoundEnabledToggle = "onSoundEnabledToggle";
inline constexpr const char* onShowLegalMovesToggle = "onShowLegalMovesToggle";
inline constexpr const char* onShowLastMoveToggle = "onShowLastMoveToggle";
inline constexpr const char* onUndoEnabledToggle = "onUndoEnabledToggle";
inline constexpr const char* onCameraLockToggle = "onCameraLockToggle";
inline constexpr const char* onTurnOrientationToggle = "onTurnOrientationToggle";
inline constexpr const char* onMusicSliderValueChange = "onMusicSliderValueChange";
inline constexpr const char* setMenuMusicVol = "setMenuMusicVol";
inline constexpr const char* goToCustomize = "goToCustomize";
inline constexpr const char* onClickChangePiecesTexture = "onClickChangePiecesTexture";
inline constexpr const char* customizeInit = "customizeInit";
inline constexpr const char* onClickTableSelection = "onClickTableSelection";
inline constexpr const char* onClickBoardBorderSelection = "onClickBoardBorderSelection";
inline constexpr const char* onClickCheckersSelection = "onClickCheckersSelection";
inline constexpr const char* onTableExtrasEnabledToggle = "onTableExtrasEnabledToggle";
inline constexpr const char* onBoardNumberingToggle = "onBoardNumberingToggle";
inline constexpr const char* changeTable = "changeTable";
inline constexpr const char* changeBoardBorder = "changeBoardBorder";
inline constexpr const char* changeCheckers = "changeCheckers";
inline constexpr const char* changePieceType = "changePieceType";
inline constexpr const char* onFullscreenToggle = "onFullscreenToggle";
inline constexpr const char* applyFullscreenChange = "applyFullscreenChange";
// This text is also the beginning of setPlayerColorInUI, so names have to be matched whole; a
// prefix match would take one operation for the other.
inline constexpr const char* setPlayerColor = "setPlayerColor";
inline constexpr const char* switchRulesGroup = "switchRulesGroup";
inline constexpr const char* onClickConsoleBtn = "onClickConsoleBtn";
inline constexpr const char* onClickConsoleEnter = "onClickConsoleEnter";
inline constexpr const char* findMethodReferenceInScene = "findMethodReferenceInScene";
inline constexpr const char* hideBlinkingText = "hideBlinkingText";
inline constexpr const char* startTurnSwitchFadeEffect = "startTurnSwitchFadeEffect";
inline constexpr const char* turnSwitchFadeInInvoke = "turnSwitchFadeInInvoke";
inline constexpr const char* turnSwitchFadeOutInvoke = "turnSwitchFadeOutInvoke";
inline constexpr const char* onClickCameraBtn = "onClickCameraBtn";
inline constexpr const char* cameraBtnOnPointerDown = "cameraBtnOnPointerDown";
inline constexpr const char* cameraBtnOnPointerUp = "cameraBtnOnPointerUp";
inline constexpr const char* cameraBtnHoldTimerInvoke = "cameraBtnHoldTimerInvoke";
inline constexpr const char* exportPgn = "exportPgn";
inline constexpr const char* askResign = "askResign";
inline constexpr const char* callbackResign = "callbackResign";
inline constexpr const char* offerDraw = "offerDraw";
inline constexpr const char* callbackDrawAgreed = "callbackDrawAgreed";
inline constexpr const char* goToTovrinGamesSite = "goToTovrinGamesSite";
inline constexpr const char* goToFacebook = "goToFacebook";
inline constexpr const char* goToTwitter = "goToTwitter";
inline constexpr const char* goToYouTube = "goToYouTube";
// A new operation needs its constant here and its registration in the controller. The constant
// compiles without the registration, so a successful build does not prove that the name resolves.
inline constexpr const char* goToGameCenter = "goToGameCenter";
}  // namespace op

// Fields of the controller that widgets read by name (class-wide ones included).
namespace field {
// The readers in ui/field_binding.h take a field name as std::string_view, which these constants
// convert to implicitly. The conversion measures the text up to its terminating zero, so a null
// pointer must not stand in for "no field".
inline constexpr const char* curScreen = "curScreen";
// The name does not tell the type of the field, so the caller has to pick readFloatField or
// readBoolField to suit it. checkFieldNames only confirms that the names exist;
// FieldBinding::check can also compare the kind.
inline constexpr const char* btnAnimValue = "btnAnimValue";
inline constexpr const char* bAnimateGui = "bAnimateGui";
inline constexpr const char* gameNamePos = "gameNamePos";
// When the source or the field is missing, readFloatField reports a loud failure and returns the
// caller's fallback. The widget goes on with that value, so choose one it can work with on every
// frame.
inline constexpr const char* deltaTimeCustom = "deltaTimeCustom";
inline constexpr const char* pauseStatsText = "pauseStatsText";
inline constexpr const char* version = "version";
// A label bound through setTextFromVariable reads its field when it becomes active, not while it
// stays visible. A field that changes in the meantime needs another way to refresh its text.
inline constexpr const char* currentTurn = "currentTurn";
inline constexpr const char* totalTimeFormated = "totalTimeFormated";
inline constexpr const char* waitingForMove = "waitingForMove";
inline constexpr const char* bGameOver = "bGameOver";
inline constexpr const char* bGamePaused = "bGamePaused";
inline constexpr const char* tossDone = "tossDone";
// What the HUD's player cards show: the names as the game uses them, the check of the player
// to move, the winner of a finished game (-1: none or a draw).
inline constexpr const char* hudName0 = "hudName0";
// The digit is part of the key and not an index: the two names are separate fields, and looking up
// "hudName" finds neither.
inline constexpr const char* hudName1 = "hudName1";
inline constexpr const char* hudInCheck = "hudInCheck";
// Since -1 stands for both cases, this value alone cannot tell a draw from a game without a result
// yet. A widget that shows them differently has to read another field too.
inline constexpr const char* hudWinner = "hudWinner";
// Write it as field::name. After a using-directive, a local variable or member called name would
// hide this constant, and the lookup could receive a different string without a compile error.
inline constexpr const char* name = "name";
inline constexpr const char* startupCounter = "startupCounter";
// A field bound to a toggle through toggleOnEnabled must be a bool, or the binding check fails.
// Activating the toggle copies the field into it and notifies its handlers, so a handler has to
// expect calls that no click caused.
inline constexpr const char* undoOptionEnabled = "undoOptionEnabled";
inline constexpr const char* soundEnabled = "soundEnabled";
inline constexpr const char* musicVol = "musicVol";
inline constexpr const char* boardNumberingEnabled = "boardNumberingEnabled";
inline constexpr const char* turnOrientationEnabled = "turnOrientationEnabled";
inline constexpr const char* fullscreenEnabled = "fullscreenEnabled";
inline constexpr const char* showLegalMovesEnabled = "showLegalMovesEnabled";
inline constexpr const char* showLastMoveEnabled = "showLastMoveEnabled";
inline constexpr const char* cameraLockEnabled = "cameraLockEnabled";
inline constexpr const char* tableExtrasEnabled = "tableExtrasEnabled";
// setTextFromVariable adds no units or layout: an int 90 appears as "90", a true bool as "True".
// Text such as hours and minutes has to be in the field already, as a string.
inline constexpr const char* totalTimePlayed = "totalTimePlayed";
inline constexpr const char* totalGamesPlayedVsCPU = "totalGamesPlayedVsCPU";
inline constexpr const char* totalGamesWonVsCPU = "totalGamesWonVsCPU";
inline constexpr const char* totalGamesPlayedVsHuman = "totalGamesPlayedVsHuman";
inline constexpr const char* totalGamesWonVsHuman = "totalGamesWonVsHuman";
inline constexpr const char* totalDraws = "totalDraws";
inline constexpr const char* totalEnPassant = "totalEnPassant";
inline constexpr const char* totalPromotion = "totalPromotion";
inline constexpr const char* totalCheckToOpponent = "totalCheckToOpponent";
inline constexpr const char* totalCheckByOpponent = "totalCheckByOpponent";
// This key and hudName0 are separate entries, so binding a widget to one does not make it follow
// the other.
inline constexpr const char* playerNames0 = "playerNames0";
inline constexpr const char* playerNames1 = "playerNames1";
inline constexpr const char* chosenAvatar0 = "chosenAvatar0";
inline constexpr const char* chosenAvatar1 = "chosenAvatar1";
inline constexpr const char* toPromoteVal = "toPromoteVal";
inline constexpr const char* chessDifficulty = "chessDifficulty";
inline constexpr const char* sensitivityValue = "sensitivityValue";
inline constexpr const char* selectedTable = "selectedTable";
inline constexpr const char* selectedBoardBorder = "selectedBoardBorder";
inline constexpr const char* selectedCheckers = "selectedCheckers";
inline constexpr const char* selectedPieceType = "selectedPieceType";
inline constexpr const char* roomEnabled = "roomEnabled";
inline constexpr const char* sgSavedGameExists = "sgSavedGameExists";
inline constexpr const char* sgSavedFEN = "sgSavedFEN";
inline constexpr const char* sgModeSavedType = "sgModeSavedType";
inline constexpr const char* sgPlayerSaved1isWhite = "sgPlayerSaved1isWhite";
// Read through a FieldBinding, a value is a single Int, Float, Bool or String. The word Array in
// the name gives no access to elements there.
inline constexpr const char* capturedCountArray = "capturedCountArray";
inline constexpr const char* capturedPiecesWhiteArray = "capturedPiecesWhiteArray";
inline constexpr const char* capturedPiecesBlackArray = "capturedPiecesBlackArray";
inline constexpr const char* consoleTapCount = "consoleTapCount";
// Despite the capitals this is a scoped constant, not a macro, so #ifdef does not see it. A macro
// of the same name defined before this header would replace the identifier here.
inline constexpr const char* CHEAT_ENABLED = "CHEAT_ENABLED";
}  // namespace field

}  // namespace chessroom::ui
