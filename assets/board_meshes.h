// The board's geometry: playing surface, rank and file labels, the four frames.
#pragma once

#include <array>

#include "assets/asset_types.h"

namespace chessroom::assets {

// One of the four board borders: its height (the playing surface), the frame's width
// beyond the squares, its wood texture and the colour of the labels drawn on it.
struct BorderStyle {
    float height;
    float width;
    const char* image;
    Colour labelColour;
};

inline constexpr int kBorderCount = 4;
const BorderStyle& borderStyle(int index);  // index 0..3 (clamped)

Mesh makeCheckersMesh();
// Labels a-h on White's side and Black's, 1-8 left and right (those on Black's side and
// White's right turned to face Black), uv into the label atlas. y = 0.003 above the playing
// surface.
Mesh makeLabelsMesh();
Mesh makeBorderMesh(int index);

}  // namespace chessroom::assets
