// The menu-transition animator: a widget slides, fades and shrinks in step with the
// controller's class-wide transition value, so every screen change animates its widgets out
// and the next screen's widgets in.
//
// With v = btnAnimValue (gameNamePos for the game title), the widget's designed (resting)
// position p is sampled when it starts, and while the controller's bAnimateGui is true:
//   alpha := 1 - v; horizontal / vertical scale := 1 - v;
//   position := p + v * p * (-1.1) on each enabled axis (the title: horizontally only),
// so at v = 0 it rests at its designed place and at v = 1 it has passed through its anchor to
// 10 % of its offset on the other side. While bAnimateGui is false nothing moves, whatever
// the values do. Positions are the layout rectangle's anchored position.
//
// The values are read by name from `controller` (the component that registers them);
// checkSource() proves the names when the scene is built.
#pragma once

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"

namespace chessroom::platform {
class GroupAlpha;
class RectTransform;
}  // namespace chessroom::platform

namespace chessroom::ui {

class uiAnimator : public platform::ComponentOf<uiAnimator> {
  public:
    static constexpr const char* kTypeName = "uiAnimator";

    platform::Handle<platform::RectTransform> rectTransform;
    float targetPosX = 0, targetPosY = 0;
    bool animX = false, animY = false;
    bool animScaleX = false, animScaleY = false;
    bool isGameName = false;
    bool animAlpha = false;
    platform::Handle<platform::GroupAlpha> canvasGroupComponent;
    platform::Vec3 tempAnimScaleVal{1, 1, 1};
    platform::Vec2 tempAnimPosVal;
    // The component whose fields hold the transition values (the game controller).
    platform::Handle<platform::Component> controller;

    void start() override;
    void update() override;
    // The controller is set and registers every transition field; a fade has a group alpha.
    bool checkSource() const;

    // The resting-to-out formulas, for any value v.
    static float offsetAt(float designed, float v) { return designed + v * designed * -1.1f; }
    static float startOffsetAt(float designed, float v) { return designed - v * designed; }

  private:
    float value() const;
    void applyAlphaAndScale(float v);
    bool sourceReported_ = false;
};

}  // namespace chessroom::ui
