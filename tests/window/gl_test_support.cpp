/*
 * Opens hidden windows for the tests and reduces captured frames to numbers they can compare.
 * openTestHost() goes through openTestWindow() first, so the video driver is chosen and the GL
 * libraries are pinned before the host opens its own window. Both return an empty string on
 * success and the error text otherwise.
 */
#include "gl_test_support.h"

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>

// Mesa and the X/GL loaders keep allocations until the process ends; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this hook up by its unmangled name, hence extern "C"; each line is a
    // pattern matched against the frames of a leak's allocation stack.
    return "leak:libGLX_mesa\nleak:libgallium\nleak:swrast_dri\nleak:libLLVM\nleak:libEGL\n"
           "leak:libGL.so\nleak:libGLX\nleak:libX11\nleak:libdbus\nleak:libSDL2\n"
           "leak:libglapi\nleak:libxcb\nleak:libfontconfig\nleak:libubsan\nleak:<unknown module>\n";
}

namespace chessroom::platform::window::testing {

namespace {

// SDL unloads the GL driver when the last window closes; allocations the driver made and
// still holds then show up as leaks of an "unknown module" that no suppression can name.
// Keeping the driver libraries loaded for the whole run lets the suppressions above apply.
void pinGlDriverLibraries() {
    static const bool pinned = [] {
        for (const char* lib :
             {"libEGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0", "libGL.so.1", "libgbm.so.1",
              "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
              "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
            // The result is ignored, so a library absent on this machine is passed over.
            // RTLD_NODELETE keeps a loaded one mapped even after SDL closes it.
            dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
        return true;
    }();
    (void)pinned;
}

}  // namespace

::testing::TestPartResult::Type noGlContextResult() {
    // An empty CI variable counts as unset and gives a skip; any other value, even "false", makes
    // a missing context a fatal failure.
    const char* ci = std::getenv("CI");
    return ci && *ci ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

std::string openTestWindow(GlWindow& window, int width, int height, bool preferEs) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    pinGlDriverLibraries();
    WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    config.wantVsync = false;
    config.preferEs = preferEs;
    return window.open(config);
}

std::string openTestHost(std::unique_ptr<WindowHost>& host, AssetSource& assets, int width,
                         int height) {
    // If this small probe fails, the function returns before `host` is assigned.
    GlWindow probe;
    const std::string error = openTestWindow(probe, 64, 64);
    if (!error.empty()) return error;
    probe.close();
    host = std::make_unique<WindowHost>(assets);
    HostConfig config;
    config.window.width = width;
    config.window.height = height;
    config.window.hidden = true;
    config.unthrottled = true;
    config.audio = false;
    return host->open(config);
}

std::string outputPath(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(CHESSROOM_BINARY_DIR) / "test-output" / "window";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return (dir / (name + ".png")).string();
}

FrameSummary summarise(const RgbImage& image) {
    FrameSummary s;
    std::set<int> colours;
    double sum = 0, sumSq = 0;
    const std::size_t n = static_cast<std::size_t>(image.width) * image.height;
    for (std::size_t i = 0; i < n; ++i) {
        const auto* p = &image.pixels[i * 3];
        // Four bits per channel merge near-identical shades: (200, 100, 50) becomes 12, 6, 3, or
        // key 0xC63. At most 4096 colours can be counted.
        colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        const double l = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        sum += l;
        sumSq += l * l;
    }
    s.distinctColours = static_cast<int>(colours.size());
    if (n > 0) {
        s.meanLuma = sum / n;
        // Rounding can push the variance of a flat image just below zero, where sqrt would give
        // NaN.
        s.lumaStdDev = std::sqrt(std::max(0.0, sumSq / n - s.meanLuma * s.meanLuma));
    }
    return s;
}

Rgb meanAround(const RgbImage& image, int x, int y, int size) {
    Rgb m;
    int count = 0;
    // Size 5 reaches 2 pixels each way, 25 in all; at the corner (0, 0) only 9 lie inside the
    // image and the mean is taken over those.
    for (int yy = y - size / 2; yy <= y + size / 2; ++yy) {
        for (int xx = x - size / 2; xx <= x + size / 2; ++xx) {
            if (xx < 0 || yy < 0 || xx >= image.width || yy >= image.height) continue;
            const auto* p = &image.pixels[(static_cast<std::size_t>(yy) * image.width + xx) * 3];
            m.r += p[0];
            m.g += p[1];
            m.b += p[2];
            ++count;
        }
    }
    if (count > 0) {
        m.r /= count;
        m.g /= count;
        m.b /= count;
    }
    return m;
}

}  // namespace chessroom::platform::window::testing
