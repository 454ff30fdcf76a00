// What a finger on the board points at: the nearest of the pieces' bodies and the squares
// along the ray through the pointer, so that a tap on the visible part of a piece (its head
// standing in front of the squares behind it) means that piece's square.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/layer_mask.h"
#include "platform/math_types.h"

namespace chessroom::platform {
class Scene;
class Node;
}  // namespace chessroom::platform

namespace chessroom::game {

// The layer of the pieces' body colliders (the squares have kBoardPlacesLayer).
inline constexpr int kPieceBodiesLayer = 9;

// The child of every piece that carries its body collider.
inline constexpr const char* kPieceBodyName = "Body";

// One slice of a piece's body: a box from `bottom` to `top` over the piece's foot, spanning
// `left`..`right` along the piece's x axis (a knight's muzzle points to +x) and `depth` to
// either side along z. Piece units, before the set's height scale.
struct BodySlice {
    float bottom, top, left, right, depth;
};

// The slices of a piece's body by piece letter, foot to top: an outline that fits every
// set's piece of that kind, so that a tap beside a narrow head (a king's cross, a bishop's
// ball) or beside a knight's muzzle misses it. Empty for an unknown letter.
const std::vector<BodySlice>& pieceBodySlices(char letter);

// Adds the body child to a piece template: one box collider per slice, heights scaled by
// `heightScale` (a taller drawn set).
void addPieceBody(platform::Scene& scene, platform::Node& piece, char letter, float heightScale);

// The top of a piece's body (local units of its body node), 0 when it has none.
float pieceBodyTop(const platform::Node& piece);

// The square meant by a pointer at `screenPoint`: of the piece bodies (children "Body" of
// nodes named "Piece_" + square) and the squares ("Place_" + square) on the layers of `mask`,
// the nearest hit; nothing when the ray meets neither. `squareAlongRay` is the same for a
// world ray.
std::optional<std::string> squareAlongRay(const platform::Scene& scene, const platform::Ray& ray,
                                          platform::LayerMask mask);
std::optional<std::string> squareUnderPointer(const platform::Scene& scene,
                                              const platform::Camera& camera,
                                              platform::Vec2 screenPoint, platform::Vec2 screenSize,
                                              platform::LayerMask mask);

// The point of the board's plane at height `height` under the pointer; nothing when the ray
// runs parallel to it or away from it.
std::optional<platform::Vec3> boardPlanePoint(const platform::Camera& camera,
                                              platform::Vec2 screenPoint, platform::Vec2 screenSize,
                                              float height);

}  // namespace chessroom::game
