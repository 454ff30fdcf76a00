// A small software rasteriser: renders meshes orthographically into an image with a
// z-buffer and simple lighting, for checking generated shapes by eye.
#pragma once

#include <vector>

#include "assets/asset_types.h"
#include "assets/vec_math.h"

namespace chessroom::tools {

struct PreviewItem {
    const assets::Mesh* mesh = nullptr;
    const assets::Image* texture = nullptr;  // optional
    assets::Colour colour;
    assets::Affine placement;  // mesh to world
};

// Yaw 0 looks from White's side (-z) towards +z; positive yaw walks round to the right.
struct PreviewCamera {
    float yawDegrees = 30;    // turn around y
    float pitchDegrees = 20;  // look down
    assets::Vec3 centre;      // world point at the middle of the picture
    float halfHeight = 1;     // world units from the middle to the top edge
};

// Renders the items over a soft grey background into a width x height picture.
assets::Image renderPreview(const std::vector<PreviewItem>& items, const PreviewCamera& camera,
                            int width, int height);

}  // namespace chessroom::tools
