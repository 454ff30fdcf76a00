// The arithmetic of the game camera's motion, free of the scene: damping the camera's local
// Euler angles back to its anchor, the menu sway, and the two gestures (drag and pinch).
#pragma once

#include <optional>

#include "platform/input.h"
#include "platform/math_types.h"

namespace chessroom::game::camera_motion {

// Angles at or below this count as at rest and are left alone; the damped approach aims a
// hair above zero so that a settled angle stays below the threshold.
inline constexpr float kRestThreshold = 0.0001f;
inline constexpr float kRestTarget = 0.00001f;

// One frame of the damped approach of local Euler angles (degrees, 0..360) towards rest:
// each of x, y, z above the threshold moves the shorter way towards the rest target with its
// own velocity. With `roll180` the roll z always heads for 180 instead (the top view turned
// for the player on the far side).
platform::Vec3 dampEulerTowardsRest(platform::Vec3 euler, platform::Vec3& velocity,
                                    float smoothTime, float dt, bool roll180);

// The menu anchor's sway at phase t: a = 1.3 sin t, b = 1.3 a cos t; the position moves by
// (a, 0, 1.8 b), the Euler angles by (a, b, b) degrees.
struct Sway {
    platform::Vec3 positionOffset;
    platform::Vec3 rotationOffset;
};
Sway menuSway(float phase);

// The change of the camera distance for two touches of one frame: the fingers' distance before
// the frame minus their distance now, scaled by the screen (spreading gives a negative change,
// the camera comes closer).
float pinchDistanceChange(const platform::Touch& t0, const platform::Touch& t1, float screenMul);

// The per-frame rotation input of a moving single touch: speed factor clamp(|delta| / dt, 1,
// 1000) / 120 (stored in `touchSpeed`), then each axis clamp(speed x delta / screenMul / 15,
// -11, 11) x sensitivity. Nothing when the speed is not a number.
std::optional<platform::Vec2> dragRotationInput(const platform::Touch& touch, float screenMul,
                                                float sensitivity, float& touchSpeed);

}  // namespace chessroom::game::camera_motion
