// The "go" command: its words read into a request, and the time a timed search may spend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/full_search.h"

namespace chessroom::tools {

// What the clock words of a "go" line say (milliseconds; -1 when not given).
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

// Reads the words after "go". `whiteToMove` picks the side's clock. Unknown words and bad
// numbers are reported in `problems` and skipped.
GoRequest ParseGo(const std::vector<std::string>& words, bool whiteToMove);

// Time kept in hand for the line to the GUI and back on every move.
inline constexpr std::int64_t kMoveOverheadMs = 30;
// How long a go without any limit (no depth, nodes, time, infinite or ponder) searches.
inline constexpr std::int64_t kPlainGoMs = 10000;

// Sets limits.softMs/hardMs from the clock words for the side to move. A fixed move time is
// used to its end less the overhead; a game clock is shared out over the moves still to come
// (movestogo, else 30), plus most of the increment, never more than a quarter of the time left.
void PlanTime(const GoClock& clock, bool whiteToMove, Mirelk::Chess::Engine::SearchLimits& limits);

// A quoted piece of outside input for an error line: at most 80 characters, unprintable bytes
// shown as '?', and "..." when it was longer.
std::string Quote(const std::string& text);

}  // namespace chessroom::tools
