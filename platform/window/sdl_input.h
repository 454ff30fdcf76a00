// Turns SDL events into the runtime's input events: the left mouse button as the primary
// pointer, fingers as touches (with their phases and per-frame deltas), Escape and the
// Android back key as the back key, typed text, and the mouse wheel as a two-finger pinch so
// that zooming works on a desktop too. Screen positions become pixels of the drawable with
// the origin at the bottom left.
#pragma once

#include "platform/frame_touches.h"
#include "platform/input.h"

union SDL_Event;
struct SDL_Window;

namespace chessroom::platform::window {

class SdlInput {
  public:
    explicit SdlInput(SDL_Window* window) : window_(window) {}

    // Reads every pending event into `input`. Returns false when the user closed the window.
    bool pump(Input& input, double now);
    // Translates one event; exposed for tests that push synthetic events.
    bool handle(const SDL_Event& event, Input& input, double now);
    // Hands the touches of this frame to `input` (called by pump after the events).
    void finishFrame(Input& input, double now);

  private:
    Vec2 windowToPixels(float x, float y) const;
    Vec2 fingerToPixels(float x, float y) const;

    SDL_Window* window_;
    TrackedFingers fingers_;
    bool hadTouches_ = false;
    float wheel_ = 0;
};

}  // namespace chessroom::platform::window
