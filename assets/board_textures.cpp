/*
 * Computes the board's pictures texel by texel from noise, wood and marble functions and a
 * rendered font. The three square textures share one painter, which finds the square and the
 * position inside it, asks a callback for the colour and then adds the joint. The label atlas is
 * drawn from glyph masks instead. Wood styles come from a single table, used both for the walnut
 * and maple squares and for the plain wood textures.
 */
#include "assets/board_textures.h"

#include <cmath>
#include <functional>

#include "assets/glyph_font.h"
#include "assets/image_canvas.h"
#include "assets/texture_noise.h"
#include "assets/vec_math.h"

namespace chessroom::assets {
namespace {

struct Species {
    const char* name;
    WoodStyle style;
    int seed;
};

// The first entry doubles as the fallback of species(), so walnut must stay at the top.
const Species kSpecies[] = {
    {"walnut", {rgb(122, 82, 52), rgb(72, 46, 28), 36, 0.35f, 0.45f}, 11},
    {"maple", {rgb(238, 214, 172), rgb(214, 182, 134), 18, 0.4f, 0.25f}, 23},
    {"oak", {rgb(190, 146, 96), rgb(140, 98, 58), 24, 0.6f, 0.4f}, 37},
    {"cherry", {rgb(164, 92, 58), rgb(118, 60, 36), 34, 0.35f, 0.4f}, 41},
    {"ebony", {rgb(54, 42, 36), rgb(28, 22, 19), 26, 0.4f, 0.45f}, 53},
    {"mahogany", {rgb(128, 56, 36), rgb(82, 32, 22), 22, 0.5f, 0.35f}, 67}};

const Species& species(const std::string& name) {
    for (const Species& s : kSpecies) {
        if (name == s.name) return s;
    }
    return kSpecies[0];
}

// Paints every square with `squareColour(file, rank from the top, u, v)` (u, v = position
// inside the square 0..1) and a fine dark joint between squares.
Image paintSquares(const std::function<Colour(int, int, float, float)>& squareColour, float joint) {
    // 512 / 8 gives 64 texels per square; the size must stay divisible by 8, or the last columns
    // and rows would yield a file or rank of 8.
    constexpr int kSquare = kCheckersSize / 8;
    return shadeImage(kCheckersSize, kCheckersSize, [&](float, float, int x, int y) {
        // Adding 0.5 samples texel centres, so u and v run from 0.5/64 to 63.5/64 and never reach
        // 0 or 1.
        const float u = (x % kSquare + 0.5f) / kSquare, v = (y % kSquare + 0.5f) / kSquare;
        Colour c = squareColour(x / kSquare, y / kSquare, u, v);
        // Joint: darken the outermost texel of each square a little.
        const int ex = std::min(x % kSquare, kSquare - 1 - x % kSquare);
        const int ey = std::min(y % kSquare, kSquare - 1 - y % kSquare);
        if (std::min(ex, ey) == 0) c = scaled(c, 1 - joint);
        c.a = 1;
        return c;
    });
}

// a1 is file 0 in row 7 from the top; the sum 7 is odd, hence dark. h1 gives 7 + 7 = 14, hence
// light.
bool darkSquare(int file, int rowFromTop) {
    return (file + rowFromTop) % 2 == 1;
}

}  // namespace

Image makeCheckersTexture(int number) {
    if (number == 2) {
        // Tournament vinyl: green and cream with a faint printed grain.
        return paintSquares(
            [](int f, int r, float u, float v) {
                const Colour base = darkSquare(f, r) ? rgb(108, 142, 82) : rgb(236, 234, 206);
                // f + u and r + v run over 0..8 across the whole board, so the grain carries on
                // from square to square instead of restarting in each.
                const float grain = periodicNoise((f + u) * 32, (r + v) * 32, 256, 5) * 0.5f +
                                    tileFbm((f + u) / 8, (r + v) / 8, 4, 3, 9) * 0.5f;
                return scaled(base, 1 + 0.05f * grain);
            },
            0.06f);
    }
    if (number == 3) {
        // Marble: white Carrara and dark green serpentine, every tile its own cut.
        const MarbleStyle light{
            rgb(236, 234, 228), rgb(140, 140, 150), rgb(220, 216, 206), 1, 2, 2.4f, 7};
        const MarbleStyle dark{rgb(40, 66, 56), rgb(150, 182, 164), rgb(22, 38, 32), 2, 1, 2.8f, 8};
        return paintSquares(
            [&](int f, int r, float u, float v) {
                // A distinct number 0..63 per square shifts the sample position and picks the
                // seed. File 1, row 0 is dark tile 8: u moves by 0.48 and the seed is 301.
                const int tile = f * 8 + r;
                return darkSquare(f, r)
                           ? marbleAt(u * 0.5f + 0.06f * tile, v * 0.5f, dark, 300 + tile % 7)
                           : marbleAt(u * 0.5f, v * 0.5f + 0.05f * tile, light, 200 + tile % 5);
            },
            0.18f);
    }
    // Walnut and maple, each square cut from a different part of the board.
    const WoodStyle walnut = species("walnut").style, maple = species("maple").style;
    return paintSquares(
        [&](int f, int r, float u, float v) {
            // Each square shows a third of the wood's unit range, shifted in steps. File 1, row 2
            // gives 11 % 8 = 3, a shift of 0.39 here, and 17 % 8 = 1, a shift of 0.11 in sv.
            const float su = u / 3 + 0.13f * float((f * 5 + r * 3) % 8);
            const float sv = v / 3 + 0.11f * float((f * 3 + r * 7) % 8);
            return darkSquare(f, r) ? woodAt(su, sv, walnut, 71) : woodAt(su, sv, maple, 72);
        },
        0.2f);
}

Image makeLabelAtlas() {
    constexpr int kCell = 64, kSize = kCell * kLabelAtlasCells;
    // The empty texels are white with zero alpha, so filtering at glyph edges does not pull in a
    // dark fringe.
    Image img = makeImage(kSize, kSize, {1, 1, 1, 0});
    const GlyphFont& font = sansBoldFont();
    const char* labels = "abcdefgh12345678";
    Canvas canvas(img);
    for (int i = 0; i < 16; ++i) {
        // The cell order must match the indices used by makeLabelsMesh: files 0..7, ranks from 8.
        // Label "1" has index 8 and lands at texel (0, 128).
        const int cx = (i % kLabelAtlasCells) * kCell, cy = (i / kLabelAtlasCells) * kCell;
        const GlyphMask g = font.render(labels[i], kCell * 0.8f);
        if (g.empty()) {
            // Without the font: a dot per label keeps the rows and files marked.
            canvas.disc(cx + kCell / 2.0f, cy + kCell / 2.0f, kCell * 0.12f, {1, 1, 1, 1});
            continue;
        }
        // Centres the glyph's own bounding box and ignores the pen origin, so the letters do not
        // share a baseline.
        const int ox = cx + (kCell - g.width) / 2, oy = cy + (kCell - g.height) / 2;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x)
                canvas.blend(ox + x, oy + y, {1, 1, 1, 1}, g.at(x, y));
        }
    }
    return img;
}

Image makeWoodTexture(const std::string& name) {
    const Species& s = species(name);
    return woodImage(256, s.style, s.seed);
}

}  // namespace chessroom::assets
