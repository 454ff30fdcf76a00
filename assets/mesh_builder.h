// Builds indexed triangle meshes from primitives: surfaces of revolution (lathe), spheres,
// boxes, ring segments, bevelled extrusions of outlines and copies of other meshes.
// Every primitive is closed on its own unless its comment says otherwise, so a mesh made
// of closed primitives is a set of closed shells (what the tests check).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/asset_types.h"
#include "assets/vec_math.h"

namespace chessroom::assets {

// One point of a lathe profile: distance from the y axis and height. A sharp point gets
// two normals (a crease); elsewhere normals are smoothed along the profile.
struct ProfilePoint {
    float radius = 0;
    float height = 0;
    bool sharp = false;
};

class MeshBuilder {
  public:
    explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

    // Applied to every vertex added afterwards (positions, normals); a mirroring transform
    // flips the triangle winding so faces keep pointing outwards.
    void setTransform(const Affine& t) { transform_ = t; }
    const Affine& transform() const { return transform_; }
    void setColour(Rgba8 c) { colour_ = c; }

    std::uint32_t vertex(Vec3 position, Vec3 normal, Vec2 uv);
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // Surface of revolution around the y axis. The profile runs from the bottom to the top;
    // start and end it at radius 0 to close the shell. u goes once around, v follows the
    // profile's length times `vScale`.
    void lathe(const std::vector<ProfilePoint>& profile, int segments, float vScale = 1.0f);

    // A closed cross-section swept around the square of half size `half` centred on the
    // y axis (picture and board frames, table tops): profile points are (outward offset
    // from the square's edge, height), counter-clockwise, first point repeated at the end.
    // Corners are mitred; each side is flat. u runs along the side times `uvScale`.
    void squareSweep(const std::vector<ProfilePoint>& profile, float half, float uvScale = 1.0f);

    // Ellipsoid around `centre` with the three radii.
    void sphere(Vec3 centre, Vec3 radii, int rings, int segments);

    // Axis-aligned box with flat faces; uv per face is the face's size times `uvScale`.
    void box(Vec3 centre, Vec3 half, float uvScale = 1.0f);

    // A block cut from a ring: radii rIn..rOut, heights y0..y1, angles a0..a1 (radians,
    // measured from +x towards +z), with `steps` facets along the arc.
    void ringSegment(float rIn, float rOut, float y0, float y1, float a0, float a1, int steps);

    // Single-sided flat rectangle in the XZ plane facing +y: x0..x1, z0..z1 at height y,
    // uv (u0,v0) at (x0,z1) and (u1,v1) at (x1,z0): the image's top edge is at +z, away
    // from White, so pictures lying on the table read upright from White's side.
    void flatQuad(float x0, float z0, float x1, float z1, float y, Vec2 uv0 = {0, 0},
                  Vec2 uv1 = {1, 1});

    // Closed outline (counter-clockwise or not, in the x-y plane) extruded along z from
    // -halfDepth to +halfDepth with a rounded bevel of `bevel` on both faces. `depthScale`,
    // if set, narrows the extrusion per outline point (1 = full depth). Normals are
    // smoothed over the shell. uv is the x-y position times `uvScale`.
    void extrude(const std::vector<Vec2>& outline, float halfDepth, float bevel, int bevelSteps,
                 const std::function<float(Vec2)>& depthScale = {}, float uvScale = 1.0f);

    // Copies another mesh through the current transform (colour kept from the source).
    void append(const Mesh& other);

    // Recomputes the normals of the vertices from `firstVertex` on as area-weighted sums of
    // the faces that use them (triangles from `firstIndex` on).
    void smoothNormals(std::uint32_t firstVertex, std::size_t firstIndex);

    // Averages the normals of coincident vertices from `firstVertex` on (the seam of a
    // lathe, poles) after smoothNormals. Not for shells with creases.
    void weldNormals(std::uint32_t firstVertex);

    // The vertices so far, for generators that deform what they built.
    std::vector<Vertex>& vertices() { return mesh_.vertices; }

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(mesh_.vertices.size()); }
    std::size_t indexCount() const { return mesh_.indices.size(); }

    // Computes the bounds and hands the mesh over; the builder is empty afterwards.
    Mesh finish();

  private:
    Mesh mesh_;
    Affine transform_;
    Rgba8 colour_;
};

// Bounds of a set of vertices (zero bounds for an empty mesh).
Bounds computeBounds(const std::vector<Vertex>& vertices);

}  // namespace chessroom::assets
