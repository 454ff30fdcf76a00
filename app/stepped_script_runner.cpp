/*
 * Plays a script in slices, for a caller that must get control back between frames: each `advance`
 * call steps at most one frame itself and then returns. `startFrameCommand` turns `wait` and
 * `until` into a frame budget and, for `until`, a condition, kept in members from call to call.
 * Other commands go to the ordinary runner and finish within the call. Once the state leaves
 * Running, further calls do nothing but return it.
 */
#include "app/stepped_script_runner.h"

#include <cmath>
#include <cstdlib>

namespace chessroom::app {
namespace {

std::string trim(const std::string& text) {
    const std::size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const std::size_t b = text.find_last_not_of(" \t\r");
    return text.substr(a, b - a + 1);
}

// A time in seconds as `wait` and `until` accept it: a finite number from 0 to a day.
bool parseSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 && out <= 86400;
}

}  // namespace

// `runner_` keeps a reference to the host, so the host must outlive this object.
SteppedScriptRunner::SteppedScriptRunner(ScriptHost& host, const std::string& script)
    : host_(host), runner_(host), script_(script) {}

void SteppedScriptRunner::fail(const std::string& error) {
    state_ = State::Failed;
    result_.ok = false;
    result_.failedLine = lineNumber_;
    result_.error = "line " + std::to_string(lineNumber_) + ": " + error;
}

// Answers true for `wait` and `until`, even malformed ones, whose fault then stands in `error`.
// False sends the line to `runner_`, which would run all the frames of these two in a single call.
bool SteppedScriptRunner::startFrameCommand(const std::string& line, std::string& error) {
    const std::string text = trim(line);
    const std::size_t space = text.find_first_of(" \t");
    const std::string command = text.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : trim(text.substr(space));
    const double step = host_.frameStep();
    if (command == "wait") {
        double seconds = 0;
        if (!parseSeconds(rest, seconds)) {
            error = "wait needs a number of seconds (wait 1.5)";
            return true;
        }
        framesLeft_ = static_cast<long>(std::floor(seconds / step + 1e-6));
        return true;
    }
    if (command == "until") {
        // The timeout is the last word; what stands before it is the condition.
        const std::size_t cut = rest.find_last_of(" \t");
        if (cut == std::string::npos || !parseSeconds(rest.substr(cut + 1), untilTimeout_)) {
            error = "until needs a condition and a timeout in seconds (until over 60)";
            return true;
        }
        // `until screen Main 5` gives `screen Main` here, then the condition `screen` and the
        // argument `Main`.
        const std::string what = trim(rest.substr(0, cut));
        const std::size_t split = what.find_first_of(" \t");
        condition_ = what.substr(0, split);
        argument_ = split == std::string::npos ? "" : trim(what.substr(split));
        untilText_ = what;
        framesLeft_ = static_cast<long>(std::ceil(untilTimeout_ / step));
        untilActive_ = true;
        return true;
    }
    return false;
}

SteppedScriptRunner::State SteppedScriptRunner::advance(std::ostream& out) {
    while (state_ == State::Running) {
        if (untilActive_) {
            std::string error;
            if (host_.conditionHolds(condition_, argument_, error)) {
                untilActive_ = false;
                framesLeft_ = 0;  // the rest of the budget is not a wait
                continue;
            }
            if (!error.empty()) {
                fail(error);
                break;
            }
            // The budget is tested after the condition, so 2 frames allow 3 tests: at 2 and 1 a
            // frame runs, at 0 the script fails.
            if (framesLeft_-- <= 0) {
                std::ostringstream message;
                message << "until " << untilText_ << ": the condition did not hold within "
                        << untilTimeout_ << " s";
                fail(message.str());
                break;
            }
            host_.runFrame();
            return state_;
        }
        if (framesLeft_ > 0) {
            --framesLeft_;
            host_.runFrame();
            return state_;
        }
        // Reached when no frame is owed. Commands that leave no budget run back to back within one
        // call, until a `wait` or `until` needs a frame, the script ends or a line fails.
        std::string line;
        if (!std::getline(script_, line)) {
            state_ = State::Done;
            break;
        }
        ++lineNumber_;
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#') continue;
        std::string error;
        if (!startFrameCommand(text, error)) error = runner_.runLine(text, out);
        if (!error.empty()) fail(error);
    }
    return state_;
}

}  // namespace chessroom::app
