/*
 * Turns angles, a sway phase and touches into one frame's camera angles, offsets and inputs.
 * Nothing is remembered here: the caller holds the velocities and must pass the same ones each
 * frame for the damping to stay continuous.
 */
#include "game/camera_motion.h"

#include <cmath>

#include "platform/damping.h"

namespace chessroom::game::camera_motion {

using platform::Vec2;
using platform::Vec3;

namespace {

float dampAngleTowardsRest(float angle, float& velocity, float smoothTime, float dt) {
    // Written as a negation so that a NaN angle is also returned unchanged.
    if (!(angle > kRestThreshold)) return angle;
    return platform::smoothDampAngle(angle, kRestTarget, velocity, smoothTime, dt);
}

}  // namespace

Vec3 dampEulerTowardsRest(Vec3 euler, Vec3& velocity, float smoothTime, float dt, bool roll180) {
    euler.x = dampAngleTowardsRest(euler.x, velocity.x, smoothTime, dt);
    euler.y = dampAngleTowardsRest(euler.y, velocity.y, smoothTime, dt);
    // The half turn skips the threshold test: a roll of 0 would otherwise count as at rest and
    // never start towards 180.
    euler.z = roll180 ? platform::smoothDampAngle(euler.z, 180, velocity.z, smoothTime, dt)
                      : dampAngleTowardsRest(euler.z, velocity.z, smoothTime, dt);
    return euler;
}

Sway menuSway(float phase) {
    const float a = 1.3f * std::sin(phase);
    const float b = a * 1.3f * std::cos(phase);
    return {{a, 0, 1.8f * b}, {a, b, b}};
}

float pinchDistanceChange(const platform::Touch& t0, const platform::Touch& t1, float screenMul) {
    const Vec2 before0 = t0.position - t0.delta;
    const Vec2 before1 = t1.position - t1.delta;
    const float previous = (before0 - before1).length();
    const float current = (t0.position - t1.position).length();
    if (!(screenMul > 0)) return 0;
    // Fingers 200 apart before and 260 now, with screenMul 2, give -60 / 2 / 15 * 5 = -10.
    return (previous - current) / screenMul / 15 * 5;
}

std::optional<Vec2> dragRotationInput(const platform::Touch& touch, float screenMul,
                                      float sensitivity, float& touchSpeed) {
    const float moved = touch.delta.length();
    const float speed = moved / touch.deltaTime;  // 0/0 is NaN: no rotation this frame
    if (std::isnan(speed) || !(screenMul > 0)) return std::nullopt;
    // Movement in zero time gives infinity, which clamps to 1000. A delta of 12 in 0.02 s gives
    // 600 / 120 = 5, then 5 * 12 / 15 = 4 at screenMul 1.
    touchSpeed = platform::clamp(speed, 1, 1000) / 120;
    auto axis = [&](float d) {
        return platform::clamp(touchSpeed * d / screenMul / 15, -11, 11) * sensitivity;
    };
    return Vec2{axis(touch.delta.x), axis(touch.delta.y)};
}

}  // namespace chessroom::game::camera_motion
