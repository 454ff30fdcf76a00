// The windowed game: the runtime stepped by the wall clock, drawn by the window backend.
#include <cstdio>

#include "app/opening.h"
#include "app/runners.h"

#ifndef CHESSROOM_HAS_WINDOW

namespace chessroom::app {

// Keeps the same signature as the real runner, so callers build either way; the exit code 1 tells
// them that no game ran.
int runWindowed(const AppOptions&) {
    std::fputs(
        "chessroom: this build has no window backend (configured with "
        "CHESSROOM_WINDOW=OFF); run with --headless\n",
        stderr);
    return 1;
}

}  // namespace chessroom::app

#else

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/game_start.h"
#include "app/loading_work.h"
#include "app/process_stats.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "assets/asset_catalog.h"
#include "core/log.h"
#include "game/game_session.h"
#include "platform/curl_http_client.h"
#include "platform/preferences.h"
#include "platform/runtime.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"
#include "ui/loading_screen.h"

namespace chessroom::app {
namespace {

using Clock = std::chrono::steady_clock;

// "game" and "pause" show the same 3D view, and only "pause" blurs it. A name not listed here, a
// misspelt one included, gives the menu.
DemoSceneOptions demoOptions(const std::string& view, float width, float height) {
    DemoSceneOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.view = view == "game" || view == "pause" ? DemoView::Game3D
             : view == "top"                   ? DemoView::Top2D
                                               : DemoView::Menu;
    o.blur = view == "pause";
    return o;
}

// The frame loop of an interactive run: wall-clock steps until the window closes, the game
// quits or --frames are done; the last frame is saved for --screenshot.
void printFigures(const FrameMeter& meter, platform::window::WindowHost& host) {
    std::fputs(formatFigures(meter.figures(host.pacesByClock())).c_str(), stdout);
    const long frames = std::max(1L, meter.frames());
    if (const auto* renderer = host.renderer()) {
        // These counters cover the renderer's whole run, and the averages divide by drawn frames,
        // not shown ones: 3000 draw calls in 150 drawn frames print as 20, even if 600 frames were
        // shown. The max keeps a run with nothing drawn from dividing by zero.
        const auto& c = renderer->counters();
        std::printf(
            "drawn: %ld of %ld frames; per drawn frame %ld cameras, %ld draw calls, "
            "%ld triangles\n",
            c.frames, frames, c.cameras / std::max(1L, c.frames),
            c.drawCalls / std::max(1L, c.frames), c.triangles / std::max(1L, c.frames));
    }
}

// `menuScene`: the scene whose first frame shown is the player's main menu ("" for none);
// `loadingWork`: the loading screen's work, whose end is timed (nullptr for none).
int runFrames(const AppOptions& options, platform::window::WindowHost& host,
              platform::Runtime& runtime, Clock::time_point start, const std::string& menuScene,
              const ui::LoadingWork* loadingWork) {
    FrameMeter meter(start);
    Clock::time_point previous = Clock::now();
    long frame = 0;
    bool running = true;
    while (running) {
        const Clock::time_point frameStart = Clock::now();
        // The real step of this frame; a long stall (a dragged window) counts as 1/10 s.
        const double step =
            std::clamp(std::chrono::duration<double>(frameStart - previous).count(), 0.0, 0.1);
        previous = frameStart;
        // `previous` was set just before the loop, so the first measured step would be close to
        // zero; a nominal 1/60 s takes its place.
        running = host.frame(runtime, frame == 0 ? 1.0 / 60.0 : step);
        ++frame;
        // `frame` is already counted up here, so --frames 1 ends after exactly one frame. A limit
        // of 0 also runs one, since the check comes after the frame.
        const bool last = !running || (options.frames && frame >= *options.frames);
        if (last && !options.screenshotPath.empty()) {
            // Captured before the swap, while the finished frame is still the one being drawn to.
            // A failed save leaves at once, without the swap or the --stats figures.
            const std::string saved =
                platform::window::writePng(options.screenshotPath, host.capture(runtime.scene()));
            if (!saved.empty()) {
                std::fprintf(stderr, "chessroom: %s\n", saved.c_str());
                return 1;
            }
        }
        host.swap();
        meter.frameShown(frameStart);
        // Marked after the swap, so the time includes getting the frame on screen. Both marks are
        // repeated on each later frame while their condition holds.
        if (!menuScene.empty() && runtime.scene().name() == menuScene) meter.mainMenuShown();
        if (loadingWork != nullptr && loadingWork->finished()) meter.loadingWorkDone();
        // Set only now, so that the last frame is still shown and metered before the loop ends.
        if (last) running = false;
        host.pace();
    }
    if (options.stats) printFigures(meter, host);
    return 0;
}

int runDemo(const AppOptions& options, platform::window::WindowHost& host,
            Clock::time_point start) {
    platform::RuntimeConfig runtimeConfig;
    runtimeConfig.prefsPath = "";  // the demo has nothing to keep
    // Without --seed the runtime's own default stays in place.
    if (options.seed) runtimeConfig.seed = *options.seed;
    runtimeConfig.screenSize = {static_cast<float>(options.width),
                                static_cast<float>(options.height)};
    platform::Runtime runtime(runtimeConfig);
    host.install(runtime);
    // Read back after install() and not taken from the options, so the scene is laid out for the
    // size the runtime really reports.
    const platform::Vec2 size = runtime.screenSize();
    buildDemoScene(runtime.scene(), demoOptions(options.demo, size.x, size.y));
    return runFrames(options, host, runtime, start, "", nullptr);
}

// Exit codes: 0 for a normal end, 1 for a failed script or screenshot, 2 for a script file that
// can't be read, 3 when the session can't be started.
int runGame(const AppOptions& options, platform::window::WindowHost& host,
            Clock::time_point start) {
    GameStart gameStart;
    gameStart.prefsPath =
        options.prefsPath.empty() ? platform::Preferences::defaultPath() : options.prefsPath;
    gameStart.seed = options.seed;
    gameStart.screenSize = host.drawableSize();
    gameStart.httpClient = [] { return std::make_unique<platform::CurlHttpClient>(); };
    // The game reads its settings before the window's renderer is installed: it learns what
    // the device affords from the runtime's first renderer.
    gameStart.configureRuntime = [&host](platform::Runtime& runtime) {
        runtime.renderer().setGraphicsHighByDefault(host.graphicsHighAffordable());
    };
    gameStart.installHost = [&host](platform::Runtime& runtime) { host.install(runtime); };
    gameStart.opening = openingFrom(options);
    // A player's start shows the loading screen while the assets are made; scripts start in
    // the main menu.
    gameStart.loadingScreen = options.scriptPath.empty();
    // One or the other, never both: the loading work makes the assets while its screen is up,
    // while a script has no such screen and needs the first frame's assets ready beforehand.
    if (gameStart.loadingScreen)
        gameStart.loadingWork = makeAssetLoadingWork();
    else
        assets::catalog().preloadFirstFrame();
    const std::unique_ptr<game::GameSession> started = startGameSession(gameStart);
    if (!started) return 3;
    game::GameSession& session = *started;
    // The loop gets a bare pointer to the loading work. It stays valid because gameStart, which
    // holds the work, lives until this function returns.
    if (options.scriptPath.empty())
        return runFrames(options, host, session.runtime(), start, ui::logo::kGameSceneName,
                         gameStart.loadingWork.get());

    std::ifstream file(options.scriptPath);
    if (!file) {
        std::fprintf(stderr, "chessroom: cannot read the script '%s'\n",
                     options.scriptPath.c_str());
        return 2;
    }
    // Declared before scriptHost, which keeps a pointer to it, so the meter is destroyed last.
    FrameMeter meter(start);
    WindowScriptHost scriptHost(session, host, options.fixedDt);
    scriptHost.setMeter(&meter);
    ScriptRunner runner(scriptHost);
    const ScriptResult result = runner.run(file, std::cout);
    // Printed before the result is checked, so a script that fails halfway still gives its
    // figures.
    if (options.stats) printFigures(meter, host);
    if (!result.ok) {
        std::fprintf(stderr, "chessroom: %s: %s\n", options.scriptPath.c_str(),
                     result.error.c_str());
        return 1;
    }
    if (!options.screenshotPath.empty()) {
        std::string error;
        // Reuses the script's own `shot`, which draws the final state afresh. The returned bool
        // says only that the command is known, so `error` is what is checked. This frame comes
        // after the figures and isn't part of them.
        scriptHost.extraCommand("shot", options.screenshotPath, error);
        if (!error.empty()) {
            std::fprintf(stderr, "chessroom: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int runWindowed(const AppOptions& options) {
    // Taken before the window opens, so the start-up times given by the meter include opening it
    // and making the session.
    const Clock::time_point start = Clock::now();
    // Declared before the host that is built on it, so it is destroyed after the host.
    CatalogAssetSource assetSource;
    platform::window::WindowHost host(assetSource);
    platform::window::HostConfig config;
    config.window.width = options.width;
    config.window.height = options.height;
    config.unthrottled = options.unthrottled;
    config.renderScale = options.renderScale;
    config.ambientFrameRate = options.ambientFrameRate;
    config.displayScale = options.displayScale;
    const std::string error = host.open(config);
    if (!error.empty()) {
        std::fprintf(stderr, "chessroom: %s\n", error.c_str());
        return 1;
    }
    // Only the demo preloads here; runGame() chooses between preloading and the loading screen
    // itself.
    if (!options.demo.empty()) assets::catalog().preloadFirstFrame();
    return options.demo.empty() ? runGame(options, host, start) : runDemo(options, host, start);
}

}  // namespace chessroom::app

#endif
