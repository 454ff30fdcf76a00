#include "assets/texture_noise.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "assets/image_canvas.h"
#include "assets/vec_math.h"

namespace chessroom::assets {

float periodicNoise(float x, float y, int period, int seed) {
    period = std::clamp(period, 1, 256);
    // z = a seed-dependent slice so equal seeds give equal noise and patterns differ per seed.
    return stb_perlin_noise3_seed(x, y, 0.37f + float(seed % 97) * 1.618f, period, period, 0, seed);
}

float tileFbm(float u, float v, int period, int octaves, int seed) {
    float sum = 0, amplitude = 0.5f;
    for (int o = 0; o < octaves && period <= 256; ++o) {
        sum += amplitude * periodicNoise(u * period, v * period, period, seed + o * 31);
        amplitude *= 0.5f;
        period *= 2;
    }
    return sum;
}

Colour woodAt(float u, float v, const WoodStyle& st, int seed) {
    // Rings: v stretched to `rings` bands, pushed around by low-frequency noise so the
    //    bands wander, crowd and spread like a flat-sawn board.
    const float warp =
        tileFbm(u, v, 2, 3, seed) * st.warp + 0.35f * st.warp * tileFbm(u, v, 4, 2, seed + 7);
    const float r = v * st.rings + warp * st.rings * 0.12f;
    const float ring = std::floor(r);
    const float t = r - ring;
    // Each ring its own strength and width (a hash of its index, which repeats every
    //    `rings` rings, so the tile still wraps).
    const int rings = std::max(st.rings, 1);
    const auto k = std::uint32_t(((int(ring) % rings) + rings) % rings);
    std::uint32_t h = (k + 1) * 2654435761u ^ std::uint32_t(seed) * 40503u;
    h ^= h >> 13;
    h *= 1274126177u;
    const float strength = 0.3f + 0.7f * float(h & 0xff) / 255.0f;
    const float width = 0.2f + 0.3f * float((h >> 8) & 0xff) / 255.0f;
    const float late =
        strength * smoothstep(1 - width, 1 - width * 0.3f, t) * (1 - smoothstep(0.93f, 1.0f, t));
    // Fibres: noise stretched along the grain (few cells along u, many across).
    const float fibre = periodicNoise(u * 4, v * 128, 4, seed + 3) * 0.5f +
                        periodicNoise(u * 8, v * 256, 8, seed + 5) * 0.5f;
    // Broad colour variation across the board.
    const float patch = periodicNoise(u * 2, v * 2, 2, seed + 11) * 0.5f;
    Colour c = mix(st.light, st.dark, clamp01(0.75f * late + st.fibre * (fibre * 0.5f + 0.3f)));
    return scaled(c, 0.93f + 0.1f * patch);
}

Colour marbleAt(float u, float v, const MarbleStyle& st, int seed) {
    const float turb = tileFbm(u, v, 2, 3, seed) + 0.25f * std::abs(tileFbm(u, v, 4, 2, seed + 9));
    const float t = u * st.veinsU + v * st.veinsV + st.turbulence * turb;
    const float vein = std::pow(1.0f - std::abs(std::sin(kPi * t)), st.sharpness);
    // Thin secondary veins, sharper and fainter.
    const float t2 = u * (st.veinsU + 2) - v * st.veinsV + 1.5f * tileFbm(u, v, 2, 3, seed + 21);
    const float vein2 = std::pow(1.0f - std::abs(std::sin(kPi * t2)), st.sharpness * 3.0f);
    const float cloud = clamp01(0.5f + tileFbm(u, v, 2, 3, seed + 13));
    Colour c = mix(st.base, st.cloud, smoothstep(0.45f, 0.85f, cloud) * 0.6f);
    c = mix(c, st.vein, clamp01(vein * 0.8f + vein2 * 0.3f));
    return c;
}

namespace {

Image imageFrom(int size, const std::function<Colour(float, float)>& colourAt) {
    return shadeImage(size, size, [&](float u, float v, int, int) { return colourAt(u, v); });
}

}  // namespace

Image woodImage(int size, const WoodStyle& style, int seed) {
    return imageFrom(size, [&](float u, float v) { return woodAt(u, v, style, seed); });
}

Image marbleImage(int size, const MarbleStyle& style, int seed) {
    return imageFrom(size, [&](float u, float v) { return marbleAt(u, v, style, seed); });
}

Image speckleImage(int size, Colour c, float amount, int seed) {
    return imageFrom(size, [&](float u, float v) {
        const float n =
            periodicNoise(u * 64, v * 64, 64, seed) * 0.6f + tileFbm(u, v, 4, 3, seed + 1) * 0.4f;
        return scaled(c, 1.0f + amount * n);
    });
}

}  // namespace chessroom::assets
