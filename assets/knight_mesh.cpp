// The knight's head: a side outline of neck and head extruded with a rounded bevel and
// narrowed towards the muzzle, with two ears, eyes and a mane of small ridges along the
// back. The modern set gets a faceted outline with the same features cut straight.
// The muzzle looks along +x: seen from either player's seat the head shows its profile.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/outline_2d.h"
#include "assets/piece_meshes.h"

namespace chessroom::assets {
namespace {

// Side view, facing +u (forward), v up, base line at v = 0. Counter-clockwise.
const std::vector<OutlinePoint> kClassicOutline = {
    {{-0.26f, 0.0f}, true}, {{0.24f, 0.0f}, true}, {{0.25f, 0.1f}},   {{0.2f, 0.24f}},
    {{0.21f, 0.36f}},       {{0.28f, 0.46f}},      {{0.37f, 0.5f}},   {{0.47f, 0.52f}},
    {{0.54f, 0.56f}},       {{0.565f, 0.63f}},     {{0.53f, 0.69f}},  {{0.43f, 0.74f}},
    {{0.31f, 0.83f}},       {{0.19f, 0.9f}},       {{0.08f, 0.93f}},  {{-0.04f, 0.89f}},
    {{-0.14f, 0.8f}},       {{-0.23f, 0.64f}},     {{-0.29f, 0.44f}}, {{-0.31f, 0.24f}},
    {{-0.3f, 0.1f}}};

// The modern set's head: straight facets, but the horse's features kept so that it reads
// in profile: a throat under the jaw, a squared muzzle, a bridge rising to the forehead, a
// pointed ear and the mane line down the back of the neck.
const std::vector<OutlinePoint> kAngularOutline = {
    {{-0.24f, 0.0f}, true}, {{0.22f, 0.0f}, true},   {{0.17f, 0.28f}, true},
    {{0.24f, 0.42f}, true}, {{0.37f, 0.46f}, true},  {{0.52f, 0.5f}, true},
    {{0.58f, 0.58f}, true}, {{0.56f, 0.67f}, true},  {{0.34f, 0.8f}, true},
    {{0.22f, 0.92f}, true}, {{0.17f, 1.07f}, true},  {{0.08f, 0.95f}, true},
    {{-0.06f, 0.9f}, true}, {{-0.22f, 0.68f}, true}, {{-0.29f, 0.36f}, true},
    {{-0.28f, 0.12f}, true}};

// Leaf-shaped ear, base at the origin.
const std::vector<OutlinePoint> kEarOutline = {{{-0.045f, 0.0f}, true},
                                               {{0.05f, 0.0f}, true},
                                               {{0.035f, 0.07f}},
                                               {{0.005f, 0.15f}, true},
                                               {{-0.03f, 0.08f}}};

constexpr float kHalfDepth = 0.145f;

// The back of the neck from the poll down (the outline's points there, in its direction),
// resampled; the crest's outer edge stands out by alternately more and less, its inner
// edge lies inside the neck.
std::vector<OutlinePoint> maneOutline() {
    const Vec2 back[5] = {
        {-0.04f, 0.89f}, {-0.14f, 0.8f}, {-0.23f, 0.64f}, {-0.29f, 0.44f}, {-0.31f, 0.26f}};
    std::vector<OutlinePoint> outerEdge, innerEdge;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {
        const float f = 4.0f * float(i) / kSteps;
        const int seg = std::min(int(f), 3);
        const Vec2 p = back[seg] + (back[seg + 1] - back[seg]) * (f - float(seg));
        const Vec2 d = normalize(back[seg + 1] - back[seg]);
        const Vec2 out{d.y, -d.x};  // right of the walking direction: outwards
        const float lift = (i % 2 == 0 ? 0.035f : 0.06f) * (i == 0 || i == kSteps ? 0.3f : 1.0f);
        outerEdge.push_back({p + out * lift, i == 0 || i == kSteps});
        innerEdge.push_back({p - out * 0.06f, i == 0 || i == kSteps});
    }
    outerEdge.insert(outerEdge.end(), innerEdge.rbegin(), innerEdge.rend());
    return outerEdge;
}

float classicDepth(Vec2 p) {
    // Narrow muzzle, full-width neck and jowls, a slightly thinner crest.
    return 1.0f - 0.32f * smoothstep(0.22f, 0.56f, p.x) - 0.15f * smoothstep(0.7f, 0.93f, p.y) +
           0.08f * smoothstep(0.3f, 0.0f, p.y);
}

}  // namespace

void addKnightHead(MeshBuilder& mb, float baseTop, float scale, bool angular) {
    const Affine outer = mb.transform();
    // Outline space -> piece space: sink 0.03 into the base, the muzzle along +x (the outline's
    // +u) so that a player sees the head in profile from either end of the board, centre the
    // mass over the base.
    const float s = 0.88f * scale;
    const Affine head = outer * translation({0, baseTop - 0.03f, 0}) * scaling({s, s, s}) *
                        translation({-0.06f, 0, 0});
    mb.setTransform(head);
    if (angular) {
        mb.extrude(smoothOutline(kAngularOutline, 6), kHalfDepth * 0.95f, 0.02f, 2, {}, 1.0f);
        // Eyes: small square studs on both cheeks.
        for (int side = -1; side <= 1; side += 2)
            mb.box({0.3f, 0.76f, side * kHalfDepth * 0.95f}, {0.03f, 0.025f, 0.012f});
        mb.setTransform(outer);
        return;
    }
    mb.extrude(smoothOutline(kClassicOutline, 5), kHalfDepth, 0.055f, 4, classicDepth, 1.0f);

    // Ears: two small leaves standing on the crest, tilted outwards and a little back.
    for (int side = -1; side <= 1; side += 2) {
        mb.setTransform(head * translation({0.1f, 0.86f, side * 0.05f}) * rotationZ(12) *
                        rotationX(side * -14.0f) * scaling({1.5f, 1.5f, 1}));
        mb.extrude(smoothOutline(kEarOutline, 4), 0.024f, 0.012f, 2);
    }
    // Eyes: small domes on both cheeks.
    mb.setTransform(head);
    for (int side = -1; side <= 1; side += 2) {
        const Vec2 at{0.33f, 0.76f};
        const float z = side * kHalfDepth * classicDepth(at) * 0.93f;
        mb.sphere({at.x, at.y, z}, {0.032f, 0.026f, 0.02f}, 8, 12);
    }
    // Nostrils: a soft ridge across the end of the muzzle.
    mb.sphere({0.5f, 0.6f, 0}, {0.05f, 0.045f, kHalfDepth * 0.62f}, 8, 14);
    // Mane: a narrower crest standing out of the back of the neck, with a scalloped edge.
    mb.extrude(smoothOutline(maneOutline(), 2), kHalfDepth * 0.4f, 0.02f, 2);
    mb.setTransform(outer);
}

}  // namespace chessroom::assets
