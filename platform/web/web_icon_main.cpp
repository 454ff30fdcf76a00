// chessroom_web_icon OUTDIR: writes the page's home-screen icons (icon-192.png, icon-512.png
// and favicon-32.png) from the game's own generated pictures: the white king of the top view
// on a corner of the walnut and maple board, on a rounded tile.
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/asset_catalog.h"

namespace {

using chessroom::assets::Image;

struct Colour {
    float r = 0, g = 0, b = 0, a = 0;
};

// Bilinear sample at u, v in 0..1 (v down the picture), premultiplied for clean edges.
Colour sample(const Image& image, float u, float v) {
    const float x = std::clamp(u * image.width - 0.5f, 0.0f, image.width - 1.0f);
    const float y = std::clamp(v * image.height - 0.5f, 0.0f, image.height - 1.0f);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, image.width - 1), y1 = std::min(y0 + 1, image.height - 1);
    const float fx = x - x0, fy = y - y0;
    Colour out;
    const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            const auto p = image.at(xs[i], ys[j]);
            const float w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
            const float a = p.a / 255.0f;
            out.r += w * a * p.r;
            out.g += w * a * p.g;
            out.b += w * a * p.b;
            out.a += w * a;
        }
    }
    return out;
}

// Coverage of a square tile with rounded corners (radius as a share of the side).
float tileCoverage(float px, float py, float size, float radius) {
    const float r = radius * size;
    const float dx = std::max(std::max(r - px, px - (size - r)), 0.0f);
    const float dy = std::max(std::max(r - py, py - (size - r)), 0.0f);
    return std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
}

std::vector<unsigned char> drawIcon(int size, const Image& board, const Image& king) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            // Two by two squares of the board fill the tile.
            Colour c = sample(board, u * 0.25f, v * 0.25f);
            // The king stands in the middle, 80 % of the tile high.
            const float ku = (u - 0.1f) / 0.8f, kv = (v - 0.1f) / 0.8f;
            if (ku >= 0 && ku <= 1 && kv >= 0 && kv <= 1) {
                const Colour k = sample(king, ku, kv);
                c.r = k.r + c.r * (1 - k.a);
                c.g = k.g + c.g * (1 - k.a);
                c.b = k.b + c.b * (1 - k.a);
            }
            const float cover = tileCoverage(x + 0.5f, y + 0.5f, static_cast<float>(size), 0.18f);
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = static_cast<unsigned char>(std::clamp(c.r, 0.0f, 255.0f));
            p[1] = static_cast<unsigned char>(std::clamp(c.g, 0.0f, 255.0f));
            p[2] = static_cast<unsigned char>(std::clamp(c.b, 0.0f, 255.0f));
            p[3] = static_cast<unsigned char>(std::lround(cover * 255));
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: chessroom_web_icon OUTDIR\n", stderr);
        return 2;
    }
    const Image& board = chessroom::assets::image("CheckersTextures/checkers1");
    const Image& king = chessroom::assets::image("Pieces2D/set1/wK");
    if (board.empty() || king.empty()) {
        std::fputs("chessroom_web_icon: the board or king picture is missing\n", stderr);
        return 1;
    }
    for (const auto& [size, name] : {std::pair{192, "icon-192.png"}, std::pair{512, "icon-512.png"},
                                     std::pair{32, "favicon-32.png"}}) {
        const std::string path = std::string(argv[1]) + "/" + name;
        const auto rgba = drawIcon(size, board, king);
        if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "chessroom_web_icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
