// The command interpreter of chessroom-rules: one command line in, one answer line out.
//
// Commands: start, fen <FEN>, moves <moves list>, play <from><to>[Q|R|B|N], legal, getfen (with
// the half-move clock and full-move number of the FEN given, moved on by the moves since),
// check|mate|pate w|b, list, history, queue, undo; the notation commands are handed on to
// runNotationCommand. Anything else answers "error: <reason>" and changes nothing: a command
// that takes no argument given one, fen without a text or with a position that could not arise
// in play (rules/position_check.h says what is wrong), and a moves list that is not the record
// of legal moves from the starting position (standard castling only).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "rules/chess_manager.h"

namespace chessroom::tools {

// Every legal move of the side to move as from + to ("e2e4"; a promotion appears once, without
// its letter), sorted.
std::vector<std::string> legalMoves(rules::ChessManager& chess);

// Runs one command line (without its line end) and prints its answer line to `out`.
void runRulesCommand(rules::ChessManager& chess, const std::string& line, std::ostream& out);

}  // namespace chessroom::tools
