// What the LOAD screen says of one kept game, so that two games of the same players on the
// same day read apart: the players with a computer's level on the first line; the date and
// time, the length in moves, how the game ended and the result on the second.
//
// Everything comes from the file's PGN text. Files kept before the game wrote its time, its
// length and its ending read as well as they can: the time from the file's name or from the
// file itself, the length from the moves, a mate from the "#" of the last move.
#pragma once

#include <ctime>
#include <string>

namespace chessroom::game {

struct KeptGameSummary {
    std::string players;  // "Alice - Will (Hard)"
    std::string details;  // "2027.01.05 21:04 · 34 moves · checkmate · 0-1"
};

// How far into a game's text it reads: its plies, the comment after its last move and the
// result at the end of the move text.
struct MoveTextFacts {
    int plies = 0;
    std::string lastMove;        // "Qh4#"
    std::string closingComment;  // the comment after the last move, "" for none
    std::string result;          // the result token, "" for none
};

// The facts of the move text of one game's text (the tag lines are skipped): move numbers,
// glyphs ($1), variations and comments inside the moves are not plies.
MoveTextFacts moveTextFacts(const std::string& gameText);

// The summary of one game's text kept in the file `fileName` (its name alone, which for the
// game's own files begins with the date and time, "2027-01-05_210405_...");
// `fileTime` is the file's own time, used when neither the tags nor the name tell one (0: none).
KeptGameSummary summarizeKeptGame(const std::string& gameText, const std::string& fileName,
                                  std::time_t fileTime);

}  // namespace chessroom::game
