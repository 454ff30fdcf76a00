// Tileable noise and the natural materials made from it: wood grain and marble. Every
// function of (u, v) here repeats with period 1 in both directions, so the textures tile.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

// Perlin noise in -1..1 repeating every `period` units of x and y (period 1..256, a power
// of two). Different seeds give unrelated patterns.
float periodicNoise(float x, float y, int period, int seed);

// Fractal sum of `octaves` octaves over u, v in 0..1, starting at `period` cells per tile
// (doubling per octave, at most 256). Roughly -1..1.
float tileFbm(float u, float v, int period, int octaves, int seed);

struct WoodStyle {
    Colour light;         // early wood
    Colour dark;          // late wood (the ring lines)
    int rings = 6;        // growth rings across one tile (v direction)
    float warp = 0.6f;    // how far the rings wander
    float fibre = 0.25f;  // strength of the fine streaks along the grain
};

struct MarbleStyle {
    Colour base;
    Colour vein;
    Colour cloud;    // soft secondary colour mixed in patches
    int veinsU = 1;  // vein repeats across u
    int veinsV = 2;  // and across v
    float turbulence = 2.2f;
    float sharpness = 6.0f;
};

// Colour at (u, v); the grain runs along u. `seed` selects the log the board was cut from.
Colour woodAt(float u, float v, const WoodStyle& style, int seed);
Colour marbleAt(float u, float v, const MarbleStyle& style, int seed);

Image woodImage(int size, const WoodStyle& style, int seed);
Image marbleImage(int size, const MarbleStyle& style, int seed);

// A fine, low-contrast speckle around `c` (plastics, paint, vinyl).
Image speckleImage(int size, Colour c, float amount, int seed);

}  // namespace chessroom::assets
