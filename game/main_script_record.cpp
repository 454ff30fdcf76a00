// The chess record of the game and the ways a game ends by agreement: the finished game kept
// as PGN, EXPORT PGN, RESIGN and OFFER DRAW.
#include <filesystem>

#include "engine/chess_engine.h"
#include "game/game_archive.h"
#include "game/kept_game.h"
#include "game/main_script.h"

namespace chessroom::game {

namespace {

// The computer takes a draw when its evaluation of the position is within this many
// hundredths of a pawn of level, for either side.
constexpr int kDrawAcceptMargin = 50;

const std::array<std::string, 2> kNoYesButtons{"NO", "YES"};

}  // namespace

// The games folder beside the preferences file in use: $XDG_DATA_HOME/chessroom/games for
// the default one; "" for preferences kept in memory only.
static std::string gamesFolderFor(const platform::Preferences& prefs) {
    if (prefs.path().empty()) return "";
    return (std::filesystem::path(prefs.path()).parent_path() / "games").string();
}

void mainScript::keepFinishedGame() {
    if (modeType == SOLO || cgManager->curMovesList.empty()) return;
    const std::string folder = gamesFolderFor(prefs());
    if (folder.empty()) return;
    const GameTags tags = keptGameTags(*this);
    keptGameError.clear();
    keptGamePath = keepGame(folder, keptGamePgn(*this), tags.white, tags.black, keptGameError);
}

void mainScript::exportPgn() {
    // A finished game was kept when it ended; a running one is kept as it stands now.
    if (!bGameOver || keptGamePath.empty()) {
        const std::string folder = gamesFolderFor(prefs());
        const GameTags tags = keptGameTags(*this);
        keptGameError = folder.empty() ? "Games are kept beside the preferences file, and this "
                                         "run has none; start the game without --prefs ''."
                                       : "";
        keptGamePath = folder.empty() ? ""
                                      : keepGame(folder, keptGamePgn(*this), tags.white,
                                                 tags.black, keptGameError);
    }
    if (keptGamePath.empty())
        messageBoxOk("THE GAME COULD NOT BE SAVED.\n" + keptGameError, "");
    else
        messageBoxOk("PGN SAVED TO\n" + keptGamePath, "");
}

void mainScript::askResign() {
    if (bGameOver || modeType == SOLO) return;
    if (bCurrentlyAnimMoving || cgManager->isMoving) {
        messageBoxOk("WAIT UNTIL THE MOVE HAS LANDED, THEN RESIGN.", "");
        return;
    }
    messageBoxCancelYes("RESIGN THIS GAME? IT COUNTS AS A LOSS.", "", ui::op::callbackResign,
                        kNoYesButtons);
}

// Leaves the pause for the board, with nothing of the computer's turn left to come.
static void leavePauseForResult(mainScript& m) {
    if (m.bGamePaused) m.pauseUnpauseGame();
    m.cancelScheduled(ui::op::callbackEngineAnswer);
    m.engAnswerForCallback.clear();
    m.waitingForMove = false;
    m.bGameOver = true;
    m.switchScreen(ui::screen::InGame);
}

void mainScript::callbackResign() {
    if (bGameOver) return;
    // Against the computer the human resigns; between two people, the one to move.
    const TURN loser = modeType == SINGLE_PLAYER ? PLAYER_1 : currentTurn;
    gameWinner = loser == PLAYER_1 ? PLAYER_2 : PLAYER_1;
    gameWasDraw = false;
    endTitleOverride = playerNames[loser] + " RESIGNED";
    leavePauseForResult(*this);
    endGame("RESIGNED");
}

void mainScript::offerDraw() {
    if (bGameOver || modeType == SOLO) return;
    if (bCurrentlyAnimMoving || cgManager->isMoving) {
        messageBoxOk("WAIT UNTIL THE MOVE HAS LANDED, THEN OFFER A DRAW.", "");
        return;
    }
    if (modeType == TWO_PLAYER) {
        const TURN other = currentTurn == PLAYER_1 ? PLAYER_2 : PLAYER_1;
        messageBoxCancelYes(playerNames[currentTurn] + " OFFERS A DRAW.\n" + playerNames[other] +
                                ", DO YOU ACCEPT?",
                            "", ui::op::callbackDrawAgreed, {"DECLINE", "ACCEPT"});
        return;
    }
    // The computer's answer: its static evaluation of the position as it stands.
    const bool level = chessAI->Initialize(cgManager->getFEN()) &&
                       std::abs(chessAI->Evaluate()) <= kDrawAcceptMargin;
    if (level)
        messageBoxOk("THE COMPUTER ACCEPTS THE DRAW.", ui::op::callbackDrawAgreed);
    else
        messageBoxOk("THE COMPUTER DECLINES THE DRAW. PLAY ON!", "");
}

void mainScript::callbackDrawAgreed() {
    if (bGameOver) return;
    gameWasDraw = true;
    countStatistic(totalDraws);
    endTitleOverride = "DRAW BY AGREEMENT";
    leavePauseForResult(*this);
    endGame("DRAW BY AGREEMENT");
}

}  // namespace chessroom::game
