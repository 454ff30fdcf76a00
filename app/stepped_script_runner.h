// Plays a script one shown frame at a time, for hosts whose frames are driven from outside
// (the browser calls the page's frame function; nothing may block it). `wait` and `until`
// take one frame per advance(); every other command runs at once through ScriptRunner, as
// in the desktop build, so the command language and its messages stay one.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "app/script_runner.h"

namespace chessroom::app {

class SteppedScriptRunner {
  public:
    enum class State { Running, Done, Failed };

    SteppedScriptRunner(ScriptHost& host, const std::string& script);

    // Runs commands up to and including the next frame, or to the end of the script.
    // `print` lines go to `out`.
    State advance(std::ostream& out);
    State state() const { return state_; }
    // The failure ("line N: ...") once Failed.
    const ScriptResult& result() const { return result_; }

  private:
    // Starts the frame-taking commands; answers false when `line` is another command.
    bool startFrameCommand(const std::string& line, std::string& error);
    void fail(const std::string& error);

    ScriptHost& host_;
    ScriptRunner runner_;
    std::istringstream script_;
    int lineNumber_ = 0;
    State state_ = State::Running;
    ScriptResult result_;
    long framesLeft_ = 0;  // frames still to run for `wait`, or the `until` budget
    bool untilActive_ = false;
    std::string condition_, argument_, untilText_;
    double untilTimeout_ = 0;
};

}  // namespace chessroom::app
