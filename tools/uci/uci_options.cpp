#include "tools/uci/uci_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <thread>

#include "tools/uci/go_command.h"

namespace chessroom::tools {
namespace {

constexpr int kMinElo = 600;
constexpr int kMaxElo = 2200;
constexpr int kMaxHashMegabytes = 1024;

struct LevelEntry {
    PlayLevel level;
    const char* name;
    int fromElo;
};

// One table for the names, the combo's entries and the Elo mapping.
constexpr LevelEntry kLevels[] = {
    {PlayLevel::Easy, "Easy", kMinElo},  {PlayLevel::Normal, "Normal", 1000},
    {PlayLevel::Medium, "Medium", 1250}, {PlayLevel::Hard, "Hard", 1500},
    {PlayLevel::Full, "Full", 1800},
};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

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
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

const char* LevelName(PlayLevel level) {
    for (const LevelEntry& entry : kLevels) {
        if (entry.level == level) return entry.name;
    }
    return "Full";
}

PlayLevel LevelForElo(int elo) {
    PlayLevel level = PlayLevel::Easy;
    for (const LevelEntry& entry : kLevels) {
        if (elo >= entry.fromElo) level = entry.level;
    }
    return level;
}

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
    std::string* into = nullptr;
    for (const std::string& word : words) {
        if (into == nullptr && word == "name") {
            into = &name;
            continue;
        }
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
        change.clearHash = true;
    }
    return change;
}

}  // namespace chessroom::tools
