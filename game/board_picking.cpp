/*
 * Names the board square a ray or screen point means, and finds where the pointer's ray crosses a
 * horizontal plane. Each piece gets a child node with a stack of box colliders, built from a fixed
 * table of slices chosen by piece letter. A pick walks the ray's hits in order and reads the
 * square out of the hit node's name, or its parent's name for a body. Node names are thus the link
 * between colliders and squares: renaming a place, a piece or the body child changes what can be
 * picked.
 */
#include "game/board_picking.h"

#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/picking.h"
#include "platform/scene.h"

namespace chessroom::game {
namespace {

bool isSquareName(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// "Place_e4" or a body under "Piece_e4": the square, or "" for anything else (a captured
// piece beside the board, a pawn leaving at a promotion).
std::string squareOfHit(const platform::Node& hit) {
    // Every body node has the same name, so the square has to come from the piece above it.
    const platform::Node* named = &hit;
    if (hit.name() == kPieceBodyName && hit.parent()) named = hit.parent();
    const std::string& name = named->name();
    // Six characters of prefix plus two of square: "Piece_e4" splits into "Piece_" and "e4".
    // Checking the length first also keeps both substr calls within the name.
    if (name.size() != 8) return "";
    const std::string prefix = name.substr(0, 6);
    if (prefix != "Place_" && prefix != "Piece_") return "";
    const std::string square = name.substr(6, 2);
    return isSquareName(square) ? square : "";
}

}  // namespace

const std::vector<BodySlice>& pieceBodySlices(char letter) {
    // Round pieces: a foot, a body and a head, each as wide as the widest set's. The knight's
    // head is a profile along x: the neck and mane behind (-x), the muzzle in front (+x).
    static const std::vector<BodySlice> kPawn{{0, 0.2f, -0.28f, 0.28f, 0.28f},
                                              {0.2f, 0.48f, -0.19f, 0.19f, 0.19f},
                                              {0.48f, 0.78f, -0.17f, 0.17f, 0.17f}};
    static const std::vector<BodySlice> kRook{{0, 0.2f, -0.33f, 0.33f, 0.33f},
                                              {0.2f, 0.64f, -0.23f, 0.23f, 0.23f},
                                              {0.64f, 0.95f, -0.28f, 0.28f, 0.28f}};
    static const std::vector<BodySlice> kKnight{{0, 0.2f, -0.34f, 0.34f, 0.34f},
                                                {0.2f, 0.58f, -0.34f, 0.22f, 0.15f},
                                                {0.58f, 0.82f, -0.33f, 0.47f, 0.15f},
                                                {0.82f, 1.08f, -0.28f, 0.36f, 0.15f}};
    static const std::vector<BodySlice> kBishop{{0, 0.18f, -0.31f, 0.31f, 0.31f},
                                                {0.18f, 0.68f, -0.19f, 0.19f, 0.19f},
                                                {0.68f, 1.02f, -0.16f, 0.16f, 0.16f},
                                                {1.02f, 1.17f, -0.08f, 0.08f, 0.08f}};
    static const std::vector<BodySlice> kQueen{{0, 0.18f, -0.35f, 0.35f, 0.35f},
                                               {0.18f, 1.0f, -0.21f, 0.21f, 0.21f},
                                               {1.0f, 1.22f, -0.22f, 0.22f, 0.22f},
                                               {1.22f, 1.36f, -0.08f, 0.08f, 0.08f}};
    static const std::vector<BodySlice> kKing{{0, 0.18f, -0.36f, 0.36f, 0.36f},
                                              {0.18f, 1.3f, -0.22f, 0.22f, 0.22f},
                                              {1.3f, 1.4f, -0.14f, 0.14f, 0.14f},
                                              {1.4f, 1.65f, -0.11f, 0.11f, 0.05f}};
    static const std::vector<BodySlice> kNone;
    // Case matters: the pawn is a lower-case 'p' and the others are capitals, so 'P' gets the
    // empty list. The tables are static, so the returned reference stays valid after the call.
    switch (letter) {
        case 'p':
            return kPawn;
        case 'R':
            return kRook;
        case 'N':
            return kKnight;
        case 'B':
            return kBishop;
        case 'Q':
            return kQueen;
        case 'K':
            return kKing;
        default:
            return kNone;
    }
}

void addPieceBody(platform::Scene& scene, platform::Node& piece, char letter, float heightScale) {
    platform::Node* body = scene.createNode(kPieceBodyName, &piece);
    body->setLayer(kPieceBodiesLayer);
    for (const BodySlice& s : pieceBodySlices(letter)) {
        auto* box = body->add<platform::BoxCollider>();
        // Heights and vertical centres take the same scale, so the slices still meet end to end;
        // widths and depths stay as listed. The knight's third slice at scale 1 is 0.8 wide, 0.24
        // high and 0.3 deep, centred at x 0.07 and y 0.7.
        box->size = {s.right - s.left, (s.top - s.bottom) * heightScale, 2 * s.depth};
        box->center = {(s.left + s.right) / 2, (s.top + s.bottom) / 2 * heightScale, 0};
    }
}

float pieceBodyTop(const platform::Node& piece) {
    const platform::Node* body = piece.find(kPieceBodyName);
    if (!body) return 0;
    // Starting from 0 also covers a body without boxes, which is what an unknown letter gets. For
    // a king at scale 1 the highest box gives 1.525 + 0.125 = 1.65.
    float top = 0;
    for (const platform::BoxCollider* box : body->getAllInChildren<platform::BoxCollider>(true))
        top = std::max(top, box->center.y + box->size.y / 2);
    return top;
}

std::optional<std::string> squareAlongRay(const platform::Scene& scene, const platform::Ray& ray,
                                          platform::LayerMask mask) {
    // The first hit that names a square wins, so the nearest one is chosen only if the hits come
    // sorted by distance. Hits that name none are passed over, so a captured piece does not block
    // a square behind it.
    for (const platform::RayHit& hit : platform::raycastAll(scene, ray, 1000, mask)) {
        if (!hit.node) continue;
        const std::string square = squareOfHit(*hit.node);
        if (!square.empty()) return square;
    }
    return std::nullopt;
}

std::optional<std::string> squareUnderPointer(const platform::Scene& scene,
                                              const platform::Camera& camera,
                                              platform::Vec2 screenPoint, platform::Vec2 screenSize,
                                              platform::LayerMask mask) {
    return squareAlongRay(scene, camera.screenPointToRay(screenPoint, screenSize), mask);
}

std::optional<platform::Vec3> boardPlanePoint(const platform::Camera& camera,
                                              platform::Vec2 screenPoint, platform::Vec2 screenSize,
                                              float height) {
    const platform::Ray ray = camera.screenPointToRay(screenPoint, screenSize);
    // A nearly level ray would make the division below give a huge or infinite distance.
    if (std::fabs(ray.direction.y) < 1e-5f) return std::nullopt;
    // Solves origin.y + t * direction.y = height: from 10.5 down to 0.5 with direction.y -0.5, t
    // is -10 / -0.5 = 20.
    const float t = (height - ray.origin.y) / ray.direction.y;
    // Written as a negation so that a NaN is refused along with a plane at or behind the ray's
    // origin.
    if (!(t > 0)) return std::nullopt;
    return ray.origin + ray.direction * t;
}

}  // namespace chessroom::game
