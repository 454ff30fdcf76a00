/*
 * Fades and disables buttons, and gives them a pressed look by polling the pointer every update.
 * Both halves find a button's parts through its "Face" and "Text" nodes and meet in the Button's
 * interactable flag, which the first sets and the second reads before showing a press. The face's
 * resting position is taken once at start, its colour again on each unpressed update.
 */
#include "ui/button_press_view.h"

#include "platform/controls.h"
#include "platform/input.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::ui {

namespace {

// How much of its colour a button that cannot act keeps.
constexpr float kDisabledAlpha = 0.35f;

}  // namespace

// A null node or one without a Button is left untouched; a missing edge, face or caption is just
// skipped.
void setButtonEnabled(platform::Node* button, bool enabled) {
    auto* control = button ? button->get<platform::Button>() : nullptr;
    if (!control) return;
    control->interactable = enabled;
    const float alpha = enabled ? 1.0f : kDisabledAlpha;
    if (auto* edge = button->get<platform::Image>()) edge->color.a = alpha;
    if (platform::Node* face = button->find("Face"))
        if (auto* image = face->get<platform::Image>()) image->color.a = alpha;
    if (platform::Node* caption = button->find("Text"))
        if (auto* text = caption->get<platform::Text>()) text->color.a = alpha;
}

void buttonPressView::start() {
    platform::Node* face = node()->find("Face");
    if (!face) return;
    auto* rect = face->get<platform::RectTransform>();
    auto* image = face->get<platform::Image>();
    if (!rect || !image) return;
    restingFace = rect->anchoredPosition;
    captured_ = true;
}

void buttonPressView::update() {
    platform::Runtime* rt = runtime();
    auto* own = node()->get<platform::RectTransform>();
    auto* button = node()->get<platform::Button>();
    if (!rt || !own || !captured_ || !button) return;
    const platform::Input& in = rt->input();
    const platform::Rect r = own->screenRect();
    const bool down = in.pointerHeld() || in.pointerPressed();
    // Both the press point and the current point must be inside, so sliding off lifts the face and
    // sliding back while still held sinks it again.
    const bool now = button->interactable && down && r.contains(in.pressPosition()) &&
                     r.contains(in.pointerPosition());
    platform::Node* face = node()->find("Face");
    auto* rect = face ? face->get<platform::RectTransform>() : nullptr;
    auto* image = face ? face->get<platform::Image>() : nullptr;
    if (!rect || !image) return;
    // At rest the face keeps whatever colour the screen gives it (a chosen state).
    if (!pressed_) restingColour = image->color;
    // Only a change of state passes: the caption moves by a relative step, so running this every
    // frame would make it drift.
    if (now == pressed_) return;
    pressed_ = now;
    rect->anchoredPosition = {restingFace.x, restingFace.y - (pressed_ ? sink : 0)};
    // Dimming starts from the resting colour, so a red of 0.5 becomes 0.41 and alpha stays.
    image->color = restingColour;
    if (pressed_) {
        image->color.r *= dim;
        image->color.g *= dim;
        image->color.b *= dim;
    }
    // The caption sinks with the face.
    if (platform::Node* caption = node()->find("Text"))
        if (auto* t = caption->get<platform::RectTransform>())
            t->anchoredPosition.y += pressed_ ? -sink : sink;
}

}  // namespace chessroom::ui
