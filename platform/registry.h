// Operations and fields of a component, looked up by name at run time.
//
// Scene data stores operation names as text (button bindings, message box callbacks, scheduled
// calls) and widgets read fields by name. Each component fills its registry in
// Component::describe(): operations with no argument or one int, float, bool or string
// argument, and read-only fields of those four types. A lookup of an unknown name, or a call
// whose argument kind does not fit, is a loud failure (failCheck) and returns false.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace chessroom::platform {

// The argument of a call by name; monostate = no argument.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };
// A field value read by name.
using FieldValue = std::variant<int, float, bool, std::string>;

ArgKind argKindOf(const OpArg& arg);
const char* argKindName(ArgKind kind);
// The value as text: int as decimal, bool as "True" or "False", float with the shortest text
// that reads back as the same float, string as it is.
std::string fieldText(const FieldValue& value);

class NameRegistry {
  public:
    NameRegistry() = default;
    // A copy starts empty: registered callables capture their own component.
    NameRegistry(const NameRegistry&) {}
    NameRegistry& operator=(const NameRegistry&) { return *this; }

    void op(std::string name, std::function<void()> fn);
    void opInt(std::string name, std::function<void(int)> fn);
    void opFloat(std::string name, std::function<void(float)> fn);
    void opBool(std::string name, std::function<void(bool)> fn);
    void opString(std::string name, std::function<void(const std::string&)> fn);

    // Member-function forms: r.op("startNewGame", this, &MainScript::startNewGame).
    template <class C>
    void op(std::string name, C* self, void (C::*fn)()) {
        op(std::move(name), [self, fn] { (self->*fn)(); });
    }
    template <class C>
    void op(std::string name, C* self, void (C::*fn)(int)) {
        opInt(std::move(name), [self, fn](int v) { (self->*fn)(v); });
    }
    template <class C>
    void op(std::string name, C* self, void (C::*fn)(float)) {
        opFloat(std::move(name), [self, fn](float v) { (self->*fn)(v); });
    }
    template <class C>
    void op(std::string name, C* self, void (C::*fn)(bool)) {
        opBool(std::move(name), [self, fn](bool v) { (self->*fn)(v); });
    }
    template <class C>
    void op(std::string name, C* self, void (C::*fn)(std::string)) {
        opString(std::move(name), [self, fn](const std::string& v) { (self->*fn)(v); });
    }
    template <class C>
    void op(std::string name, C* self, void (C::*fn)(const std::string&)) {
        opString(std::move(name), [self, fn](const std::string& v) { (self->*fn)(v); });
    }

    // Fields read through getters, or straight from a variable (instance or class-wide).
    void field(std::string name, std::function<FieldValue()> getter);
    void field(std::string name, const int* variable);
    void field(std::string name, const float* variable);
    void field(std::string name, const bool* variable);
    void field(std::string name, const std::string* variable);

    bool hasOp(std::string_view name) const;
    std::optional<ArgKind> opKind(std::string_view name) const;
    bool hasField(std::string_view name) const;
    std::vector<std::string> opNames() const;
    std::vector<std::string> fieldNames() const;

    // Calls the operation; `owner` names the component in failure messages.
    bool call(std::string_view owner, std::string_view name, const OpArg& arg) const;
    std::optional<FieldValue> read(std::string_view owner, std::string_view name) const;

  private:
    struct Op {
        ArgKind kind = ArgKind::None;
        std::function<void(const OpArg&)> fn;
    };
    std::map<std::string, Op, std::less<>> ops_;
    std::map<std::string, std::function<FieldValue()>, std::less<>> fields_;
};

}  // namespace chessroom::platform
