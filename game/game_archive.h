// The folder of finished games kept as PGN, one file per game, and the intake of PGN and FEN
// texts from outside: a file of one or more games, a game chosen from it, a position.
//
// The folder is $XDG_DATA_HOME/chessroom/games (else ~/.local/share/chessroom/games), beside
// the preferences. File names are made from the date and time and a safe form of the players'
// names; an existing file is never overwritten.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "rules/chess_manager.h"

namespace chessroom::game {

// The games folder, or "" when there is no usable home folder.
std::string gamesFolder();

// Writes `pgn` as a new file in `folder` (made when missing). Answers the file's path, or ""
// with `error` saying what went wrong and what to do.
std::string keepGame(const std::string& folder, const std::string& pgn, const std::string& white,
                     const std::string& black, std::string& error);

// One kept game as the LOAD screen lists it.
struct KeptGame {
    std::string path;
    std::string summary;  // the players: "Alice - Will (Hard)"
    std::string details;  // "2026.12.24 21:04 · 34 moves · checkmate · 0-1"
};

// The .pgn files of `folder`, newest first (the names begin with date and time); at most
// `limit` of them. A missing folder gives an empty list.
std::vector<KeptGame> listKeptGames(const std::string& folder, std::size_t limit = 200);

// The games of a PGN text, each as its own text: a tag line after move text begins the next.
std::vector<std::string> splitGames(const std::string& text);

// The value of the tag `name` in one game's text, or "".
std::string tagValue(const std::string& gameText, const std::string& name);

// A game or position read from outside, ready to set on a rules object.
struct LoadedGame {
    std::string startFEN;                                   // "" for the standard start
    std::string moves;                                      // moves list from the start
    std::vector<std::pair<std::string, std::string>> tags;  // Event, White, Black, Result, ...
    std::string error;  // "" when it can be played; else a sentence for the screen
};

// A game or position the program was asked to open at start (--pgn, --fen), played on from
// its last position against the computer, or between two people.
struct OpeningRequest {
    LoadedGame game;
    bool twoPlayers = false;
};

// Game `number` (1 = the first) of the PGN file at `path`.
LoadedGame loadPgnFile(const std::string& path, int number);
// Game `number` of a PGN text; `source` names it in messages ("games.pgn").
LoadedGame loadPgnText(const std::string& text, int number, const std::string& source);
// A position given as FEN text, checked for being playable.
LoadedGame loadFen(const std::string& fen);

// Sets the loaded game on `chess`: its starting position and moves, side to move after them.
void applyLoadedGame(const LoadedGame& game, rules::ChessManager& chess);

}  // namespace chessroom::game
