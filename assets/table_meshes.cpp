#include "assets/table_meshes.h"

#include <cmath>

#include "assets/lathe_profile.h"
#include "assets/mesh_builder.h"

namespace chessroom::assets {
namespace {

// The chess clock's sloping front block: its -z face leans back by 20 degrees.
Affine clockFront() {
    return translation({0, 1.1f, -0.35f}) * rotationX(20);
}

// Planar texture coordinates from x and z, for tops seen from above.
void planarUv(Mesh& m, float scale) {
    for (Vertex& v : m.vertices) v.uv = {v.position.x * scale, v.position.z * scale};
}

}  // namespace

Mesh makeRoundTableTop() {
    MeshBuilder mb("Tables/table1top");
    const float r = kRoundTableRadius;
    ProfileSketch s;
    s.to(0, -0.8f, true).to(r - 0.4f, -0.8f, true).to(r - 0.15f, -0.68f).to(r, -0.42f);
    s.to(r - 0.04f, -0.16f).to(r - 0.2f, 0, true).to(0, 0);
    mb.lathe(s.build(0.08f), 96);
    Mesh m = mb.finish();
    planarUv(m, 1.0f / 12);
    return m;
}

Mesh makeRoundTableBase() {
    MeshBuilder mb("Tables/table1base");
    const float f = kFloorHeight;
    ProfileSketch s;
    s.to(0, f, true).to(4.6f, f, true).to(4.6f, f + 0.3f).to(4.1f, f + 0.7f).to(1.6f, f + 1.4f);
    s.to(1.05f, f + 2.4f).to(0.9f, -9).to(1.35f, -7.6f).to(1.05f, -6.2f).to(0.85f, -3.2f);
    s.to(1.3f, -1.6f).to(2.7f, -0.98f, true).to(2.8f, -0.75f, true).to(0, -0.75f);
    mb.lathe(s.build(0.15f), 48, 0.15f);
    return mb.finish();
}

Mesh makeSquareTableTop() {
    MeshBuilder mb("Tables/table2top");
    const float h = kSquareTableHalf;
    // Slab, with a moulding under its edge.
    mb.box({0, -0.45f, 0}, {h, 0.45f, h}, 1.0f / 12);
    mb.squareSweep({{-0.4f, -1.2f, true},
                    {0.05f, -1.2f},
                    {0.15f, -1.05f},
                    {0.12f, -0.9f, true},
                    {-0.4f, -0.9f, true},
                    {-0.4f, -1.2f, true}},
                   h - 0.4f, 1.0f / 12);
    Mesh m = mb.finish();
    // The top face gets planar coordinates so the grain runs across the whole slab.
    for (Vertex& v : m.vertices) {
        if (v.normal.y > 0.9f) v.uv = {v.position.x / 12, v.position.z / 12};
    }
    return m;
}

Mesh makeSquareTableBase() {
    MeshBuilder mb("Tables/table2base");
    const float f = kFloorHeight, leg = kSquareTableHalf - 1.6f;
    ProfileSketch s;
    s.to(0, f, true).to(0.55f, f, true).to(0.62f, f + 0.4f).to(0.5f, f + 1.0f).to(0.42f, f + 3);
    s.to(0.62f, f + 5.2f)
        .to(0.5f, f + 6.2f)
        .to(0.75f, f + 7)
        .to(0.6f, f + 7.8f)
        .to(0.8f, -3.2f, true);
    s.to(0.8f, -0.9f, true).to(0, -0.9f);
    const Mesh turned = [&] {
        MeshBuilder legBuilder("leg");
        legBuilder.lathe(s.build(0.12f), 32, 0.2f);
        return legBuilder.finish();
    }();
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 1 : -1) * leg, z = (i / 2 ? 1 : -1) * leg;
        mb.setTransform(translation({x, 0, z}));
        mb.append(turned);
    }
    mb.setTransform({});
    // Apron between the legs.
    mb.box({0, -2.1f, -leg}, {leg, 1.15f, 0.25f}, 1.0f / 8);
    mb.box({0, -2.1f, leg}, {leg, 1.15f, 0.25f}, 1.0f / 8);
    mb.box({-leg, -2.1f, 0}, {0.25f, 1.15f, leg}, 1.0f / 8);
    mb.box({leg, -2.1f, 0}, {0.25f, 1.15f, leg}, 1.0f / 8);
    return mb.finish();
}

Mesh makeVase() {
    MeshBuilder mb("Extras/vase");
    ProfileSketch s;
    s.to(0, 0, true)
        .to(0.9f, 0, true)
        .to(1.0f, 0.15f)
        .to(1.45f, 1.0f)
        .to(1.6f, 1.9f)
        .to(1.35f, 2.9f);
    s.to(0.75f, 3.7f).to(0.62f, 4.3f).to(0.78f, 4.8f).to(0.86f, 4.95f, true).to(0.7f, 4.95f, true);
    s.to(0.55f, 4.6f, true).to(0, 4.6f);
    mb.lathe(s.build(0.12f), 48, 0.2f);
    return mb.finish();
}

Mesh makeFlowers() {
    MeshBuilder mb("Extras/flowers");
    constexpr Rgba8 kStem{70, 120, 50, 255}, kLeaf{86, 146, 62, 255};
    constexpr Rgba8 kPetals[4] = {
        {230, 70, 80, 255}, {250, 200, 70, 255}, {240, 240, 235, 255}, {200, 110, 200, 255}};
    for (int i = 0; i < 7; ++i) {
        // Stems fan out from the vase's neck (at 4.5) in a loose bunch.
        const float yaw = 360.0f * float(i) / 7 + float(i * 23 % 17);
        const float lean = 10.0f + float(i * 37 % 14);
        const float height = 3.2f + 0.35f * float(i % 3);
        const Affine stem = translation({0, 4.2f, 0}) * rotationY(yaw) * rotationX(lean);
        mb.setTransform(stem);
        mb.setColour(kStem);
        mb.box({0, height / 2, 0}, {0.045f, height / 2, 0.045f});
        mb.setColour(kLeaf);
        mb.setTransform(stem * translation({0, height * 0.45f, 0.18f}) * rotationX(-40));
        mb.sphere({0, 0, 0}, {0.12f, 0.03f, 0.32f}, 6, 10);
        // Blossom: a ring of petals around a yellow heart.
        const Affine head = stem * translation({0, height, 0});
        mb.setColour(kPetals[i % 4]);
        for (int p = 0; p < 6; ++p) {
            mb.setTransform(head * rotationY(60.0f * p) * translation({0, 0, 0.22f}) *
                            rotationX(-20));
            mb.sphere({0, 0, 0}, {0.14f, 0.05f, 0.24f}, 6, 10);
        }
        mb.setTransform(head);
        mb.setColour({240, 180, 40, 255});
        mb.sphere({0, 0.03f, 0}, {0.12f, 0.09f, 0.12f}, 6, 10);
    }
    return mb.finish();
}

Mesh makeChessClock() {
    MeshBuilder mb("Extras/clock");
    // Case: a wedge-fronted box 4.2 wide, facing -z (towards White), dials on the slope.
    mb.box({0, 0.9f, 0.25f}, {2.1f, 0.9f, 0.55f}, 0.3f);
    mb.setTransform(clockFront());
    mb.box({0, 0, 0}, {2.1f, 1.05f, 0.3f}, 0.3f);
    mb.setTransform({});
    // Buttons on top.
    mb.setColour({60, 60, 60, 255});
    for (int side = -1; side <= 1; side += 2) {
        mb.setTransform(translation({side * 1.05f, 1.8f, 0.3f}));
        ProfileSketch b;
        b.to(0, 0, true).to(0.32f, 0, true).to(0.3f, 0.25f, true).to(0.22f, 0.3f).to(0, 0.31f);
        mb.lathe(b.build(0.05f), 24);
    }
    return mb.finish();
}

Mesh makeChessClockFace() {
    MeshBuilder mb("Extras/clockFace");
    // Two dials side by side on the sloped front; the image holds both, left and right.
    mb.setTransform(clockFront() * translation({0, 0, -0.31f}) * rotationX(-90));
    // Stood up on the sloping front: the image's top edge (local +z) becomes the top.
    mb.flatQuad(-1.9f, -0.85f, 1.9f, 0.85f, 0, {0, 0}, {1, 1});
    return mb.finish();
}

Mesh makeTableLamp() {
    MeshBuilder mb("Extras/lamp");
    ProfileSketch s;
    s.to(0, 0, true).to(1.3f, 0, true).to(1.3f, 0.18f).to(1.0f, 0.45f).to(0.35f, 0.65f);
    s.to(0.16f, 0.9f).to(0.14f, 4.0f).to(0.3f, 4.2f).to(0.26f, 4.5f, true).to(0, 4.5f);
    mb.lathe(s.build(0.1f), 32, 0.3f);
    return mb.finish();
}

Mesh makeTableLampShade() {
    MeshBuilder mb("Extras/lampShade");
    // A tapered drum of thin cloth, open at both ends: the lathe of a closed loop around
    // the wall's cross-section (outer side up, inner side down) is a closed ring shell.
    mb.lathe({{1.7f, 3.6f, true},
              {1.1f, 5.6f, true},
              {1.03f, 5.6f, true},
              {1.63f, 3.6f, true},
              {1.7f, 3.6f, true}},
             40);
    return mb.finish();
}

}  // namespace chessroom::assets
