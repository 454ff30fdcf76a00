// The game in a hidden window, for the screenshot tests that drive it by script.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "app/demo_scene.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "game/game_session.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window::testing {

// A session built from `config` and installed in the open `window`, the room dressed around
// it, and a script host that drives it at ten frames a second (animations and camera flights
// take the same game time in fewer frames). Returns "" or the scene's build error.
inline std::string startWindowedGame(WindowHost& window, game::GameSessionConfig config,
                                     std::unique_ptr<game::GameSession>& session,
                                     std::unique_ptr<app::WindowScriptHost>& host) {
    // As the game does: with no stored setting the device decides on the graphics.
    if (!config.configureRuntime)
        config.configureRuntime = [&window](platform::Runtime& runtime) {
            runtime.renderer().setGraphicsHighByDefault(window.graphicsHighAffordable());
        };
    session = std::make_unique<game::GameSession>(config);
    if (!session->buildError().empty()) return session->buildError();
    window.install(session->runtime());
    app::addRoomDressing(session->runtime().scene());
    host = std::make_unique<app::WindowScriptHost>(*session, window, 0.1, false);
    return "";
}

// The same with the tests' usual session: seed 7 on a `width` x `height` screen.
inline std::string startWindowedGame(WindowHost& window, int width, int height,
                                     std::unique_ptr<game::GameSession>& session,
                                     std::unique_ptr<app::WindowScriptHost>& host) {
    game::GameSessionConfig config;
    config.seed = 7;
    config.screenWidth = width;
    config.screenHeight = height;
    return startWindowedGame(window, config, session, host);
}

// Plays `script` on `host`; its print lines go to `out` when given.
inline app::ScriptResult runScript(app::WindowScriptHost& host, const std::string& script,
                                   std::ostream* out = nullptr) {
    app::ScriptRunner runner(host);
    std::istringstream in(script);
    std::ostringstream discarded;
    return runner.run(in, out ? *out : discarded);
}

}  // namespace chessroom::platform::window::testing
