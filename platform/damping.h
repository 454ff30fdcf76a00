// Scalar helpers of the animations: the damped approach, SmoothStep, PingPong, Lerp and angles.
#pragma once

#include <limits>

#include "platform/math_types.h"

namespace chessroom::platform {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float clamp(float v, float lo, float hi);
float clamp01(float v);
// a + (b - a) * clamp01(t).
float lerp(float a, float b, float t);
Vec3 lerp(Vec3 a, Vec3 b, float t);
// Without clamping t.
Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t);
// Element-by-element interpolation of the 16 entries, t clamped to 0..1.
Mat4 lerp(const Mat4& a, const Mat4& b, float t);

// t clamped to 0..1, then t := t*t*(3 - 2t); returns from + (to - from) * t.
float smoothStep(float from, float to, float t);
// Rises linearly from 0 to length and falls back to 0 with period 2 * length.
float pingPong(float t, float length);
// t wrapped into [0, length).
float repeat(float t, float length);
// Signed shortest difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);

// The critically damped approach of the menus, camera and widgets. `velocity` is kept by the
// caller between calls. Steps:
//   smoothTime := max(0.0001, smoothTime); omega := 2 / smoothTime; x := omega * dt;
//   k := 1 / (1 + x + 0.48 x^2 + 0.235 x^3);
//   change := current - target, limited to +-(maxSpeed * smoothTime);
//   temp := (velocity + omega * change) * dt; velocity := (velocity - omega * temp) * k;
//   result := target + (change + temp) * k;
//   if the result passes the target: result := target, velocity := 0.
// dt = 0 (paused game clock) leaves current and velocity as they are.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = kInfinity);
// The angle form in degrees: the target first moves to current + deltaAngle(current, target).
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt,
                      float maxSpeed = kInfinity);
// Component-wise smoothDamp of a vector.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = kInfinity);

}  // namespace chessroom::platform
