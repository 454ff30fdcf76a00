/*
 * Turns names held as data into field values: a node and a component name lead to a component,
 * whose registry knows the field. FieldBinding wraps that lookup twice, as check() for proving a
 * binding ahead of use and read() for taking the current value. Both widgets build a FieldBinding
 * from their own members when they need one and read it in onEnable(), so they show the value as
 * it was at activation and do not follow later changes. A lookup that fails there is reported
 * through failCheck, and the widget keeps what it showed.
 */
#include "ui/field_binding.h"

#include "platform/check.h"
#include "platform/controls.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace chessroom::ui {

using platform::ArgKind;
using platform::Component;
using platform::FieldValue;
using platform::Node;

ArgKind fieldKindOf(const FieldValue& value) {
    if (std::holds_alternative<int>(value)) return ArgKind::Int;
    if (std::holds_alternative<float>(value)) return ArgKind::Float;
    if (std::holds_alternative<bool>(value)) return ArgKind::Bool;
    // Whatever is not int, float or bool counts as String, so a new alternative in FieldValue
    // needs its own test above or it is taken for text.
    return ArgKind::String;
}

Component* resolveFieldOwner(Node* target, std::string_view script, const std::string& owner) {
    if (!target) {
        platform::failCheck(owner +
                            ": no target object for the field binding; set it in the scene");
        return nullptr;
    }
    // From here a null result means the component is missing, since the null target has already
    // returned; both cases are reported here, so callers only test the pointer.
    Component* c = target->componentByName(script);
    if (!c)
        platform::failCheck(owner + ": " + target->path() + " has no component \"" +
                            std::string(script) + "\"; fix the component name of the binding");
    return c;
}

float readFloatField(Component* source, std::string_view field, float fallback) {
    // A null source gives the fallback without a report; checkFieldNames() is the function that
    // reports one.
    if (!source) return fallback;
    const std::optional<FieldValue> v = source->readField(field);
    // The stored type must match exactly, with no conversion: a field holding the int 1 is
    // reported as not a float and the caller gets the fallback.
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    if (v) platform::failCheck(source->typeName() + "." + std::string(field) + " is not a float");
    return fallback;
}

bool readBoolField(Component* source, std::string_view field, bool fallback) {
    if (!source) return fallback;
    const std::optional<FieldValue> v = source->readField(field);
    if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
    if (v) platform::failCheck(source->typeName() + "." + std::string(field) + " is not a bool");
    return fallback;
}

bool checkFieldNames(Component* source, std::initializer_list<std::string_view> fields,
                     const std::string& owner) {
    if (!source) {
        platform::failCheck(owner + ": no component to read the fields from; set it in the scene");
        return false;
    }
    // The loop goes on after a miss, so one run reports each unknown name instead of stopping at
    // the first.
    bool ok = true;
    for (std::string_view f : fields) {
        if (source->registry().hasField(f)) continue;
        platform::failCheck(owner + ": " + source->typeName() + " has no field \"" +
                            std::string(f) + "\"; register it in describe()");
        ok = false;
    }
    return ok;
}

bool FieldBinding::check(const std::string& owner, std::optional<ArgKind> kind) const {
    Component* c = resolveFieldOwner(targetObject.get(), targetScript, owner);
    if (!c) return false;
    // The registry is asked before the field is read, so an unknown name gets a message naming the
    // owner and the binding.
    if (!c->registry().hasField(targetVariable)) {
        platform::failCheck(owner + ": " + targetScript + " has no field \"" + targetVariable +
                            "\"; fix the field name of the binding");
        return false;
    }
    // Without a kind, existence is enough and the value is not read at all.
    if (!kind) return true;
    const std::optional<FieldValue> v = c->readField(targetVariable);
    // An empty read falls through to the same report as a value of the wrong kind.
    if (v && fieldKindOf(*v) == *kind) return true;
    platform::failCheck(owner + ": " + targetScript + "." + targetVariable + " is not a " +
                        platform::argKindName(*kind));
    return false;
}

std::optional<FieldValue> FieldBinding::read(const std::string& owner) const {
    Component* c = resolveFieldOwner(targetObject.get(), targetScript, owner);
    if (!c) return std::nullopt;
    return c->readField(targetVariable);  // an unknown name fails loudly there
}

// ---- toggleOnEnabled --------------------------------------------------------------------------

void toggleOnEnabled::awake() {
    // Its own child, also on a copy (whose handles would still point at the original).
    graphic = {};
    if (Node* bg = node()->find("Background")) graphic = bg->getHandle<platform::Image>();
    // awake() runs once per instance; a copied node's component listens in its own awake().
    auto* toggle = node()->get<platform::Toggle>();
    // Without a Toggle there is nothing to listen to; onEnable() and checkBinding() report that
    // case.
    if (!toggle) return;
    // The listener belongs to the toggle and may outlive this component, so it holds a handle
    // instead of this and does nothing once the handle gives null.
    platform::Handle<toggleOnEnabled> self = handleAs<toggleOnEnabled>();
    toggle->onValueChanged.listen([self](const platform::OpArg& value) {
        if (toggleOnEnabled* me = self.get())
            if (const bool* on = std::get_if<bool>(&value)) me->showGraphicFor(*on);
    });
}

void toggleOnEnabled::showGraphicFor(bool isOn) {
    if (platform::Image* image = graphic.get()) image->setEnabled(!isOn);
}

void toggleOnEnabled::onEnable() {
    auto* toggle = node()->get<platform::Toggle>();
    if (!toggle) {
        platform::failCheck(node()->path() + ": toggleOnEnabled needs a Toggle on its object");
        return;
    }
    const std::optional<FieldValue> v = binding().read(node()->path());
    // The image and the toggle stay as they are; a missing object or component was already
    // reported inside read().
    if (!v) return;
    if (const bool* on = std::get_if<bool>(&*v)) {
        toggle->setIsOn(*on);
        showGraphicFor(*on);  // also when the state did not change, so the image is right
    } else {
        platform::failCheck(node()->path() + ": " + targetScript + "." + targetVariable +
                            " is not a bool");
    }
}

bool toggleOnEnabled::checkBinding() const {
    // A component without a node has no path, so its type name stands in as owner in the messages.
    const std::string owner = node() ? node()->path() : std::string(kTypeName);
    bool ok = binding().check(owner, ArgKind::Bool);
    if (node() && !node()->get<platform::Toggle>()) {
        platform::failCheck(owner + ": toggleOnEnabled needs a Toggle on its object");
        ok = false;
    }
    return ok;
}

// ---- setTextFromVariable ---------------------------------------------------------------------

void setTextFromVariable::onEnable() {
    auto* text = node()->get<platform::Text>();
    if (!text) {
        platform::failCheck(node()->path() + ": setTextFromVariable needs a Text on its object");
        return;
    }
    if (const std::optional<FieldValue> v = binding().read(node()->path()))
        text->setText(platform::fieldText(*v));
}

bool setTextFromVariable::checkBinding() const {
    const std::string owner = node() ? node()->path() : std::string(kTypeName);
    // No kind is passed because fieldText() is given the value whatever its type, so the field
    // only has to exist.
    bool ok = binding().check(owner);
    if (node() && !node()->get<platform::Text>()) {
        platform::failCheck(owner + ": setTextFromVariable needs a Text on its object");
        ok = false;
    }
    return ok;
}

bool checkFieldBindings(platform::Scene& scene) {
    bool ok = true;
    // checkBinding() stands left of && so that it runs even after ok has become false; with the
    // operands swapped, the first failure would silence the reports of the widgets after it.
    for (toggleOnEnabled* t : scene.all<toggleOnEnabled>()) ok = t->checkBinding() && ok;
    for (setTextFromVariable* s : scene.all<setTextFromVariable>()) ok = s->checkBinding() && ok;
    return ok;
}

}  // namespace chessroom::ui
