/*
 * Checks smoothDamp, smoothDampAngle and the small angle and curve helpers, mostly against numbers
 * worked by hand. The reference for the damping step is handStep, which runs the same formula in
 * double precision beside the float function, so drift between the two shows up. Velocity is both
 * input and output: the caller keeps it from one step to the next, and each damping test starts it
 * at a value chosen for its case.
 */
#include "platform/damping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace chessroom::platform {
namespace {

// One step written out by hand from the formula, in double precision.
double handStep(double current, double target, double& velocity, double smoothTime, double dt) {
    // The floor keeps the next division finite for a smoothing time of zero. The 0.00001 case in
    // the table below is raised to 0.0001 here.
    smoothTime = std::max(0.0001, smoothTime);
    double omega = 2 / smoothTime;
    double x = omega * dt;
    // k approximates exp(-x) with a polynomial in the denominator. For x >= 0 it stays above 0 and
    // at most 1, so a long step damps harder instead of blowing up.
    double k = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x);
    double change = current - target;
    // temp has to be taken from the old velocity, before the next line overwrites it, because the
    // result uses it as well.
    double temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    double result = target + (change + temp) * k;
    // Both sides agree only when the result has reached or crossed the target. Going from 0 to 1,
    // a result of 0.02 gives true against false and is kept; 1.2 gives true against true and is
    // clamped.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

TEST(DampedApproach, MatchesHandComputedFirstStep) {
    // current 0, target 1, smoothing 0.15 s, step 1/60 s:
    // omega = 13.3333, x = 0.22222, k = 1 / (1 + 0.22222 + 0.023704 + 0.0025789) = 0.800958
    // change = -1, temp = -0.22222, velocity = 2.96296 k = 2.373209,
    // result = 1 + (-1.22222) k = 0.0210512
    float v = 0;
    float r = smoothDamp(0.0f, 1.0f, v, 0.15f, 1.0f / 60.0f);
    EXPECT_NEAR(r, 0.0210512, 1e-6);
    EXPECT_NEAR(v, 2.373209, 1e-5);
}

TEST(DampedApproach, FollowsTheFormulaOverManySteps) {
    struct Case {
        double current, target, smooth, dt;
    } cases[] = {{0, 1, 0.15, 1.0 / 60},
                 {5, -3, 0.8, 1.0 / 30},
                 {1, 0, 0.2, 0.05},
                 {10, 10.5, 0.00001, 1.0 / 60},
                 {-2, 4, 0.3, 0.1}};
    for (const Case& c : cases) {
        // Each run carries its own value and velocity through all 40 steps, so small errors add up
        // instead of being reset.
        double hv = 0, hc = c.current;
        float v = 0, cur = static_cast<float>(c.current);
        for (int i = 0; i < 40; ++i) {
            hc = handStep(hc, c.target, hv, c.smooth, c.dt);
            cur = smoothDamp(cur, static_cast<float>(c.target), v, static_cast<float>(c.smooth),
                             static_cast<float>(c.dt));
            ASSERT_NEAR(cur, hc, 1e-4) << "step " << i << " from " << c.current;
            // The velocity tolerance is 1% of the expected value but never tighter than 0.01,
            // since short smoothing times produce large velocities.
            ASSERT_NEAR(v, hv, 1e-2 * std::max(1.0, std::fabs(hv)));
        }
    }
}

TEST(DampedApproach, ZeroStepHoldsValueAndVelocity) {
    float v = 3;
    // With dt = 0 the formula has x = 0, k = 1 and temp = 0, so value and velocity both come back
    // unchanged.
    EXPECT_FLOAT_EQ(smoothDamp(0.4f, 1.0f, v, 0.15f, 0.0f), 0.4f);
    EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST(DampedApproach, NeverPassesTheTarget) {
    // A large velocity towards the target would overshoot: the result is clamped, velocity 0.
    float v = 100;
    // Unclamped, the formula gives k = 0.267 and temp = 9.867, so the result would be about 3.61,
    // far beyond 1.
    float r = smoothDamp(0.9f, 1.0f, v, 0.15f, 0.1f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    v = -100;
    r = smoothDamp(-0.9f, -1.0f, v, 0.15f, 0.1f);
    EXPECT_FLOAT_EQ(r, -1.0f);
}

TEST(DampedApproach, SmoothingTimeIsClampedToTenThousandths) {
    float a = 0, b = 0;
    // The step is a tenth of the floor, so x = 0.2 and both results are still on the way. A longer
    // step could make them equal just by arriving.
    float r1 = smoothDamp(0.0f, 1.0f, a, 0.0f, 0.00001f);
    float r2 = smoothDamp(0.0f, 1.0f, b, 0.0001f, 0.00001f);
    EXPECT_FLOAT_EQ(r1, r2);
}

TEST(DampedApproach, MaximumSpeedLimitsTheChange) {
    // Limit 1 unit/s, smoothing 0.5 s: at most 0.5 of the distance is "seen" per step.
    float v = 0;
    float r = smoothDamp(0.0f, 100.0f, v, 0.5f, 0.1f, 1.0f);
    EXPECT_GT(r, 0.0f);
    EXPECT_LT(r, 0.1f + 1e-4f);  // no faster than the limit over 0.1 s
}

TEST(DampedApproach, AngleFormTakesTheShortWay) {
    // From 350 to 10 degrees: the shortest way is +20, through 360.
    float v = 0;
    float r = smoothDampAngle(350.0f, 10.0f, v, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(r, 350.0f);
    EXPECT_GT(v, 0.0f);
    float hv = 0;
    // The angle form should equal the plain form with the target unwrapped to 350 + 20 = 370.
    float same = smoothDamp(350.0f, 370.0f, hv, 0.1f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(r, same);
    // And converges onto 370 (= 10).
    for (int i = 0; i < 600; ++i) r = smoothDampAngle(r, 10.0f, v, 0.1f, 1.0f / 60.0f);
    // The angle settles near 370 and is not wrapped back, hence the fmod before comparing.
    EXPECT_NEAR(std::fmod(r, 360.0f), 10.0f, 1e-3);
}

TEST(AngleHelpers, DeltaAngleIsSignedAndShortest) {
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    // A half turn is a tie between both directions and is reported as +180.
    EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(deltaAngle(0, 540), 180);
    EXPECT_FLOAT_EQ(deltaAngle(720, 90), 90);
}

TEST(CurveHelpers, SmoothStepClampsAndEases) {
    EXPECT_FLOAT_EQ(smoothStep(0, 1, -1), 0);
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 2), 1);
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smoothStep(0, 1, 0.25f), 0.15625f);  // 0.0625 * 2.5
    // The eased fraction 0.15625 is scaled to the range: 2 + 2 * 0.15625 = 2.3125.
    EXPECT_FLOAT_EQ(smoothStep(2, 4, 0.25f), 2.3125f);
}

TEST(CurveHelpers, PingPongRisesAndFallsWithPeriodTwiceTheLength) {
    EXPECT_FLOAT_EQ(pingPong(0, 0.5f), 0);
    EXPECT_FLOAT_EQ(pingPong(0.25f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(pingPong(0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(pingPong(0.75f, 0.5f), 0.25f);
    EXPECT_NEAR(pingPong(1.0f, 0.5f), 0, 1e-6);
    EXPECT_NEAR(pingPong(1.25f, 0.5f), 0.25f, 1e-6);
}

TEST(CurveHelpers, MatrixLerpIsElementwiseAndClamped) {
    Mat4 a = Mat4::identity();
    Mat4 b = Mat4::scaling({3, 3, 3});
    Mat4 half = lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.at(0, 0), 2);
    EXPECT_FLOAT_EQ(half.at(3, 3), 1);
    EXPECT_EQ(lerp(a, b, 2.0f), b);
}

}  // namespace
}  // namespace chessroom::platform
