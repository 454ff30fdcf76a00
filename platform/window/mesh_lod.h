// A coarser copy of a mesh by vertex clustering: the bounding box is cut into cubic cells,
// every cell's vertices move to their mean position, and triangles whose corners fall into
// fewer than three cells disappear. Vertices of one cell stay apart where their normals
// face different ways or their texture coordinates differ (creases and seams survive), but
// they share the cell's position, so the surface keeps no cracks.
//
// The renderer draws the coarse copy where an object covers few pixels (the 256-pixel
// reflection, pieces far away): on a software rasteriser the triangle count, not the pixel
// count, sets the cost of those passes.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::platform::window {

// `cellsAcross`: cells along the longest side of the bounding box (at least 2).
assets::Mesh simplifyByClustering(const assets::Mesh& mesh, int cellsAcross);

}  // namespace chessroom::platform::window
