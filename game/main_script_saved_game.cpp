// The preferences of the controller: loading at start-up, the writers of players, settings
// and customization, the saved game, continuing it, and the full reset.
#include <algorithm>

#include "core/log.h"
#include "game/array_prefs.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/pref_store.h"
#include "platform/controls.h"
#include "platform/scene.h"

namespace chessroom::game {
namespace {

// Strips spaces, tabs and line ends from both ends and keeps inner spaces: in "  Ann B " a is 2
// and b is 6, so substr(2, 5) gives "Ann B". Text of blanks alone gives an empty string.
std::string trimmed(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Gives null when there is no scene, no node at the path or no text input on the node, so callers
// test the result before each use.
platform::TextInput* inputAt(platform::Scene* s, const char* path) {
    platform::Node* n = s ? s->find(path) : nullptr;
    return n ? n->get<platform::TextInput>() : nullptr;
}

constexpr const char* kNameInput1 = "Canvas/AllParent/EnterName/NamePlayer1";
constexpr const char* kNameInput2 = "Canvas/AllParent/EnterName/NamePlayer2";
// A separate control from kNameInput1 although the last part of the path is the same; both of them
// show playerNames[0].
constexpr const char* kSoloNameInput = "Canvas/AllParent/EnterNameSolo/Bg/Group/NamePlayer1";

// A value read from the store that must lie in a range; outside it is damage, logged, and
// the default is used instead.
int inRange(const std::string& key, int value, int lo, int hi, int fallback) {
    // Both bounds are accepted values.
    if (value >= lo && value <= hi) return value;
    logLine("preferences: \"" + key + "\" holds " + std::to_string(value) + ", outside " +
            std::to_string(lo) + ".." + std::to_string(hi) + "; using the default");
    return fallback;
}

}  // namespace

// Most reads pass the current member as the default, so a missing key leaves the value set before
// the call; start() therefore assigns its default avatars and second name first. Nothing here
// touches the scene, which allows start() to load before it looks up any node.
void mainScript::loadSavedData() {
    platform::Preferences& p = prefs();
    // 1.
    startupCounter = readStoredInt(p, "startupCounter", 0) + 1;
    // The raised count is stored at once, so the first start on an empty store counts as 1 and the
    // next as 2. start() compares it with 4 to decide about the help screen.
    p.setInt("startupCounter", startupCounter);
    // 2.
    playerNames[0] = readStoredString(p, "playerNames0", playerNames[0]);
    playerNames[1] = readStoredString(p, "playerNames1", playerNames[1]);
    // The fallbacks 0 and 7 are the same pair that start() and resetClassWideFields() assign, so a
    // damaged avatar returns to its ordinary default.
    chosenAvatar[0] =
        inRange("chosenAvatar0", readStoredInt(p, "chosenAvatar0", chosenAvatar[0]), 0, 10, 0);
    chosenAvatar[1] =
        inRange("chosenAvatar1", readStoredInt(p, "chosenAvatar1", chosenAvatar[1]), 0, 10, 7);
    toPromoteVal = inRange("toPromoteVal", readStoredInt(p, "toPromoteVal", toPromoteVal), 0, 4, 0);
    chessDifficulty =
        inRange("chessDifficulty", readStoredInt(p, "chessDifficulty", chessDifficulty), 1, 4, 1);
    undoOptionEnabled = readStoredFlag(p, "undoOptionEnabled", undoOptionEnabled);
    soundEnabled = readStoredFlag(p, "soundEnabled", soundEnabled);
    musicVol = readStoredFloat(p, "musicVol", musicVol);
    sensitivityValue = readStoredFloat(p, "sensitivityValue", sensitivityValue);
    boardNumberingEnabled = readStoredFlag(p, "boardNumberingEnabled", boardNumberingEnabled);
    turnOrientationEnabled = readStoredFlag(p, "turnOrientationEnabled", turnOrientationEnabled);
    fullscreenEnabled = readStoredFlag(p, "fullscreenEnabled", fullscreenEnabled);
    showLegalMovesEnabled = readStoredFlag(p, "showLegalMovesEnabled", showLegalMovesEnabled);
    showLastMoveEnabled = readStoredFlag(p, "showLastMoveEnabled", showLastMoveEnabled);
    cameraLockEnabled = readStoredFlag(p, "cameraLockEnabled", cameraLockEnabled);
    // The checked value is compared with the index in tablesObjArray, which has two entries; any
    // other number would leave both tables hidden.
    selectedTable =
        inRange("selectedTable", readStoredInt(p, "selectedTable", selectedTable), 0, 1, 1);
    selectedBoardBorder =
        inRange("selectedBoardBorder", readStoredInt(p, "selectedBoardBorder", selectedBoardBorder),
                0, 3, 3);
    selectedCheckers = inRange("selectedCheckers",
                               readStoredInt(p, "selectedCheckers", selectedCheckers), 0, 2, 1);
    // Three values, one for each piece set that findSceneObjects() looks up;
    // onClickChangePiecesTexture() cycles through the same 0..2.
    selectedPieceType = inRange("selectedPieceType",
                                readStoredInt(p, "selectedPieceType", selectedPieceType), 0, 2, 0);
    // 3.
    roomEnabled = false;
    tableExtrasEnabled = readStoredFlag(p, "tableExtrasEnabled", tableExtrasEnabled);
    // 4.-5.
    loadSavedStats();
    loadLastSavedGame();
}

// Missing counters become 0 here and do not keep their current value, unlike the settings above.
void mainScript::loadSavedStats() {
    platform::Preferences& p = prefs();
    totalTimePlayed = readStoredInt(p, "totalTimePlayed", 0);
    totalGamesPlayedVsCPU = readStoredInt(p, "totalGamesPlayedVsCPU", 0);
    totalGamesWonVsCPU = readStoredInt(p, "totalGamesWonVsCPU", 0);
    totalGamesPlayedVsHuman = readStoredInt(p, "totalGamesPlayedVsHuman", 0);
    totalGamesWonVsHuman = readStoredInt(p, "totalGamesWonVsHuman", 0);
    totalDraws = readStoredInt(p, "totalDraws", 0);
    totalEnPassant = readStoredInt(p, "totalEnPassant", 0);
    totalPromotion = readStoredInt(p, "totalPromotion", 0);
    totalCheckToOpponent = readStoredInt(p, "totalCheckToOpponent", 0);
    totalCheckByOpponent = readStoredInt(p, "totalCheckByOpponent", 0);
    // The text is derived and not stored, so it has to be made after totalTimePlayed has been
    // read.
    totalTimeFormated = formatTime(totalTimePlayed);
}

// Reads the whole record first and judges it afterwards. A damaged record only turns the flag off
// in memory; the stored keys stay as they are. Whatever the outcome, both letter lists end with
// exactly 16 entries, so indexes 0..15 are valid.
void mainScript::loadLastSavedGame() {
    platform::Preferences& p = prefs();
    sgSavedGameExists = readStoredFlag(p, "sgSavedGameExists", false);
    sgSavedFEN = readStoredString(p, "sgSavedFEN", "");
    // The number is checked before the cast, so a damaged one cannot become a mode outside 0..2.
    sgModeSavedType = static_cast<MODE_TYPE>(
        inRange("sgModeSavedType", readStoredInt(p, "sgModeSavedType", 0), 0, 2, 0));
    sgPlayerSaved1isWhite = readStoredFlag(p, "sgPlayerSaved1isWhite", true);
    const std::vector<int> counts = ArrayPrefs::GetIntArray("capturedCountArray", 0, 2);
    capturedCountArray = {counts[0], counts[1]};
    capturedPiecesWhiteArray = ArrayPrefs::GetStringArray("capturedPiecesWhiteArray", "", 16);
    capturedPiecesBlackArray = ArrayPrefs::GetStringArray("capturedPiecesBlackArray", "", 16);
    // The record is whole or not used at all: a saved game needs a position, counts that fit
    // the 16 places, and a letter for every captured piece.
    if (sgSavedGameExists) {
        // The limit is 15 although there are 16 places, because a side has sixteen men and its
        // king is never captured.
        const bool countsFit = capturedCountArray[0] >= 0 && capturedCountArray[0] <= 15 &&
                               capturedCountArray[1] >= 0 && capturedCountArray[1] <= 15;
        // countsFit comes first, so the lists are compared only with sensible counts. The test
        // looks at the lengths of the lists and not at the letters in them.
        const bool lettersFit =
            countsFit &&
            static_cast<int>(capturedPiecesWhiteArray.size()) >= capturedCountArray[0] &&
            static_cast<int>(capturedPiecesBlackArray.size()) >= capturedCountArray[1];
        // Only the first field of the FEN is searched for kings, because the castling field uses
        // the same letters. In "4k2r/8/8/8/8/8/8/4K3 w k - 0 1" the whole text holds two 'k',
        // while the part before the first space holds one. Without a space the whole text is
        // taken.
        const std::string placement = sgSavedFEN.substr(0, sgSavedFEN.find(' '));
        const bool kingsFit = std::count(placement.begin(), placement.end(), 'K') == 1 &&
                              std::count(placement.begin(), placement.end(), 'k') == 1;
        if (sgSavedFEN.empty() || !kingsFit || !lettersFit) {
            logLine(
                "preferences: the saved game is damaged (position or captured pieces); "
                "starting without it");
            sgSavedGameExists = false;
        }
    }
    // Pads with empty strings or cuts to 16. It must follow the check above: padding first would
    // make every list long enough and hide missing letters.
    capturedPiecesWhiteArray.resize(16);
    capturedPiecesBlackArray.resize(16);
    // The lists may still hold letters from a rejected or deleted record; zero counts mark none of
    // them as captured.
    if (!sgSavedGameExists) capturedCountArray = {0, 0};
    player1isWhite = sgPlayerSaved1isWhite;
}

// The name screen of the current mode is the source, and the first name is copied to the other
// screen so that both show the same. A missing control leaves its name unchanged, and SOLO does
// not touch playerNames[1].
void mainScript::applyPlayerNamesInputData() {
    platform::Scene* s = scene();
    platform::TextInput* one = inputAt(s, kNameInput1);
    platform::TextInput* two = inputAt(s, kNameInput2);
    platform::TextInput* solo = inputAt(s, kSoloNameInput);
    if (modeType == SOLO) {
        if (solo) playerNames[0] = trimmed(solo->text());
        if (one) one->setText(playerNames[0], false);
    } else {
        if (one) playerNames[0] = trimmed(one->text());
        if (two) playerNames[1] = trimmed(two->text());
        if (solo) solo->setText(playerNames[0], false);
    }
}

void mainScript::savePlayersData() {
    // The inputs are read first, or names typed since the last read would be lost. Outside SOLO
    // this also replaces a second name in memory that carries " [ CPU ]" with the plain text of
    // its input.
    applyPlayerNamesInputData();
    platform::Preferences& p = prefs();
    p.setString("playerNames0", playerNames[0]);
    p.setString("playerNames1", playerNames[1]);
    p.setInt("chosenAvatar0", chosenAvatar[0]);
    p.setInt("chosenAvatar1", chosenAvatar[1]);
    p.setInt("toPromoteVal", toPromoteVal);
    p.setInt("chessDifficulty", chessDifficulty);
    writeStoredFlag(p, "undoOptionEnabled", undoOptionEnabled);
}

// The toggle and slider handlers change memory only; backButtonFunctions() calls this when
// Settings is left.
void mainScript::saveSettings() {
    platform::Preferences& p = prefs();
    p.setFloat("musicVol", musicVol);
    p.setFloat("sensitivityValue", sensitivityValue);
    writeStoredFlag(p, "turnOrientationEnabled", turnOrientationEnabled);
    writeStoredFlag(p, "fullscreenEnabled", fullscreenEnabled);
    writeStoredFlag(p, "showLegalMovesEnabled", showLegalMovesEnabled);
    writeStoredFlag(p, "showLastMoveEnabled", showLastMoveEnabled);
    writeStoredFlag(p, "cameraLockEnabled", cameraLockEnabled);
    writeStoredFlag(p, "roomEnabled", roomEnabled);
    writeStoredFlag(p, "soundEnabled", soundEnabled);
}

void mainScript::saveCustomize() {
    platform::Preferences& p = prefs();
    p.setInt("selectedTable", selectedTable);
    p.setInt("selectedBoardBorder", selectedBoardBorder);
    p.setInt("selectedCheckers", selectedCheckers);
    p.setInt("selectedPieceType", selectedPieceType);
    writeStoredFlag(p, "tableExtrasEnabled", tableExtrasEnabled);
    writeStoredFlag(p, "boardNumberingEnabled", boardNumberingEnabled);
}

// Needs an existing cgManager, which supplies the position. The keys must stay the same as those
// in loadLastSavedGame(), which rejects the record if position, counts and letters do not fit
// together.
void mainScript::saveCurrentGame() {
    platform::Preferences& p = prefs();
    sgSavedGameExists = true;
    p.setInt("sgSavedGameExists", 1);
    p.setString("sgSavedFEN", cgManager->getFEN());
    p.setInt("sgModeSavedType", modeType);
    writeStoredFlag(p, "sgPlayerSaved1isWhite", player1isWhite);
    ArrayPrefs::SetIntArray("capturedCountArray", {capturedCountArray[0], capturedCountArray[1]});
    ArrayPrefs::SetStringArray("capturedPiecesWhiteArray", capturedPiecesWhiteArray);
    ArrayPrefs::SetStringArray("capturedPiecesBlackArray", capturedPiecesBlackArray);
}

// Clears the flag alone. The other keys remain, but the next load skips their check and sets the
// captured counts to zero.
void mainScript::deleteLastSavedGame() {
    sgSavedGameExists = false;
    prefs().setInt("sgSavedGameExists", 0);
}

void mainScript::onClickContinueBtn() {
    // 1.
    modeType = sgModeSavedType;
    // Mode and colour are restored before the branch, since justDoOneSessionContinue() already
    // depends on modeType.
    player1isWhite = sgPlayerSaved1isWhite;
    gameNameOut();
    // 2.-3.
    if (sgSavedGameAlreadyLoaded)
        justDoOneSessionContinue();
    else
        startNewGame(true);
}

// Takes up the game still held in memory, without setting up the board. quitToMainMenu() removed
// the computer's suffix from the second name, so it is added again, "Bob" becoming "Bob [ CPU ]";
// the search keeps it from being added twice.
void mainScript::justDoOneSessionContinue() {
    // 1.-3.
    if (modeType == SINGLE_PLAYER && playerNames[1].find("[ CPU ]") == std::string::npos)
        playerNames[1] += " [ CPU ]";
    setTimeScale(1);
    // Must come before the schedule call below, which it would otherwise cancel too.
    cancelAllScheduled();
    bGameOver = false;
    // With the toss marked as done, leaving the help screen does not schedule another one.
    tossDone = true;
    bGamePaused = false;
    if (platform::Node* n = refs_->turnSwitchFadeObj.get()) n->setActive(false);
    // 4.
    resetCueAndCamDirection(false, false, false);
    switchScreen("InGame");
    // quitToMainMenu() has switched to "3d", so the top camera needs "2d" set again.
    if (cameraMode == TOP) activate_2d_3d("2d");
    // 5.
    cancelScheduled("showContinueNotifInvoke");
    schedule("showContinueNotifInvoke", 2.0);
    // The cancelled calls may have included the computer's answer: when the computer is to
    // move and no move is under way, it is asked again, or the game would stand still.
    rules::ChessManager& cg = *cgManager;
    if (modeType != TWO_PLAYER && !cg.isMoving && !bCurrentlyAnimMoving &&
        cg.humanPlayerSide != cg.curMovingSide && !lastResultMessage.size())
        sendRequestToAI();
}

// Runs by name two seconds after continuing and reads currentTurn at that moment, so it names
// whoever is to move then.
void mainScript::showContinueNotifInvoke() {
    showNotification(playerNames[currentTurn] + " to move.", 3);
}

// The store is emptied first and the statistics are reset after it. The settings in memory are not
// reloaded here; the question in askResetGame() tells the player that a restart is needed.
void mainScript::callbackResetGame() {
    prefs().deleteAll();
    callbackResetStats();
}

}  // namespace chessroom::game
