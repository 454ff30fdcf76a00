// Pointer, touches, the back key and typed text, as the events one frame sees.
//
// Producers (the window backend, tests, scripts) queue events at any time; beginFrame() makes
// everything queued the current frame's input and clears the queue. Screen positions are in
// pixels with the origin at the bottom left and y up (the window backend converts).
#pragma once

#include <string>
#include <vector>

#include "platform/math_types.h"

namespace chessroom::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;           // movement since the touch's previous frame
    float deltaTime = 0;  // seconds since the touch's previous frame
};

class Input {
  public:
    // ----- producers: queued for the next frame -----
    void pressPointer(Vec2 position);
    void releasePointer(Vec2 position);
    void movePointer(Vec2 position);
    // The touches of the next frame (replaces any touches queued before).
    void setTouches(std::vector<Touch> touches);
    void pressBack();
    void releaseBack();
    // Press and release in the same frame.
    void tapBack();
    void typeText(std::string text);
    // Convenience for tests: press and release at one place in the same frame.
    void click(Vec2 position);
    // The program's window is minimised or hidden, or a phone's system has sent the app to
    // the background (true), or it is back (false). A state, not an event: it holds until
    // changed, and takes effect at once.
    void setInBackground(bool background) { inBackground_ = background; }

    // ----- frame -----
    void beginFrame();
    // Set by the UI phase when a pointer press or release of this frame hit a UI element; the
    // board and other scene input ignore the pointer then.
    void setPointerTakenByUi(bool taken) { pointerTakenByUi_ = taken; }

    // ----- queries about the current frame -----
    bool pointerPressed() const { return pressed_; }    // went down in this frame
    bool pointerReleased() const { return released_; }  // went up in this frame
    bool pointerHeld() const { return held_; }
    Vec2 pointerPosition() const { return position_; }
    Vec2 pressPosition() const { return pressPosition_; }
    Vec2 releasePosition() const { return releasePosition_; }
    bool pointerTakenByUi() const { return pointerTakenByUi_; }
    // Pressed in this frame and not taken by the UI.
    bool pointerPressedOnScene() const { return pressed_ && !pointerTakenByUi_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const;  // index clamped; a default touch when there is none
    const std::vector<Touch>& touches() const { return touches_; }

    bool backPressed() const { return backPressed_; }
    bool backReleased() const { return backReleased_; }
    const std::string& typedText() const { return typed_; }
    bool inBackground() const { return inBackground_; }

  private:
    struct Queued {
        bool press = false, release = false, moved = false;
        Vec2 pressPos, releasePos, lastPos;
        bool backPress = false, backRelease = false;
        bool touchesSet = false;
        std::vector<Touch> touches;
        std::string typed;
    };
    Queued queued_;
    bool pressed_ = false, released_ = false, held_ = false;
    Vec2 position_, pressPosition_, releasePosition_;
    bool pointerTakenByUi_ = false;
    std::vector<Touch> touches_;
    bool backPressed_ = false, backReleased_ = false;
    std::string typed_;
    bool inBackground_ = false;
};

}  // namespace chessroom::platform
