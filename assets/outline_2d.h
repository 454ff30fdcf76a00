// Closed 2D outlines: smoothing control points into a curve, insetting, triangulating.
// Used for the knight's head, the king's cross and other flat-cut shapes.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/asset_types.h"

namespace chessroom::assets {

struct OutlinePoint {
    Vec2 p;
    bool sharp = false;  // the curve passes through this point with a corner
};

// Twice the signed area; positive for counter-clockwise outlines.
float signedArea2(const std::vector<Vec2>& outline);

// Closed Catmull-Rom curve through the control points with `samples` points per span;
// at a sharp point the neighbouring spans become straight lines into the corner.
std::vector<Vec2> smoothOutline(const std::vector<OutlinePoint>& controls, int samples);

// Moves every point of a counter-clockwise outline `distance` inwards along its mitred
// corner normal (mitre limited to 2x distance). Fine for offsets smaller than the
// outline's features, which is how it is used.
std::vector<Vec2> insetOutline(const std::vector<Vec2>& ccwOutline, float distance);

// Ear-clipping triangulation of a simple counter-clockwise polygon; indices into it,
// counter-clockwise triangles. A polygon that cannot be clipped (self-intersecting) is
// finished as a fan so the result always has n - 2 triangles.
std::vector<std::uint32_t> triangulateOutline(const std::vector<Vec2>& ccwOutline);

}  // namespace chessroom::assets
