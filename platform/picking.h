// Box colliders and ray casts against them, for tapping squares of the board.
#pragma once

#include <optional>
#include <vector>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/layer_mask.h"
#include "platform/math_types.h"

namespace chessroom::platform {

class Scene;
class Node;

// An oriented box in its node's local space (so it follows the node's position, rotation and
// scale). The node's layer decides which ray casts see it.
class BoxCollider : public ComponentOf<BoxCollider> {
  public:
    static constexpr const char* kTypeName = "BoxCollider";
    Vec3 center;
    Vec3 size{1, 1, 1};
};

struct RayHit {
    Node* node = nullptr;
    BoxCollider* collider = nullptr;
    float distance = 0;  // along the ray, world units
    Vec3 point;
};

// The nearest enabled collider on an active node whose layer is in `mask`, hit within
// `maxDistance` from the ray's origin. A ray that starts inside a box hits it at distance 0.
std::optional<RayHit> raycast(const Scene& scene, const Ray& ray, float maxDistance,
                              LayerMask mask);

// Every such hit, nearest first.
std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance,
                               LayerMask mask);

// The same along a ray from `camera` through a screen point.
std::optional<RayHit> raycastFromScreen(const Scene& scene, const Camera& camera, Vec2 screenPoint,
                                        Vec2 screenSize, float maxDistance, LayerMask mask);

}  // namespace chessroom::platform
