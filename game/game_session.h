// One run of the game scene: the runtime with its services, the scene built by the game's
// scene builder (scene "1"; optionally after the start scene "0" with its loading screen),
// and the controller. Both the headless mode and the window mode start the
// game through this class; a second session on the same preferences file stands for a
// restart of the program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/game_archive.h"
#include "platform/runtime.h"

namespace chessroom::ui {
class LoadingWork;
}

namespace chessroom::game {

class mainScript;

struct GameSessionConfig {
    std::string prefsPath;              // "" keeps the preferences in memory
    std::optional<std::uint64_t> seed;  // seeds the runtime's random numbers and the book
    float screenWidth = 1280;
    float screenHeight = 720;
    // Makes the run's HTTP client (see platform::RuntimeConfig::httpClient).
    std::function<std::unique_ptr<platform::HttpClient>()> httpClient{};
    // Drawable pixels per layout pixel: 3 stands for a phone's page at a device pixel ratio
    // of 3 (the window and the page tell their own).
    float contentScale = 1;
    // Runs on the new runtime before the scene is built: the window installs its backends.
    std::function<void(platform::Runtime&)> configureRuntime;
    // Runs on the game scene right after it is built (the window adds the room around it).
    std::function<void(platform::Scene&)> dressScene;
    // Start with the loading screen, which runs `loadingWork` while its bar fills and then
    // hands over to the game scene; otherwise the game scene is ready at once.
    bool startScene = false;
    std::shared_ptr<ui::LoadingWork> loadingWork;
    // A game or position to open as soon as the game scene starts (--pgn, --fen).
    std::optional<OpeningRequest> opening;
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
    // The controller of the scene; nullptr while the loading screen shows, or when the build
    // failed badly.
    mainScript* controller() const;
    // The game scene has been built (at once, or when the loading screen hands over).
    bool gameSceneReady() const { return gameSceneReady_; }

    // One frame of `step` seconds.
    void step(double seconds) { runtime_->step(seconds); }

  private:
    std::unique_ptr<platform::Runtime> runtime_;
    std::string buildError_;
    bool gameSceneReady_ = false;
};

}  // namespace chessroom::game
