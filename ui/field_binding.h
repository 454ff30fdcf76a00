// Widgets that show a named field of a named component: a toggle that takes its state from a
// boolean field each time it becomes visible, and a label that shows a field as text each
// time it becomes visible. The scene names the target object, the component (by its type
// name, "mainScript") and the field; class-wide fields are registered the same way.
//
// Names are data, so they are proven when the scene is built: checkFieldBindings() resolves
// every binding of the scene against the target's registry and fails loudly (failCheck) on a
// missing object, component or field, or on a toggle bound to a field that is not a bool. At
// run time an unresolvable binding fails loudly again and leaves the widget as it is.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"
#include "platform/registry.h"

namespace chessroom::platform {
class Image;
class Scene;
class Text;
class Toggle;
}  // namespace chessroom::platform

namespace chessroom::ui {

// The kind of a field value (Int, Float, Bool or String).
platform::ArgKind fieldKindOf(const platform::FieldValue& value);

// The component named `script` on `target`; nullptr with a loud failure naming `owner` (the
// widget's path) when the object or the component is missing.
platform::Component* resolveFieldOwner(platform::Node* target, std::string_view script,
                                       const std::string& owner);

// Reads a field of `source` by name; a missing source or field is a loud failure and gives
// `fallback`. For widgets that follow the controller's class-wide animation values.
float readFloatField(platform::Component* source, std::string_view field, float fallback);
bool readBoolField(platform::Component* source, std::string_view field, bool fallback);
// Every name is a field of `source` (loudly reports each one that is not).
bool checkFieldNames(platform::Component* source, std::initializer_list<std::string_view> fields,
                     const std::string& owner);

// Target object, component name and field name, as the scene gives them.
struct FieldBinding {
    platform::NodeHandle targetObject;
    std::string targetScript;
    std::string targetVariable;

    // Resolves the binding and checks the field exists (and has `kind` when given).
    bool check(const std::string& owner, std::optional<platform::ArgKind> kind = {}) const;
    std::optional<platform::FieldValue> read(const std::string& owner) const;
};

// On a toggle: shows its "Background" image exactly while the toggle is off, and each time it
// becomes active sets the toggle to the bound boolean field (notifying its handlers).
class toggleOnEnabled : public platform::ComponentOf<toggleOnEnabled> {
  public:
    static constexpr const char* kTypeName = "toggleOnEnabled";
    platform::NodeHandle targetObject;
    std::string targetScript;
    std::string targetVariable;
    platform::Handle<platform::Image> graphic;

    void awake() override;
    void onEnable() override;
    bool checkBinding() const;

  private:
    void showGraphicFor(bool isOn);
    FieldBinding binding() const { return {targetObject, targetScript, targetVariable}; }
};

// On a label: each time it becomes active its text becomes the bound field's value as text
// (ints in decimal, bools "True"/"False", floats in their shortest form, strings as they are).
class setTextFromVariable : public platform::ComponentOf<setTextFromVariable> {
  public:
    static constexpr const char* kTypeName = "setTextFromVariable";
    platform::NodeHandle targetObject;
    std::string targetScript;
    std::string targetVariable;

    void onEnable() override;
    bool checkBinding() const;

  private:
    FieldBinding binding() const { return {targetObject, targetScript, targetVariable}; }
};

// Checks every field-bound widget in the scene (active or not); false after loud failures.
bool checkFieldBindings(platform::Scene& scene);

}  // namespace chessroom::ui
