// The "go" command: its words read into a request, and the time a timed search may spend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/full_search.h"

namespace chessroom::tools {

// What the clock words of a "go" line say (milliseconds; -1 when not given). A clock given below
// zero (a GUI's flag about to fall) reads 0: move at once.
struct GoClock {
    std::int64_t wtime = -1, btime = -1, winc = 0, binc = 0, movetime = -1;
    int movestogo = 0;
};

struct GoRequest {
    Mirelk::Chess::Engine::SearchLimits limits;
    bool infinite = false;  // no limits: searches (or waits) until "stop"
    bool ponder = false;    // searches the expected reply until "ponderhit" or "stop"
    GoClock clock;
    // Words that were not understood, each with why, for "info string" lines.
    std::vector<std::string> problems;
};

// Time kept in hand for the line to the GUI and back on every move: the Move Overhead option's
// default.
inline constexpr std::int64_t kMoveOverheadMs = 30;
inline constexpr std::int64_t kMaxMoveOverheadMs = 5000;

// Reads the words after "go". `whiteToMove` picks the side's clock; `overheadMs` is the Move
// Overhead option. Unknown words and bad numbers are reported in `problems` and skipped.
GoRequest ParseGo(const std::vector<std::string>& words, bool whiteToMove,
                  std::int64_t overheadMs = kMoveOverheadMs);
// How long a go without any limit (no depth, nodes, time, infinite or ponder) searches.
inline constexpr std::int64_t kPlainGoMs = 10000;

// Sets limits.softMs/hardMs from the clock words for the side to move. A fixed move time is
// used to its end less the overhead. Of a game clock, the overhead, 10 ms and a tenth of the
// overhead (at least 1 ms) for every move still to come (for a hundred in sudden death without
// an increment) are never touched; the rest is shared
// out over those moves (movestogo, else 20 with an increment of at least the overhead, 40
// without), plus most of the increment, and the hard stop is at most a quarter of it. A clock at
// or below the reserve means one quick iteration: the move comes at once.
void PlanTime(const GoClock& clock, bool whiteToMove, Mirelk::Chess::Engine::SearchLimits& limits,
              std::int64_t overheadMs = kMoveOverheadMs);

// A quoted piece of outside input for an error line: at most 80 characters, unprintable bytes
// shown as '?', and "..." when it was longer.
std::string Quote(const std::string& text);

}  // namespace chessroom::tools
