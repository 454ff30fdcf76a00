/*
 * Builds a coarser mesh by laying a grid of cubic cells over it and merging the vertices within
 * each cell. The first pass sums positions per cell and attributes per group, a group being the
 * vertices of one cell with a similar normal direction and UV. The second emits one vertex per
 * group, and the third keeps the triangles whose corners lie in three different cells. All groups
 * of a cell share one position, so hard edges and UV seams keep separate attributes without
 * opening cracks.
 */
#include "platform/window/mesh_lod.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/window/gpu_resources.h"

namespace chessroom::platform::window {
namespace {

// One of six directions: the normal's dominant axis and its sign.
int normalBucket(const assets::Vec3& n) {
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    // Ties go to x before y before z, so (1, 1, 0) gives 0. A zero normal also gives 0.
    if (ax >= ay && ax >= az) return n.x >= 0 ? 0 : 1;
    if (ay >= az) return n.y >= 0 ? 2 : 3;
    return n.z >= 0 ? 4 : 5;
}

struct Sum {
    double x = 0, y = 0, z = 0;
    int count = 0;
};

// A vertex group: its cell, and its normal direction and texture tile within the cell.
struct GroupKey {
    std::uint64_t cell = 0;
    std::uint32_t facet = 0;
    bool operator==(const GroupKey&) const = default;
};

// Groups of one cell differ only in facet, so it is mixed in; equal hashes are still told apart by
// operator==.
struct GroupKeyHash {
    std::size_t operator()(const GroupKey& k) const {
        return std::hash<std::uint64_t>()(k.cell * 0x9E3779B97F4A7C15ull ^ k.facet);
    }
};

// Sums over a group until its vertex is emitted; from then on count is 0 and output holds the
// vertex's index.
struct Attributes {
    double nx = 0, ny = 0, nz = 0, u = 0, v = 0, r = 0, g = 0, b = 0, a = 0;
    int count = 0;
    std::uint32_t output = 0;
};

}  // namespace

assets::Mesh simplifyByClustering(const assets::Mesh& mesh, int cellsAcross) {
    assets::Mesh out;
    out.name = mesh.name + "#lod";
    // The bounds are copied from the source mesh, although averaging can pull the new vertices
    // inwards.
    out.bounds = mesh.bounds;
    if (mesh.vertices.empty() || mesh.indices.size() < 3) return out;
    // Cells: the longest side of the box holds `cellsAcross` of them.
    assets::Vec3 lo, hi;
    vertexBox(mesh, lo, hi);
    // The lower limit avoids a division by zero when all vertices coincide. A longest side of 2.8
    // with 28 cells gives cells of 0.1.
    const float longest = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-6f});
    const float cell = longest / static_cast<float>(std::max(cellsAcross, 2));
    auto cellOf = [&](const assets::Vec3& p) {
        const auto q = [cell](float d) {
            // Rounding could leave a tiny negative value, and converting a negative float to
            // unsigned is undefined below -1, hence the clamp.
            return static_cast<std::uint64_t>(std::max(0.0f, d / cell));
        };
        // x and y get 20 bits each, so cell numbers must stay below 2^20. Cell (3, 1, 0) becomes 3
        // + 1048576 = 1048579.
        return q(p.x - lo.x) | q(p.y - lo.y) << 20 | q(p.z - lo.z) << 40;
    };
    // Per cell the mean position; per (cell, normal direction, texture tile) the mean
    //    attributes. UVs are bucketed by 1/8 so that a seam keeps both of its sides.
    std::vector<std::uint64_t> cellKey(mesh.vertices.size());
    std::vector<GroupKey> vertexKey(mesh.vertices.size());
    std::unordered_map<std::uint64_t, Sum> cells;
    std::unordered_map<GroupKey, Attributes, GroupKeyHash> groups;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const assets::Vertex& v = mesh.vertices[i];
        cellKey[i] = cellOf(v.position);
        const auto tile = [](float t) {
            // floor() keeps the tiles even across zero: 0.30 gives 2, and -0.05 gives -1, masked
            // to 255.
            return static_cast<std::uint32_t>(static_cast<int>(std::floor(t * 8)) & 0xff);
        };
        // Three bits of direction, then eight each for u and v. Direction 2 with uv (0.30, 0.55)
        // gives 2 + (2 << 3) + (4 << 11) = 8210.
        vertexKey[i] = {cellKey[i], static_cast<std::uint32_t>(normalBucket(v.normal)) |
                                        tile(v.uv.x) << 3 | tile(v.uv.y) << 11};
        Sum& s = cells[cellKey[i]];
        s.x += v.position.x;
        s.y += v.position.y;
        s.z += v.position.z;
        ++s.count;
        Attributes& a = groups[vertexKey[i]];
        a.nx += v.normal.x;
        a.ny += v.normal.y;
        a.nz += v.normal.z;
        a.u += v.uv.x;
        a.v += v.uv.y;
        a.r += v.colour.r;
        a.g += v.colour.g;
        a.b += v.colour.b;
        a.a += v.colour.a;
        ++a.count;
    }
    // One output vertex per group, at its cell's mean position.
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Attributes& a = groups[vertexKey[i]];
        if (a.count <= 0) continue;  // already emitted
        const Sum& s = cells[cellKey[i]];
        assets::Vertex v;
        v.position = {static_cast<float>(s.x / s.count), static_cast<float>(s.y / s.count),
                      static_cast<float>(s.z / s.count)};
        // A mean of differing unit normals is shorter than 1, so the sum is normalised instead of
        // divided by the count.
        const double len = std::sqrt(a.nx * a.nx + a.ny * a.ny + a.nz * a.nz);
        v.normal =
            len > 0 ? assets::Vec3{static_cast<float>(a.nx / len), static_cast<float>(a.ny / len),
                                   static_cast<float>(a.nz / len)}
                    : mesh.vertices[i].normal;
        v.uv = {static_cast<float>(a.u / a.count), static_cast<float>(a.v / a.count)};
        v.colour = {
            static_cast<std::uint8_t>(a.r / a.count), static_cast<std::uint8_t>(a.g / a.count),
            static_cast<std::uint8_t>(a.b / a.count), static_cast<std::uint8_t>(a.a / a.count)};
        a.output = static_cast<std::uint32_t>(out.vertices.size());
        // Must come after the divisions above, which still need the count.
        a.count = 0;
        out.vertices.push_back(v);
    }
    // Triangles that still span three cells.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1],
                            i2 = mesh.indices[t + 2];
        if (i0 >= mesh.vertices.size() || i1 >= mesh.vertices.size() || i2 >= mesh.vertices.size())
            continue;
        // Corners in one cell share a position, so such a triangle has no area even if their
        // groups differ.
        if (cellKey[i0] == cellKey[i1] || cellKey[i1] == cellKey[i2] || cellKey[i0] == cellKey[i2])
            continue;
        // The corner order is kept, and with it the winding.
        out.indices.insert(out.indices.end(),
                           {groups[vertexKey[i0]].output, groups[vertexKey[i1]].output,
                            groups[vertexKey[i2]].output});
    }
    return out;
}

}  // namespace chessroom::platform::window
