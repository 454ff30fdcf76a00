// The controller's game as PGN tags, PGN text and move list.
#include "game/kept_game.h"

#include <array>
#include <cctype>
#include <utility>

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

// The computer's name as its card shows it, without the " [ CPU ]" mark the card adds.
std::string computerName(const mainScript& m) {
    std::string name = m.playerNames[1];
    if (const auto mark = name.find(" [ CPU ]"); mark != std::string::npos) name.resize(mark);
    return name.empty() ? "Computer" : name;
}

// The ending in a player's words, by the message the game ended with; an end not listed here
// is its own message in small letters ("DRAW BY INSUFFICIENT MATERIAL").
std::string endingOf(const std::string& message) {
    static constexpr std::array<std::pair<const char*, const char*>, 6> kWords{{
        {"CHECKMATE!", "checkmate"},
        {"TIME OUT!", "lost on time"},
        {"TIME OUT, DRAW", "draw on time"},
        {"RESIGNED", "resigned"},
        {"STALEMATE, DRAW", "stalemate"},
        {"DRAW BY THREEFOLD REPETITION", "draw by repetition"},
    }};
    for (const auto& [said, words] : kWords)
        if (message == said) return words;
    std::string words;
    for (char c : message)
        if (c != '!') words += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return words;
}

}  // namespace

GameTags keptGameTags(const mainScript& m) {
    GameTags tags;
    const std::string first = m.playerNames[0].empty() ? "Player 1" : m.playerNames[0];
    std::string second = m.playerNames[1].empty() ? "Player 2" : m.playerNames[1];
    std::string level;
    if (computerPlays(m)) {
        second = computerName(m);
        const int d = m.chessDifficulty;
        if (d > 0 && d < static_cast<int>(m.difficultyNames.size())) level = m.difficultyNames[d];
        tags.whiteType = m.player1isWhite ? "human" : "program";
        tags.blackType = m.player1isWhite ? "program" : "human";
    }
    tags.white = m.player1isWhite ? first : second;
    tags.black = m.player1isWhite ? second : first;
    (m.player1isWhite ? tags.blackLevel : tags.whiteLevel) = level;
    tags.result = resultOf(m);
    if (m.bGameOver) {
        tags.termination = m.endedOnTime ? "time forfeit" : "normal";
        tags.ending = endingOf(m.lastResultMessage);
    }
    return tags;
}

std::string keptGamePgn(const mainScript& m) {
    return pgnText(*m.cgManager, keptGameTags(m));
}

std::string moveListOf(const mainScript& m) {
    const std::string& fen = m.cgManager->startFEN;
    const auto space = fen.find(' ');
    const bool blackBegan = space != std::string::npos && fen.compare(space, 3, " b ") == 0;
    return moveListText(sanMoves(*m.cgManager), blackBegan);
}

}  // namespace chessroom::game
