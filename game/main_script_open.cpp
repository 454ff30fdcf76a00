// Opening a game or position given on the command line (--pgn FILE [--game N], --fen TEXT):
// the board shows its last position and play goes on from there, against the computer (the
// human takes the side to move) or between two people. A file that cannot be played is a
// message on the main menu; nothing stored is touched then.
#include "game/main_script.h"
#include "game/main_script_refs.h"

namespace chessroom::game {

namespace {

// The board's end, if the side to move has no move: "CHECKMATE" or "STALEMATE", else "".
std::string endOnTheBoard(rules::ChessManager& chess) {
    const std::string colour = chess.curMovingSide == PLAYER_1 ? "w" : "b";
    if (chess.isCheckToKing(colour) && chess.isMateToKing(colour)) return "CHECKMATE";
    if (!chess.isCheckToKing(colour) && chess.isPateToKing(colour)) return "STALEMATE";
    return "";
}

}  // namespace

void mainScript::openLoadedGame() {
    if (!openingRequest) return;
    const OpeningRequest request = *openingRequest;
    openingRequest.reset();
    if (!request.game.error.empty()) {
        messageBoxOk("THAT GAME CANNOT BE OPENED.\n" + request.game.error, "");
        return;
    }
    rules::ChessManager probe;
    applyLoadedGame(request.game, probe);
    const bool whiteToMove = probe.curMovingSide == PLAYER_1;
    setModeType(request.twoPlayers ? TWO_PLAYER : SINGLE_PLAYER);
    // Against the computer the human plays on with the side to move.
    player1isWhite = request.twoPlayers || whiteToMove;
    showHelpScreen = false;
    startNewGame(false);

    // The fresh board gives way to the loaded one.
    rules::ChessManager& cg = *cgManager;
    destroyChildren(refs_->board.piecesParent.get());
    destroyChildren(refs_->board.piecesOutParent.get());
    applyLoadedGame(request.game, cg);
    cg.movesToDo.clear();
    // The side to move is the human's: against the computer for the whole game, between two
    // people for this move (so a position with Black to move is Black's, not White's).
    cg.humanPlayerSide = cg.curMovingSide;
    waitingForMove = true;
    resetCueAndCamDirection(false, false, false);
    positionToBoard(true);
    if (cg.isCheckToKing("w") || cg.isCheckToKing("b")) showCheckIndicator();
    determineCurTurn();
    rotate2dPiecesForTurnSwitch(cg.humanPlayerSide == PLAYER_2 ? 180 : 0);
    const std::string end = endOnTheBoard(cg);
    if (!end.empty()) {
        // A finished game is shown at its end; there is nothing to play and nothing to count.
        bGameOver = true;
        waitingForMove = false;
        cancelScheduled(ui::op::doToss);
        // OK opens the review at the end, to step through the game.
        messageBoxOk("THIS GAME ENDED IN " + end + ". THE BOARD SHOWS ITS FINAL POSITION.",
                     ui::op::openReview);
    }
}

}  // namespace chessroom::game
