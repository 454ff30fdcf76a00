// Planar mirror of a flat surface (the table top): each time a camera is about to draw the
// surface, the scene is drawn once more from that camera mirrored in the surface's plane into
// a square render texture, which the surface's materials sample as "_ReflectionTex".
//
// The plane is the component's node: its world position is a point of the plane, its local
// up axis the normal. An oblique near plane (Lengyel) raised m_ClipPlaneOffset along the
// normal keeps everything below the mirror out of the reflection.
//
// Invariants: one hidden, disabled reflection camera per viewing camera that has seen the
// surface; the texture has m_OldReflectionTextureSize pixels a side; both exist only while
// the component is enabled. s_InsideRendering is true exactly during a reflection render,
// so a reflective surface seen by a reflection camera is drawn without updating its own
// reflection (no recursion).
#pragma once

#include <string>
#include <unordered_map>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/handle.h"
#include "platform/layer_mask.h"
#include "platform/math_types.h"
#include "platform/render_components.h"

namespace chessroom::ui {

class DiffuseReflection : public platform::ComponentOf<DiffuseReflection> {
  public:
    static constexpr const char* kTypeName = "DiffuseReflection";
    static constexpr const char* kReflectionSlot = "_ReflectionTex";
    // Layer 4 never shows in the reflection.
    static constexpr int kNeverReflectedLayer = 4;

    bool m_DisablePixelLights = true;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    platform::LayerMask m_ReflectLayers = platform::LayerMask::fromValue(-1);
    // Viewing camera -> its reflection camera. The key is only compared, never dereferenced.
    std::unordered_map<const platform::Camera*, platform::Handle<platform::Camera>>
        m_ReflectionCameras;
    platform::TexturePtr m_ReflectionTexture;
    int m_OldReflectionTextureSize = 0;
    static inline bool s_InsideRendering = false;

    DiffuseReflection();
    // A copy keeps the tunables and starts without texture and cameras of its own.
    DiffuseReflection(const DiffuseReflection& other);

    // The reflection render (steps in the source).
    void onWillRenderObject(platform::Camera& current) override;
    // Release: frees the texture and the reflection cameras.
    void onDisable() override;

    // Makes the texture (when missing or resized) and the reflection camera of `current`.
    void CreateMirrorObjects(platform::Camera& current, platform::Camera*& reflectionCamera);
    // Copies clear mode, background and projection settings from src to dest.
    static void UpdateCameraModes(const platform::Camera& src, platform::Camera* dest);
    // The reflection in the plane ax + by + cz + d = 0 (plane = (a, b, c, d), unit normal).
    static void CalculateReflectionMatrix(platform::Mat4& reflectionMat, platform::Vec4 plane);
    // The plane through pos + normal x m_ClipPlaneOffset with the given normal, in cam's view
    // space, its normal flipped when sideSign is -1.
    platform::Vec4 CameraSpacePlane(const platform::Camera& cam, platform::Vec3 pos,
                                    platform::Vec3 normal, float sideSign) const;
    static float sgn(float a);

    // Number of this component, part of the names of its texture and cameras.
    int instanceNumber() const { return instanceNumber_; }

  private:
    int instanceNumber_;
};

}  // namespace chessroom::ui
