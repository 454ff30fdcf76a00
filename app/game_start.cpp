/*
 * Copies the host's choices into a GameSessionConfig, builds the session from it and hands it to
 * the caller. The config must be complete before the session is made, since the constructor is
 * given it.
 */
#include "app/game_start.h"

#include <cstdio>

#include "app/demo_scene.h"
#include "app/loading_work.h"

namespace chessroom::app {

std::unique_ptr<game::GameSession> startGameSession(const GameStart& start) {
    game::GameSessionConfig config;
    config.prefsPath = start.prefsPath;
    config.seed = start.seed;
    config.screenWidth = start.screenSize.x;
    config.screenHeight = start.screenSize.y;
    config.httpClient = start.httpClient;
    config.configureRuntime = start.configureRuntime;
    config.dressScene = [](platform::Scene& scene) { addRoomDressing(scene); };
    config.opening = start.opening;
    if (start.loadingScreen) {
        config.startScene = true;
        // Only read with the loading screen on; otherwise start.loadingWork is ignored.
        config.loadingWork = start.loadingWork ? start.loadingWork : makeAssetLoadingWork();
    }
    auto session = std::make_unique<game::GameSession>(config);
    // Checked before installHost, so no host backend is installed on an incomplete scene.
    if (!session->buildError().empty()) {
        std::fprintf(stderr, "chessroom: the game scene is incomplete: %s\n",
                     session->buildError().c_str());
        return nullptr;
    }
    if (start.installHost) start.installHost(session->runtime());
    return session;
}

}  // namespace chessroom::app
