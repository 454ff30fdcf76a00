#include "ui/diffuse_reflection.h"

#include "platform/backend.h"
#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::ui {
namespace {

using platform::Camera;
using platform::Mat4;
using platform::Node;
using platform::Scene;
using platform::Vec3;
using platform::Vec4;

int nextInstanceNumber() {
    static int counter = 0;  // main thread only
    return ++counter;
}

}  // namespace

DiffuseReflection::DiffuseReflection() : instanceNumber_(nextInstanceNumber()) {}

DiffuseReflection::DiffuseReflection(const DiffuseReflection& other)
    : ComponentOf<DiffuseReflection>(other),
      m_DisablePixelLights(other.m_DisablePixelLights),
      m_TextureSize(other.m_TextureSize),
      m_ClipPlaneOffset(other.m_ClipPlaneOffset),
      m_ReflectLayers(other.m_ReflectLayers),
      instanceNumber_(nextInstanceNumber()) {}

void DiffuseReflection::onWillRenderObject(Camera& current) {
    // Only for an enabled component on a drawn surface with a material, never inside
    //    another reflection render.
    auto* surface = node() != nullptr ? node()->get<platform::MeshRenderer>() : nullptr;
    if (!activeAndEnabled() || surface == nullptr || !surface->activeAndEnabled() ||
        surface->material() == nullptr || s_InsideRendering) {
        return;
    }
    platform::Runtime* rt = runtime();
    if (rt == nullptr) return;  // no renderer to draw with
    s_InsideRendering = true;

    // Texture and the reflection camera of this viewing camera.
    Camera* reflectionCamera = nullptr;
    CreateMirrorObjects(current, reflectionCamera);
    if (reflectionCamera == nullptr) {
        s_InsideRendering = false;
        return;
    }

    // The mirror plane.
    const Vec3 pos = node()->position();
    const Vec3 normal = node()->up();

    // Per-pixel lights off for the extra render.
    platform::Renderer& renderer = rt->renderer();
    const int oldPixelLightCount = renderer.pixelLightCount();
    if (m_DisablePixelLights) renderer.setPixelLightCount(0);

    // Same view settings as the viewing camera.
    UpdateCameraModes(current, reflectionCamera);

    // Reflection about the plane raised by the clip offset.
    const float d = -dot(normal, pos) - m_ClipPlaneOffset;
    const Vec4 reflectionPlane{normal.x, normal.y, normal.z, d};
    Mat4 reflection;  // zero; every entry is written
    CalculateReflectionMatrix(reflection, reflectionPlane);

    // 7, 8. Mirrored position and view.
    Node* currentNode = current.node();
    const Vec3 oldPos = currentNode->position();
    const Vec3 newPos = reflection.multiplyPoint3x4(oldPos);
    reflectionCamera->setWorldToCamera(current.worldToCamera() * reflection);

    // Oblique near plane on the mirror plane: nothing below the mirror is drawn.
    const Vec4 clipPlane = CameraSpacePlane(*reflectionCamera, pos, normal, 1.0f);
    reflectionCamera->setProjection(current.projection());
    reflectionCamera->setProjection(reflectionCamera->obliqueProjection(clipPlane));

    // 10, 11. What it draws and where.
    reflectionCamera->cullingMask = m_ReflectLayers.without(kNeverReflectedLayer);
    reflectionCamera->targetTexture = m_ReflectionTexture;

    // The mirror flips the winding, so culling is inverted for this render.
    renderer.setInvertCulling(true);
    Node* reflectionNode = reflectionCamera->node();
    reflectionNode->setPosition(newPos);
    const Vec3 euler = currentNode->eulerAngles();
    reflectionNode->setEulerAngles({0, euler.y, euler.z});
    renderer.renderCamera(*scene(), *reflectionCamera);
    reflectionNode->setPosition(oldPos);
    renderer.setInvertCulling(false);

    // Hand the texture to every material that declares the slot.
    for (const platform::MaterialPtr& material : surface->materials) {
        if (material && material->hasTexture(kReflectionSlot))
            material->setTexture(kReflectionSlot, m_ReflectionTexture);
    }

    // Restore.
    if (m_DisablePixelLights) renderer.setPixelLightCount(oldPixelLightCount);
    s_InsideRendering = false;
}

void DiffuseReflection::onDisable() {
    m_ReflectionTexture.reset();
    m_OldReflectionTextureSize = 0;
    Scene* owner = scene();
    for (auto& [viewing, handle] : m_ReflectionCameras) {
        (void)viewing;
        if (Camera* camera = handle.get(); camera != nullptr && owner != nullptr)
            owner->destroy(camera->node());
    }
    m_ReflectionCameras.clear();
}

void DiffuseReflection::CreateMirrorObjects(Camera& current, Camera*& reflectionCamera) {
    reflectionCamera = nullptr;
    // The texture, made again when the size changed. A size below 1 would give no
    //    target at all, so it is drawn at one pixel.
    if (!m_ReflectionTexture || m_OldReflectionTextureSize != m_TextureSize) {
        const int size = m_TextureSize > 0 ? m_TextureSize : 1;
        m_ReflectionTexture = platform::makeRenderTexture(
            "__MirrorReflection" + std::to_string(instanceNumber_), size, size, 16);
        m_OldReflectionTextureSize = m_TextureSize;
    }
    // The reflection camera of this viewing camera; a destroyed one is made again.
    auto found = m_ReflectionCameras.find(&current);
    if (found != m_ReflectionCameras.end()) reflectionCamera = found->second.get();
    if (reflectionCamera != nullptr) return;
    Scene* owner = scene();
    if (owner == nullptr) return;
    const std::string viewing = current.node() != nullptr ? current.node()->name() : "";
    Node* n = owner->createNode("Mirror Refl Camera id" + std::to_string(instanceNumber_) +
                                " for " + viewing);
    reflectionCamera = n->add<Camera>();
    reflectionCamera->setEnabled(false);  // renders only on request
    n->setPosition(node()->position());
    n->setRotation(node()->rotation());
    m_ReflectionCameras[&current] = reflectionCamera->handleAs<Camera>();
}

void DiffuseReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
    if (dest == nullptr) return;
    dest->clearMode = src.clearMode;
    dest->background = src.background;
    dest->farClip = src.farClip;
    dest->nearClip = src.nearClip;
    dest->orthographic = src.orthographic;
    dest->fieldOfView = src.fieldOfView;
    dest->aspect = src.aspect;
    dest->orthographicSize = src.orthographicSize;
}

void DiffuseReflection::CalculateReflectionMatrix(Mat4& reflectionMat, Vec4 plane) {
    const float a = plane.x, b = plane.y, c = plane.z, d = plane.w;
    reflectionMat.at(0, 0) = 1 - 2 * a * a;
    reflectionMat.at(0, 1) = -2 * a * b;
    reflectionMat.at(0, 2) = -2 * a * c;
    reflectionMat.at(0, 3) = -2 * d * a;
    reflectionMat.at(1, 0) = -2 * b * a;
    reflectionMat.at(1, 1) = 1 - 2 * b * b;
    reflectionMat.at(1, 2) = -2 * b * c;
    reflectionMat.at(1, 3) = -2 * d * b;
    reflectionMat.at(2, 0) = -2 * c * a;
    reflectionMat.at(2, 1) = -2 * c * b;
    reflectionMat.at(2, 2) = 1 - 2 * c * c;
    reflectionMat.at(2, 3) = -2 * d * c;
    reflectionMat.at(3, 0) = 0;
    reflectionMat.at(3, 1) = 0;
    reflectionMat.at(3, 2) = 0;
    reflectionMat.at(3, 3) = 1;
}

Vec4 DiffuseReflection::CameraSpacePlane(const Camera& cam, Vec3 pos, Vec3 normal,
                                         float sideSign) const {
    const Vec3 offsetPos = pos + normal * m_ClipPlaneOffset;
    const Mat4 m = cam.worldToCamera();
    const Vec3 cpos = m.multiplyPoint3x4(offsetPos);
    const Vec3 cnormal = m.multiplyVector(normal).normalized() * sideSign;
    return {cnormal.x, cnormal.y, cnormal.z, -dot(cpos, cnormal)};
}

float DiffuseReflection::sgn(float a) {
    if (a > 0.0f) return 1.0f;
    if (a < 0.0f) return -1.0f;
    return 0.0f;
}

}  // namespace chessroom::ui
