// Interactive widgets: button, toggle, slider, text input, scroll area, and the bindings that
// connect their events to operations by name.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"
#include "platform/registry.h"

namespace chessroom::platform {

class Node;

// One listener of a widget event: call `op` on `target`. With a fixed argument (as a button
// that passes an avatar index) the call gets `fixedArg`; otherwise it gets the event's own
// value (the toggle's state, the slider's value, the input's text) or none.
struct Binding {
    Handle<Component> target;
    std::string op;
    bool useFixedArg = false;
    OpArg fixedArg;

    static Binding to(Component& target, std::string op);
    static Binding withArg(Component& target, std::string op, OpArg arg);
};

// A list of bindings plus plain listeners (for components that watch a widget).
class WidgetEvent {
  public:
    void add(Binding binding) { bindings_.push_back(std::move(binding)); }
    void listen(std::function<void(const OpArg&)> listener) {
        listeners_.push_back(std::move(listener));
    }
    // Calls every binding, then every listener, with `value` unless a binding fixes its own.
    void fire(const OpArg& value = {}) const;
    // Each binding's target exists and has its operation with the argument kind it will get
    // (eventKind for bindings without a fixed argument). Failures are loud.
    bool check(const std::string& where, ArgKind eventKind) const;
    const std::vector<Binding>& bindings() const { return bindings_; }
    void clear() {
        bindings_.clear();
        listeners_.clear();
    }

  private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void(const OpArg&)>> listeners_;
};

// Base of the widgets that take pointer events.
class Control : public Component {
  public:
    bool interactable = true;
    WidgetEvent onPointerDown;  // no argument
    WidgetEvent onPointerUp;    // no argument

    // Called by the UI phase. Positions in screen pixels.
    virtual void pointerDown(Vec2 position);
    virtual void pointerDrag(Vec2 position) { (void)position; }
    virtual void pointerUp(Vec2 position, bool over);  // over: released over this control
    virtual void textTyped(const std::string& text) { (void)text; }
    // Loud check of every binding of the control.
    virtual bool checkBindings() const;

  protected:
    Control() = default;
    Control(const Control&) = default;
};

class Button : public ComponentOf<Button, Control> {
  public:
    static constexpr const char* kTypeName = "Button";
    WidgetEvent onClick;  // no argument unless a binding fixes one
    void click();         // as a press and release over it
    void pointerUp(Vec2 position, bool over) override;
    bool checkBindings() const override;
};

class Toggle : public ComponentOf<Toggle, Control> {
  public:
    static constexpr const char* kTypeName = "Toggle";
    WidgetEvent onValueChanged;  // bool
    bool isOn() const { return isOn_; }
    // Sets the state; a change notifies onValueChanged unless `notify` is false.
    void setIsOn(bool on, bool notify = true);
    void pointerUp(Vec2 position, bool over) override;
    bool checkBindings() const override;

  private:
    bool isOn_ = false;
};

class Slider : public ComponentOf<Slider, Control> {
  public:
    static constexpr const char* kTypeName = "Slider";
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    WidgetEvent onValueChanged;  // float

    float value() const { return value_; }
    // Clamped to min..max and rounded when wholeNumbers; a change notifies.
    void setValue(float value, bool notify = true);
    // Horizontal slider: the pointer's x within the rectangle sets the value.
    void pointerDown(Vec2 position) override;
    void pointerDrag(Vec2 position) override;
    bool checkBindings() const override;

  private:
    void setFromPointer(Vec2 position);
    float value_ = 0;
};

class TextInput : public ComponentOf<TextInput, Control> {
  public:
    static constexpr const char* kTypeName = "TextInput";
    int characterLimit = 0;      // 0: none
    WidgetEvent onValueChanged;  // string
    WidgetEvent onEndEdit;       // string

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit); a change notifies onValueChanged.
    void setText(std::string text, bool notify = true);
    bool focused() const { return focused_; }
    void pointerUp(Vec2 position, bool over) override;  // focuses when released over it
    // Typed text while focused: characters append, '\b' removes the last character,
    // '\n' ends editing (onEndEdit) and drops the focus.
    void textTyped(const std::string& typed) override;
    void endEdit();
    bool checkBindings() const override;

  private:
    std::string text_;
    bool focused_ = false;
};

// A viewport over a taller content node: dragging moves the content vertically.
class ScrollArea : public ComponentOf<ScrollArea, Control> {
  public:
    static constexpr const char* kTypeName = "ScrollArea";
    Handle<Node> content;  // child whose RectTransform is moved
    // 1 = top of the content shown, 0 = bottom.
    float verticalPosition() const;
    void setVerticalPosition(float position);
    void scrollBy(float canvasUnits);
    void pointerDown(Vec2 position) override;
    void pointerDrag(Vec2 position) override;

  private:
    float lastY_ = 0;
};

}  // namespace chessroom::platform
