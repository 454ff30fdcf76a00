/*
 * Turns a character and a pixel size into a GL texture and a scaled quad. glyph() asks page() for
 * the texture of a size bucket, and page() has bake() rasterise the whole character set with
 * stb_truetype on the first request for that bucket. packedIndex() and bake() must agree on one
 * record order, Latin-1 first and the marks after it. The GL context must be current whenever a
 * bucket may be baked and when the atlas is destroyed.
 */
#include "platform/window/glyph_atlas.h"

#include <stb/stb_truetype.h>

#include <algorithm>

#include "core/log.h"

namespace chessroom::platform::window {
namespace {

// 255 - 32 + 1 gives 224 records, so the marks start at index 224 and kCount is 249.
constexpr int kRangeCount = static_cast<int>(GlyphAtlas::kLast - GlyphAtlas::kFirst + 1);
constexpr int kCount = kRangeCount + static_cast<int>(GlyphAtlas::kMarks.size());

// Where `c` sits among the packed characters: the Latin-1 range first, then the marks; -1
// when it is not baked.
int packedIndex(char32_t c) {
    if (c >= GlyphAtlas::kFirst && c <= GlyphAtlas::kLast)
        return static_cast<int>(c - GlyphAtlas::kFirst);
    const auto& marks = GlyphAtlas::kMarks;
    // The position in kMarks fixes the record: U+2013, the first mark, gives 224 and U+265F, the
    // last, 248.
    const auto it = std::find(marks.begin(), marks.end(), c);
    return it == marks.end() ? -1 : kRangeCount + static_cast<int>(it - marks.begin());
}

// Uploads the coverage bitmap to the bound texture as white texels with the coverage in
// alpha, so the UI shader treats glyphs like images. WebGL 2 has no texture swizzle, so the
// browser build expands the bitmap to RGBA; GL and GLES swizzle a one-channel texture.
void uploadCoverage(const std::vector<unsigned char>& coverage, int size) {
#ifdef __EMSCRIPTEN__
    // Filling with 255 makes every texel opaque white, so only the alpha bytes remain to be
    // written.
    std::vector<unsigned char> rgba(coverage.size() * 4, 255);
    for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
#endif
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    for (auto& [bucket, p] : pages_) {
        if (p->texture != 0) glDeleteTextures(1, &p->texture);
    }
}

bool GlyphAtlas::bake(Page& p) const {
    // Grow the texture until the whole range fits; 2048 holds the largest bucket easily.
    for (int size = 256; size <= 2048; size *= 2) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size, 0);
        std::vector<stbtt_packedchar> chars(kCount);
        stbtt_pack_context context;
        // Stride 0 means rows without gaps. One texel of padding keeps linear filtering from
        // picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&context, pixels.data(), size, size, 0, 1, nullptr)) return false;
        std::array<int, kMarks.size()> marks;
        std::copy(kMarks.begin(), kMarks.end(), marks.begin());
        // The zeroed array pointer matters: range 0 then counts up from its first codepoint, while
        // range 1 takes its codepoints from the list.
        stbtt_pack_range ranges[2] = {};
        for (stbtt_pack_range& r : ranges) r.font_size = static_cast<float>(p.bucket);
        ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kFirst);
        ranges[0].num_chars = kRangeCount;
        ranges[0].chardata_for_range = chars.data();
        ranges[1].array_of_unicode_codepoints = marks.data();
        ranges[1].num_chars = static_cast<int>(marks.size());
        ranges[1].chardata_for_range = chars.data() + kRangeCount;
        const int ok = stbtt_PackFontRanges(&context, face_.data().data(), 0, ranges, 2);
        stbtt_PackEnd(&context);
        // No GL object exists yet at this point, so trying the next size leaves nothing to delete.
        if (!ok) continue;
        glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        uploadCoverage(pixels, size);
        // There is only one mip level, and a mipmapped minifying filter would leave the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        p.size = size;
        const auto* bytes = reinterpret_cast<const unsigned char*>(chars.data());
        p.packed.assign(bytes, bytes + chars.size() * sizeof(stbtt_packedchar));
        return true;
    }
    return false;
}

GlyphAtlas::Page* GlyphAtlas::page(float px) {
    int bucket = kBuckets.back();
    for (int b : kBuckets) {
        // The 5% tolerance accepts a slight enlargement: 21 px needs 19.95 and uses bucket 20,
        // while 22 px needs 20.9 and moves on to 28.
        if (b >= px * 0.95f) {
            bucket = b;
            break;
        }
    }
    auto it = pages_.find(bucket);
    if (it != pages_.end()) return it->second->texture != 0 ? it->second.get() : nullptr;
    auto p = std::make_unique<Page>();
    p->bucket = bucket;
    if (!face_.loaded() || !bake(*p)) {
        logLine("text: cannot bake glyphs at " + std::to_string(bucket) + " px; text is not drawn");
    }
    Page* result = p->texture != 0 ? p.get() : nullptr;
    // A failed page is stored as well, with texture 0, so the bucket is neither baked nor logged
    // again.
    pages_.emplace(bucket, std::move(p));
    return result;
}

GLuint GlyphAtlas::glyph(char32_t c, float px, GlyphQuad& quad) {
    Page* p = page(px);
    if (p == nullptr) return 0;
    int index = packedIndex(c);
    if (index < 0) index = packedIndex(U'?');
    const auto* chars = reinterpret_cast<const stbtt_packedchar*>(p->packed.data());
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(chars, p->size, p->size, index, &x, &y, &q, 0);
    // Only positions and the advance are scaled; texture coordinates stay as they are. At 30 px
    // the bucket is 40 and s is 0.75.
    const float s = px / static_cast<float>(p->bucket);
    quad = {q.x0 * s, q.y0 * s, q.x1 * s, q.y1 * s, q.s0, q.t0, q.s1, q.t1, x * s};
    return p->texture;
}

}  // namespace chessroom::platform::window
