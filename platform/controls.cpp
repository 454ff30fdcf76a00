/*
 * Turns pointer and text input into widget state, and changes of that state into calls by name on
 * other components. A press or release first runs the Control version, which fires the plain
 * pointer event, and then the widget updates itself. The value setters return early when nothing
 * changes, so a handler that sets the same value again ends there instead of recursing.
 * checkBindings() walks the same bindings without calling them, so a wrong name or argument kind
 * shows before the first event. Scroll position is not stored but computed from the content's
 * RectTransform on each call.
 */
#include "platform/controls.h"

#include <cmath>

#include "platform/check.h"
#include "platform/damping.h"
#include "platform/node.h"
#include "platform/rect_transform.h"

namespace chessroom::platform {

Binding Binding::to(Component& target, std::string op) {
    Binding b;
    // The target must already be owned by a shared_ptr, or shared_from_this() throws; a component
    // therefore cannot bind itself in its own constructor.
    b.target = Handle<Component>(target.shared_from_this());
    b.op = std::move(op);
    return b;
}

Binding Binding::withArg(Component& target, std::string op, OpArg arg) {
    Binding b = to(target, std::move(op));
    b.useFixedArg = true;
    b.fixedArg = std::move(arg);
    return b;
}

void WidgetEvent::fire(const OpArg& value) const {
    // Copies: a handler may rebind the widget.
    std::vector<Binding> bindings = bindings_;
    // With both lists copied up front, a listener added by a handler waits for the next fire, and
    // one removed by clear() still runs this time.
    auto listeners = listeners_;
    for (const Binding& b : bindings) {
        Component* target = b.target.get();
        if (!target) {
            failCheck("a widget event is bound to \"" + b.op + "\" of a destroyed component");
            continue;
        }
        const NameRegistry& reg = target->registry();
        // An unknown name leaves kind empty but still reaches call(), which reports it.
        std::optional<ArgKind> kind = reg.opKind(b.op);
        if (b.useFixedArg) {
            target->call(b.op, b.fixedArg);
        } else if (kind && *kind == ArgKind::None) {
            // An operation without an argument may listen to an event that carries one.
            target->call(b.op);
        } else {
            target->call(b.op, value);
        }
    }
    for (const auto& l : listeners) l(value);
}

bool WidgetEvent::check(const std::string& where, ArgKind eventKind) const {
    // Failures are collected rather than returned at once, so one pass reports every bad binding.
    bool ok = true;
    for (const Binding& b : bindings_) {
        Component* target = b.target.get();
        if (!target) {
            failCheck(where + ": bound to \"" + b.op + "\" of a missing component");
            ok = false;
            continue;
        }
        std::optional<ArgKind> kind = target->registry().opKind(b.op);
        // Mirrors what fire() will pass. The one accepted mismatch is an operation without an
        // argument and no fixed argument, because fire() drops the event's value there: a Float
        // event may drive a None operation, but not a String one.
        ArgKind given = b.useFixedArg ? argKindOf(b.fixedArg) : eventKind;
        if (!kind) {
            failCheck(where + ": " + target->typeName() + " has no operation \"" + b.op + "\"");
            ok = false;
        } else if (*kind != given && !(*kind == ArgKind::None && !b.useFixedArg)) {
            failCheck(where + ": " + target->typeName() + "." + b.op + " takes " +
                      argKindName(*kind) + " but the binding passes " + argKindName(given));
            ok = false;
        }
    }
    return ok;
}

namespace {

std::string whereOf(const Component& c, const char* event) {
    return c.typeName() + " on \"" + (c.node() ? c.node()->path() : std::string("?")) + "\" " +
           event;
}

}  // namespace

void Control::pointerDown(Vec2) {
    onPointerDown.fire();
}

void Control::pointerUp(Vec2, bool) {
    onPointerUp.fire();
}

bool Control::checkBindings() const {
    // Both results are computed before the &&, which would otherwise skip the second check, and
    // its messages, after a first failure.
    bool a = onPointerDown.check(whereOf(*this, "onPointerDown"), ArgKind::None);
    bool b = onPointerUp.check(whereOf(*this, "onPointerUp"), ArgKind::None);
    return a && b;
}

void Button::click() {
    onClick.fire();
}

void Button::pointerUp(Vec2 position, bool over) {
    // onPointerUp fires before onClick, and it fires alone when the pointer was released
    // elsewhere.
    Control::pointerUp(position, over);
    if (over) click();
}

bool Button::checkBindings() const {
    bool a = Control::checkBindings();
    return onClick.check(whereOf(*this, "onClick"), ArgKind::None) && a;
}

void Toggle::setIsOn(bool on, bool notify) {
    if (isOn_ == on) return;
    // Stored before the event fires, so handlers that read isOn() see the new state.
    isOn_ = on;
    if (notify) onValueChanged.fire(on);
}

void Toggle::pointerUp(Vec2 position, bool over) {
    Control::pointerUp(position, over);
    if (over) setIsOn(!isOn_);
}

bool Toggle::checkBindings() const {
    bool a = Control::checkBindings();
    return onValueChanged.check(whereOf(*this, "onValueChanged"), ArgKind::Bool) && a;
}

void Slider::setValue(float value, bool notify) {
    // Ordered here because minValue may exceed maxValue, which makes a slider that runs backwards;
    // clamp() needs lo <= hi.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    float v = clamp(value, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged.fire(v);
}

void Slider::setFromPointer(Vec2 position) {
    const RectTransform* rt = node() ? node()->get<RectTransform>() : nullptr;
    if (!rt) return;
    Rect r = rt->screenRect();
    if (r.width <= 0) return;
    float t = clamp01((position.x - r.x) / r.width);
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives t = 0.25; a range of 0 to
    // 10 then yields 2.5, which wholeNumbers rounds to 3.
    setValue(minValue + (maxValue - minValue) * t);
}

void Slider::pointerDown(Vec2 position) {
    Control::pointerDown(position);
    setFromPointer(position);
}

void Slider::pointerDrag(Vec2 position) {
    setFromPointer(position);
}

bool Slider::checkBindings() const {
    bool a = Control::checkBindings();
    return onValueChanged.check(whereOf(*this, "onValueChanged"), ArgKind::Float) && a;
}

void TextInput::setText(std::string text, bool notify) {
    if (characterLimit > 0) {
        // Cut at a character boundary: never inside a UTF-8 sequence.
        size_t count = 0, i = 0;
        for (; i < text.size(); ++i) {
            // Bytes of the form 10xxxxxx continue a character, so the others mark character
            // starts. With a limit of 2, "aéb" (4 bytes) stops at i = 3, the start of "b", and
            // keeps "aé".
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                if (count == static_cast<size_t>(characterLimit)) break;
                ++count;
            }
        }
        text.resize(i);
    }
    if (text == text_) return;
    text_ = std::move(text);
    if (notify) onValueChanged.fire(text_);
}

void TextInput::pointerUp(Vec2 position, bool over) {
    Control::pointerUp(position, over);
    if (over) focused_ = true;
}

void TextInput::textTyped(const std::string& typed) {
    if (!focused_) return;
    // Edits gather in a copy, so a batch of typed characters causes at most one onValueChanged.
    std::string t = text_;
    for (char c : typed) {
        if (c == '\n' || c == '\r') {
            // Stored first so that onEndEdit carries the final text, already cut to the limit.
            // Whatever follows the line break is dropped: "ab\ncd" adds just "ab".
            setText(t);
            endEdit();
            return;
        }
        if (c == '\b') {
            // Remove the last character with its UTF-8 continuation bytes.
            while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) {
                t.pop_back();
            }
            // The loop stopped at the lead byte or a one-byte character; this removes it.
            // Backspace on empty text does nothing.
            if (!t.empty()) t.pop_back();
        } else {
            t += c;
        }
    }
    setText(t);
}

void TextInput::endEdit() {
    // Cleared before the event, so a handler already sees focused() as false.
    focused_ = false;
    onEndEdit.fire(text_);
}

bool TextInput::checkBindings() const {
    bool a = Control::checkBindings();
    bool b = onValueChanged.check(whereOf(*this, "onValueChanged"), ArgKind::String);
    return onEndEdit.check(whereOf(*this, "onEndEdit"), ArgKind::String) && a && b;
}

namespace {

// Content height beyond the viewport, in canvas units (0 when it fits).
float scrollRange(const ScrollArea& area, RectTransform*& content) {
    Node* c = area.content.get();
    // Set even when the range is 0, so callers can tell missing content from content that fits.
    content = c ? c->get<RectTransform>() : nullptr;
    const RectTransform* view = area.node() ? area.node()->get<RectTransform>() : nullptr;
    if (!content || !view) return 0;
    // screenRect() is in pixels while anchoredPosition is in canvas units. At 2 pixels per unit, a
    // 400 pixel view over 1000 pixels of content gives 500 - 200 = 300.
    Vec2 unit = canvasUnitOf(*area.node());
    float viewH = unit.y != 0 ? view->screenRect().height / unit.y : 0;
    float contentH = unit.y != 0 ? content->screenRect().height / unit.y : 0;
    return std::max(0.0f, contentH - viewH);
}

}  // namespace

float ScrollArea::verticalPosition() const {
    RectTransform* content = nullptr;
    float range = scrollRange(*this, content);
    // Content that fits counts as showing its top; this also keeps a zero range out of the
    // division.
    if (!content || range <= 0) return 1;
    // The content is top-anchored: anchoredPosition.y 0 shows its top, `range` its bottom.
    return 1 - clamp01(content->anchoredPosition.y / range);
}

void ScrollArea::setVerticalPosition(float position) {
    RectTransform* content = nullptr;
    float range = scrollRange(*this, content);
    if (!content) return;
    // The inverse of verticalPosition(): with a range of 300, position 0.25 gives y = 225, which
    // reads back as 0.25.
    content->anchoredPosition.y = (1 - clamp01(position)) * range;
}

void ScrollArea::scrollBy(float canvasUnits) {
    RectTransform* content = nullptr;
    float range = scrollRange(*this, content);
    if (!content) return;
    content->anchoredPosition.y = clamp(content->anchoredPosition.y + canvasUnits, 0, range);
}

void ScrollArea::pointerDown(Vec2 position) {
    Control::pointerDown(position);
    // Without this starting point the first drag would jump by the distance from the previous
    // gesture.
    lastY_ = position.y;
}

void ScrollArea::pointerDrag(Vec2 position) {
    Vec2 unit = node() ? canvasUnitOf(*node()) : Vec2{1, 1};
    float dy = position.y - lastY_;
    lastY_ = position.y;
    // Dragging up moves the content up, showing what lies below.
    scrollBy(unit.y != 0 ? dy / unit.y : dy);
}

}  // namespace chessroom::platform
