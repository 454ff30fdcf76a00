/*
 * Paints small transparent pictures from formulas and builds the flat quads that can carry them.
 * Pictures take shape in one of two ways: shapes layered on a Canvas over a new image, where later
 * calls cover earlier ones, or a loop that computes each pixel's colour and alpha directly. Image
 * coordinates are pixels with y growing downwards. The star and glyph helpers serve the medal, and
 * each maker returns a fresh image or mesh.
 */
#include "assets/ui_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/glyph_font.h"
#include "assets/image_canvas.h"
#include "assets/mesh_builder.h"
#include "assets/vec_math.h"

namespace chessroom::assets {
namespace {

// Distance to a five-pointed star (negative inside), centred at (cx, cy).
float sdStar(float x, float y, float cx, float cy, float outer, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at -90 degrees, which is straight up because y
        // grows downwards. Even corners are tips and odd ones notches: on the medal, corner 0
        // lands at (64, 52).
        const float a = -kPi / 2 + kPi * float(i) / 5;
        const float r = i % 2 == 0 ? outer : inner;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        d = std::min(d, sdSegment(x, y, pts[j].x, pts[j].y, pts[i].x, pts[i].y));
        // Even-odd test: each edge crossed by a ray running towards +x flips the flag. The strict
        // comparison on both ends counts a shared corner once and skips horizontal edges, so the
        // division below never sees a zero height.
        if ((pts[i].y > y) != (pts[j].y > y) &&
            x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

void drawGlyph(Canvas& cv, char c, float cx, float cy, float size, Colour colour) {
    const GlyphMask g = sansBoldFont().render(c, size);
    if (g.empty()) return;
    // Centres the glyph's own bitmap, not its advance or baseline. The cast drops the fraction: a
    // mask 15 wide centred at 64 starts at 56.
    const int ox = int(cx - g.width / 2.0f), oy = int(cy - g.height / 2.0f);
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) cv.blend(ox + x, oy + y, colour, g.at(x, y));
    }
}

}  // namespace

Image makeMedal(MedalKind kind) {
    struct Metal {
        Colour light, mid, dark, ribbon;
        char rank;
    };
    // Indexed by the enum's value, so the rows must stay in the order of MedalKind.
    const Metal metals[3] = {
        {rgb(255, 236, 140), rgb(232, 184, 50), rgb(160, 110, 20), rgb(200, 40, 50), '1'},
        {rgb(250, 250, 252), rgb(196, 200, 208), rgb(120, 126, 136), rgb(40, 80, 170), '2'},
        {rgb(246, 190, 140), rgb(200, 126, 70), rgb(130, 70, 36), rgb(40, 130, 80), '3'}};
    const Metal& m = metals[static_cast<int>(kind)];
    Image img = makeImage(128, 128, {0, 0, 0, 0});
    Canvas cv(img);
    // Ribbon: two tails behind the medal.
    cv.line(44, 4, 58, 70, 22, scaled(m.ribbon, 0.85f));
    cv.line(84, 4, 70, 70, 22, m.ribbon);
    // Medal body: rim, face with a diagonal sheen, a star and the rank.
    const float cx = 64, cy = 80;
    // Same radius as the rim but 2 pixels lower, so only a thin crescent of shadow shows beneath
    // it.
    cv.disc(cx, cy + 2, 42, rgb(0, 0, 0, 60));
    cv.paintShaded([=](float x, float y) { return sdCircle(x, y, cx, cy, 42); },
                   [&](float x, float y) {
                       // The rim runs from light at the upper left to dark at the lower right,
                       // with an even mix at the centre. The face below brightens towards the same
                       // upper-left side.
                       return mix(m.light, m.dark, clamp01(((x - cx) + (y - cy)) / 84 + 0.5f));
                   },
                   cx - 43, cy - 43, cx + 43, cy + 43);
    cv.paintShaded([=](float x, float y) { return sdCircle(x, y, cx, cy, 33); },
                   [&](float x, float y) {
                       return mix(m.mid, m.light, clamp01(((cx - x) + (cy - y)) / 66 + 0.3f));
                   },
                   cx - 34, cy - 34, cx + 34, cy + 34);
    cv.paint([=](float x, float y) { return sdStar(x, y, cx, cy, 28, 12); }, scaled(m.mid, 1.08f),
             cx - 30, cy - 30, cx + 30, cy + 30);
    drawGlyph(cv, m.rank, cx, cy + 1, 30, scaled(m.dark, 0.8f));
    return img;
}

Image makeIndicator(IndicatorKind kind) {
    Image img = makeImage(128, 128, {1, 1, 1, 0});
    Canvas cv(img);
    const float c = 64;
    switch (kind) {
        case IndicatorKind::Blue: {
            const Colour blue = rgb(70, 150, 255);
            // Widths of 6 to 31 share one radius, so the faint layers pile up near the ring's line
            // and thin out away from it, which makes the glow.
            for (int i = 0; i < 6; ++i) cv.ring(c, c, 52, 6 + 5.0f * i, rgb(70, 150, 255, 34));
            cv.ring(c, c, 52, 7, blue);
            cv.disc(c, c, 46, rgb(70, 150, 255, 50));
            break;
        }
        case IndicatorKind::Green: {
            // A pale green dot in a dark rim: the dot stands out on dark squares, the rim on
            // light ones, whatever the checkers' colours.
            cv.paintShaded([=](float x, float y) { return sdCircle(x, y, c, c, 48); },
                           [=](float x, float y) {
                               // The opaque-looking disc of radius 40 covers the middle, so only
                               // the fringe from 40 to 48 shows: alpha falls there from about 0.14
                               // to 0.
                               const float d = std::hypot(x - c, y - c) / 48;
                               return Colour{0.02f, 0.12f, 0.04f, 0.45f * (1 - d * d)};
                           },
                           0, 0, 128, 128);
            // The rim is wide enough to stay dark when the marker is drawn small and
            // filtered down.
            cv.disc(c, c, 40, rgb(8, 34, 14, 250));
            cv.disc(c, c, 19, rgb(226, 255, 230, 255));
            break;
        }
        case IndicatorKind::Red: {
            // Corner brackets around the square plus a faint fill.
            const Colour red = rgb(235, 64, 52);
            cv.roundedRect(8, 8, 120, 120, 10, rgb(235, 64, 52, 50));
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner picks right or left, bit 1 bottom or top; the arms' signs
                // flip with them so both point inwards. Corner 1 sits at (116, 12) with arms
                // reaching x = 88 and y = 40.
                const float x = corner % 2 ? 116 : 12, y = corner / 2 ? 116 : 12;
                const float dx = corner % 2 ? -28 : 28, dy = corner / 2 ? -28 : 28;
                cv.line(x, y, x + dx, y, 8, red);
                cv.line(x, y, x, y + dy, 8, red);
            }
            break;
        }
    }
    return img;
}

Image makeCheckLine() {
    Image img = makeImage(256, 32, {1, 0.2f, 0.15f, 0});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 256; ++x) {
            // Distance from the line's axis, taken at pixel centres: about 0.03 on rows 15 and 16,
            // 0.97 on rows 0 and 31. It stays below 1, so the power below never gets a negative
            // base.
            const float v = std::abs((y + 0.5f) / 32 * 2 - 1);
            const float ends = smoothstep(0, 12, float(x)) * smoothstep(0, 12, float(255 - x));
            // Full strength on the four middle rows, gone from 0.3 outwards. It also lifts green
            // and blue, turning the red nearly white at the heart.
            const float core = 1 - smoothstep(0.12f, 0.3f, v);
            const float glow = std::pow(1 - v, 2.5f) * 0.6f;
            setPixel(img, x, y,
                     {255, std::uint8_t(60 + 160 * core), std::uint8_t(40 + 150 * core),
                      std::uint8_t(255 * clamp01(std::max(core, glow) * ends))});
        }
    }
    return img;
}

Image makeCheckRing() {
    Image img = makeImage(128, 128, {1, 0.2f, 0.15f, 0});
    Canvas cv(img);
    // Widening faint rings build the glow first; the solid ring and its pale centre line must
    // follow to stay crisp on top.
    for (int i = 0; i < 5; ++i) cv.ring(64, 64, 50, 6 + 6.0f * i, rgb(255, 50, 40, 40));
    cv.ring(64, 64, 50, 6, rgb(255, 70, 50));
    cv.ring(64, 64, 50, 2, rgb(255, 200, 180));
    return img;
}

Image makeSparkle() {
    Image img = makeImage(64, 64, {1, 0.95f, 0.8f, 0});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = std::abs((x + 0.5f) / 32 - 1), dy = std::abs((y + 0.5f) / 32 - 1);
            const float r = std::hypot(dx, dy);
            // Four rays (thin along the axes) and a round halo.
            const float rays = std::max(clamp01(1 - dx * 9) * clamp01(1 - dy),
                                        clamp01(1 - dy * 9) * clamp01(1 - dx));
            // The clamp matters in the corners, where r exceeds 1 and the cube would turn negative
            // and eat into the alpha.
            const float halo = std::pow(clamp01(1 - r), 3.0f);
            const float a = clamp01(rays + halo * 0.8f);
            setPixel(img, x, y,
                     {255, std::uint8_t(230 + 25 * clamp01(1 - r * 2)),
                      std::uint8_t(150 + 105 * clamp01(1 - r * 2)), std::uint8_t(255 * a)});
        }
    }
    return img;
}

Mesh makeIndicatorDisc() {
    MeshBuilder mb("Indicators/disc");
    mb.flatQuad(-0.5f, -0.5f, 0.5f, 0.5f, 0);
    return mb.finish();
}

Mesh makeCheckLineQuad() {
    MeshBuilder mb("Indicators/checkLine");
    // Starts at x = 0 instead of being centred, so scaling along x lengthens it while one end
    // stays at the origin.
    mb.flatQuad(0, -0.5f, 1, 0.5f, 0);
    return mb.finish();
}

Mesh makeSparkleMesh() {
    MeshBuilder mb("Particles/sparkle");
    // Upright quads (flatQuad turned up), front and back, in two crossing planes.
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        // The tilt applies first and turns the quad's +y face to -z, then the yaw spins it about
        // the vertical. Yaws 180 degrees apart share a plane and face opposite ways.
        mb.setTransform(rotationY(yaw) * rotationX(-90));
        mb.flatQuad(-0.5f, -0.5f, 0.5f, 0.5f, 0);
    }
    return mb.finish();
}

}  // namespace chessroom::assets
