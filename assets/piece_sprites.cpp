#include "assets/piece_sprites.h"

#include <algorithm>
#include <cmath>

#include "assets/glyph_font.h"
#include "assets/image_canvas.h"
#include "assets/vec_math.h"

namespace chessroom::assets {
namespace {

// Code points of the outlined ("white") symbols; the filled ones follow 6 later.
int whiteSymbol(PieceShape shape) {
    switch (shape) {
        case PieceShape::King:
            return 0x2654;
        case PieceShape::Queen:
            return 0x2655;
        case PieceShape::Rook:
            return 0x2656;
        case PieceShape::Bishop:
            return 0x2657;
        case PieceShape::Knight:
            return 0x2658;
        case PieceShape::Pawn:
            return 0x2659;
    }
    return 0x2659;
}

constexpr int kHaloRadius = 4;

// Coverage of both glyphs on the sprite's pixel grid, centred on the filled glyph's box.
struct SymbolMasks {
    std::vector<float> fill;   // filled symbol: the body
    std::vector<float> lines;  // outlined symbol: contour and carved details
};

SymbolMasks renderSymbols(PieceShape shape) {
    SymbolMasks m;
    const std::size_t n = std::size_t(kSpriteSize) * kSpriteSize;
    m.fill.assign(n, 0);
    m.lines.assign(n, 0);
    const GlyphFont& font = sansFont();
    const float px = kSpriteSize * 0.95f;
    const GlyphMask filled = font.render(whiteSymbol(shape) + 6, px);
    const GlyphMask outlined = font.render(whiteSymbol(shape), px);
    if (filled.empty() || outlined.empty()) {
        // Without the font: a plain token (disc) so the piece is still seen and coloured.
        for (int y = 0; y < kSpriteSize; ++y) {
            for (int x = 0; x < kSpriteSize; ++x) {
                const float d = sdCircle(x + 0.5f, y + 0.5f, kSpriteSize / 2.0f, kSpriteSize / 2.0f,
                                         kSpriteSize * 0.34f);
                m.fill[std::size_t(y) * kSpriteSize + x] = clamp01(0.5f - d);
                m.lines[std::size_t(y) * kSpriteSize + x] = clamp01(1.5f - std::abs(d));
            }
        }
        return m;
    }
    // Pen position that centres the filled glyph's box in the sprite.
    const int penX = (kSpriteSize - filled.width) / 2 + filled.originX;
    const int penY = (kSpriteSize - filled.height) / 2 + filled.originY;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const std::size_t i = std::size_t(y) * kSpriteSize + x;
            m.fill[i] = filled.at(x - penX + filled.originX, y - penY + filled.originY);
            m.lines[i] = outlined.at(x - penX + outlined.originX, y - penY + outlined.originY);
        }
    }
    return m;
}

}  // namespace

const SpritePalette& spritePalette(int set) {
    static const SpritePalette palettes[3] = {
        // Wood: boxwood and ebonised rosewood.
        {rgb(246, 226, 190), rgb(92, 58, 30), rgb(40, 24, 12), rgb(74, 44, 26), rgb(196, 160, 120),
         rgb(250, 236, 210)},
        // Marble: white Carrara and deep green-black.
        {rgb(248, 246, 240), rgb(90, 96, 100), rgb(28, 32, 36), rgb(34, 52, 46), rgb(150, 178, 168),
         rgb(240, 244, 240)},
        // Modern: ivory and charcoal.
        {rgb(250, 248, 242), rgb(60, 60, 64), rgb(24, 24, 28), rgb(46, 48, 54), rgb(170, 172, 180),
         rgb(246, 246, 246)}};
    return palettes[std::clamp(set, 0, 2)];
}

Image makePieceSprite(int set, PieceShape shape, bool black) {
    const SymbolMasks m = renderSymbols(shape);
    const SpritePalette& pal = spritePalette(set);
    const Colour body = black ? pal.blackBody : pal.whiteBody;
    const Colour lines = black ? pal.blackLines : pal.whiteLines;
    const Colour halo = black ? pal.blackHalo : pal.whiteHalo;
    Image img = makeImage(kSpriteSize, kSpriteSize, {halo.r, halo.g, halo.b, 0});
    Canvas canvas(img);
    auto at = [&](const std::vector<float>& mask, int x, int y) {
        if (x < 0 || y < 0 || x >= kSpriteSize || y >= kSpriteSize) return 0.0f;
        return mask[std::size_t(y) * kSpriteSize + x];
    };
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // Halo: the silhouette grown by a few pixels, soft at its rim.
            float grown = 0;
            for (int dy = -kHaloRadius; dy <= kHaloRadius; ++dy) {
                for (int dx = -kHaloRadius; dx <= kHaloRadius; ++dx) {
                    const float d = std::hypot(float(dx), float(dy));
                    if (d > kHaloRadius + 0.5f) continue;
                    const float s =
                        std::max(at(m.fill, x + dx, y + dy), at(m.lines, x + dx, y + dy));
                    grown = std::max(grown, s * clamp01(kHaloRadius + 0.5f - d));
                }
            }
            canvas.blend(x, y, halo, grown * 0.9f);
            // Body, then the carved lines of the outlined symbol over it.
            const float silhouette = std::max(at(m.fill, x, y), at(m.lines, x, y));
            canvas.blend(x, y, body, silhouette);
            // Black: light lines only in the filled symbol's gaps, and only where the line
            // is thin (solid areas of the outlined symbol stay part of the dark body).
            float line = at(m.lines, x, y);
            if (black) {
                bool thin = false;
                for (int k = 0; k < 8 && !thin; ++k) {
                    const float a = kPi * float(k) / 4;
                    thin = at(m.lines, x + int(std::lround(3 * std::cos(a))),
                              y + int(std::lround(3 * std::sin(a)))) < 0.5f;
                }
                line = thin ? line * (1 - at(m.fill, x, y)) : 0.0f;
            }
            canvas.blend(x, y, lines, line);
        }
    }
    return img;
}

Image makeShadowBlob(int size) {
    Image img = makeImage(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::pow(1 - smoothstep(0.0f, 1.0f, r), 1.6f) * 0.62f;
            img.pixels[(std::size_t(y) * size + x) * 4 + 3] = std::uint8_t(std::lround(a * 255));
        }
    }
    return img;
}

}  // namespace chessroom::assets
