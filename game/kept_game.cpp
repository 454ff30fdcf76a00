// The controller's game as PGN tags, PGN text and move list.
#include "game/kept_game.h"

#include "game/game_history.h"
#include "game/main_script.h"

namespace chessroom::game {

namespace {

bool computerPlays(const mainScript& m) {
    return m.modeType != TWO_PLAYER;
}

// The result in PGN form: the winner is a player (1 or 2), the text names a colour.
std::string resultOf(const mainScript& m) {
    if (!m.bGameOver) return "*";
    if (m.gameWasDraw) return "1/2-1/2";
    const bool whiteWon = (m.gameWinner == PLAYER_1) == m.player1isWhite;
    return whiteWon ? "1-0" : "0-1";
}

}  // namespace

GameTags keptGameTags(const mainScript& m) {
    GameTags tags;
    const std::string first = m.playerNames[0].empty() ? "Player 1" : m.playerNames[0];
    std::string second = m.playerNames[1].empty() ? "Player 2" : m.playerNames[1];
    std::string level;
    if (computerPlays(m)) {
        second = "Computer";
        const int d = m.chessDifficulty;
        if (d > 0 && d < static_cast<int>(m.difficultyNames.size())) level = m.difficultyNames[d];
    }
    tags.white = m.player1isWhite ? first : second;
    tags.black = m.player1isWhite ? second : first;
    (m.player1isWhite ? tags.blackLevel : tags.whiteLevel) = level;
    tags.result = resultOf(m);
    if (m.bGameOver && m.endedOnTime) tags.termination = "time forfeit";
    return tags;
}

std::string keptGamePgn(const mainScript& m) {
    return pgnText(*m.cgManager, keptGameTags(m));
}

std::string moveListOf(const mainScript& m) {
    const std::string& fen = m.cgManager->startFEN;
    const auto space = fen.find(' ');
    const bool blackBegan = space != std::string::npos && fen.compare(space, 3, " b ") == 0;
    const int firstMove = fen.empty() ? 1 : fenCounters(fen).fullMove;
    return moveListText(sanMoves(*m.cgManager), blackBegan, firstMove);
}

}  // namespace chessroom::game
