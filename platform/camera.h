// Camera component: projection, culling mask, target texture and screen rays.
//
// View convention: the camera looks along its node's +z in a left-handed world; the
// world-to-camera matrix maps into an OpenGL-style right-handed view space (looking along
// -z), which is what the projection matrices of Mat4 expect.
#pragma once

#include "platform/component.h"
#include "platform/layer_mask.h"
#include "platform/math_types.h"
#include "platform/render_components.h"

namespace chessroom::platform {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 at(float distance) const { return origin + direction * distance; }
};

enum class ClearMode { Skybox, SolidColor, DepthOnly, Nothing };

class Camera : public ComponentOf<Camera> {
  public:
    static constexpr const char* kTypeName = "Camera";

    // The settings the projection is built from; rebuildProjection() applies them.
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    float aspect = 16.0f / 9.0f;
    bool orthographic = false;
    float orthographicSize = 5;  // half height
    int depth = 0;               // cameras draw in increasing depth
    LayerMask cullingMask = LayerMask::all();
    TexturePtr targetTexture;  // nullptr: the screen
    ClearMode clearMode = ClearMode::Skybox;
    Color background{0.19f, 0.30f, 0.47f, 1};

    Camera();
    void rebuildProjection();
    const Mat4& projection() const { return projection_; }
    // Sets the matrix as it is (blends and oblique matrices); settings are left alone.
    void setProjection(const Mat4& m) { projection_ = m; }
    // Back to the matrix the settings give.
    void resetProjection() { rebuildProjection(); }

    // From the node's pose, unless an explicit matrix was set.
    Mat4 worldToCamera() const;
    void setWorldToCamera(const Mat4& m);
    void resetWorldToCamera();

    // The projection with its near plane replaced by `clipPlane` (in camera space), the
    // oblique frustum of planar reflections.
    Mat4 obliqueProjection(Vec4 clipPlane) const;

    // A ray from the camera through a screen point (pixels, origin bottom left) on a screen of
    // the given size. With a target texture the texture's size is the screen.
    Ray screenPointToRay(Vec2 screenPoint, Vec2 screenSize) const;
    // World point to screen pixels (z = distance along the view); for tests and UI markers.
    Vec3 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;

  private:
    Mat4 projection_;
    bool customWorldToCamera_ = false;
    Mat4 worldToCamera_;
};

}  // namespace chessroom::platform
