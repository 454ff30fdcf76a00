// What a finger on the board points at: the nearest of the pieces' bodies and the squares
// along the ray through the pointer, so that a tap on the visible part of a piece (its head
// standing in front of the squares behind it) means that piece's square.
#pragma once

#include <optional>
#include <string>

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

// The height of a piece's body (world units, before the set's scale) by piece letter.
float pieceBodyHeight(char letter);

// Adds the body collider child to a piece template: a box standing on the piece's foot.
void addPieceBody(platform::Scene& scene, platform::Node& piece, char letter, float heightScale);

// The square meant by a pointer at `screenPoint`: of the piece bodies (children "Body" of
// nodes named "Piece_" + square) and the squares ("Place_" + square) on the layers of `mask`,
// the nearest hit; nothing when the ray meets neither.
std::optional<std::string> squareUnderPointer(const platform::Scene& scene,
                                              const platform::Camera& camera,
                                              platform::Vec2 screenPoint,
                                              platform::Vec2 screenSize, platform::LayerMask mask);

// The point of the board's plane at height `height` under the pointer; nothing when the ray
// runs parallel to it or away from it.
std::optional<platform::Vec3> boardPlanePoint(const platform::Camera& camera,
                                              platform::Vec2 screenPoint,
                                              platform::Vec2 screenSize, float height);

}  // namespace chessroom::game
