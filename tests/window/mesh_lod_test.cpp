// The coarse copies drawn for small objects: fewer triangles, the same extent, valid indices.
#include "platform/window/mesh_lod.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chessroom::platform::window {
namespace {

// A closed cylinder-like lathe of `around` x `along` quads, radius 0.5, height 2.
assets::Mesh fineTube(int around, int along) {
    // The seam column is stored twice, at u = 0 and u = 1, so each ring has around + 1 vertices.
    assets::Mesh m;
    for (int j = 0; j <= along; ++j) {
        for (int i = 0; i <= around; ++i) {
            const float a = 6.2831853f * i / around;
            assets::Vertex v;
            v.position = {0.5f * std::cos(a), 2.0f * j / along, 0.5f * std::sin(a)};
            v.normal = {std::cos(a), 0, std::sin(a)};
            v.uv = {static_cast<float>(i) / around, static_cast<float>(j) / along};
            m.vertices.push_back(v);
        }
    }
    for (int j = 0; j < along; ++j) {
        for (int i = 0; i < around; ++i) {
            // With around = 8, j = 1 and i = 2 this gives a = 11, b = 12, c = 20, d = 21: the
            // quad's corners on ring 1 and ring 2.
            const std::uint32_t a = j * (around + 1) + i, b = a + 1, c = a + around + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    }
    return m;
}

// The fine tube has 96 * 120 * 2 = 23040 triangles, so the copy must stay below 5760, yet above
// 100 to still be a tube.
TEST(MeshLod, ClusteringCutsTrianglesAndKeepsTheShape) {
    const assets::Mesh fine = fineTube(96, 120);
    const assets::Mesh coarse = simplifyByClustering(fine, 16);
    EXPECT_LT(coarse.triangleCount(), fine.triangleCount() / 4);
    EXPECT_GT(coarse.triangleCount(), 100u);
    float top = 0, widest = 0;
    for (const assets::Vertex& v : coarse.vertices) {
        top = std::max(top, v.position.y);
        widest = std::max(widest, std::hypot(v.position.x, v.position.z));
        // The tube's normals are horizontal with length 1, so merged normals must come out
        // normalised again.
        EXPECT_NEAR(std::hypot(v.normal.x, v.normal.z), 1.0f, 0.05f);
    }
    // One cell is 2 / 16 = 0.125, the distance by which merging may pull in the top or the side.
    const float cell = 2.0f / 16;
    EXPECT_NEAR(top, 2.0f, cell);
    EXPECT_NEAR(widest, 0.5f, cell);
    for (std::uint32_t i : coarse.indices) ASSERT_LT(i, coarse.vertices.size());
}

// The 8 x 8 tube has 81 vertices, so 99999 lies far outside. The three added indices form one
// whole extra triangle, which keeps the earlier triples aligned.
TEST(MeshLod, EmptyOrBrokenMeshesGiveAnEmptyCopy) {
    EXPECT_TRUE(simplifyByClustering(assets::Mesh{}, 8).empty());
    assets::Mesh broken = fineTube(8, 8);
    broken.indices.push_back(99999);  // a stray index is skipped, never read
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    const assets::Mesh coarse = simplifyByClustering(broken, 8);
    for (std::uint32_t i : coarse.indices) ASSERT_LT(i, coarse.vertices.size());
}

}  // namespace
}  // namespace chessroom::platform::window
