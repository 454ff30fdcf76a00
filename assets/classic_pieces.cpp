// Sets 0 and 1: turned Staunton-style pieces. Set 0 is the classic wood design; set 1
// draws the same family slimmer and taller, with double beads, a coronet of points on the
// queen and a flared cross on the king (the marble set).
#include <cmath>

#include "assets/lathe_profile.h"
#include "assets/outline_2d.h"
#include "assets/piece_meshes.h"

namespace chessroom::assets {
namespace {

struct ClassicStyle {
    float radiusScale;
    float heightScale;
    bool doubleBead;
    bool coronetPoints;  // queen: points with small balls instead of a ring of balls
    int merlons;
    bool flaredCross;
};

constexpr ClassicStyle kStyles[2] = {{1.0f, 1.0f, false, false, 5, false},
                                     {0.92f, 1.07f, true, true, 6, true}};

// Plinth, bead and cove; ends at radius 0.74 R, height 0.125 (0.16 with the second bead).
void drawBase(ProfileSketch& s, float R, bool doubleBead) {
    s.to(0, 0, true).to(R, 0, true).to(R, 0.035f).to(R - 0.012f, 0.058f, true);
    s.arc(R - 0.04f, 0.085f, 0.028f, -80, 90, 5);
    s.to(R * 0.74f, 0.125f, true);
    if (doubleBead) {
        s.arc(R * 0.74f - 0.016f, 0.142f, 0.017f, -90, 90, 5);
        s.to(R * 0.66f, 0.16f, true);
    }
}

// A collar of a wide ring with a small ring above it, starting at height y.
void drawCollar(ProfileSketch& s, float ring, float y, float neck) {
    s.to(ring - 0.02f, y, true);
    s.arc(ring - 0.02f, y + 0.02f, 0.02f, -90, 90, 5);
    s.to(ring - 0.05f, y + 0.045f, true);
    s.arc(ring - 0.05f, y + 0.057f, 0.012f, -90, 90, 3);
    s.to(neck, y + 0.075f, true);
}

void addPawn(MeshBuilder& mb, const ClassicStyle& st) {
    ProfileSketch s;
    drawBase(s, 0.27f, st.doubleBead);
    s.to(0.15f, 0.19f).to(0.115f, 0.27f).to(0.098f, 0.37f);
    drawCollar(s, 0.165f, 0.40f, 0.085f);
    s.arc(0, 0.61f, 0.145f, -54, 90, 9);
    mb.lathe(s.build(), kLatheSegments);
}

void addRook(MeshBuilder& mb, const ClassicStyle& st) {
    ProfileSketch s;
    drawBase(s, 0.32f, st.doubleBead);
    s.to(0.215f, 0.18f).to(0.2f, 0.24f).to(0.188f, 0.42f).to(0.185f, 0.6f);
    s.to(0.2f, 0.65f).to(0.245f, 0.685f, true).to(0.256f, 0.705f).to(0.245f, 0.725f, true);
    s.to(0.27f, 0.745f, true).to(0.27f, 0.82f, true).to(0.19f, 0.82f, true);
    s.to(0.19f, 0.785f, true).to(0, 0.785f);
    mb.lathe(s.build(), kLatheSegments);
    // Crenellations: merlons on the rim with gaps a little narrower than themselves.
    const float step = 2 * kPi / st.merlons;
    for (int i = 0; i < st.merlons; ++i) {
        const float a = step * (float(i) + 0.25f);
        mb.ringSegment(0.19f, 0.27f, 0.815f, 0.93f, a, a + step * 0.6f, 6);
    }
}

// Presses the bishop's slit into the mitre (built on its own, in piece coordinates):
// vertices near a tilted plane on the front are pushed towards the axis and darkened,
// then the normals are rebuilt from the carved faces.
void carveMitreSlit(MeshBuilder& mitre) {
    const Vec3 planePoint{0, 0.9f, 0}, planeNormal = normalize(Vec3{0.75f, 1, 0.3f});
    constexpr float kWidth = 0.016f, kDepth = 0.05f;
    for (Vertex& v : mitre.vertices()) {
        const float d = dot(v.position - planePoint, planeNormal);
        const float radial = std::hypot(v.position.x, v.position.z);
        if (std::abs(d) >= kWidth || radial < 1e-4f) continue;
        // Deepest towards -z (the owner's side: White sees it on its bishops, and Black on
        // the turned ones), fading out towards the sides.
        const float facing = -v.position.z / radial;
        if (facing < -0.55f) continue;
        const float across = 1 - (d / kWidth) * (d / kWidth);
        const float k = (radial - kDepth * across * smoothstep(-0.55f, 0.05f, facing)) / radial;
        v.position.x *= k;
        v.position.z *= k;
        const auto shade =
            std::uint8_t(255 * (1 - 0.7f * across * smoothstep(-0.55f, 0.0f, facing)));
        v.colour = {shade, shade, shade, 255};
    }
    mitre.smoothNormals(0, 0);
    mitre.weldNormals(0);
}

void addBishop(MeshBuilder& mb, const ClassicStyle& st) {
    ProfileSketch s;
    drawBase(s, 0.3f, st.doubleBead);
    s.to(0.17f, 0.19f).to(0.13f, 0.29f).to(0.108f, 0.45f).to(0.1f, 0.58f);
    drawCollar(s, 0.175f, 0.6f, 0.075f);
    s.to(0, s.lastHeight());
    mb.lathe(s.build(), kLatheSegments);

    // Mitre: a separate smooth egg, densely sampled so the slit can be carved into it.
    const float w = st.coronetPoints ? 0.9f : 1.0f;
    ProfileSketch egg;
    egg.to(0, 0.66f, true).to(0.07f * w, 0.67f, true).to(0.11f * w, 0.72f).to(0.14f * w, 0.8f);
    egg.to(0.145f * w, 0.88f).to(0.125f * w, 0.96f).to(0.085f * w, 1.025f).to(0.04f, 1.07f);
    egg.to(0, 1.085f);
    MeshBuilder mitre("mitre");
    mitre.lathe(egg.build(0.014f), 80);
    carveMitreSlit(mitre);
    mb.append(mitre.finish());
    mb.sphere({0, 1.115f, 0}, {0.038f, 0.038f, 0.038f}, 10, 20);
}

void addQueen(MeshBuilder& mb, const ClassicStyle& st) {
    ProfileSketch s;
    drawBase(s, 0.34f, st.doubleBead);
    s.to(0.2f, 0.18f).to(0.15f, 0.27f).to(0.122f, 0.45f).to(0.112f, 0.7f);
    drawCollar(s, 0.195f, 0.73f, 0.1f);
    s.to(0.097f, 0.86f).to(0.11f, 0.96f).to(0.15f, 1.06f).to(0.19f, 1.13f, true);
    s.to(0.2f, 1.15f).to(0.19f, 1.17f, true).to(0.15f, 1.17f, true).to(0.12f, 1.2f);
    s.to(0.07f, 1.24f).to(0.03f, 1.262f, true).to(0, 1.265f);
    mb.lathe(s.build(), kLatheSegments);
    mb.sphere({0, 1.3f, 0}, {0.05f, 0.05f, 0.05f}, 12, 24);
    const int count = st.coronetPoints ? 8 : 10;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * (float(i) + 0.5f) / count;
        const float x = 0.185f * std::cos(a), z = 0.185f * std::sin(a);
        if (st.coronetPoints) {
            const Affine saved = mb.transform();
            mb.setTransform(saved * translation({x, 1.16f, z}));
            ProfileSketch spike;
            spike.to(0, 0, true).to(0.028f, 0, true).to(0.016f, 0.04f).to(0, 0.085f);
            mb.lathe(spike.build(), 12);
            mb.setTransform(saved);
            mb.sphere({x, 1.25f, z}, {0.017f, 0.017f, 0.017f}, 6, 10);
        } else {
            mb.sphere({x, 1.19f, z}, {0.03f, 0.03f, 0.03f}, 8, 14);
        }
    }
}

void addKing(MeshBuilder& mb, const ClassicStyle& st) {
    ProfileSketch s;
    drawBase(s, 0.35f, st.doubleBead);
    s.to(0.21f, 0.18f).to(0.16f, 0.27f).to(0.132f, 0.45f).to(0.122f, 0.78f);
    drawCollar(s, 0.205f, 0.81f, 0.11f);
    s.to(0.105f, 0.95f).to(0.12f, 1.05f).to(0.16f, 1.16f).to(0.2f, 1.23f, true);
    s.to(0.21f, 1.25f).to(0.2f, 1.27f, true).to(0.16f, 1.275f, true).to(0.13f, 1.31f);
    s.to(0.08f, 1.345f).to(0.05f, 1.36f, true).to(0.056f, 1.38f).to(0.045f, 1.4f, true);
    s.to(0, 1.402f);
    mb.lathe(s.build(), kLatheSegments);
    // The cross, cut from a plank: a plain cross, or flared arms for the marble set.
    std::vector<OutlinePoint> cross;
    const float t = 0.028f, arm = 0.1f, top = 1.62f, bottom = 1.385f, mid = 1.52f;
    if (st.flaredCross) {
        cross = {{{-t, bottom}, true},        {{t, bottom}, true},         {{t, mid - t}},
                 {{arm, mid - 0.05f}, true},  {{arm, mid + 0.05f}, true},  {{t, mid + t}},
                 {{0.05f, top}, true},        {{-0.05f, top}, true},       {{-t, mid + t}},
                 {{-arm, mid + 0.05f}, true}, {{-arm, mid - 0.05f}, true}, {{-t, mid - t}}};
    } else {
        cross = {{{-t, bottom}, true},    {{t, bottom}, true},     {{t, mid - t}, true},
                 {{arm, mid - t}, true},  {{arm, mid + t}, true},  {{t, mid + t}, true},
                 {{t, top}, true},        {{-t, top}, true},       {{-t, mid + t}, true},
                 {{-arm, mid + t}, true}, {{-arm, mid - t}, true}, {{-t, mid - t}, true}};
    }
    mb.extrude(smoothOutline(cross, 3), 0.035f, 0.014f, 3);
}

void addKnight(MeshBuilder& mb, const ClassicStyle& st) {
    ProfileSketch s;
    drawBase(s, 0.33f, st.doubleBead);
    // A low dome the head is set into.
    const float h = s.lastHeight();
    s.to(0.2f, h + 0.05f).to(0.185f, h + 0.075f).to(0.12f, h + 0.1f).to(0, h + 0.11f);
    mb.lathe(s.build(), kLatheSegments);
    addKnightHead(mb, h + 0.07f, 1.0f, false);
}

}  // namespace

void addClassicPiece(MeshBuilder& mb, int set, PieceShape shape) {
    const ClassicStyle& st = kStyles[set == 1 ? 1 : 0];
    const Affine outer = mb.transform();
    mb.setTransform(outer * scaling({st.radiusScale, st.heightScale, st.radiusScale}));
    switch (shape) {
        case PieceShape::Pawn:
            addPawn(mb, st);
            break;
        case PieceShape::Rook:
            addRook(mb, st);
            break;
        case PieceShape::Bishop:
            addBishop(mb, st);
            break;
        case PieceShape::Queen:
            addQueen(mb, st);
            break;
        case PieceShape::King:
            addKing(mb, st);
            break;
        case PieceShape::Knight:
            addKnight(mb, st);
            break;
    }
    mb.setTransform(outer);
}

}  // namespace chessroom::assets
