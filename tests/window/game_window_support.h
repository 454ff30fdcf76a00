// The game in a hidden window, for the screenshot tests that drive it by script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "game/game_session.h"
#include "gl_test_support.h"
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

// The fixture of the screenshot tests around one game in a hidden window; `Base` is the gtest
// fixture class (plain or parameterised). The members are declared in the order each needs the
// one before, so they are freed the other way round: script host, session, window.
template <class Base = ::testing::Test>
class WindowedGameTest : public Base {
  protected:
    // Opens the window and starts the tests' usual session in it; skips the test where there
    // is no GL context.
    void startGame(int width, int height) {
        const std::string error = openTestHost(window_, assets_, width, height);
        if (!error.empty())
            CHESSROOM_NO_GL_CONTEXT() << "no GL context, screenshot tests skipped: " << error;
        ASSERT_EQ(startWindowedGame(*window_, width, height, session_, host_), "");
    }
    void run(const std::string& script) {
        const app::ScriptResult result = runScript(*host_, script);
        ASSERT_TRUE(result.ok) << result.error;
    }

    app::CatalogAssetSource assets_;
    std::unique_ptr<WindowHost> window_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::WindowScriptHost> host_;
};

}  // namespace chessroom::platform::window::testing
