/*
 * Turns the text of a play script into calls on the host, one line at a time and in file order.
 * `run` drops blank and comment lines and hands the others to `runLine`, which splits off the
 * command word, checks the arguments and calls the matching host method. `wait` and `until` step
 * their frames in loops here, so the caller is blocked until the time is spent or the condition is
 * settled. Failure travels as text: an empty string means success, and the first text that isn't
 * empty ends the run.
 */
#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <sstream>

namespace chessroom::app {
namespace {

// Splits off the first blank-separated word of `text`; `rest` keeps what follows, trimmed.
std::string firstWord(const std::string& text, std::string& rest) {
    // Blanks before the word are skipped and the remainder is trimmed, so `until  over 60` gives
    // `until` and `over 60`. A text of blanks alone gives an empty word, which callers test for.
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) {
        rest.clear();
        return "";
    }
    const std::size_t end = text.find_first_of(" \t", start);
    const std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    rest = end == std::string::npos ? "" : text.substr(end);
    const std::size_t r0 = rest.find_first_not_of(" \t");
    const std::size_t r1 = rest.find_last_not_of(" \t\r");
    rest = r0 == std::string::npos ? "" : rest.substr(r0, r1 - r0 + 1);
    return word;
}

bool parseDouble(const std::string& text, double& out) {
    // `strtod` consumes nothing from an empty text, so without this test the end check below would
    // pass and report 0 as a valid number.
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The whole text must be used up, which refuses `1.5s`; `isfinite` refuses `inf`, `nan` and an
    // overflow such as `1e999`.
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// Succeeds when the entire text is a number that fits an int. `from_chars` skips no blanks and
// accepts no plus sign, so `+3` and `3x` both fail, as does an empty text.
bool parseInt(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A time in seconds for `wait` and `until`: a finite number from 0 to a day.
bool parseSeconds(const std::string& text, double& out) {
    return parseDouble(text, out) && out >= 0 && out <= 86400;
}

}  // namespace

std::string ScriptRunner::runFramesFor(double seconds) {
    const double step = host_.frameStep();
    // Round to whole frames; a tiny epsilon keeps 1.0 / (1/60) at 60 frames, not 59.
    const long frames = static_cast<long>(std::floor(seconds / step + 1e-6));
    for (long i = 0; i < frames; ++i) host_.runFrame();
    return "";
}

// Tests the condition before each frame and once more after the last, so a condition that already
// holds costs no frame and a timeout of 0 still gets one test. With a step of 0.25 and a timeout
// of 1.1 the budget is ceil(4.4) = 5 frames, with up to 6 tests.
std::string ScriptRunner::runUntil(const std::string& condition, const std::string& argument,
                                   double timeout) {
    const double step = host_.frameStep();
    const long maxFrames = static_cast<long>(std::ceil(timeout / step));
    std::string error;
    for (long i = 0;; ++i) {
        if (host_.conditionHolds(condition, argument, error)) return "";
        // An error text means the condition could not be judged, so waiting out the timeout would
        // be pointless.
        if (!error.empty()) return error;
        if (i >= maxFrames) break;
        host_.runFrame();
    }
    std::string what = condition + (argument.empty() ? "" : " " + argument);
    std::ostringstream message;
    message << "until " << what << ": the condition did not hold within " << timeout << " s";
    return message.str();
}

std::string ScriptRunner::runLine(const std::string& line, std::ostream& out) {
    std::string rest;
    const std::string command = firstWord(line, rest);
    if (command.empty()) return "";
    if (command == "wait") {
        double seconds = 0;
        if (!parseSeconds(rest, seconds)) return "wait needs a number of seconds (wait 1.5)";
        return runFramesFor(seconds);
    }
    if (command == "tap") {
        if (rest.empty()) return "tap needs a square name (tap e2)";
        return host_.tapSquare(rest);
    }
    if (command == "taphead") {
        if (rest.empty()) return "taphead needs a square name (taphead e2)";
        return host_.tapPieceHead(rest);
    }
    if (command == "drag") {
        std::string to;
        const std::string from = firstWord(rest, to);
        // `to` holds everything after the first word, so a blank inside it means a third word:
        // `drag e2 e4 e5` leaves `e4 e5` and is refused.
        if (from.empty() || to.empty() || to.find_first_of(" \t") != std::string::npos)
            return "drag needs two square names (drag e2 e4)";
        return host_.dragPiece(from, to);
    }
    if (command == "click") {
        if (rest.empty()) return "click needs a scene path";
        return host_.clickPath(rest);
    }
    if (command == "slider") {
        std::string valueText;
        const std::string path = firstWord(rest, valueText);
        double value = 0;
        if (path.empty() || !parseDouble(valueText, value))
            return "slider needs a scene path and a number (slider PATH 2)";
        return host_.setSlider(path, static_cast<float>(value));
    }
    if (command == "type") {
        std::string text;
        const std::string path = firstWord(rest, text);
        if (path.empty()) return "type needs a scene path and a text";
        return host_.typeText(path, text);
    }
    if (command == "call") {
        std::string argText;
        const std::string name = firstWord(rest, argText);
        if (name.empty()) return "call needs an operation name (call onClickStartGameBtn)";
        std::optional<std::string> arg;
        if (!argText.empty()) arg = argText;
        return host_.callOperation(name, arg);
    }
    if (command == "back") {
        if (!rest.empty()) return "back takes no argument";
        return host_.pressBack();
    }
    if (command == "until") {
        // The timeout is the last word; what stands before it is the condition.
        const std::size_t cut = rest.find_last_of(" \t");
        double timeout = 0;
        // A lone word has no blank to cut at, so `until 60` is refused for lack of a condition.
        if (cut == std::string::npos || !parseSeconds(rest.substr(cut + 1), timeout))
            return "until needs a condition and a timeout in seconds (until over 60)";
        std::string argument;
        const std::string condition = firstWord(rest.substr(0, cut), argument);
        return runUntil(condition, argument, timeout);
    }
    if (command == "print") {
        std::string argument;
        const std::string what = firstWord(rest, argument);
        if (what.empty()) return "print needs what to print (fen, screen, moves, ...)";
        std::string error;
        const std::string text = host_.printLine(what, argument, error);
        if (!error.empty()) return error;
        out << text << '\n';
        out.flush();
        return "";
    }
    if (command == "autoplay") {
        std::istringstream words(rest);
        std::string gamesText, capText, level;
        words >> gamesText >> capText;
        int games = 0, cap = 0;
        if (!parseInt(gamesText, games) || games < 1 || !parseInt(capText, cap) || cap < 1)
            return "autoplay needs a number of games and a move cap (autoplay 200 300 1 2)";
        std::vector<int> levels;
        while (words >> level) {
            int n = 0;
            if (!parseInt(level, n) || n < 1 || n > 4) return "autoplay levels are 1 to 4";
            levels.push_back(n);
        }
        if (levels.empty()) levels = {1, 2};
        return host_.autoplay(games, cap, levels, out);
    }
    std::string error;
    // Asked last, so a host can't redefine a built-in command. True means the host took the
    // command; an empty `error` then counts as success.
    if (host_.extraCommand(command, rest, error)) return error;
    return "unknown command '" + command +
           "' (known: wait, tap, taphead, drag, click, slider, type, call, back, until, print, "
           "autoplay)";
}

ScriptResult ScriptRunner::run(std::istream& script, std::ostream& out) {
    ScriptResult result;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Skipped lines count too, so the reported number matches the script's own line.
        ++number;
        // `getline` leaves the carriage return of a CRLF ending in place; without this an empty
        // line would reach `runLine` and fail as an unknown command.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string error = runLine(line, out);
        if (!error.empty()) {
            result.ok = false;
            result.failedLine = number;
            result.error = "line " + std::to_string(number) + ": " + error;
            return result;
        }
    }
    return result;
}

}  // namespace chessroom::app
