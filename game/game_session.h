// One run of the game scene: the runtime with its services, the scene built by the game's
// scene builder, and the controller. Both the headless mode and the window mode start the
// game through this class; a second session on the same preferences file stands for a
// restart of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime.h"

namespace chessroom::game {

class mainScript;

struct GameSessionConfig {
    std::string prefsPath;              // "" keeps the preferences in memory
    std::optional<std::uint64_t> seed;  // seeds the runtime's random numbers and the book
    float screenWidth = 1280;
    float screenHeight = 720;
    // Runs on the new runtime before the scene is built: the window installs its backends.
    std::function<void(platform::Runtime&)> configureRuntime;
};

class GameSession {
  public:
    explicit GameSession(const GameSessionConfig& config);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Empty when the scene was built and every bound name checked; otherwise what failed.
    const std::string& buildError() const { return buildError_; }
    platform::Runtime& runtime() { return *runtime_; }
    // The controller of the scene; nullptr only when the build failed badly.
    mainScript* controller() const;

    // One frame of `step` seconds.
    void step(double seconds) { runtime_->step(seconds); }

  private:
    std::unique_ptr<platform::Runtime> runtime_;
    std::string buildError_;
};

}  // namespace chessroom::game
