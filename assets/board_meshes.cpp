#include "assets/board_meshes.h"

#include <algorithm>

#include "assets/board_textures.h"
#include "assets/image_canvas.h"
#include "assets/mesh_builder.h"

namespace chessroom::assets {
namespace {

// Heights must match kBoardHeights; labels need a flat frame top at least 0.45 wide.
const BorderStyle kBorders[kBorderCount] = {
    {kBoardHeights[0], 1.0f, "Wood/walnut", rgb(166, 145, 129)},
    {kBoardHeights[1], 0.5f, "Wood/mahogany", rgb(166, 145, 129)},
    {kBoardHeights[2], 0.8f, "Wood/ebony", rgb(255, 239, 211)},
    {kBoardHeights[3], 0.72f, "Wood/maple", rgb(116, 95, 79)}};

// Cross-sections (outward offset from the squares' edge, height), counter-clockwise from
// the inner bottom corner. All keep the top flat at the board height over the label strip.
std::vector<ProfilePoint> borderProfile(int index) {
    const BorderStyle& b = kBorders[index];
    const float h = b.height, w = b.width;
    switch (index) {
        case 0:  // deep case: straight sides, a rounded top edge, a fine step at the inside
            return {{0, 0, true},
                    {w, 0, true},
                    {w, h - 0.16f, true},
                    {w - 0.01f, h - 0.08f},
                    {w - 0.04f, h - 0.025f},
                    {w - 0.09f, h, true},
                    {0.02f, h, true},
                    {0, h - 0.012f, true},
                    {0, 0, true}};
        case 1:  // slim tray with a chamfered rim
            return {{0, 0, true},         {w, 0, true}, {w, h - 0.04f, true},
                    {w - 0.04f, h, true}, {0, h, true}, {0, 0, true}};
        case 2:  // ebony frame with a raised, rounded outer lip
            return {{0, 0, true},           {w, 0, true},          {w, h + 0.03f},
                    {w - 0.03f, h + 0.07f}, {w - 0.1f, h + 0.08f}, {w - 0.17f, h + 0.06f, true},
                    {w - 0.2f, h, true},    {0, h, true},          {0, 0, true}};
        default:  // maple with a cove below a rounded top
            return {{0, 0, true},
                    {w, 0, true},
                    {w, 0.08f, true},
                    {w - 0.05f, 0.13f},
                    {w - 0.08f, 0.22f, true},
                    {w - 0.08f, h - 0.09f, true},
                    {w - 0.02f, h - 0.05f},
                    {w - 0.03f, h - 0.01f},
                    {w - 0.06f, h, true},
                    {0, h, true},
                    {0, 0, true}};
    }
}

}  // namespace

const BorderStyle& borderStyle(int index) {
    return kBorders[std::clamp(index, 0, kBorderCount - 1)];
}

Mesh makeCheckersMesh() {
    MeshBuilder mb("Board/checkers");
    mb.flatQuad(-4, -4, 4, 4, 0, {0, 0}, {1, 1});
    return mb.finish();
}

Mesh makeLabelsMesh() {
    MeshBuilder mb("Board/numbers");
    constexpr float kSize = 0.34f, kOffset = 4.24f, kLift = 0.003f;
    const float cell = 1.0f / kLabelAtlasCells;
    auto label = [&](int atlasIndex, float x, float z, float yaw) {
        const float u0 = float(atlasIndex % kLabelAtlasCells) * cell,
                    v0 = float(atlasIndex / kLabelAtlasCells) * cell;
        mb.setTransform(translation({x, kLift, z}) * rotationY(yaw));
        mb.flatQuad(-kSize / 2, -kSize / 2, kSize / 2, kSize / 2, 0, {u0, v0},
                    {u0 + cell, v0 + cell});
    };
    for (int i = 0; i < 8; ++i) {
        const float c = float(i) - 3.5f;
        label(i, c, -kOffset, 0);       // files, read from White's side
        label(i, c, kOffset, 180);      // files, read from Black's side
        label(8 + i, -kOffset, c, 0);   // ranks on White's left
        label(8 + i, kOffset, c, 180);  // ranks on White's right, for Black
    }
    return mb.finish();
}

Mesh makeBorderMesh(int index) {
    index = std::clamp(index, 0, kBorderCount - 1);
    MeshBuilder mb("Board/border" + std::to_string(index + 1));
    mb.squareSweep(borderProfile(index), 4.0f, 0.25f);
    // The bed under the squares, just below the playing surface.
    const float h = kBorders[index].height;
    mb.box({0, (h - 0.006f) / 2, 0}, {4.0f, (h - 0.006f) / 2, 4.0f}, 0.25f);
    return mb.finish();
}

}  // namespace chessroom::assets
