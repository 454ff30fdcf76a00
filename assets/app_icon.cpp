#include "assets/app_icon.h"

#include <algorithm>
#include <cmath>

#include "assets/image_canvas.h"
#include "assets/piece_sprites.h"

namespace chessroom::assets {
namespace {

// Bilinear sample of an RGBA image at texel coordinates (x, y), transparent outside.
Colour sampleBilinear(const Image& img, float x, float y) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto texel = [&](int tx, int ty) {
        if (tx < 0 || ty < 0 || tx >= img.width || ty >= img.height) return Colour{0, 0, 0, 0};
        return toColour(img.at(tx, ty));
    };
    // Premultiplied, so transparent texels do not darken the edge.
    auto premul = [](Colour c) { return Colour{c.r * c.a, c.g * c.a, c.b * c.a, c.a}; };
    const Colour a = premul(texel(x0, y0)), b = premul(texel(x0 + 1, y0));
    const Colour c = premul(texel(x0, y0 + 1)), d = premul(texel(x0 + 1, y0 + 1));
    auto lerp = [](Colour p, Colour q, float t) {
        return Colour{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                      p.a + (q.a - p.a) * t};
    };
    Colour m = lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
    if (m.a > 1e-4f) m = Colour{m.r / m.a, m.g / m.a, m.b / m.a, m.a};
    return m;
}

}  // namespace

Image makeAppIcon(int size) {
    size = std::clamp(size, 16, 1024);
    const float s = static_cast<float>(size);
    Image icon = makeImage(size, size, rgb(0, 0, 0, 0));
    icon.name = "AppIcon";
    Canvas canvas(icon);

    // The tile: dark walnut with a lighter rim, corners rounded like a launcher's icons.
    const float radius = s * 0.18f;
    canvas.roundedRect(0, 0, s, s, radius, rgb(92, 54, 30));
    const float inset = s * 0.07f;
    // Four squares of the board, light and dark, inside the rim.
    const float cell = (s - 2 * inset) / 2;
    const Colour light = rgb(238, 214, 170), dark = rgb(150, 96, 56);
    for (int r = 0; r < 2; ++r) {
        for (int f = 0; f < 2; ++f) {
            const float x0 = inset + f * cell, y0 = inset + r * cell;
            canvas.roundedRect(x0, y0, x0 + cell, y0 + cell, 0.0f, (r + f) % 2 == 0 ? light : dark);
        }
    }
    // The knight over the board's centre, with its halo, a little larger than a square.
    const Image knight = makePieceSprite(0, PieceShape::Knight, false);
    const float box = s * 0.86f;
    const float left = (s - box) / 2, top = (s - box) / 2;
    const float scale = static_cast<float>(knight.width) / box;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f - left) * scale - 0.5f;
            const float v = (y + 0.5f - top) * scale - 0.5f;
            if (u < -1 || v < -1 || u > knight.width || v > knight.height) continue;
            const Colour c = sampleBilinear(knight, u, v);
            if (c.a > 0) canvas.blend(x, y, Colour{c.r, c.g, c.b, 1.0f}, c.a);
        }
    }
    // Keep the rounded corners clear of the squares and the knight.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = sdBox(x + 0.5f, y + 0.5f, s / 2, s / 2, s / 2, s / 2, radius);
            if (d > 0) {
                setPixel(icon, x, y, Rgba8{0, 0, 0, 0});
            } else if (d > -1) {
                Rgba8 p = icon.at(x, y);
                p.a = static_cast<std::uint8_t>(p.a * std::clamp(-d, 0.0f, 1.0f));
                setPixel(icon, x, y, p);
            }
        }
    }
    return icon;
}

}  // namespace chessroom::assets
