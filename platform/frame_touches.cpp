/*
 * Turns the fingers a backend tracks into one frame's touches, then resets their per-frame state;
 * a wheel turn becomes a two-finger pinch only when no finger gave a touch.
 */
#include "platform/frame_touches.h"

#include <algorithm>

namespace chessroom::platform {
namespace {

// The wheel's pinch: the fingers' distance from the centre, and how far a notch moves each.
constexpr float kWheelPinchRadius = 100.0f;
constexpr float kWheelPinchStep = 24.0f;

TouchPhase phaseOf(const TrackedFinger& f) {
    // The order ranks the flags: a finger that began and ended within one frame reports only
    // Ended.
    if (f.canceled) return TouchPhase::Canceled;
    if (f.ended) return TouchPhase::Ended;
    if (f.began) return TouchPhase::Began;
    return f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

}  // namespace

std::vector<Touch> takeFrameTouches(TrackedFingers& fingers, double now, float wheelSteps,
                                    Vec2 centre) {
    std::vector<Touch> touches;
    for (auto& [id, f] : fingers) {
        Touch t;
        t.id = static_cast<int>(id & 0x7fffffff);
        t.position = f.position;
        t.delta = f.position - f.previous;
        t.deltaTime = static_cast<float>(now - f.lastTime);
        t.phase = phaseOf(f);
        touches.push_back(t);
        f.previous = f.position;
        f.lastTime = now;
        f.began = f.moved = false;
    }
    // Ended fingers go only after the loop, so their last touch is still delivered.
    std::erase_if(fingers, [](const auto& item) { return item.second.ended; });
    if (touches.empty() && wheelSteps != 0.0f) {
        const float spread = wheelSteps * kWheelPinchStep;
        // Only opening widens the radius. One notch up puts the fingers at 100 + 24 = 124, coming
        // from 100; one notch down puts them at 100, coming from 124.
        const float r = kWheelPinchRadius + std::max(spread, 0.0f);
        for (int i = 0; i < 2; ++i) {
            const float sign = i == 0 ? -1.0f : 1.0f;
            Touch t;
            t.id = 1000 + i;
            t.phase = TouchPhase::Moved;
            t.position = {centre.x + sign * r, centre.y};
            t.delta = {sign * spread, 0};
            t.deltaTime = 1.0f / 60.0f;
            touches.push_back(t);
        }
    }
    return touches;
}

}  // namespace chessroom::platform
