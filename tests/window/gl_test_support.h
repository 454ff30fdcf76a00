// Shared pieces of the GL tests: a hidden offscreen window (or a skip with the reason), the
// folder for the PNGs they write, and simple checks on captured frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/window/gl_window.h"
#include "platform/window/screenshot.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window::testing {

// What a missing GL context makes of a test: a skip with the reason on a developer's machine
// without a display driver, a failure in CI (CI set in the environment), where the offscreen
// context is part of the test machine and a skip would hide every GL test.
::testing::TestPartResult::Type noGlContextResult();

// Opens a hidden window with SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise.
// Returns "" or why no GL context could be made (the caller skips).
std::string openTestWindow(GlWindow& window, int width, int height, bool preferEs = false);

// A hidden, unthrottled, silent window host of the given size in `host`. Returns "" or why no
// GL context could be made (the caller skips).
std::string openTestHost(std::unique_ptr<WindowHost>& host, AssetSource& assets, int width,
                         int height);

// Ends the test for want of a GL context, as noGlContextResult says; stream the reason after it:
//   if (!error.empty()) CHESSROOM_NO_GL_CONTEXT() << "no GL context: " << error;
#define CHESSROOM_NO_GL_CONTEXT()                                                               \
    return ::testing::internal::AssertHelper(                                                   \
               ::chessroom::platform::window::testing::noGlContextResult(), __FILE__, __LINE__, \
               "") = ::testing::Message()

// <build>/test-output/window/<name>.png
std::string outputPath(const std::string& name);

struct FrameSummary {
    int distinctColours = 0;  // quantised to 4 bits per channel
    double meanLuma = 0;
    double lumaStdDev = 0;
};
FrameSummary summarise(const RgbImage& image);

// Mean colour of the square region of side `size` centred on (x, y), y from the top.
struct Rgb {
    double r = 0, g = 0, b = 0;
    double luma() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
};
Rgb meanAround(const RgbImage& image, int x, int y, int size);

}  // namespace chessroom::platform::window::testing
