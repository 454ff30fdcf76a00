/*
 * Pins the conventions of the rotation and matrix types: a left-handed world, angles in degrees,
 * Euler turns in the order z, x, y, and clip depth from -1 at the near plane to 1 at the far
 * plane. Composed rotations are compared by their effect on a vector or by the angle between them,
 * since different Euler triples can describe the same turn.
 */
#include <gtest/gtest.h>

#include "platform/math_types.h"

namespace chessroom::platform {
namespace {

// The tolerance applies to each component separately, not to the distance between the points.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Rotation, EulerTurnsZThenXThenY) {
    // Yaw 90 turns forward (+z) to +x in the left-handed world.
    expectNear(Quat::euler(0, 90, 0) * Vec3{0, 0, 1}, {1, 0, 0});
    // Pitch 90 turns forward down to -y.
    expectNear(Quat::euler(90, 0, 0) * Vec3{0, 0, 1}, {0, -1, 0});
    // Roll 90 turns +x to +y.
    expectNear(Quat::euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
    // Composite: z first, then x, then y.
    Quat q = Quat::euler(30, 60, 45);
    // The rightmost factor acts on the vector first, so a product written y, x, z turns about z
    // first.
    Quat manual = Quat::angleAxis(60, {0, 1, 0}) * Quat::angleAxis(30, {1, 0, 0}) *
                  Quat::angleAxis(45, {0, 0, 1});
    expectNear(q * Vec3{1, 2, 3}, manual * Vec3{1, 2, 3});
}

TEST(Rotation, EulerAnglesRoundTripInZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},  {40, 180, 0},  {350, 10, 5},
                          {0, 270, 180}, {80, 359, 90}, {300, 45, 200}};
    for (Vec3 e : cases) {
        Vec3 back = Quat::euler(e).eulerAngles();
        Quat a = Quat::euler(e), b = Quat::euler(back);
        // Compares the rotations, not the triples; the range checks below then require pitch and
        // yaw in [0, 360).
        EXPECT_LT(angleBetween(a, b), 1e-2f) << e.x << " " << e.y << " " << e.z;
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.x, 360);
        EXPECT_GE(back.y, 0);
        EXPECT_LT(back.y, 360);
    }
    // Plain angles come back as given.
    expectNear(Quat::euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    expectNear(Quat::euler(0, 180, 0).eulerAngles(), {0, 180, 0}, 1e-3f);
}

TEST(Rotation, LookRotationPointsForwardAlongTheDirection) {
    Vec3 dir = Vec3{1, -1, 2}.normalized();
    expectNear(Quat::lookRotation(dir) * Vec3{0, 0, 1}, dir);
    // Straight down is parallel to the world's vertical axis, a special case for look rotations.
    // Only the forward direction is pinned here, not the roll.
    expectNear(Quat::lookRotation({0, -1, 0}) * Vec3{0, 0, 1}, {0, -1, 0});
}

TEST(Matrix, InverseUndoesTransform) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 3, 4});
    Mat4 i = m.inverse();
    expectNear(i.multiplyPoint3x4(m.multiplyPoint3x4({5, -6, 7})), {5, -6, 7});
    Mat4 id = m * i;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1 : 0, 1e-5);
    EXPECT_EQ(Mat4{}.inverse(), Mat4{});  // singular: zero matrix
}

TEST(Matrix, OrthographicMapsTheBoxToClipSpace) {
    // Half height 5 and aspect 1.5 give a half width of 7.5. View space looks along -z, so the
    // near distance 5 is the plane z = -5.
    Mat4 o = Mat4::orthographic(-5 * 1.5f, 5 * 1.5f, -5, 5, 5, 1000);
    expectNear(o.multiplyPoint({7.5f, 5, -5}), {1, 1, -1});
    expectNear(o.multiplyPoint({-7.5f, -5, -1000}), {-1, -1, 1});
}

TEST(Matrix, PerspectiveMapsNearAndFarPlanes) {
    Mat4 p = Mat4::perspective(60, 1, 1, 100);
    // multiplyPoint includes the division by w, which is what brings z = -1 and z = -100 to depths
    // -1 and 1.
    EXPECT_NEAR(p.multiplyPoint({0, 0, -1}).z, -1, 1e-5);
    EXPECT_NEAR(p.multiplyPoint({0, 0, -100}).z, 1, 1e-4);
}

}  // namespace
}  // namespace chessroom::platform
