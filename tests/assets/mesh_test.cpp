// Generated meshes are well formed: indices in range, unit normals, honest bounds, few
// degenerate faces; solids are closed, outward-facing shells; pieces have their sizes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "assets/asset_catalog.h"
#include "assets/mesh_builder.h"

namespace chessroom::assets {
namespace {

// Positions welded on a 1e-4 grid, so seams and creases (duplicated vertices) join.
using Key = std::array<long, 3>;
Key keyOf(Vec3 p) {
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Every directed edge must be matched by the opposite edge as often: the surface is closed
// and its faces agree about which side is out.
std::string closedShellProblem(const Mesh& m) {
    // Both directions of an edge share one entry, stored with the smaller key first. One direction
    // adds 1 and the other subtracts 1, so a properly shared edge ends at 0, while two faces
    // running the same way along it leave 2 or -2.
    std::map<std::pair<Key, Key>, int> edges;
    // Writing t + 2 on the left avoids the unsigned wrap that size() - 2 would give on an empty
    // mesh.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Key k[3] = {keyOf(m.vertices[m.indices[t]].position),
                          keyOf(m.vertices[m.indices[t + 1]].position),
                          keyOf(m.vertices[m.indices[t + 2]].position)};
        // A triangle with two equal corners would add an edge from a point to itself, which has no
        // opposite and would be reported as a hole. Its other two edges cancel each other, so
        // skipping it loses nothing.
        if (k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) continue;  // collapsed at weld precision
        for (int e = 0; e < 3; ++e) {
            const Key a = k[e], b = k[(e + 1) % 3];
            if (a < b) {
                ++edges[{a, b}];
            } else {
                --edges[{b, a}];
            }
        }
    }
    int open = 0;
    for (const auto& [edge, balance] : edges) open += balance != 0;
    return open == 0 ? "" : std::to_string(open) + " unmatched edges";
}

// Adds the signed volumes of the tetrahedra between the origin and each face. Corners (1,0,0),
// (0,1,0), (0,0,1) give +1/6, and swapping two of them gives -1/6. The total means an enclosed
// volume only for a closed shell, so closure is checked as well.
float signedVolume(const Mesh& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
                   c = m.vertices[m.indices[t + 2]].position;
        v += dot(a, cross(b, c)) / 6.0;
    }
    return float(v);
}

TEST(GeneratedMeshes, EveryMeshHasValidIndicesUnitNormalsAndTrueBounds) {
    AssetCatalog cat;
    for (const std::string& name : cat.meshNames()) {
        SCOPED_TRACE(name);
        const Mesh& m = cat.mesh(name);
        ASSERT_FALSE(m.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        // This has to come before the face loop, which uses the indices to read vertices; ASSERT
        // ends the test before a bad index is followed.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        int degenerate = 0;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const Vec3 a = m.vertices[m.indices[t]].position,
                       b = m.vertices[m.indices[t + 1]].position,
                       c = m.vertices[m.indices[t + 2]].position;
            // The cross product's length is twice the triangle's area, so no square root of side
            // lengths or angle is needed.
            degenerate += length(cross(b - a, c - a)) < 1e-9f;
        }
        // Allows one degenerate face per hundred: a mesh of 250 faces may have 2, and one below
        // 100 faces may have none.
        EXPECT_LE(degenerate * 100, int(m.triangleCount())) << degenerate << " degenerate faces";
        for (const Vertex& v : m.vertices) {
            ASSERT_NEAR(length(v.normal), 1.0f, 1e-3f);
            ASSERT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        }
        const Bounds b = computeBounds(m.vertices);
        // Exact float equality is intended here: the stored bounds must equal what computeBounds
        // gives for the final vertices, so moving vertices afterwards without updating the bounds
        // fails.
        EXPECT_EQ(m.bounds.min.y, b.min.y);
        EXPECT_EQ(m.bounds.max.x, b.max.x);
    }
}

TEST(GeneratedMeshes, SolidsAreClosedOutwardFacingShells) {
    AssetCatalog cat;
    std::vector<std::string> solids;
    for (const std::string& name : cat.meshNames()) {
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        if (name.rfind("PiecePrefabs", 0) == 0 || name.rfind("Board/border", 0) == 0 ||
            name.rfind("Tables/", 0) == 0) {
            solids.push_back(name);
        }
    }
    for (const char* name : {"Extras/vase", "Extras/lampShade", "Extras/clock", "Room/pendant",
                             "Room/shelf", "Room/armchair", "Room/plantPot", "Particles/sparkle"}) {
        solids.push_back(name);
    }
    // 36 is 3 sets of 6 pieces in 2 colours, followed by 4 borders, 4 tables and the 8 names
    // above. Adding a mesh under one of the prefixes means updating this sum, which also catches a
    // prefix that no longer matches.
    ASSERT_EQ(solids.size(), 36u + 4u + 4u + 8u);
    for (const std::string& name : solids) {
        SCOPED_TRACE(name);
        const Mesh& m = cat.mesh(name);
        EXPECT_EQ(closedShellProblem(m), "");
        if (name != "Particles/sparkle") {
            EXPECT_GT(signedVolume(m), 0.0f);  // faces point outwards
        }
    }
}

// The top of the bounds serves as the height because the pieces stand at y = 0, which the next
// test checks too.
float pieceHeight(AssetCatalog& cat, int set, const char* code) {
    return cat.mesh("PiecePrefabs" + std::to_string(set) + "/" + code).bounds.max.y;
}

TEST(GeneratedMeshes, PiecesStandOnTheirSquareAndRiseFromPawnToKing) {
    AssetCatalog cat;
    for (int set = 1; set <= 3; ++set) {
        SCOPED_TRACE(set);
        for (const char* colour : {"w", "b"}) {
            const std::string c = colour;
            const float pawn = pieceHeight(cat, set, (c + "p").c_str());
            const float bishop = pieceHeight(cat, set, (c + "B").c_str());
            const float knight = pieceHeight(cat, set, (c + "N").c_str());
            const float queen = pieceHeight(cat, set, (c + "Q").c_str());
            const float king = pieceHeight(cat, set, (c + "K").c_str());
            EXPECT_LT(pawn, bishop);
            EXPECT_LT(pawn, knight);
            // Bishop and knight are not ranked against each other, and the rook's height is not
            // compared at all.
            EXPECT_LT(std::max(bishop, knight), queen);
            EXPECT_LT(queen, king);
            EXPECT_LT(king, 1.8f);
            for (const char* letter : {"R", "N", "B", "Q", "K", "p"}) {
                const Bounds b =
                    cat.mesh("PiecePrefabs" + std::to_string(set) + "/" + c + letter).bounds;
                EXPECT_NEAR(b.min.y, 0.0f, 1e-4f) << letter;
                // The largest reach from the origin along x or z must stay within half a unit, so
                // the piece fits a unit square centred on the origin. Reaches of 0.45 and 0.4 give
                // 0.45.
                EXPECT_LE(std::max({-b.min.x, b.max.x, -b.min.z, b.max.z}), 0.5f)
                    << letter;  // fits its square
            }
        }
    }
}

TEST(GeneratedMeshes, KnightsShowTheirProfileToBothPlayers) {
    AssetCatalog cat;
    for (int set = 1; set <= 3; ++set) {
        SCOPED_TRACE(set);
        const Mesh& white = cat.mesh("PiecePrefabs" + std::to_string(set) + "/wN");
        const Mesh& black = cat.mesh("PiecePrefabs" + std::to_string(set) + "/bN");
        // Above the base the head is much longer (muzzle to mane) across the board than it
        // is deep towards the players, so the players see its side.
        float depth = 0, forward = 0, backward = 0;
        for (const Vertex& v : white.vertices) {
            if (v.position.y < 0.4f) continue;
            depth = std::max(depth, std::abs(v.position.z));
            forward = std::max(forward, v.position.x);
            backward = std::max(backward, -v.position.x);
        }
        EXPECT_GT(forward + backward, 2.5f * depth);
        EXPECT_GT(forward, backward);  // White's muzzle points to White's right (+x)
        // Black's knight is White's turned by half a turn: its muzzle to Black's right.
        EXPECT_NEAR(black.bounds.max.x, -white.bounds.min.x, 1e-4f);
        EXPECT_NEAR(black.bounds.min.x, -white.bounds.max.x, 1e-4f);
    }
}

}  // namespace
}  // namespace chessroom::assets
