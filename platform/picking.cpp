#include "platform/picking.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/node.h"
#include "platform/scene.h"

namespace chessroom::platform {
namespace {

// Slab test of a ray (origin o, direction d, in box space) against the box [lo, hi].
// Returns the entry parameter, 0 when the origin is inside, or nothing.
std::optional<float> slabHit(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
    float tmin = 0;
    float tmax = std::numeric_limits<float>::infinity();
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < los[i] || os[i] > his[i]) return std::nullopt;
            continue;
        }
        float t1 = (los[i] - os[i]) / ds[i];
        float t2 = (his[i] - os[i]) / ds[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace

std::vector<RayHit> raycastAll(const Scene& scene, const Ray& ray, float maxDistance,
                               LayerMask mask) {
    std::vector<RayHit> hits;
    Vec3 dir = ray.direction.normalized();
    for (BoxCollider* box : scene.all<BoxCollider>()) {
        Node* n = box->node();
        if (!box->activeAndEnabled() || !mask.contains(n->layer())) continue;
        // In the node's local space the box is axis-aligned. The direction is carried over
        // without normalising, so the parameter t stays a world distance.
        Mat4 toLocal = n->worldToLocal();
        Vec3 o = toLocal.multiplyPoint3x4(ray.origin);
        Vec3 d = toLocal.multiplyVector(dir);
        Vec3 half{std::fabs(box->size.x), std::fabs(box->size.y), std::fabs(box->size.z)};
        half = half * 0.5f;
        std::optional<float> t = slabHit(o, d, box->center - half, box->center + half);
        if (t && *t <= maxDistance) hits.push_back(RayHit{n, box, *t, ray.origin + dir * *t});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RayHit> raycast(const Scene& scene, const Ray& ray, float maxDistance,
                              LayerMask mask) {
    std::vector<RayHit> hits = raycastAll(scene, ray, maxDistance, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RayHit> raycastFromScreen(const Scene& scene, const Camera& camera, Vec2 screenPoint,
                                        Vec2 screenSize, float maxDistance, LayerMask mask) {
    return raycast(scene, camera.screenPointToRay(screenPoint, screenSize), maxDistance, mask);
}

}  // namespace chessroom::platform
