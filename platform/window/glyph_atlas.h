// Glyph bitmaps of a FontFace packed into GL textures, one texture per size bucket, made on
// first use. A text is drawn from the bucket at or above its size and scaled down a little,
// which keeps edges crisp without a texture per size.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/window/font_face.h"
#include "platform/window/gl_headers.h"

namespace chessroom::platform::window {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels relative to the pen on the baseline, y down
    float u0, v0, u1, v1;
    float advance;
};

class GlyphAtlas {
  public:
    // Sizes baked; a request larger than the last uses the last, scaled up.
    static constexpr std::array<int, 7> kBuckets{14, 20, 28, 40, 56, 80, 112};
    // Characters baked: printable ASCII and Latin-1, plus the typographic marks the screens
    // write (ellipsis, dashes, curly quotes, bullet, arrows) and the twelve chess figures of
    // the captured pieces (U+2654..U+265F).
    static constexpr char32_t kFirst = 32, kLast = 255;
    static constexpr std::array<char32_t, 25> kMarks{
        0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2190,
        0x2191, 0x2192, 0x2193, 0x2212, 0x2654, 0x2655, 0x2656, 0x2657, 0x2658,
        0x2659, 0x265A, 0x265B, 0x265C, 0x265D, 0x265E, 0x265F};

    explicit GlyphAtlas(const FontFace& face) : face_(face) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The texture and the quad of `c` drawn at `px`. Characters that are not baked draw as
    // '?'. Returns 0 as texture when baking failed (nothing is drawn).
    GLuint glyph(char32_t c, float px, GlyphQuad& quad);

  private:
    struct Page {
        GLuint texture = 0;
        int size = 0;  // texture width and height
        int bucket = 0;
        std::vector<unsigned char> packed;  // stbtt_packedchar records, kept opaque here
    };
    Page* page(float px);
    bool bake(Page& page) const;

    const FontFace& face_;
    std::map<int, std::unique_ptr<Page>> pages_;
};

}  // namespace chessroom::platform::window
