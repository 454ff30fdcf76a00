/*
 * Turns simple shape descriptions into one growing indexed mesh, each primitive adding its own
 * vertices and triangles behind those already there. Positions and normals go through the current
 * transform as they are added, and triangle corners are reordered when that transform mirrors, so
 * the transform must stay the same while one primitive is being built. Creases are made by
 * repeating a point with a second normal, smooth areas by sharing or averaging one. Spheres reuse
 * the lathe, and extrusions get their normals from a pass over the finished faces. Indices are
 * absolute within the mesh, and finishing moves the mesh out and resets the transform.
 */
#include "assets/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "assets/outline_2d.h"

namespace chessroom::assets {

// Seeds both corners with the first vertex, so no artificial extreme value can leak into the
// result; that is why the empty case has to return first.
Bounds computeBounds(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return {};
    Bounds b{vertices[0].position, vertices[0].position};
    for (const Vertex& v : vertices) {
        b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
                 std::min(b.min.z, v.position.z)};
        b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
                 std::max(b.max.z, v.position.z)};
    }
    return b;
}

// The returned index counts from the start of the whole mesh, not of the current primitive.
// Transform and colour are baked in here, so changing either later does not touch vertices already
// added.
std::uint32_t MeshBuilder::vertex(Vec3 position, Vec3 normal, Vec2 uv) {
    mesh_.vertices.push_back({transform_.point(position), transform_.normal(normal), uv, colour_});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // A negative determinant means the transform mirrors, which would turn every face inside out;
    // swapping two corners undoes that. Callers can therefore always wind for the unmirrored
    // shape.
    if (transform_.determinant() < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// Works in two stages: the profile becomes a list of rings with normals and v values, then each
// ring becomes a row of vertices joined to the row before it. Fewer than two points or three
// segments enclose nothing, so the mesh is left untouched.
void MeshBuilder::lathe(const std::vector<ProfilePoint>& profile, int segments, float vScale) {
    if (profile.size() < 2 || segments < 3) return;
    // Expand the profile into rings; a sharp point becomes two rings at the same place
    //    with the normals of its two sides, and no faces between them.
    struct Ring {
        float r, y, v;
        Vec2 n;  // (radial, vertical) normal
        // False for the very first ring and for the second ring of a crease, whose gap to its twin
        // has no height to fill.
        bool joinPrevious;
    };
    auto segmentNormal = [&](std::size_t i) {  // normal of the span from point i to i+1
        const float dr = profile[i + 1].radius - profile[i].radius;
        const float dy = profile[i + 1].height - profile[i].height;
        // The span direction (dr, dy) turned a quarter to the right. A wall going straight up, (0,
        // 1), gives (1, 0), pointing outwards; a top running inwards, (-1, 0), gives (0, 1),
        // pointing up. This is why the profile must run from bottom to top.
        return normalize(Vec2{dy, -dr});
    };
    std::vector<Ring> rings;
    float v = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        if (i > 0) {
            v += length(Vec2{p.radius - profile[i - 1].radius, p.height - profile[i - 1].height}) *
                 vScale;
        }
        const bool first = i == 0, last = i + 1 == profile.size();
        // The end points have a span on one side only, so they use it for both normals.
        const Vec2 nIn = first ? segmentNormal(0) : segmentNormal(i - 1);
        const Vec2 nOut = last ? segmentNormal(i - 1) : segmentNormal(i);
        // Tested before the sharp flag, so a sharp mark on an end point at the axis has no effect.
        if (p.radius <= 1e-6f && (first || last)) {
            // A smooth shell meets the axis horizontally: the pole normal is straight down/up.
            rings.push_back({0.0f, p.height, v, Vec2{0, first ? -1.0f : 1.0f}, !first});
        } else if (p.sharp && !first && !last) {
            // The order matters: the ring with the incoming normal closes the span below, and the
            // one with the outgoing normal comes last so that the next ring joins to it.
            rings.push_back({p.radius, p.height, v, nIn, true});
            rings.push_back({p.radius, p.height, v, nOut, false});
        } else {
            rings.push_back({p.radius, p.height, v, normalize(nIn + nOut), !first});
        }
    }
    // Vertices: segments + 1 per ring (the seam is doubled for the texture).
    const std::uint32_t base = vertexCount();
    const int columns = segments + 1;
    for (const Ring& ring : rings) {
        for (int j = 0; j <= segments; ++j) {
            // The modulo brings the last column back to angle 0, so it lands on exactly the same
            // position as the first and the seam cannot open through rounding. Only u differs:
            // with 4 segments column 4 repeats column 0 but has u = 1.
            const float a = 2 * kPi * float(j % segments) / segments;
            const float c = std::cos(a), s = std::sin(a);
            vertex({ring.r * c, ring.y, ring.r * s}, {ring.n.x * c, ring.n.y, ring.n.x * s},
                   {float(j) / segments, ring.v});
        }
    }
    // Faces between joined rings; triangles touching the axis lose their degenerate half.
    for (std::size_t i = 1; i < rings.size(); ++i) {
        if (!rings[i].joinPrevious) continue;
        const bool lowPole = rings[i - 1].r <= 1e-6f, highPole = rings[i].r <= 1e-6f;
        // A span lying along the axis has no surface.
        if (lowPole && highPole) continue;
        for (int j = 0; j < segments; ++j) {
            const std::uint32_t a = base + std::uint32_t((i - 1) * columns + j);
            const std::uint32_t b = a + 1;
            const std::uint32_t c = base + std::uint32_t(i * columns + j);
            const std::uint32_t d = c + 1;
            // At a low pole a and b coincide, at a high pole c and d do, so the triangle using
            // both of them would have no area.
            if (!lowPole) triangle(a, c, b);
            if (!highPole) triangle(b, c, d);
        }
    }
}

// Builds the four sides separately, with no shared vertices, so the mitred corners stay hard
// edges. The outward normals rely on the profile being counter-clockwise, and the shell closes
// only because the last point repeats the first.
void MeshBuilder::squareSweep(const std::vector<ProfilePoint>& profile, float half, float uvScale) {
    if (profile.size() < 3) return;
    auto spanNormal = [&](std::size_t i) {  // of the span from point i to i+1, (out, up)
        return normalize(Vec2{profile[i + 1].height - profile[i].height,
                              -(profile[i + 1].radius - profile[i].radius)});
    };
    // Corners in the order that walks the square the same way round as the lathe.
    const float cx[4] = {1, 1, -1, -1}, cz[4] = {-1, 1, 1, -1};
    const Vec3 outward[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    const std::size_t n = profile.size();
    for (int side = 0; side < 4; ++side) {
        const int c0 = side, c1 = (side + 1) % 4;
        std::vector<std::uint32_t> left, right;
        std::vector<bool> join;
        float v = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const ProfilePoint& p = profile[i];
            if (i > 0) {
                v += length(
                    Vec2{p.radius - profile[i - 1].radius, p.height - profile[i - 1].height});
            }
            const bool first = i == 0, last = i + 1 == n;
            const Vec2 nIn = first ? spanNormal(0) : spanNormal(i - 1);
            const Vec2 nOut = last ? spanNormal(n - 2) : spanNormal(i);
            // Using the same distance in x and z puts both ends of a side on the square's
            // diagonals, where the neighbouring side ends too. With half = 1 and an offset of 0.1
            // the corners lie at 1.1 in both directions.
            const float e = half + p.radius;
            // The side grows with the offset, so u ends at the real length there: 2.2 for that
            // example at scale 1, against 2 on the square itself.
            const float len = 2 * e * uvScale;
            auto emit = [&](Vec2 n2, bool joinPrev) {
                const Vec3 nrm = outward[side] * n2.x + Vec3{0, n2.y, 0};
                left.push_back(vertex({cx[c0] * e, p.height, cz[c0] * e}, nrm, {0, v * uvScale}));
                right.push_back(
                    vertex({cx[c1] * e, p.height, cz[c1] * e}, nrm, {len, v * uvScale}));
                join.push_back(joinPrev);
            };
            // The first and last points are the same place, so they are treated as a crease: the
            // first emits only its outgoing normal, the last only its incoming one.
            if (p.sharp || first || last) {
                if (!first) emit(nIn, true);
                if (!last) emit(nOut, first ? false : false);
            } else {
                emit(normalize(nIn + nOut), true);
            }
        }
        for (std::size_t k = 1; k < left.size(); ++k) {
            if (!join[k]) continue;
            triangle(left[k - 1], left[k], right[k - 1]);
            triangle(right[k - 1], left[k], right[k]);
        }
    }
}

// Draws a unit half circle from the bottom pole to the top as a lathe profile and lets the
// transform stretch it. With rings = 2 the points are at -90, 0 and 90 degrees.
void MeshBuilder::sphere(Vec3 centre, Vec3 radii, int rings, int segments) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi / 2 + kPi * float(i) / rings;
        // The poles get an exact 0 because the cosine of a rounded quarter turn need not be zero.
        profile.push_back({i == 0 || i == rings ? 0.0f : std::cos(a), std::sin(a)});
    }
    const Affine saved = transform_;
    // Placed to the right of the saved transform, so centre and radii are measured in the caller's
    // space; the saved one is put back after the lathe.
    transform_ = saved * translation(centre) * scaling(radii);
    lathe(profile, segments);
    transform_ = saved;
}

void MeshBuilder::box(Vec3 c, Vec3 h, float uvScale) {
    // Each face: normal, and the two in-plane axes chosen so that u x v = normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
    // Picks the half size along an axis; the absolute values are needed because some face axes
    // point the negative way.
    auto extent = [&](Vec3 axis) {
        return std::abs(axis.x) * h.x + std::abs(axis.y) * h.y + std::abs(axis.z) * h.z;
    };
    // Each face gets four vertices of its own, since a shared corner could not hold three
    // different flat normals.
    for (const auto& f : faces) {
        const Vec3 n = f[0], u = f[1], w = f[2];
        const float eu = extent(u), ew = extent(w), en = extent(n);
        const Vec3 centre = c + n * en;
        std::uint32_t idx[4];
        const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            // The corner signs turn into 0 or twice the half size, so uv spans the full face. v is
            // flipped: 0 lies on the edge towards +w.
            idx[k] = vertex(centre + u * (su[k] * eu) + w * (sw[k] * ew), n,
                            {(su[k] + 1) * eu * uvScale, (1 - sw[k]) * ew * uvScale});
        }
        quad(idx[0], idx[1], idx[2], idx[3]);
    }
}

// The corner orders below give outward faces for rIn < rOut, y0 < y1 and a0 < a1.
void MeshBuilder::ringSegment(float rIn, float rOut, float y0, float y1, float a0, float a1,
                              int steps) {
    steps = std::max(steps, 1);
    auto at = [](float r, float a, float y) { return Vec3{r * std::cos(a), y, r * std::sin(a)}; };
    auto radial = [](float a) { return Vec3{std::cos(a), 0, std::sin(a)}; };
    // Curved faces: outer, inner, top and bottom, each a strip along the arc.
    for (int s = 0; s < steps; ++s) {
        // The end angle of one facet is computed by the same expression as the start of the next,
        // so neighbouring edges meet exactly.
        const float b0 = lerp(a0, a1, float(s) / steps), b1 = lerp(a0, a1, float(s + 1) / steps);
        const float u0 = float(s) / steps, u1 = float(s + 1) / steps;
        std::uint32_t q[4];
        q[0] = vertex(at(rOut, b0, y0), radial(b0), {u0, 1});
        q[1] = vertex(at(rOut, b0, y1), radial(b0), {u0, 0});
        q[2] = vertex(at(rOut, b1, y1), radial(b1), {u1, 0});
        q[3] = vertex(at(rOut, b1, y0), radial(b1), {u1, 1});
        quad(q[0], q[1], q[2], q[3]);
        // The inner wall faces the axis, so both its normal and its corner order are the reverse
        // of the outer wall's.
        q[0] = vertex(at(rIn, b0, y0), -radial(b0), {u0, 1});
        q[1] = vertex(at(rIn, b1, y0), -radial(b1), {u1, 1});
        q[2] = vertex(at(rIn, b1, y1), -radial(b1), {u1, 0});
        q[3] = vertex(at(rIn, b0, y1), -radial(b0), {u0, 0});
        quad(q[0], q[1], q[2], q[3]);
        q[0] = vertex(at(rIn, b0, y1), {0, 1, 0}, {u0, 0});
        q[1] = vertex(at(rIn, b1, y1), {0, 1, 0}, {u1, 0});
        q[2] = vertex(at(rOut, b1, y1), {0, 1, 0}, {u1, 1});
        q[3] = vertex(at(rOut, b0, y1), {0, 1, 0}, {u0, 1});
        quad(q[0], q[1], q[2], q[3]);
        q[0] = vertex(at(rIn, b0, y0), {0, -1, 0}, {u0, 0});
        q[1] = vertex(at(rOut, b0, y0), {0, -1, 0}, {u0, 1});
        q[2] = vertex(at(rOut, b1, y0), {0, -1, 0}, {u1, 1});
        q[3] = vertex(at(rIn, b1, y0), {0, -1, 0}, {u1, 0});
        quad(q[0], q[1], q[2], q[3]);
    }
    // Flat ends at a0 (facing backwards along the arc) and a1 (facing forwards).
    for (int end = 0; end < 2; ++end) {
        const float a = end == 0 ? a0 : a1;
        // The tangent of the arc, (-sin a, cos a) in x and z, negated at the start. At a0 = 0 it
        // points to -z, away from the block.
        const Vec3 n =
            end == 0 ? Vec3{std::sin(a), 0, -std::cos(a)} : Vec3{-std::sin(a), 0, std::cos(a)};
        std::uint32_t q[4];
        q[0] = vertex(at(rIn, a, y0), n, {0, 1});
        q[1] = vertex(at(rOut, a, y0), n, {1, 1});
        q[2] = vertex(at(rOut, a, y1), n, {1, 0});
        q[3] = vertex(at(rIn, a, y1), n, {0, 0});
        if (end == 0) {
            quad(q[0], q[3], q[2], q[1]);
        } else {
            quad(q[0], q[1], q[2], q[3]);
        }
    }
}

// The order a, b, c, d faces up only while x0 < x1 and z0 < z1; exchanging one pair would wind the
// face downwards although its normals still say +y.
void MeshBuilder::flatQuad(float x0, float z0, float x1, float z1, float y, Vec2 uv0, Vec2 uv1) {
    const std::uint32_t a = vertex({x0, y, z1}, {0, 1, 0}, {uv0.x, uv0.y});
    const std::uint32_t b = vertex({x1, y, z1}, {0, 1, 0}, {uv1.x, uv0.y});
    const std::uint32_t c = vertex({x1, y, z0}, {0, 1, 0}, {uv1.x, uv1.y});
    const std::uint32_t d = vertex({x0, y, z0}, {0, 1, 0}, {uv0.x, uv1.y});
    quad(a, b, c, d);
}

// Stacks rings of equal point count from back to front, joins them by index and covers both ends
// with one shared triangulation.
void MeshBuilder::extrude(const std::vector<Vec2>& outlineIn, float halfDepth, float bevel,
                          int bevelSteps, const std::function<float(Vec2)>& depthScale,
                          float uvScale) {
    if (outlineIn.size() < 3) return;
    std::vector<Vec2> outline = outlineIn;
    // Insetting and all the windings below assume a counter-clockwise outline; a negative area
    // reveals a clockwise one.
    if (signedArea2(outline) < 0) std::reverse(outline.begin(), outline.end());
    const std::size_t n = outline.size();
    bevelSteps = std::max(bevelSteps, 1);
    // A larger bevel would make the flat part of the rim negative and cross the two halves over.
    bevel = std::min(bevel, halfDepth);
    const std::uint32_t firstVertex = vertexCount();
    const std::size_t firstIndex = indexCount();

    // Rings from the back face (z = -depth, inset by the bevel) round the rim to the
    //    front face: inset = bevel (1 - cos t), z = +-(depth - bevel + bevel sin t).
    std::vector<std::uint32_t> ringStart;
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k <= bevelSteps; ++k) {
            // Counts down on the back and up on the front, so the rings pass from the inset back
            // face over the full outline to the inset front face. For depth 0.1, bevel 0.02 and 2
            // steps, the middle front ring has inset about 0.0059 and z about 0.0941.
            const int step = side < 0 ? bevelSteps - k : k;
            const float t = (kPi / 2) * float(step) / bevelSteps;
            const float inset = bevel * (1 - std::cos(t));
            const float z = side * (halfDepth - bevel + bevel * std::sin(t));
            const std::vector<Vec2> ring = inset > 0 ? insetOutline(outline, inset) : outline;
            ringStart.push_back(vertexCount());
            for (std::size_t i = 0; i < n; ++i) {
                // Asks with the original point, not the inset one, so every ring scales a given
                // outline point alike.
                const float scale = depthScale ? depthScale(outline[i]) : 1.0f;
                // This normal is only a placeholder; the smoothing at the end replaces it.
                vertex({ring[i].x, ring[i].y, z * scale}, {0, 0, float(side)},
                       {ring[i].x * uvScale, -ring[i].y * uvScale});
            }
        }
    }
    // Strips between consecutive rings (outward winding for a counter-clockwise outline).
    for (std::size_t r = 1; r < ringStart.size(); ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t a = ringStart[r - 1] + std::uint32_t(i);
            const std::uint32_t b = ringStart[r - 1] + std::uint32_t((i + 1) % n);
            const std::uint32_t c = ringStart[r] + std::uint32_t(i);
            const std::uint32_t d = ringStart[r] + std::uint32_t((i + 1) % n);
            triangle(a, b, d);
            triangle(a, d, c);
        }
    }
    // Both faces: the innermost rings, triangulated (front counter-clockwise, back flipped).
    const std::vector<std::uint32_t> cap = triangulateOutline(insetOutline(outline, bevel));
    for (std::size_t t = 0; t + 2 < cap.size(); t += 3) {
        // The triangulation holds positions within the outline, which are valid for any ring
        // because insetting keeps count and order. The caps reuse the ring vertices, so their
        // edges are smoothed into the bevel.
        const std::uint32_t front = ringStart.back(), back = ringStart.front();
        triangle(front + cap[t], front + cap[t + 1], front + cap[t + 2]);
        triangle(back + cap[t], back + cap[t + 2], back + cap[t + 1]);
    }
    smoothNormals(firstVertex, firstIndex);
}

// Pushes vertices directly, because going through vertex() would overwrite their colour with the
// current one. Triangles still go through triangle() so that a mirrored copy is rewound.
void MeshBuilder::append(const Mesh& other) {
    const std::uint32_t base = vertexCount();
    for (const Vertex& v : other.vertices) {
        mesh_.vertices.push_back(
            {transform_.point(v.position), transform_.normal(v.normal), v.uv, v.colour});
    }
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        triangle(base + other.indices[i], base + other.indices[i + 1], base + other.indices[i + 2]);
    }
}

void MeshBuilder::smoothNormals(std::uint32_t firstVertex, std::size_t firstIndex) {
    std::vector<Vec3> sum(mesh_.vertices.size() - firstVertex);
    for (std::size_t i = firstIndex; i + 2 < mesh_.indices.size(); i += 3) {
        const std::uint32_t a = mesh_.indices[i], b = mesh_.indices[i + 1],
                            c = mesh_.indices[i + 2];
        // Triangles reaching back before firstVertex are left out; their index minus firstVertex
        // would wrap around and write outside the sums.
        if (a < firstVertex || b < firstVertex || c < firstVertex) continue;
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // gives the weighting.
        const Vec3 n = cross(mesh_.vertices[b].position - mesh_.vertices[a].position,
                             mesh_.vertices[c].position - mesh_.vertices[a].position);
        for (std::uint32_t k : {a, b, c}) sum[k - firstVertex] = sum[k - firstVertex] + n;
    }
    for (std::size_t k = 0; k < sum.size(); ++k) {
        mesh_.vertices[firstVertex + k].normal = normalize(sum[k]);
    }
}

// Sums first and writes in a second pass, so no vertex is averaged from normals that have already
// been changed.
void MeshBuilder::weldNormals(std::uint32_t firstVertex) {
    // Quantise positions to 1e-5 units; vertices of one generator that close are one point.
    std::map<std::array<long, 3>, Vec3> sums;
    // Rounding to whole steps makes tiny differences vanish: 0.123456 and 0.123459 both become
    // 12346.
    auto key = [](Vec3 p) {
        return std::array<long, 3>{std::lround(p.x * 1e5f), std::lround(p.y * 1e5f),
                                   std::lround(p.z * 1e5f)};
    };
    for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
        Vec3& s = sums[key(mesh_.vertices[i].position)];
        s = s + mesh_.vertices[i].normal;
    }
    for (std::size_t i = firstVertex; i < mesh_.vertices.size(); ++i) {
        mesh_.vertices[i].normal = normalize(sums[key(mesh_.vertices[i].position)]);
    }
}

Mesh MeshBuilder::finish() {
    // Done only now because callers may have moved vertices through vertices() after adding them.
    mesh_.bounds = computeBounds(mesh_.vertices);
    Mesh out = std::move(mesh_);
    // A moved-from mesh has no guaranteed content, so it is replaced by a fresh one. The name
    // leaves with the old mesh, while the current colour stays set.
    mesh_ = Mesh{};
    transform_ = Affine{};
    return out;
}

}  // namespace chessroom::assets
