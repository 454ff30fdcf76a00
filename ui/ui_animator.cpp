/*
 * Turns one transition value, read by name from the controller, into a widget's alpha, scale and
 * position. Start samples the resting position and places the widget for the current value; update
 * then recomputes everything from that sample while the controller's flag is on. Start must
 * therefore run before update, or the slide would work from a resting position of 0.
 */
#include "ui/ui_animator.h"

#include "platform/check.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"
#include "ui/field_binding.h"

namespace chessroom::ui {

float uiAnimator::value() const {
    return readFloatField(controller.get(), isGameName ? field::gameNamePos : field::btnAnimValue,
                          0.0f);
}

void uiAnimator::applyAlphaAndScale(float v) {
    if (animAlpha)
        if (platform::GroupAlpha* g = canvasGroupComponent.get()) g->alpha = 1 - v;
    // The current scale is read first, so an axis that is not animated keeps its value. At v =
    // 0.25 an animated axis gets 0.75.
    if (animScaleX || animScaleY) {
        tempAnimScaleVal = node()->localScale();
        if (animScaleX) tempAnimScaleVal.x = 1 - v;
        if (animScaleY) tempAnimScaleVal.y = 1 - v;
        node()->setLocalScale(tempAnimScaleVal);
    }
}

void uiAnimator::start() {
    platform::Node* n = node();
    // Always its own: a copied component's handles still point at the original's object.
    rectTransform = n->getHandle<platform::RectTransform>();
    canvasGroupComponent = n->getHandle<platform::GroupAlpha>();
    if (!controller && !sourceReported_) {
        sourceReported_ = true;
        platform::failCheck(n->path() +
                            ": uiAnimator has no controller to read the transition values from");
    }
    const float v = value();
    applyAlphaAndScale(v);
    platform::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    tempAnimPosVal = rt->anchoredPosition;
    if (isGameName || animX) {
        // The resting position is sampled before the offset is applied. With 200 and v = 1 the
        // widget starts at 0, while update's formula gives -20.
        targetPosX = tempAnimPosVal.x;
        tempAnimPosVal.x = startOffsetAt(targetPosX, v);
    }
    if (!isGameName && animY) {
        targetPosY = tempAnimPosVal.y;
        tempAnimPosVal.y = startOffsetAt(targetPosY, v);
    }
    rt->anchoredPosition = tempAnimPosVal;
}

void uiAnimator::update() {
    // Once the flag drops, the widget stays as last set: stopping at v = 0.02 leaves an alpha of
    // 0.98.
    if (!readBoolField(controller.get(), field::bAnimateGui, false)) return;
    const float v = value();
    applyAlphaAndScale(v);
    platform::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    tempAnimPosVal = rt->anchoredPosition;
    // Computed from the stored target, not from the current position, so frames do not add up and
    // a target changed from outside takes effect here.
    if (isGameName || animX) tempAnimPosVal.x = offsetAt(targetPosX, v);
    if (!isGameName && animY) tempAnimPosVal.y = offsetAt(targetPosY, v);
    rt->anchoredPosition = tempAnimPosVal;
}

bool uiAnimator::checkSource() const {
    const std::string owner = node() ? node()->path() : std::string(kTypeName);
    // All three names are checked, though a widget reads only one of the two position values. A
    // failure does not end the method, so one run reports every problem.
    bool ok = checkFieldNames(controller.get(),
                              {field::btnAnimValue, field::bAnimateGui, field::gameNamePos}, owner);
    if (animAlpha && node() && !node()->get<platform::GroupAlpha>()) {
        platform::failCheck(owner + ": uiAnimator fades but its object has no GroupAlpha");
        ok = false;
    }
    if ((animX || animY || isGameName) && node() && !node()->get<platform::RectTransform>()) {
        platform::failCheck(owner + ": uiAnimator slides but its object has no RectTransform");
        ok = false;
    }
    return ok;
}

}  // namespace chessroom::ui
