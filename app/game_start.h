// The game's start-up, one for the desktop window and the page: a GameSession on the
// preferences and the screen its host gives, with the room around the board, the host's
// HTTP client in its runtime and the host's backends installed once the scene is built.
// What differs between the two start-ups is what they fill in here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/game_archive.h"
#include "game/game_session.h"
#include "platform/http_client.h"
#include "platform/math_types.h"
#include "platform/runtime.h"

namespace chessroom::app {

struct GameStart {
    std::string prefsPath;                 // "" keeps the preferences in memory
    std::optional<std::uint64_t> seed;     // the clock when unset
    platform::Vec2 screenSize{1280, 720};  // the host's drawable size in pixels
    // The host's HTTP client (libcurl's on the desktop, the browser's fetch in the page).
    std::function<std::unique_ptr<platform::HttpClient>()> httpClient;
    // Runs on the new runtime before the scene is built (what the device affords).
    std::function<void(platform::Runtime&)> configureRuntime;
    // Installs the host's renderer, audio, text, display and input in the built session.
    std::function<void(platform::Runtime&)> installHost;
    // A game or position to open as soon as the game scene starts (--pgn, --fen).
    std::optional<game::OpeningRequest> opening;
    // A player's start on the desktop: the loading screen while the assets are made, by
    // `loadingWork` (the asset work when unset; the start-up keeps it to time it).
    bool loadingScreen = false;
    std::shared_ptr<ui::LoadingWork> loadingWork;
};

// The running session, or nullptr after telling stderr what of the game scene is missing.
std::unique_ptr<game::GameSession> startGameSession(const GameStart& start);

}  // namespace chessroom::app
