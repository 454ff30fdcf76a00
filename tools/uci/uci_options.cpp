/*
 * Announces the engine's options, reads "setoption" words into a UciOptions, and turns an Elo into
 * a playing level and a node limit. The level table serves all three: it supplies the combo's
 * entries, the accepted names and the Elo at which each level begins. The node table then refines
 * the full search's strength. Nothing is kept here between calls; the caller owns the options and
 * learns from the returned OptionChange what it must still do, such as resizing the hash table or
 * showing a problem.
 */
#include "tools/uci/uci_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <thread>

#include "tools/uci/go_command.h"

namespace chessroom::tools {
namespace {

constexpr int kMinElo = 600;
constexpr int kMaxElo = 2400;
constexpr int kMaxHashMegabytes = 1024;

struct LevelEntry {
    PlayLevel level;
    const char* name;
    int fromElo;
};

// One table for the names and the combo's entries, with the lowest Elo that picks each level
// (0: the Elo never picks it; the full search by nodes covers those Elos).
constexpr LevelEntry kLevels[] = {
    {PlayLevel::Easy, "Easy", kMinElo},  {PlayLevel::Normal, "Normal", 1000},
    {PlayLevel::Medium, "Medium", 1250}, {PlayLevel::Hard, "Hard", 0},
    {PlayLevel::Full, "Full", 1350},
};

// The full search's nodes a move at measured Elos; between two rows the count grows
// geometrically, and from the last row on the search is not limited.
struct NodesAtElo {
    // The rows must stand in rising order of Elo, since StrengthForElo takes the first pair whose
    // upper end lies above the Elo.
    int elo;
    // Zero is allowed only in the last row, where it means no limit; the other counts are divided
    // by.
    double nodes;
};
constexpr NodesAtElo kNodesAtElo[] = {
    {1350, 150}, {1500, 600}, {1700, 1800}, {1900, 48000}, {2000, 120000}, {2100, 0},
};

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// An empty result is not the same as false: it lets the caller report the bad value and leave the
// option alone.
std::optional<bool> ParseCheck(const std::string& value) {
    const std::string lower = Lower(value);
    if (lower == "true") return true;
    if (lower == "false") return false;
    return std::nullopt;
}

std::optional<int> ParseSpin(const std::string& value, int low, int high) {
    int number = 0;
    const char* end = value.data() + value.size();
    const auto result = std::from_chars(value.data(), end, number);
    // The whole text must be a number within the limits, both included. "16MB" stops before its
    // end, an empty text or "+5" does not parse, and a number too big for int sets ec.
    if (result.ec != std::errc{} || result.ptr != end || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

std::string SpinProblem(const std::string& name, const std::string& value, int low, int high) {
    return "ignoring " + name + " value " + Quote(value) + ": give a whole number from " +
           std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

int MaxThreads() {
    // hardware_concurrency may return 0 when the count is not known, so at least one thread is
    // offered.
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

const char* LevelName(PlayLevel level) {
    for (const LevelEntry& entry : kLevels) {
        if (entry.level == level) return entry.name;
    }
    return "Full";
}

Strength StrengthForElo(int elo) {
    Strength strength;
    strength.level = PlayLevel::Easy;
    for (const LevelEntry& entry : kLevels) {
        // The last match wins, so the non-zero Elos in the table must rise. 1300 passes Easy,
        // Normal and Medium but not Full's 1350, and Hard is skipped for its 0, so Medium is
        // chosen. Anything lower than 600 stays Easy.
        if (entry.fromElo > 0 && elo >= entry.fromElo) strength.level = entry.level;
    }
    // The game's levels leave with nodes at 0, as only the full search is held to a count.
    if (strength.level != PlayLevel::Full) return strength;
    constexpr std::size_t kRows = std::size(kNodesAtElo);
    for (std::size_t i = 0; i + 1 < kRows; ++i) {
        const NodesAtElo& low = kNodesAtElo[i];
        const NodesAtElo& high = kNodesAtElo[i + 1];
        if (elo >= high.elo) continue;
        // The last row has no count to grow towards, so the stretch before it aims at four times
        // its lower row: from 120000 at 2000 towards 480000, which makes 240000 at 2050.
        const double top = high.nodes > 0 ? high.nodes : low.nodes * 4;
        const double share = static_cast<double>(elo - low.elo) / (high.elo - low.elo);
        // Equal steps in Elo multiply the nodes by equal factors. 1600 lies halfway between 600
        // nodes at 1500 and 1800 at 1700, so it gets 600 * sqrt(3), or 1039.
        strength.nodes = static_cast<std::uint64_t>(low.nodes * std::pow(top / low.nodes, share));
        return strength;
    }
    // Reached from 2100 on, with nodes still 0 and so no limit.
    return strength;
}

PlayLevel LevelForElo(int elo) {
    return StrengthForElo(elo).level;
}

// The defaults written out here must agree with the initial values in UciOptions, or a GUI would
// show settings that are not in force.
std::string DescribeOptions() {
    std::string text = "option name Level type combo default Full";
    for (const LevelEntry& entry : kLevels) text += std::string(" var ") + entry.name;
    text += "\noption name UCI_LimitStrength type check default false\n";
    text += "option name UCI_Elo type spin default 1500 min " + std::to_string(kMinElo) + " max " +
            std::to_string(kMaxElo) + "\n";
    text += "option name Hash type spin default 16 min 1 max " + std::to_string(kMaxHashMegabytes) +
            "\n";
    text += "option name Clear Hash type button\n";
    text += "option name OwnBook type check default true\n";
    text += "option name Ponder type check default false\n";
    text +=
        "option name Threads type spin default 1 min 1 max " + std::to_string(MaxThreads()) + "\n";
    text += "option name Move Overhead type spin default " + std::to_string(kMoveOverheadMs) +
            " min 0 max " + std::to_string(kMaxMoveOverheadMs) + "\n";
    return text;
}

OptionChange ApplySetOption(const std::vector<std::string>& words, UciOptions& options) {
    OptionChange change;
    // The name runs from after "name" to "value"; both may hold spaces.
    std::string name;
    std::string value;
    // Points at the string that collects words, and is null until "name" is seen, so earlier words
    // are dropped. "name Move Overhead value 50" gives "Move Overhead" and "50".
    std::string* into = nullptr;
    for (const std::string& word : words) {
        if (into == nullptr && word == "name") {
            into = &name;
            continue;
        }
        // Only the first "value" switches over; a later one becomes part of the value.
        if (into == &name && word == "value") {
            into = &value;
            continue;
        }
        if (into != nullptr) *into += (into->empty() ? "" : " ") + word;
    }
    const std::string id = Lower(name);
    if (id == "level") {
        for (const LevelEntry& entry : kLevels) {
            if (Lower(entry.name) == Lower(value)) {
                options.level = entry.level;
                return change;
            }
        }
        change.problem =
            "ignoring Level value " + Quote(value) + ": choose Easy, Normal, Medium, Hard or Full";
    } else if (id == "uci_limitstrength" || id == "ownbook" || id == "ponder") {
        const std::optional<bool> flag = ParseCheck(value);
        if (!flag) {
            change.problem = "ignoring " + name + " value " + Quote(value) + ": give true or false";
        } else if (id == "uci_limitstrength") {
            options.limitStrength = *flag;
        } else if (id == "ownbook") {
            options.ownBook = *flag;
        } else {
            options.ponder = *flag;
        }
    } else if (id == "uci_elo") {
        const std::optional<int> elo = ParseSpin(value, kMinElo, kMaxElo);
        if (elo)
            options.elo = *elo;
        else
            change.problem = SpinProblem(name, value, kMinElo, kMaxElo);
    } else if (id == "hash") {
        const std::optional<int> megabytes = ParseSpin(value, 1, kMaxHashMegabytes);
        if (megabytes) {
            // Compared before the new size is stored. Setting the present size again is no change,
            // so the caller does not touch the table.
            change.hashChanged = *megabytes != options.hashMegabytes;
            options.hashMegabytes = *megabytes;
        } else {
            change.problem = SpinProblem(name, value, 1, kMaxHashMegabytes);
        }
    } else if (id == "threads") {
        const std::optional<int> threads = ParseSpin(value, 1, MaxThreads());
        if (threads)
            options.threads = *threads;
        else
            change.problem = SpinProblem(name, value, 1, MaxThreads());
    } else if (id == "move overhead") {
        const std::optional<int> overhead =
            ParseSpin(value, 0, static_cast<int>(kMaxMoveOverheadMs));
        if (overhead)
            options.moveOverheadMs = *overhead;
        else
            change.problem = SpinProblem(name, value, 0, static_cast<int>(kMaxMoveOverheadMs));
    } else if (id == "clear hash") {
        // A button carries no value; the clearing itself is left to the caller.
        change.clearHash = true;
    }
    return change;
}

}  // namespace chessroom::tools
