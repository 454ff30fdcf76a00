// The UI phase of a frame: pointer hits on widgets and the events they produce.
//
// The topmost graphic with raycastTarget under the pointer wins (canvases in sort order, then
// depth-first tree order: later is on top), if its node is active and no GroupAlpha above it
// blocks the pointer. The control that receives the event is the nearest Control on that node
// or its ancestors; a hit on a graphic without a control still takes the pointer (a panel
// shields the board behind it). A click is a press and a release over the same control.
#pragma once

#include "platform/controls.h"
#include "platform/handle.h"
#include "platform/math_types.h"

namespace chessroom::platform {

class Scene;
class Input;
class Node;

struct UiHit {
    Node* node = nullptr;        // node of the graphic hit
    Control* control = nullptr;  // receiver, or nullptr
};

// The topmost hit at a screen point; node == nullptr when no widget is there.
UiHit uiHitTest(const Scene& scene, Vec2 screenPoint);

class UiEvents {
  public:
    // Dispatches this frame's pointer and text input and marks the input as taken by the UI
    // when a press or release hit a widget.
    void process(Scene& scene, Input& input);
    void reset();
    Control* pressedControl() const { return pressed_.get(); }
    TextInput* focusedInput() const { return focused_.get(); }

  private:
    Handle<Control> pressed_;
    Handle<TextInput> focused_;
};

}  // namespace chessroom::platform
