// Built only with the window backend (see windowed_runner.cpp).
#ifdef CHESSROOM_HAS_WINDOW

#include "app/window_script_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "platform/window/scene_renderer.h"

namespace chessroom::app {

WindowScriptHost::WindowScriptHost(game::GameSession& session, platform::window::WindowHost& window,
                                   double fixedDt, bool showFrames)
    : GameScriptHost(session, fixedDt),
      session_(session),
      window_(window),
      step_(fixedDt),
      showFrames_(showFrames) {
    // Suspended from the start when frames aren't shown, so that only `shot` draws, by lifting
    // this for a moment.
    if (auto* renderer = window_.renderer()) renderer->setSuspended(!showFrames_);
}

void WindowScriptHost::runFrame() {
    // A closed window no longer draws, but the script still steps the game to its end so that
    // what it saves is consistent.
    if (!open_ || !showFrames_) {
        // These steps skip the meter, the pacing and the frames_ count, so the figures cover shown
        // frames only.
        session_.step(step_);
        return;
    }
    const auto frameStart = FrameMeter::Clock::now();
    // The frame that reports the close is still swapped and counted; the next call takes the
    // branch above.
    open_ = window_.frame(session_.runtime(), step_);
    window_.swap();
    const auto* renderer = window_.renderer();
    // Taken after the swap but before pace(), so the time spent waiting for the next frame isn't
    // measured as work. Without a renderer the frame counts as drawn.
    states_.frame(
        renderer == nullptr || !renderer->skippedLastFrame(),
        std::chrono::duration<double, std::milli>(FrameMeter::Clock::now() - frameStart).count());
    if (meter_ != nullptr) meter_->frameShown(frameStart);
    window_.pace();
    ++frames_;
}

// True means the command was recognised, even if it failed; failure is told by `error` alone.
// False leaves the command to the caller.
bool WindowScriptHost::extraCommand(const std::string& command, const std::string& rest,
                                    std::string& error) {
    if (command == "perf") {
        if (rest.empty()) {
            error = "perf needs the name of the state measured (perf menu)";
            return true;
        }
        std::string line = states_.report(rest);
        if (const auto* renderer = window_.renderer(); renderer != nullptr) {
            const auto& now = renderer->counters();
            // At least 1, so a span in which every frame was skipped doesn't divide by zero. The
            // division is in whole numbers: 100 draw calls over 30 drawn frames print as 3.
            const long drawn = std::max(1L, now.frames - countersAtBegin_.frames);
            char work[96];
            std::snprintf(work, sizeof work, " draw_calls=%ld triangles=%ld",
                          (now.drawCalls - countersAtBegin_.drawCalls) / drawn,
                          (now.triangles - countersAtBegin_.triangles) / drawn);
            line.insert(line.size() - 1, work);  // before the line's end
            // Moves the base forward together with states_.begin() below, so both halves of the
            // next line cover the same frames.
            countersAtBegin_ = now;
        }
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        states_.begin();
        return true;
    }
    if (command != "shot") return false;
    if (rest.empty()) {
        error = "shot needs a file name (shot menu.png)";
        return true;
    }
    // Draws the current state again (no game time passes) and saves it before it is shown.
    if (auto* renderer = window_.renderer()) {
        renderer->setSuspended(false);
        // Without this the renderer could skip the frame as unchanged and draw nothing new to
        // save.
        renderer->invalidate();
        renderer->renderFrame(session_.runtime().scene());
        renderer->setSuspended(!showFrames_);
    }
    error = platform::window::writePng(rest, window_.capture());
    window_.swap();
    return true;
}

}  // namespace chessroom::app

#endif  // CHESSROOM_HAS_WINDOW
