// Glyph coverage masks from the system's DejaVu fonts (fonts-dejavu-core), rendered with
// stb_truetype. Used for the top-view piece sprites and the board labels. A font that
// cannot be read gives empty masks; callers draw a fallback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shared_file.h"

namespace chessroom::assets {

inline constexpr const char* kSansFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSansBoldFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// 8-bit coverage, `width` x `height`, placed so that (originX, originY) of the mask is the
// glyph's pen position on the baseline.
struct GlyphMask {
    int width = 0;
    int height = 0;
    int originX = 0;  // pen position relative to the mask's left edge
    int originY = 0;  // baseline relative to the mask's top edge
    std::vector<std::uint8_t> coverage;

    bool empty() const { return width == 0 || height == 0; }
    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return coverage[std::size_t(y) * width + x] / 255.0f;
    }
};

class GlyphFont {
  public:
    // Reads the font file; false (and a log line saying which package to install) when it
    // is missing or not a font.
    bool load(const std::string& path);
    bool loaded() const { return data_ != nullptr; }

    // The glyph of `codepoint` at a size where the font's ascent-to-descent is `pixelHeight`.
    GlyphMask render(int codepoint, float pixelHeight) const;

  private:
    core::SharedBytes data_;  // the same bytes as the UI's faces of the file
};

// Fonts are read once per run and shared.
const GlyphFont& sansFont();
const GlyphFont& sansBoldFont();

}  // namespace chessroom::assets
