// The history of a game beyond its position: the counters of its starting FEN, the half-move
// clock since the last capture or pawn move, the placements every move left (for repetition),
// which plies captured, and the draws that follow from the board itself (no mate possible
// for either side, the fifty- and seventy-five-move rules).
//
// The rules object keeps a game as its starting FEN and its moves list. Its FEN reader takes
// no counters and its writer writes a half-move clock of 0 and a move number counted from 1;
// the true counters come from here, from the starting FEN's own and the moves since.
//
// Everything here works on copies of the rules object, never on the game's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/chess_manager.h"

namespace chessroom::game {

// The half-move clock and the full-move number of a FEN text: its fifth and sixth fields, 0
// and 1 when a field is missing or is not a number (a clock never below 0, a move number never
// below 1).
struct FenCounters {
    int halfMoves = 0;
    int fullMove = 1;
};
FenCounters fenCounters(std::string_view fen);

// The first four fields of a FEN text (placement, side, castling, en passant) joined by single
// spaces, as the rules object's writer gives them; missing fields are left out.
std::string fenPosition(std::string_view fen);

// The FEN text's four position fields with the given counters: six fields, single spaces, no
// trailing space ("8/8/8/8/8/8/8/K1k5 w - - 12 40").
std::string fenWithCounters(std::string_view fen, FenCounters counters);

// The starting FEN of `chess` in full form, its own counters kept: "" for the standard start.
std::string startFenOf(const rules::ChessManager& chess);

// The game of a starting FEN and a moves list, replayed move by move.
struct ReplayedGame {
    // "" when every record is a legal move of the side to move; otherwise what is wrong
    // ("record 12 (e2e5) is not a legal move"), and the fields below cover the moves before it.
    std::string problem;
    int plies = 0;
    // Plies since the last capture or pawn move, the starting FEN's own clock included.
    int halfMoveClock = 0;
    // The placement field after each ply, in order (the start is not among them).
    std::vector<std::string> placements;
    // Whether each ply took a piece (1) or not (0).
    std::vector<int> captured;
    // The rules object's FEN after the last ply.
    std::string finalFen;
};

// Replays `moves` from `startFEN` ("" for the standard start). With `checkLegality`, each
// record must be a legal move of the side to move, else the replay stops there with a problem.
ReplayedGame replayGame(const std::string& startFEN, const std::string& moves,
                        bool checkLegality = true);

// The half-move clock of the game of `chess` (its starting FEN's clock and its moves since).
int halfMoveClockOf(const rules::ChessManager& chess);

// The game's position as FEN text with its true counters: the half-move clock and the move
// number counted from the starting FEN's.
std::string fenWithTrueCounters(const rules::ChessManager& chess);

// Neither side can ever mate, whatever is played: kings alone, a king and one knight against
// a king, or kings with bishops that all stand on squares of one colour. (A king and a knight
// each, or bishops on both colours, can still be mated, however unlikely.)
bool noMatePossible(const std::string& positionList);

// The fifty-move rule: a player may claim a draw once this many plies have passed without a
// capture or a pawn move; at the seventy-five-move count the game is drawn at once.
inline constexpr int kFiftyMovePlies = 100;
inline constexpr int kSeventyFiveMovePlies = 150;

}  // namespace chessroom::game
