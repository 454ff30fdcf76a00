// Turns the page's pointer, touch and key events into the runtime's input, as the desktop's
// SDL input does: the left mouse button and the first finger down as the primary pointer,
// every finger as a touch (with phases and per-frame deltas, so drags and pinches work), the
// wheel as a two-finger pinch, Escape and the browser's back navigation as the back key,
// typed characters as text. Positions arrive in CSS pixels from the canvas's top left and
// become drawable pixels with the origin at the bottom left.
//
// No emscripten here: the page glue calls these methods, and tests call them directly.
#pragma once

#include <string>

#include "platform/frame_touches.h"
#include "platform/input.h"

namespace chessroom::platform::web {

class WebInput {
  public:
    // Where events go; events before this are dropped.
    void attach(Input* input) { input_ = input; }
    // The canvas's CSS size and the device pixel ratio (drawable = CSS x ratio).
    void setViewport(float cssWidth, float cssHeight, float pixelRatio);
    Vec2 toPixels(float cssX, float cssY) const;
    Vec2 toCss(Vec2 pixels) const;

    // Mouse buttons as the browser numbers them (0 left).
    void mouseDown(int button, float x, float y);
    void mouseUp(int button, float x, float y);
    void mouseMove(float x, float y);
    // Wheel movement in CSS pixels as the browser reports it (positive: scrolled down).
    void wheel(float deltaY);

    void touchStart(long id, float x, float y);
    void touchMove(long id, float x, float y);
    void touchEnd(long id, float x, float y);
    // A touch the browser took away (a system gesture): it ends, nothing is clicked.
    void touchCancel(long id);

    // DOM key names ("Escape", "Backspace", "Enter", "a", "é"). Answers true when the key
    // was the game's, so the page leaves it alone.
    bool keyDown(const std::string& key, bool repeat);
    bool keyUp(const std::string& key);
    // The browser's back button or gesture: the back key pressed and released.
    void backNavigation();
    // The page hidden (another tab, the phone's home screen, the screen off) or shown again:
    // the input's background state, as a minimised window on the desktop.
    void pageHidden(bool hidden);

    // Hands this frame's touches and wheel pinch to the input; `now` is the real time.
    void finishFrame(double now);

  private:
    Input* input_ = nullptr;
    float cssWidth_ = 1, cssHeight_ = 1, ratio_ = 1;
    TrackedFingers fingers_;
    long primaryTouch_ = -1;  // the finger acting as the primary pointer, -1 for none
    bool hadTouches_ = false;
    bool backHeld_ = false;
    float wheelSteps_ = 0;
    double lastFrameTime_ = 0;
};

}  // namespace chessroom::platform::web
