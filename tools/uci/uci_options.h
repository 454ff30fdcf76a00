// The engine options a GUI can set with "setoption", announced after "uci".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/uci/go_command.h"

namespace chessroom::tools {

// How "go" plays: one of the game's levels (a fixed depth, exactly the game's answers) or the
// full search by time.
enum class PlayLevel { Easy = 1, Normal = 2, Medium = 3, Hard = 4, Full = 5 };

const char* LevelName(PlayLevel level);

// What UCI_LimitStrength plays at a UCI_Elo: below 1350 (the weakest Stockfish can be set to,
// so below what could be measured) one of the game's levels, Easy below 1000, Normal from 1000,
// Medium from 1250; from 1350 the full search held to a number of nodes a move, measured so that
// it scores about half against Stockfish limited to the same Elo (docs/PERFORMANCE.md), and
// unlimited from 2100 (what it plays at 10+0.1 by the same measure).
struct Strength {
    PlayLevel level = PlayLevel::Full;
    std::uint64_t nodes = 0;  // the full search's nodes a move; 0: no limit
};
Strength StrengthForElo(int elo);
PlayLevel LevelForElo(int elo);

struct UciOptions {
    PlayLevel level = PlayLevel::Full;
    bool limitStrength = false;
    int elo = 1500;
    int hashMegabytes = 16;
    bool ownBook = true;
    bool ponder = false;
    int threads = 1;
    int moveOverheadMs = static_cast<int>(kMoveOverheadMs);

    // The level "go" plays at: the Elo's level while UCI_LimitStrength is on, else Level.
    PlayLevel Effective() const { return limitStrength ? LevelForElo(elo) : level; }
};

// The most search threads the Threads option takes: the cores there are.
int MaxThreads();

// The "option name ..." lines for "uci".
std::string DescribeOptions();

// What a "setoption" line asks for.
struct OptionChange {
    bool hashChanged = false;
    bool clearHash = false;
    std::optional<std::string> problem;  // a bad value of a known option, for "info string"
};

// Applies the words after "setoption" ("name <id> [value <x>]"). Names are matched without
// regard to case; unknown names are accepted and change nothing.
OptionChange ApplySetOption(const std::vector<std::string>& words, UciOptions& options);

}  // namespace chessroom::tools
