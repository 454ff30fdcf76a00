#include "platform/camera.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace chessroom::platform {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, ViewLooksAlongTheNodesForward) {
    Runtime rt;
    Node* n = rt.scene().createNode("Camera");
    n->setPosition({1.6f, 7.1f, -7.5f});
    n->setEulerAngles({0, 180, 0});
    Camera* cam = n->add<Camera>();
    // A point in front of the camera (world -z from it) is at negative view z.
    Vec3 v = cam->worldToCamera().multiplyPoint3x4({1.6f, 7.1f, -17.5f});
    expectNear(v, {0, 0, -10});
    // A point to the camera's right (its +x is world -x after the turn) has view x > 0.
    EXPECT_GT(cam->worldToCamera().multiplyPoint3x4({0.6f, 7.1f, -17.5f}).x, 0);
    cam->setWorldToCamera(Mat4::identity());
    EXPECT_EQ(cam->worldToCamera(), Mat4::identity());
    cam->resetWorldToCamera();
    EXPECT_NE(cam->worldToCamera(), Mat4::identity());
}

TEST(CameraTest, OrthographicRaysAreParallelToForward) {
    Runtime rt;
    Node* n = rt.scene().createNode("Camera");
    n->setPosition({0, 10, 0});
    n->setEulerAngles({90, 0, 0});
    Camera* cam = n->add<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->aspect = 2;
    cam->nearClip = 5;
    cam->farClip = 1000;
    cam->rebuildProjection();
    Ray corner = cam->screenPointToRay({1280, 720}, {1280, 720});
    expectNear(corner.direction, {0, -1, 0});
    expectNear(corner.origin, {10, 5, 5});  // right edge +10, top edge +5 (screen up = +z)
    cam->setProjection(Mat4::identity());
    cam->resetProjection();
    expectNear(cam->screenPointToRay({640, 360}, {1280, 720}).origin, {0, 5, 0});
}

TEST(CameraTest, ObliqueProjectionPutsTheNearPlaneOnTheClipPlane) {
    Runtime rt;
    Camera* cam = rt.scene().createNode("Refl")->add<Camera>();
    cam->fieldOfView = 60;
    cam->aspect = 1;
    cam->nearClip = 0.3f;
    cam->farClip = 1000;
    cam->rebuildProjection();
    // The camera-space plane z = -3 (normal along the view, -z): points on it map to the
    // near plane of clip space, points beyond it inside the frustum.
    Mat4 p = cam->obliqueProjection({0, 0, -1, -3});
    EXPECT_NEAR(p.multiplyPoint({0, 0, -3}).z, -1, 1e-4);
    EXPECT_NEAR(p.multiplyPoint({0.5f, -0.7f, -3}).z, -1, 1e-4);
    float beyond = p.multiplyPoint({0, 0, -10}).z;
    EXPECT_GT(beyond, -1);
    EXPECT_LT(beyond, 1);
    // x and y are projected as before.
    Mat4 q = cam->projection();
    EXPECT_NEAR(p.multiplyPoint({1, 1, -5}).x, q.multiplyPoint({1, 1, -5}).x, 1e-5);
}

}  // namespace
}  // namespace chessroom::platform
