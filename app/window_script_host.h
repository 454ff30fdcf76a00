// The play-script host of the windowed game: the same commands as the headless mode, with
// every frame drawn and shown in the window, plus `shot FILE`, which saves the frame on
// screen as a PNG, and `perf STATE`, which prints the figures of the frames since the last
// `perf` (see StateMeter) under the state's name, with the draw calls and triangles per
// drawn frame.
#pragma once

#include "app/process_stats.h"
#include "app/script_host.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::app {

class WindowScriptHost : public GameScriptHost {
  public:
    // With showFrames false nothing is drawn between `shot` commands (tests: the game runs
    // at full speed and the frames that matter are still drawn by the real renderer).
    WindowScriptHost(game::GameSession& session, platform::window::WindowHost& window,
                     double fixedDt, bool showFrames = true);

    void runFrame() override;
    bool extraCommand(const std::string& command, const std::string& rest,
                      std::string& error) override;

    long frames() const { return frames_; }
    // Frames shown are reported to `meter` (nullptr: none), for --stats.
    void setMeter(FrameMeter* meter) { meter_ = meter; }
    // False once the user closed the window; the script stops at its next frame.
    bool windowOpen() const { return open_; }

  private:
    game::GameSession& session_;
    platform::window::WindowHost& window_;
    double step_;
    bool showFrames_;
    FrameMeter* meter_ = nullptr;
    StateMeter states_;
    platform::window::RenderCounters countersAtBegin_;  // the renderer's at the last `perf`
    long frames_ = 0;
    bool open_ = true;
};

}  // namespace chessroom::app
