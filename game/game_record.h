// The record of one game as a chess player reads it: the moves in short algebraic notation,
// the numbered move list shown beside the board, the game as PGN text with its tags, and the
// material each side has captured.
//
// Everything here works on a copy of the rules object, so the game's own instance is never
// touched by a walk through the moves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "rules/chess_manager.h"

namespace chessroom::game {

// The moves of `chess` (its moves list from its starting position) in short algebraic
// notation, one entry per ply; the walk stops at the first record the notation writer refuses.
std::vector<std::string> sanMoves(const rules::ChessManager& chess);

// The numbered move list, one full move a line ("1. e4 e5"); the last ply is marked with
// brackets ("2. Nf3 [Nc6]"). A game that black began starts with "1... e5". The numbers count
// from `firstMove` (a game from a position goes on with that position's move number). "" for
// no moves.
std::string moveListText(const std::vector<std::string>& san, bool blackBegan = false,
                         int firstMove = 1);

// The tags of a kept game. Empty level texts mean a human player.
struct GameTags {
    std::string event = "Chess Room game";
    std::string date;  // "YYYY.MM.DD"
    std::string time;  // "HH:MM:SS", local time; "" = now
    std::string white, black;
    std::string result = "*";            // "1-0", "0-1", "1/2-1/2" or "*"
    std::string whiteLevel, blackLevel;  // "Hard" for a computer player
    std::string whiteType, blackType;    // "human" or "program"; "" = not written
    std::string termination;             // "normal", "time forfeit", "abandoned", "" = none
    // How the game ended in a player's words ("checkmate", "resigned", "draw by repetition"):
    // the comment after the last move, which other chess programs show with the moves.
    std::string ending;
};

// The local time now in strftime's `format` ("" when it does not fit 63 characters).
std::string localTimeNow(const char* format);
// Today's date as PGN writes it ("2026.12.24"), local time.
std::string pgnDateToday();
// The time of day now as PGN writes it ("21:04:05"), local time.
std::string pgnTimeNow();

// The game of `chess` as PGN text with the tags (Event, Site, Date, Round, White, Black,
// Result, then Time, the players' types and levels where set, PlyCount and the termination
// where set); a game from a position of its own carries SetUp "1" and its FEN (six fields, its
// own counters), and its moves are numbered on from the FEN's move number. The ending, where
// set, is a comment before the result. Lines end with CR LF as the rules library writes them.
std::string pgnText(const rules::ChessManager& chess, const GameTags& tags);

// The move `record` ("b8c6", "e7e8[Q]") played next in the game of `chess`, in short
// algebraic notation ("Nc6"); in long form ("b8-c6") where the notation writer cannot write it.
std::string sanOfNextMove(const rules::ChessManager& chess, const std::string& record);

// Material on the board and what each side has taken from the other.
struct Material {
    // Pieces each side has captured, most valuable first, as piece letters ("QRNP"):
    // byWhite holds black pieces white took, byBlack white pieces black took.
    std::string byWhite, byBlack;
    // Pawn units on the board, white minus black (queen 9, rook 5, bishop 3, knight 3, pawn 1).
    int difference = 0;
};

// What each side took, counted against the standard set (a promoted piece is counted as the
// piece it became, and the pawn it was as missing).
Material materialOf(const std::string& positionList);

// Whether `colour` ('w' or 'b') still has enough on the board to give mate at all: a pawn, a
// rook or a queen, or at least two minor pieces. A lone king, or king and one bishop or
// knight, never can.
bool canStillMate(const std::string& positionList, char colour);

}  // namespace chessroom::game
