// Small behaviour components of the screens and pieces: the pulsing status line and the
// grow/shrink effect of a piece model at a promotion.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"

namespace chessroom::platform {
class GroupAlpha;
}

namespace chessroom::ui {

// Pulses its group alpha between 0.5 and 1 with a period of 0.5 s of real time.
class blinkingText : public platform::ComponentOf<blinkingText> {
  public:
    static constexpr const char* kTypeName = "blinkingText";
    platform::Handle<platform::GroupAlpha> canvasGroupComponent;
    void awake() override;
    void update() override;
};

// Added to a piece's "innerMesh": grows the new piece in, or (scaleDown) shrinks the pawn it
// replaces; the shadow sibling "piecesShadow" follows. Removes itself 2 s after it starts.
class animScaleComing : public platform::ComponentOf<animScaleComing> {
  public:
    static constexpr const char* kTypeName = "animScaleComing";
    platform::NodeHandle thisTransform, thisShadowTransform;
    float animValue = 0, animVel = 0, animTarget = 1;
    bool scaleDown = false;

    explicit animScaleComing(bool shrink = false) : scaleDown(shrink) {}
    void start() override;
    void update() override;
};

}  // namespace chessroom::ui
