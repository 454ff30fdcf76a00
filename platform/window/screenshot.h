// Reads the current frame back from the default framebuffer and writes it as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chessroom::platform::window {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // RGB, rows top to bottom
};

// Call before the swap. Rows come back from GL bottom-up and are flipped here.
RgbImage readFramebuffer(int width, int height);
// Returns "" or what went wrong (a folder that does not exist, a full disk).
std::string writePng(const std::string& path, const RgbImage& image);

}  // namespace chessroom::platform::window
