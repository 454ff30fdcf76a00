#include "game/board_picking.h"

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
    const platform::Node* named = &hit;
    if (hit.name() == kPieceBodyName && hit.parent()) named = hit.parent();
    const std::string& name = named->name();
    if (name.size() != 8) return "";
    const std::string prefix = name.substr(0, 6);
    if (prefix != "Place_" && prefix != "Piece_") return "";
    const std::string square = name.substr(6, 2);
    return isSquareName(square) ? square : "";
}

}  // namespace

float pieceBodyHeight(char letter) {
    switch (letter) {
        case 'p':
            return 0.78f;
        case 'R':
            return 0.84f;
        case 'N':
            return 1.05f;
        case 'B':
            return 1.16f;
        case 'Q':
            return 1.32f;
        case 'K':
            return 1.55f;
        default:
            return 0.8f;
    }
}

void addPieceBody(platform::Scene& scene, platform::Node& piece, char letter, float heightScale) {
    platform::Node* body = scene.createNode(kPieceBodyName, &piece);
    body->setLayer(kPieceBodiesLayer);
    auto* box = body->add<platform::BoxCollider>();
    const float height = pieceBodyHeight(letter) * heightScale;
    box->size = {0.5f, height, 0.5f};
    box->center = {0, height / 2, 0};
}

std::optional<std::string> squareUnderPointer(const platform::Scene& scene,
                                              const platform::Camera& camera,
                                              platform::Vec2 screenPoint,
                                              platform::Vec2 screenSize,
                                              platform::LayerMask mask) {
    const platform::Ray ray = camera.screenPointToRay(screenPoint, screenSize);
    for (const platform::RayHit& hit : platform::raycastAll(scene, ray, 1000, mask)) {
        if (!hit.node) continue;
        const std::string square = squareOfHit(*hit.node);
        if (!square.empty()) return square;
    }
    return std::nullopt;
}

std::optional<platform::Vec3> boardPlanePoint(const platform::Camera& camera,
                                              platform::Vec2 screenPoint,
                                              platform::Vec2 screenSize, float height) {
    const platform::Ray ray = camera.screenPointToRay(screenPoint, screenSize);
    if (std::fabs(ray.direction.y) < 1e-5f) return std::nullopt;
    const float t = (height - ray.origin.y) / ray.direction.y;
    if (!(t > 0)) return std::nullopt;
    return ray.origin + ray.direction * t;
}

}  // namespace chessroom::game
