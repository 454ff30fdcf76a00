// The pressed look of the screens' buttons: while a finger or the mouse button is held down
// on a button (pressed on it and still over it), its face sinks onto the darker edge and
// dims, so a press reads before the release acts.
#pragma once

#include "platform/component.h"
#include "platform/math_types.h"

namespace chessroom::platform {
class Node;
}

namespace chessroom::ui {

// A button of the canvas builder that can act now, or one that cannot: faded (its edge, face
// and caption) and deaf to taps, as a step past the end of something.
void setButtonEnabled(platform::Node* button, bool enabled);

class buttonPressView : public platform::ComponentOf<buttonPressView> {
  public:
    static constexpr const char* kTypeName = "buttonPressView";
    // How far the face sinks (canvas units) and how much its colour dims while pressed.
    float sink = 4;
    float dim = 0.82f;

    void start() override;
    void update() override;
    bool pressed() const { return pressed_; }

  private:
    bool pressed_ = false;
    bool captured_ = false;
    platform::Vec2 restingFace;
    platform::Color restingColour;
};

}  // namespace chessroom::ui
