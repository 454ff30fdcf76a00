// The fingers a window or page backend follows between frames, and the frame's touches made
// from them. Both backends share it so a finger reads the same on the desktop and in a page.
#pragma once

#include <map>
#include <vector>

#include "platform/input.h"

namespace chessroom::platform {

// One finger on the screen as its events left it since the last frame.
struct TrackedFinger {
    Vec2 position;
    Vec2 previous;  // where the last frame saw it
    double lastTime = 0;
    bool began = false;
    bool ended = false;
    bool moved = false;
    bool canceled = false;
};

// By the backend's finger id.
using TrackedFingers = std::map<long long, TrackedFinger>;

// The touches of the frame ending at `now`: one per finger, each with its phase, movement and
// time since the last frame; when no finger is down and the wheel turned by `wheelSteps`
// notches, two fingers about `centre` spreading apart (up, zoom in) or closing, as a pinch.
// The fingers are readied for the next frame and the ended ones dropped.
std::vector<Touch> takeFrameTouches(TrackedFingers& fingers, double now, float wheelSteps,
                                    Vec2 centre);

}  // namespace chessroom::platform
