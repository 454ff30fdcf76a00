/*
 * Builds the room's shell and furniture as meshes, with the walls at plus and minus kH in x and z
 * and heights measured from kFloor. Each maker opens a MeshBuilder under its asset name, adds
 * boxes, panels, lathes or spheres, and returns the finished mesh. Parts that must fit together
 * are separate meshes that agree through shared constants or repeated numbers: the wall opening
 * with the window's frame and view, the shelf with its books, the picture with its frame. Colours
 * are set just before the parts they tint.
 */
#include "assets/room_meshes.h"

#include <cmath>

#include "assets/lathe_profile.h"
#include "assets/mesh_builder.h"
#include "assets/table_meshes.h"

namespace chessroom::assets {
namespace {

constexpr float kFloor = kFloorHeight;
// Half the room's side, so a wall's inner face lies exactly at plus or minus kH.
constexpr float kH = kRoomHalf;

// Window opening in the +z wall.
constexpr float kWindowHalfWidth = 10.0f, kWindowBottom = 0.0f, kWindowTop = 22.0f;

// A flat rectangle facing `normal` (one of the axes), centred at `c`, extents along the
// two other axes; uv spans 0..uvSize and reads upright, not mirrored, to someone facing it.
void panel(MeshBuilder& mb, Vec3 c, Vec3 normal, float halfU, float halfV, Vec2 uvSize) {
    // Up along the panel, and the viewer's right: in the left-handed world that is
    // normal x up (for a viewer looking along -normal).
    const Vec3 v =
        std::abs(normal.y) > 0.5f ? Vec3{0, 0, normal.y > 0 ? 1.0f : -1.0f} : Vec3{0, 1, 0};
    // For the wall at -kH, normal +z and up +y give u = -x, which is the right-hand side of
    // someone in the room looking towards -z.
    const Vec3 u = cross(normal, v);
    // Corners as the viewer sees them: a bottom left, b bottom right, d top right, e top left. The
    // texture's v runs downwards, so the bottom corners get uvSize.y and the top ones 0.
    const std::uint32_t a = mb.vertex(c - u * halfU - v * halfV, normal, {0, uvSize.y});
    const std::uint32_t b = mb.vertex(c + u * halfU - v * halfV, normal, {uvSize.x, uvSize.y});
    const std::uint32_t d = mb.vertex(c + u * halfU + v * halfV, normal, {uvSize.x, 0});
    const std::uint32_t e = mb.vertex(c - u * halfU + v * halfV, normal, {0, 0});
    // cross(e - a, d - a) = 4 (v x u) = 4 normal: the face points along its normal.
    mb.quad(a, e, d, b);
}

}  // namespace

Mesh makeFloor() {
    MeshBuilder mb("Room/floor");
    // One texture repeat per 12 units of floor, whatever the room's size.
    mb.flatQuad(-kH, -kH, kH, kH, kFloor, {0, 0}, {2 * kH / 12, 2 * kH / 12});
    return mb.finish();
}

Mesh makeWalls() {
    MeshBuilder mb("Room/walls");
    const float mid = (kFloor + kCeilingHeight) / 2, halfHeight = (kCeilingHeight - kFloor) / 2;
    // One wallpaper repeat per 10 units. The pieces of the window wall divide their own sizes by
    // 10 too, so the pattern keeps its scale there.
    const Vec2 tiles{2 * kH / 10, 2 * halfHeight / 10};
    panel(mb, {0, mid, -kH}, {0, 0, 1}, kH, halfHeight, tiles);
    panel(mb, {-kH, mid, 0}, {1, 0, 0}, kH, halfHeight, tiles);
    panel(mb, {kH, mid, 0}, {-1, 0, 0}, kH, halfHeight, tiles);
    // The window wall: around the opening (left, right, below, above).
    const float sideHalf = (kH - kWindowHalfWidth) / 2;
    for (int side = -1; side <= 1; side += 2) {
        // Centred half a strip beyond the opening's edge, so it reaches from kWindowHalfWidth to
        // kH with no gap or overlap.
        panel(mb, {side * (kWindowHalfWidth + sideHalf), mid, kH}, {0, 0, -1}, sideHalf, halfHeight,
              {2 * sideHalf / 10, tiles.y});
    }
    const float belowHalf = (kWindowBottom - kFloor) / 2,
                aboveHalf = (kCeilingHeight - kWindowTop) / 2;
    panel(mb, {0, kFloor + belowHalf, kH}, {0, 0, -1}, kWindowHalfWidth, belowHalf,
          {2 * kWindowHalfWidth / 10, 2 * belowHalf / 10});
    panel(mb, {0, kWindowTop + aboveHalf, kH}, {0, 0, -1}, kWindowHalfWidth, aboveHalf,
          {2 * kWindowHalfWidth / 10, 2 * aboveHalf / 10});
    return mb.finish();
}

Mesh makeCeiling() {
    MeshBuilder mb("Room/ceiling");
    panel(mb, {0, kCeilingHeight, 0}, {0, -1, 0}, kH, kH, {6, 6});
    return mb.finish();
}

Mesh makeSkirting() {
    MeshBuilder mb("Room/skirting");
    // Centre height and half height are both 0.6, so the boards stand on the floor and end 1.2
    // above it. In the same way the 0.15 offsets put their backs flush with the walls.
    const float y = kFloor + 0.6f;
    mb.box({0, y, -kH + 0.15f}, {kH, 0.6f, 0.15f});
    mb.box({0, y, kH - 0.15f}, {kH, 0.6f, 0.15f});
    mb.box({-kH + 0.15f, y, 0}, {0.15f, 0.6f, kH});
    mb.box({kH - 0.15f, y, 0}, {0.15f, 0.6f, kH});
    return mb.finish();
}

Mesh makeWindowFrame() {
    MeshBuilder mb("Room/windowFrame");
    const float z = kH - 0.3f, w = kWindowHalfWidth, b = kWindowBottom, t = kWindowTop;
    const float mid = (b + t) / 2;
    mb.box({0, t, z}, {w + 0.6f, 0.6f, 0.5f});                // head
    mb.box({0, b - 0.3f, z - 0.5f}, {w + 1.2f, 0.3f, 1.0f});  // sill
    mb.box({-w, mid, z}, {0.6f, (t - b) / 2, 0.5f});          // jambs
    mb.box({w, mid, z}, {0.6f, (t - b) / 2, 0.5f});
    mb.box({0, mid, z + 0.2f}, {0.25f, (t - b) / 2, 0.2f});  // glazing bars
    mb.box({0, mid + 2.5f, z + 0.2f}, {w, 0.25f, 0.2f});
    // Curtains: gathered folds either side of the window.
    mb.setColour({196, 170, 140, 255});
    // Folds are 0.84 wide but set 0.7 apart, so neighbours overlap and no gap shows. Odd folds
    // stand 0.15 further into the room for the gathered look. The height terms work out to a hem
    // 0.5 above the floor and a top 3.5 above the window.
    for (int side = -1; side <= 1; side += 2) {
        for (int fold = 0; fold < 5; ++fold) {
            const float x = side * (w + 1.0f + 0.7f * fold);
            mb.box({x, (kFloor + t + 2) / 2 + 1, z - 1.0f - 0.15f * (fold % 2)},
                   {0.42f, (t + 2 - kFloor) / 2 + 0.5f, 0.2f}, 0.1f);
        }
    }
    return mb.finish();
}

Mesh makeWindowView() {
    MeshBuilder mb("Room/windowView");
    // Fills the opening exactly, 0.2 behind the wall's plane and so behind the glazing bars, whose
    // backs reach kH + 0.1. The picture is shown once.
    panel(mb, {0, (kWindowBottom + kWindowTop) / 2, kH + 0.2f}, {0, 0, -1}, kWindowHalfWidth,
          (kWindowTop - kWindowBottom) / 2, {1, 1});
    return mb.finish();
}

Mesh makeShelf() {
    MeshBuilder mb("Room/shelf");
    // Against the -x wall: 4 deep, 22 wide (along z), from the floor to y = 12.
    const float x = -kH + 2.2f, top = 12.0f, depth = 2.0f, half = 11.0f;
    const float mid = (kFloor + top) / 2, halfHeight = (top - kFloor) / 2;
    mb.box({x, mid, -half}, {depth, halfHeight, 0.3f}, 0.2f);
    mb.box({x, mid, half}, {depth, halfHeight, 0.3f}, 0.2f);
    mb.box({x - depth + 0.15f, mid, 0}, {0.15f, halfHeight, half}, 0.2f);
    for (int i = 0; i <= 4; ++i) {
        // Five boards at equal steps, their centres running from 0.4 above the floor to 0.4 below
        // the top.
        const float y = kFloor + 0.4f + i * (top - kFloor - 0.8f) / 4;
        mb.box({x, y, 0}, {depth, 0.3f, half}, 0.2f);
    }
    return mb.finish();
}

Mesh makeBooks() {
    MeshBuilder mb("Room/books");
    constexpr Rgba8 kCovers[8] = {{120, 30, 34, 255},  {30, 60, 100, 255}, {40, 90, 56, 255},
                                  {150, 110, 50, 255}, {70, 40, 80, 255},  {180, 160, 120, 255},
                                  {30, 30, 36, 255},   {140, 60, 30, 255}};
    // x, top and the step repeat makeShelf's values; change them together or the books leave their
    // boards.
    const float x = -kH + 2.2f, top = 12.0f;
    const float shelfStep = (top - kFloor - 0.8f) / 4;
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The upper face of a board: its centre at 0.4 plus its half thickness of 0.3.
        const float base = kFloor + 0.7f + shelf * shelfStep;
        float z = -10.5f;
        // Starting each shelf at another k keeps the rows from looking alike.
        int k = shelf * 7;
        while (z < 10.2f) {
            // A deterministic scatter of widths, heights and colours; a gap now and then.
            const float width = 0.45f + 0.08f * float((k * 7) % 5);
            const float height = shelfStep * (0.62f + 0.05f * float((k * 3) % 6));
            // True when k is a multiple of 13. Shelf 0 starts at k = 0, so its first book stands
            // at z = -10.5 + 1.4 = -9.1. k must advance here as well, or the rest of the shelf
            // would be nothing but gaps.
            if ((k * 11) % 13 == 0) {
                z += 1.4f;
                ++k;
                continue;
            }
            // The end board's inner face is at 11 - 0.3 = 10.7, so stopping at 10.6 keeps the last
            // book out of it.
            if (z + width > 10.6f) break;
            // 5 and 8 share no factor, so eight successive values of k go through all eight
            // covers.
            mb.setColour(kCovers[(k * 5) % 8]);
            mb.box({x + 0.1f, base + height / 2, z + width / 2},
                   {1.5f, height / 2, width / 2 - 0.02f}, 0.5f);
            z += width;
            ++k;
        }
    }
    return mb.finish();
}

Mesh makeRug() {
    MeshBuilder mb("Room/rug");
    mb.box({0, kFloor + 0.04f, 0}, {20, 0.04f, 15}, 0);
    Mesh m = mb.finish();
    // Replaces the box's own uvs with a projection from above, so the picture covers the 40 by 30
    // rug once: x = -20 gives u = 0, and z = 15 gives v = 0.
    for (Vertex& v : m.vertices) v.uv = {(v.position.x + 20) / 40, (15 - v.position.z) / 30};
    return m;
}

Mesh makeArmchair() {
    MeshBuilder mb("Room/armchair");
    const float f = kFloor;
    mb.box({0, f + 3.0f, 0}, {5.0f, 1.4f, 4.6f}, 0.2f);      // seat
    mb.box({0, f + 4.8f, -0.3f}, {3.6f, 0.6f, 3.8f}, 0.2f);  // cushion
    // The back is on the +z side, so the chair faces -z. It is modelled around x = z = 0, unlike
    // the shelf, which is built at its place by the wall.
    mb.box({0, f + 8.0f, 3.9f}, {5.0f, 5.0f, 1.0f}, 0.2f);   // back
    mb.box({-4.4f, f + 5.6f, 0}, {0.9f, 1.6f, 4.6f}, 0.2f);  // arms
    mb.box({4.4f, f + 5.6f, 0}, {0.9f, 1.6f, 4.6f}, 0.2f);
    mb.setColour({80, 56, 40, 255});
    // The low bit of i picks the side in x and the next one the side in z. The legs end 1.6 above
    // the floor, just where the seat's underside begins.
    for (int i = 0; i < 4; ++i) {
        mb.box({(i % 2 ? 4.3f : -4.3f), f + 0.8f, (i / 2 ? 3.8f : -3.8f)}, {0.35f, 0.8f, 0.35f});
    }
    return mb.finish();
}

Mesh makePlantPot() {
    MeshBuilder mb("Room/plantPot");
    ProfileSketch s;
    // The profile climbs the outside, crosses the rim and comes down inside to a flat disc 5.0
    // above the floor, which closes the pot.
    s.to(0, kFloor, true).to(1.8f, kFloor, true).to(2.6f, kFloor + 5, true).to(2.9f, kFloor + 5.2f);
    s.to(2.8f, kFloor + 5.6f, true)
        .to(2.4f, kFloor + 5.6f, true)
        .to(2.3f, kFloor + 5.0f, true)
        .to(0, kFloor + 5.0f);
    mb.lathe(s.build(0.2f), 40, 0.2f);
    return mb.finish();
}

Mesh makePlantLeaves() {
    MeshBuilder mb("Room/plantLeaves");
    // Long leaves arching out of the pot in three whorls.
    for (int i = 0; i < 21; ++i) {
        // Turning by the golden angle each time spreads the leaves around the stem without lining
        // them up.
        const float yaw = 137.5f * float(i);
        const float tilt = 20.0f + 12.0f * float(i % 3);
        const float len = 3.2f + 0.5f * float(i % 4);
        mb.setColour({std::uint8_t(60 + 8 * (i % 4)), std::uint8_t(120 + 10 * (i % 3)), 56, 255});
        // Read from right to left: the leaf is raised by its half length so that its lower tip is
        // at the origin, then tilted, turned and lifted to the pot. Without the first step it
        // would pivot about its middle.
        mb.setTransform(translation({0, kFloor + 5.2f, 0}) * rotationY(yaw) * rotationX(tilt) *
                        translation({0, len, 0}));
        mb.sphere({0, 0, 0}, {0.55f, len, 0.08f}, 8, 10);
    }
    return mb.finish();
}

Mesh makePendant() {
    MeshBuilder mb("Room/pendant");
    // Cord from the ceiling, a brass cap and a wide conical shade opening downwards.
    const float bottom = 17.0f;
    mb.box({0, (bottom + 2.6f + kCeilingHeight) / 2, 0},
           {0.06f, (kCeilingHeight - bottom - 2.6f) / 2, 0.06f});
    mb.lathe({{0, kCeilingHeight - 0.4f, true},
              {1.0f, kCeilingHeight - 0.4f, true},
              {1.0f, kCeilingHeight, true},
              {0, kCeilingHeight, true}},
             24);
    // A closed loop, up the outside and down the inside, giving the shade a thin wall with a
    // surface to see from below. The last point repeats the first to close the rim.
    mb.lathe({{3.4f, bottom, true},
              {0.5f, bottom + 2.7f, true},
              {0.42f, bottom + 2.6f, true},
              {3.3f, bottom, true},
              {3.4f, bottom, true}},
             48);
    mb.setColour({255, 244, 214, 255});
    mb.sphere({0, bottom + 1.2f, 0}, {0.7f, 0.8f, 0.7f}, 10, 16);
    return mb.finish();
}

Mesh makePictureFrame() {
    MeshBuilder mb("Room/pictureFrame");
    // A square-swept frame profile, turned to hang on the +x wall facing -x.
    mb.setTransform(translation({kH - 0.1f, 10, -4}) * rotationZ(90));
    mb.squareSweep({{0, 0, true},
                    {1.0f, 0, true},
                    {1.0f, 0.25f},
                    {0.8f, 0.45f},
                    {0.45f, 0.4f, true},
                    {0.2f, 0.55f},
                    {0, 0.5f, true},
                    {0, 0, true}},
                   5.0f, 0.3f);
    return mb.finish();
}

Mesh makePicture() {
    MeshBuilder mb("Room/picture");
    // Shares the frame's centre at y = 10, z = -4 and lies 0.1 in front of its back plane, while
    // the moulding rises up to 0.55 from that plane.
    panel(mb, {kH - 0.2f, 10, -4}, {-1, 0, 0}, 5.0f, 5.0f, {1, 1});
    return mb.finish();
}

}  // namespace chessroom::assets
