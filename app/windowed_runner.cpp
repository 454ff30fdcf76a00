// The windowed game: the runtime stepped by the wall clock, drawn by the window backend.
#include <cstdio>

#include "app/runners.h"

#ifndef CHESSROOM_HAS_WINDOW

namespace chessroom::app {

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

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/process_stats.h"
#include "assets/asset_catalog.h"
#include "core/log.h"
#include "platform/preferences.h"
#include "platform/runtime.h"
#include "platform/window/window_host.h"

namespace chessroom::app {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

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

}  // namespace

int runWindowed(const AppOptions& options) {
    const Clock::time_point start = Clock::now();
    CatalogAssetSource assetSource;
    platform::window::WindowHost host(assetSource);
    platform::window::HostConfig config;
    config.window.width = options.width;
    config.window.height = options.height;
    config.unthrottled = options.unthrottled;
    const std::string error = host.open(config);
    if (!error.empty()) {
        std::fprintf(stderr, "chessroom: %s\n", error.c_str());
        return 1;
    }

    platform::RuntimeConfig runtimeConfig;
    runtimeConfig.prefsPath =
        options.prefsPath.empty() ? platform::Preferences::defaultPath() : options.prefsPath;
    if (options.seed) runtimeConfig.seed = *options.seed;
    runtimeConfig.screenSize = {static_cast<float>(options.width),
                                static_cast<float>(options.height)};
    platform::Runtime runtime(runtimeConfig);
    host.install(runtime);
    assets::catalog().preloadFirstFrame();
    const platform::Vec2 size = runtime.screenSize();
    buildDemoScene(runtime.scene(),
                   demoOptions(options.demo.empty() ? "menu" : options.demo, size.x, size.y));

    platform::window::FrameStats frameTimes;
    WindowRunFigures figures;
    double cpuAtFirstFrame = 0;
    Clock::time_point firstFrameShown{};
    Clock::time_point previous = Clock::now();
    long frame = 0;
    bool running = true;
    while (running) {
        const Clock::time_point frameStart = Clock::now();
        // The real step of this frame; a long stall (a dragged window) counts as 1/10 s.
        const double step =
            std::clamp(std::chrono::duration<double>(frameStart - previous).count(), 0.0, 0.1);
        previous = frameStart;
        running = host.frame(runtime, frame == 0 ? 1.0 / 60.0 : step);
        ++frame;
        const bool last = !running || (options.frames && frame >= *options.frames);
        if (last && !options.screenshotPath.empty()) {
            const std::string saved =
                platform::window::writePng(options.screenshotPath, host.capture());
            if (!saved.empty()) {
                std::fprintf(stderr, "chessroom: %s\n", saved.c_str());
                return 1;
            }
        }
        host.swap();
        const double frameMs = msSince(frameStart);
        if (frame == 1) {
            figures.firstFrameMs = msSince(start);
            figures.residentAfterStartMiB = residentMiB();
            cpuAtFirstFrame = processCpuSeconds();
            firstFrameShown = Clock::now();
        } else {
            frameTimes.add(frameMs);
        }
        if (last) running = false;
        host.pace();
    }

    if (options.stats) {
        figures.frames = static_cast<long>(frameTimes.count());
        figures.medianMs = frameTimes.median();
        figures.p99Ms = frameTimes.percentile(99);
        const double wall = std::chrono::duration<double>(Clock::now() - firstFrameShown).count();
        const double cpu = processCpuSeconds() - cpuAtFirstFrame;
        figures.cpuMsPerFrame = figures.frames > 0 ? cpu * 1000.0 / figures.frames : 0;
        figures.cpuPercentOfOneCore = wall > 0 ? 100.0 * cpu / wall : 0;
        figures.pacedByClock = host.pacesByClock();
        std::fputs(formatFigures(figures).c_str(), stdout);
    }
    return 0;
}

}  // namespace chessroom::app

#endif
