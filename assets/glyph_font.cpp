/*
 * Turns font files into 8-bit coverage masks of single glyphs. load() keeps the file's bytes only
 * if they parse as a font, and render() sets up the stb_truetype state from them afresh, so no
 * parser state is stored. Failures reach the caller as an empty mask.
 */
#include "assets/glyph_font.h"

#include <stb_truetype.h>

#include "core/log.h"

namespace chessroom::assets {

bool GlyphFont::load(const std::string& path) {
    core::SharedBytes bytes = core::sharedFileBytes(path);
    stbtt_fontinfo info;
    if (bytes == nullptr ||
        stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0)) == 0) {
        logLine("assets: cannot read the font " + path +
                "; install the package fonts-dejavu-core (scripts/install-deps). Drawing plain "
                "shapes instead");
        // A failed reload also drops the font held before.
        data_ = nullptr;
        return false;
    }
    data_ = std::move(bytes);
    return true;
}

GlyphMask GlyphFont::render(int codepoint, float pixelHeight) const {
    GlyphMask mask;
    if (data_ == nullptr) return mask;
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, data_->data(), stbtt_GetFontOffsetForIndex(data_->data(), 0)) == 0)
        return mask;
    // Index 0 means the font lacks the character; without this its placeholder box would be drawn.
    if (stbtt_FindGlyphIndex(&info, codepoint) == 0) return mask;
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, codepoint, scale, scale, &x0, &y0, &x1, &y1);
    mask.width = x1 - x0;
    mask.height = y1 - y0;
    if (mask.width <= 0 || mask.height <= 0) return GlyphMask{};
    // The box is relative to the pen with y down: y0 = -20 puts the baseline 20 rows below the
    // mask's top.
    mask.originX = -x0;
    mask.originY = -y0;
    mask.coverage.assign(std::size_t(mask.width) * mask.height, 0);
    stbtt_MakeCodepointBitmap(&info, mask.coverage.data(), mask.width, mask.height, mask.width,
                              scale, scale, codepoint);
    return mask;
}

const GlyphFont& sansFont() {
    // A failed load is kept too, so later calls don't retry it.
    static const GlyphFont font = [] {
        GlyphFont f;
        f.load(kSansFontPath);
        return f;
    }();
    return font;
}

const GlyphFont& sansBoldFont() {
    static const GlyphFont font = [] {
        GlyphFont f;
        f.load(kSansBoldFontPath);
        return f;
    }();
    return font;
}

}  // namespace chessroom::assets
