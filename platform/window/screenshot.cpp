/*
 * Copies the default framebuffer into memory as four-byte pixels, then packs it into three-byte
 * RGB rows for the PNG writer. A size of zero or less gives an empty image, which the writer
 * answers with an error message, so one result can go straight into the other.
 */
#include "platform/window/screenshot.h"

#include <stb/stb_image_write.h>

#include <cstring>

#include "platform/window/gl_headers.h"

namespace chessroom::platform::window {

RgbImage readFramebuffer(int width, int height) {
    RgbImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // RGBA/UNSIGNED_BYTE is the one format both GL and GL ES promise to read back.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // With a height of 3, output row 0 comes from source row 2. The alpha byte is dropped.
        const std::uint8_t* src =
            rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        std::uint8_t* dst = image.pixels.data() + static_cast<std::size_t>(y) * width * 3;
        for (int x = 0; x < width; ++x) std::memcpy(dst + 3 * x, src + 4 * x, 3);
    }
    return image;
}

std::string writePng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return "no frame to save to " + path;
    // The last argument is the row stride: 640 pixels make 1920 bytes, without padding.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(),
                        image.width * 3)) {
        return "cannot write " + path + "; check that its folder exists and is writable";
    }
    return "";
}

}  // namespace chessroom::platform::window
