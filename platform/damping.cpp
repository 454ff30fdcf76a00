/*
 * Blends, wraps and eases floats, angles, vectors and matrices. The functions keep no state of
 * their own; smoothDamp() carries its motion in the caller's velocity, which must be passed back
 * unchanged on the next step. Angles, in degrees, are first unwrapped through repeat() and
 * deltaAngle().
 */
#include "platform/damping.h"

#include <algorithm>
#include <cmath>

namespace chessroom::platform {

float clamp(float v, float lo, float hi) {
    return std::max(lo, std::min(hi, v));
}

float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

Mat4 lerp(const Mat4& a, const Mat4& b, float t) {
    float c = clamp01(t);
    Mat4 r;
    for (size_t i = 0; i < 16; ++i) r.m[i] = a.m[i] + (b.m[i] - a.m[i]) * c;
    return r;
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

float repeat(float t, float length) {
    if (length <= 0) return 0;
    // floor makes negative input wrap upwards: -340 with length 360 gives 20. The clamp catches
    // rounding at the ends.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    if (length <= 0) return 0;
    t = repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, on the way back down.
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // Takes the shorter way round: from 10 to 350 is 340, which becomes -20.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    // Spring constants of the critically damped approach.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) without calling it; x = 1 gives about 0.368.
    float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The distance to cover, limited by the maximum speed. The limited target keeps the
    //    step consistent with the limit; with no limit it is the target itself.
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    // From 0 towards 10 with maxSpeed 2 and smoothTime 0.5, change is cut from -10 to -1, so this
    // step aims at 1.
    float limitedTarget = current - change;
    // Step.
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = limitedTarget + (change + temp) * k;
    // Never pass the target.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed) {
    target = current + deltaAngle(current, target);
    return smoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    // Each axis is damped by itself, so maxSpeed limits the axes separately, not the vector's
    // length.
    return {smoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            smoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            smoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

}  // namespace chessroom::platform
