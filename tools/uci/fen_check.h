// The check a FEN from a GUI passes before the engine searches it.
#pragma once

#include <string>

namespace chessroom::tools {

struct FenCheck {
    std::string fen;      // the FEN with all six fields (a missing clock reads 0, a missing move 1)
    std::string problem;  // what is wrong with the position, "" when it can be searched
};

// Fills in missing counters, checks every field, checks that the position could arise in play
// (the check a saved game passes, rules/position_check.h) and reads the FEN with the engine's
// reader; `problem` says what is wrong in words a user can act on.
FenCheck CheckFen(const std::string& fen);

}  // namespace chessroom::tools
