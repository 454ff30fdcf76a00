// Set 2: a modern minimal set. Every piece stands on the same low disc with a crisp
// chamfer; the bodies are cones, cylinders and spheres, and the details are geometric:
// a notched rook, a bishop's ball with a cut, a ring of balls for the queen, a block
// cross for the king, a faceted knight.
#include <cmath>

#include "assets/lathe_profile.h"
#include "assets/piece_meshes.h"

namespace chessroom::assets {
namespace {

// Low disc of radius R with chamfered edges, then a small fillet into a body of radius
// `neck`; ends at height 0.09.
void drawDisc(ProfileSketch& s, float R, float neck) {
    s.to(0, 0, true).to(R - 0.01f, 0, true).to(R, 0.01f, true).to(R, 0.05f, true);
    s.to(R - 0.02f, 0.07f, true).to(neck + 0.02f, 0.07f, true).to(neck, 0.09f, true);
}

void addPawn(MeshBuilder& mb) {
    ProfileSketch s;
    drawDisc(s, 0.26f, 0.17f);
    s.to(0.075f, 0.5f, true).to(0, 0.5f);
    mb.lathe(s.build(1.0f), kLatheSegments);
    mb.sphere({0, 0.6f, 0}, {0.13f, 0.13f, 0.13f}, 16, kLatheSegments);
}

void addRook(MeshBuilder& mb) {
    ProfileSketch s;
    drawDisc(s, 0.3f, 0.2f);
    s.to(0.2f, 0.78f, true).to(0.13f, 0.78f, true).to(0.13f, 0.74f, true).to(0, 0.74f);
    mb.lathe(s.build(1.0f), kLatheSegments);
    // Four square-cut merlons.
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 2 * float(i) + 0.22f;
        mb.ringSegment(0.13f, 0.2f, 0.775f, 0.9f, a, a + kPi / 2 - 0.44f, 8);
    }
}

void addBishop(MeshBuilder& mb) {
    ProfileSketch s;
    drawDisc(s, 0.28f, 0.16f);
    s.to(0.06f, 0.8f, true).to(0, 0.8f);
    mb.lathe(s.build(1.0f), kLatheSegments);
    // A ball with a diagonal cut: two half balls split by a tilted gap.
    const Affine outer = mb.transform();
    for (int half = 0; half < 2; ++half) {
        ProfileSketch dome;
        dome.to(0, 0, true).to(0.15f, 0, true).arc(0, 0, 0.15f, 0, 90, 12);
        mb.setTransform(outer * translation({0, 0.93f, 0}) *
                        rotationX(half == 0 ? 140.0f : -40.0f) * translation({0, 0.012f, 0}));
        mb.lathe(dome.build(1.0f), kLatheSegments);
    }
    mb.setTransform(outer);
    mb.sphere({0, 1.11f, 0}, {0.035f, 0.035f, 0.035f}, 10, 20);
}

void addQueen(MeshBuilder& mb) {
    ProfileSketch s;
    drawDisc(s, 0.31f, 0.19f);
    s.to(0.07f, 1.02f, true).to(0.19f, 1.08f, true).to(0.19f, 1.11f, true).to(0.1f, 1.13f, true);
    s.to(0, 1.13f);
    mb.lathe(s.build(1.0f), kLatheSegments);
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * float(i) / 8;
        mb.sphere({0.165f * std::cos(a), 1.15f, 0.165f * std::sin(a)}, {0.033f, 0.033f, 0.033f}, 8,
                  14);
    }
    mb.sphere({0, 1.24f, 0}, {0.07f, 0.07f, 0.07f}, 12, 24);
}

void addKing(MeshBuilder& mb) {
    ProfileSketch s;
    drawDisc(s, 0.32f, 0.2f);
    s.to(0.09f, 1.2f, true).to(0.17f, 1.24f, true).to(0.17f, 1.3f, true).to(0, 1.3f);
    mb.lathe(s.build(1.0f), kLatheSegments);
    mb.box({0, 1.44f, 0}, {0.032f, 0.15f, 0.032f});
    mb.box({0, 1.49f, 0}, {0.1f, 0.032f, 0.032f});
}

void addKnight(MeshBuilder& mb) {
    ProfileSketch s;
    drawDisc(s, 0.3f, 0.2f);
    s.to(0.2f, 0.16f, true).to(0, 0.16f);
    mb.lathe(s.build(1.0f), kLatheSegments);
    addKnightHead(mb, 0.16f, 1.0f, true);
}

}  // namespace

void addModernPiece(MeshBuilder& mb, PieceShape shape) {
    switch (shape) {
        case PieceShape::Pawn:
            addPawn(mb);
            break;
        case PieceShape::Rook:
            addRook(mb);
            break;
        case PieceShape::Bishop:
            addBishop(mb);
            break;
        case PieceShape::Queen:
            addQueen(mb);
            break;
        case PieceShape::King:
            addKing(mb);
            break;
        case PieceShape::Knight:
            addKnight(mb);
            break;
    }
}

}  // namespace chessroom::assets
