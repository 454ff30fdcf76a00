/*
 * Maps between world, view, clip and screen space with two matrices: a stored projection, and a
 * view matrix worked out from the node on each call unless one was set by hand. Changing a setting
 * such as fieldOfView has no effect until rebuildProjection runs, and that call discards a matrix
 * given to setProjection.
 */
#include "platform/camera.h"

#include <cmath>

#include "platform/node.h"

namespace chessroom::platform {

Camera::Camera() {
    rebuildProjection();
}

void Camera::rebuildProjection() {
    if (orthographic) {
        float h = orthographicSize;
        projection_ = Mat4::orthographic(-h * aspect, h * aspect, -h, h, nearClip, farClip);
    } else {
        projection_ = Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
    }
}

Mat4 Camera::worldToCamera() const {
    // An explicit matrix wins even if the node moves, until resetWorldToCamera.
    if (customWorldToCamera_) return worldToCamera_;
    // Left-handed world, camera looking along +z, into a right-handed view looking along -z:
    // flip z after the inverse of the camera's pose (scale ignored).
    Mat4 pose =
        node() ? Mat4::trs(node()->position(), node()->rotation(), {1, 1, 1}) : Mat4::identity();
    return Mat4::scaling({1, 1, -1}) * pose.inverse();
}

void Camera::setWorldToCamera(const Mat4& m) {
    customWorldToCamera_ = true;
    worldToCamera_ = m;
}

void Camera::resetWorldToCamera() {
    customWorldToCamera_ = false;
}

Mat4 Camera::obliqueProjection(Vec4 clipPlane) const {
    // Lengyel's oblique near plane: replace the third row so that the near plane is
    // `clipPlane`; q is the frustum corner opposite the plane in clip space.
    Mat4 p = projection_;
    Mat4 inv = p.inverse();
    auto sgn = [](float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); };
    Vec4 q = inv.multiply({sgn(clipPlane.x), sgn(clipPlane.y), 1.0f, 1.0f});
    float d = clipPlane.x * q.x + clipPlane.y * q.y + clipPlane.z * q.z + clipPlane.w * q.w;
    if (d == 0) return p;
    // With this scale the new third row gives q a z of 2 - 1 = 1 at w = 1, so the far side still
    // reaches that corner, while points on clipPlane get z = -w, the near limit.
    float s = 2.0f / d;
    p.at(2, 0) = clipPlane.x * s - p.at(3, 0);
    p.at(2, 1) = clipPlane.y * s - p.at(3, 1);
    p.at(2, 2) = clipPlane.z * s - p.at(3, 2);
    p.at(2, 3) = clipPlane.w * s - p.at(3, 3);
    return p;
}

Ray Camera::screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const {
    Vec2 size = screenSize;
    if (targetTexture && targetTexture->width > 0 && targetTexture->height > 0) {
        size = {static_cast<float>(targetTexture->width),
                static_cast<float>(targetTexture->height)};
    }
    // On a 1280 wide screen x = 960 gives 960 / 1280 * 2 - 1 = 0.5; a zero size falls back to the
    // centre.
    float nx = size.x > 0 ? screenPoint.x / size.x * 2.0f - 1.0f : 0.0f;
    float ny = size.y > 0 ? screenPoint.y / size.y * 2.0f - 1.0f : 0.0f;
    Mat4 inv = (projection_ * worldToCamera()).inverse();
    Vec3 nearPoint = inv.multiplyPoint({nx, ny, -1});
    Vec3 farPoint = inv.multiplyPoint({nx, ny, 1});
    Ray r;
    r.origin = nearPoint;
    r.direction = (farPoint - nearPoint).normalized();
    return r;
}

Vec3 Camera::worldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    Vec3 view = worldToCamera().multiplyPoint3x4(world);
    Vec4 clip = projection_.multiply({view.x, view.y, view.z, 1});
    // No perspective divide is possible at w = 0, so the point is reported at the bottom left
    // corner.
    if (clip.w == 0) return {0, 0, -view.z};
    float nx = clip.x / clip.w, ny = clip.y / clip.w;
    return {(nx + 1) * 0.5f * screenSize.x, (ny + 1) * 0.5f * screenSize.y, -view.z};
}

}  // namespace chessroom::platform
