/*
 * Computes the room's pictures from formulas instead of loading them. Most functions pass a colour
 * function to shadeImage, which gives it texture coordinates and pixel positions; the clock face
 * is drawn with Canvas shapes, and the painting resamples the window view. Layers are painted back
 * to front, so a later assignment covers an earlier one. Images meant to tile use whole numbers of
 * repeats across u and v. No state is kept here between calls.
 */
#include "assets/room_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/image_canvas.h"
#include "assets/texture_noise.h"
#include "assets/vec_math.h"

namespace chessroom::assets {
Image makeFloorPlanks() {
    // Six rows of planks per tile, each row split at its own staggered joint.
    const WoodStyle oak{rgb(176, 128, 82), rgb(128, 86, 50), 30, 0.5f, 0.4f};
    return shadeImage(512, 512, [&](float u, float v, int, int) {
        constexpr int kRows = 6;
        // The clamp keeps v = 1 in the last row instead of opening a seventh.
        const int row = std::min(int(v * kRows), kRows - 1);
        // The rows are shifted by 0, 0.85, 0.68, 0.51, 0.34 and 0.17, so joints in neighbouring
        // rows do not line up. Dropping the whole part of pu wraps the shifted planks round the
        // tile edge.
        const float joint = 0.17f * float((row * 5) % 6);
        float pu = u + joint;
        pu -= std::floor(pu);
        // Two planks per row, numbered 0 to 11 over the tile. At u = 0.3, v = 0.25 the row is 1,
        // pu wraps from 1.15 to 0.15 and the plank is 2. The number then varies the grain offset
        // and brightness.
        const int plank = row * 2 + (pu < 0.5f ? 0 : 1);
        const float inRow = v * kRows - row;
        Colour c = woodAt(pu * 0.5f + 0.31f * plank, (row + inRow) / kRows, oak, 90 + plank % 5);
        c = scaled(c, 0.9f + 0.05f * float((plank * 7) % 5));
        // Dark seams along the rows and at the plank ends.
        const float seamV = std::min(inRow, 1 - inRow) * 512 / kRows;
        // Distances are converted to pixels, so seam widths are pixel counts. Plank ends lie at pu
        // = 0.5 and where pu wraps, hence both terms.
        const float seamU = std::min(std::abs(pu - 0.5f), std::min(pu, 1 - pu)) * 512;
        if (seamV < 1.2f || seamU < 1.0f) c = scaled(c, 0.55f);
        return c;
    });
}

Image makeWallpaper() {
    return shadeImage(256, 256, [](float u, float v, int, int) {
        const Colour base = rgb(214, 204, 178), stripe = rgb(196, 184, 156);
        const float s = 0.5f + 0.5f * std::cos(u * 2 * kPi * 4);
        Colour c = mix(base, stripe, smoothstep(0.6f, 0.9f, s));
        // A small diamond between the stripes.
        const float du = std::abs(std::fmod(u * 4 + 0.5f, 1.0f) - 0.5f) * 2;
        // du and dv are 0 at a diamond's centre and grow to 1 half a repeat away. The 0.6 factor
        // stretches the shape: about 8 pixels to each side along u, 13 along v.
        const float dv = std::abs(std::fmod(v * 4, 1.0f) - 0.5f) * 2;
        if (du + dv * 0.6f < 0.25f) c = mix(c, rgb(172, 150, 110), 0.6f);
        return scaled(c, 1 + 0.03f * tileFbm(u, v, 8, 3, 17));
    });
}

Image makeCeilingPlaster() {
    return speckleImage(128, rgb(236, 232, 222), 0.04f, 23);
}

Image makeRugImage() {
    const Colour red = rgb(136, 34, 38), navy = rgb(30, 40, 76), cream = rgb(226, 206, 164),
                 gold = rgb(196, 150, 70);
    return shadeImage(512, 512, [&](float u, float v, int, int) {
        const float x = u * 2 - 1, y = v * 2 - 1;
        // Distance from the centre measured in squares, so each threshold below cuts a rectangular
        // ring, tested from the outside inwards.
        const float edge = std::max(std::abs(x), std::abs(y));
        Colour c = red;
        if (edge > 0.93f) {
            c = navy;
        } else if (edge > 0.8f) {
            // Border band with a running lozenge.
            const float along = std::abs(x) > std::abs(y) ? y : x;
            // Adding 10 keeps the argument of fmod from going negative, where the remainder would
            // change sign and break the pattern on half the rug.
            const float wave = std::abs(std::fmod(along * 10 + 10, 1.0f) - 0.5f) * 2;
            // 0.865 is the middle of the band. At edge 0.89 the left side is 0.5, so cream appears
            // where wave exceeds 0.5; this narrows each lozenge to a point.
            c = (std::abs(edge - 0.865f) * 20 < wave) ? cream : navy;
        } else if (edge > 0.77f) {
            c = gold;
        } else {
            // Field: a medallion and corner pieces on red.
            const float r = std::sqrt(x * x / 0.5f + y * y / 0.5f);
            const float petals = 0.08f * std::cos(8 * std::atan2(y, x));
            // The medallion goes from large to small, each test overwriting the last. The cosine
            // gives the outline eight petals.
            if (r < 0.45f + petals) c = navy;
            if (r < 0.3f + petals * 0.5f) c = cream;
            if (r < 0.15f) c = red;
            const float cx = 0.77f - std::abs(x), cy = 0.77f - std::abs(y);
            if (cx + cy < 0.3f) c = navy;
            const float diamond = std::abs(std::fmod(std::abs(x) * 6, 1.0f) - 0.5f) +
                                  std::abs(std::fmod(std::abs(y) * 6, 1.0f) - 0.5f);
            // Comparing floats exactly works because c was copied from red. It keeps the gold
            // diamonds off the navy and cream shapes.
            if (c.r == red.r && diamond < 0.12f) c = gold;
        }
        // Wool: fine noise and a little wear.
        const float wool =
            periodicNoise(u * 128, v * 128, 128, 31) * 0.06f + tileFbm(u, v, 4, 3, 33) * 0.06f;
        return scaled(c, 1 + wool);
    });
}

Image makeWindowViewImage() {
    return shadeImage(256, 256, [](float u, float v, int, int) {
        // Sky from deep blue to pale at the horizon, a few soft clouds.
        Colour c = mix(rgb(104, 150, 214), rgb(214, 230, 240), smoothstep(0.0f, 0.62f, v));
        const float cloud = smoothstep(0.1f, 0.5f, tileFbm(u * 0.7f, v * 1.6f, 4, 4, 41));
        c = mix(c, rgb(250, 250, 252), cloud * (1 - smoothstep(0.35f, 0.6f, v)));
        // Far hills, near hills, then a meadow.
        const float far = 0.6f + 0.05f * std::sin(u * 7.0f) + 0.03f * tileFbm(u, 0.2f, 8, 2, 43);
        const float near =
            0.7f + 0.06f * std::sin(u * 4.0f + 1.3f) + 0.02f * tileFbm(u, 0.5f, 16, 2, 45);
        // v grows downwards, so v > far means below the ridge line. The near hills follow and
        // cover the far ones.
        if (v > far) c = mix(rgb(120, 150, 170), rgb(100, 130, 140), clamp01((v - far) * 8));
        if (v > near) c = mix(rgb(88, 132, 64), rgb(64, 104, 44), clamp01((v - near) * 3));
        // Trees: dark round crowns along the near ridge.
        for (int t = 0; t < 6; ++t) {
            const float tx = 0.08f + 0.17f * t + 0.03f * std::sin(float(t) * 5.1f);
            // Repeats the sine of the near ridge, raised by 0.05, so crowns sit on the hill.
            // Change both formulas together.
            const float ty = 0.7f + 0.06f * std::sin(tx * 4.0f + 1.3f) - 0.05f;
            const float rad = 0.04f + 0.012f * float(t % 3);
            const float d = std::hypot((u - tx) * 1.0f, (v - ty) * 1.2f);
            if (d < rad) c = mix(rgb(40, 80, 40), rgb(60, 100, 50), d / rad);
        }
        return c;
    });
}

Image makeFabric() {
    return shadeImage(128, 128, [](float u, float v, int x, int y) {
        const Colour base = rgb(120, 54, 44);
        // Checks of 2 by 2 pixels repeat every 4 pixels, which divides 128, so the weave joins up
        // across tiles.
        const float weave = ((x / 2 + y / 2) % 2 == 0) ? 1.04f : 0.94f;
        return scaled(base, weave * (1 + 0.06f * tileFbm(u, v, 8, 2, 51)));
    });
}

Image makePaintingImage() {
    Image img = makeWindowViewImage();
    // Same landscape, warmer, with brush texture: every pixel nudged along a stroke field.
    Image out = img;
    // Reads from img and writes to out, so shifted samples never pick up finished pixels. The
    // fixed 256 must match the size of the window view.
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const float u = (x + 0.5f) / 256, v = (y + 0.5f) / 256;
            const float stroke = tileFbm(u, v, 32, 2, 61);
            // With stroke 0.5, x = 100 samples column 101. The clamp holds shifts at the border
            // inside the image.
            const int sx = std::clamp(int((u + 0.01f * stroke) * 256), 0, 255);
            const int sy = std::clamp(int((v + 0.01f * stroke) * 256), 0, 255);
            const Colour c = toColour(img.at(sx, sy));
            const Colour warm = mix(c, rgb(200, 150, 90), 0.18f);
            const Rgba8 p = toRgba8(scaled(warm, 0.95f + 0.08f * stroke));
            setPixel(out, x, y, {p.r, p.g, p.b, 255});
        }
    }
    return out;
}

Image makeClockFaceImage() {
    Image img = makeImage(512, 256, rgb(40, 30, 24));
    Canvas cv(img);
    for (int dial = 0; dial < 2; ++dial) {
        const float cx = 128 + 256 * dial, cy = 128;
        cv.disc(cx, cy, 104, rgb(200, 170, 90));
        cv.disc(cx, cy, 96, rgb(246, 242, 230));
        for (int tick = 0; tick < 60; ++tick) {
            // Angles run clockwise from twelve: sine moves right and minus cosine moves up, since
            // y grows downwards. Tick 15 therefore lands at three o'clock.
            const float a = 2 * kPi * tick / 60;
            const float inner = tick % 5 == 0 ? 78.0f : 86.0f;
            cv.line(cx + std::sin(a) * inner, cy - std::cos(a) * inner, cx + std::sin(a) * 90,
                    cy - std::cos(a) * 90, tick % 5 == 0 ? 4.0f : 1.5f, rgb(40, 40, 40));
        }
        // Hands: the two clocks show different times; the flag hangs at twelve.
        const float hour = dial == 0 ? 4.9f : 5.3f, minute = dial == 0 ? 0.42f : 0.81f;
        // hour is on a twelve-hour scale and is divided by 12, whereas minute is already a
        // fraction of a full turn.
        cv.line(cx, cy, cx + std::sin(hour / 12 * 2 * kPi) * 50,
                cy - std::cos(hour / 12 * 2 * kPi) * 50, 7, rgb(30, 30, 30));
        cv.line(cx, cy, cx + std::sin(minute * 2 * kPi) * 76, cy - std::cos(minute * 2 * kPi) * 76,
                4, rgb(30, 30, 30));
        // Drawn after the hands to cover where they meet.
        cv.disc(cx, cy, 7, rgb(180, 40, 40));
        cv.line(cx + 10, cy - 88, cx + 22, cy - 64, 5, rgb(200, 40, 40));
    }
    return img;
}

Image makeCeramicGlaze() {
    return shadeImage(128, 128, [](float u, float v, int, int) {
        const Colour a = rgb(40, 84, 120), b = rgb(110, 160, 180);
        // One full sine period over v lets the glaze tile while making a light and a dark band.
        // Without noise, v = 0.25 gives about 0.96, nearly all b, and v = 0.75 gives 0, pure a.
        const float run =
            smoothstep(-0.3f, 0.5f, tileFbm(u * 1.0f, v, 4, 4, 71) + 0.4f * std::sin(v * 2 * kPi));
        return mix(a, b, run);
    });
}

}  // namespace chessroom::assets
