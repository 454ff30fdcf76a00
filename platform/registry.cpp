/*
 * Maps names to callable operations and readable fields, so that text such as scene data can reach
 * C++ members. Each op function wraps its typed callable in one common signature and stores the
 * argument kind beside it; call() compares that kind with the given argument before running the
 * wrapper. Fields are stored as getters and evaluated at each read(). Registering a name again
 * replaces the earlier entry of the same sort.
 */
#include "platform/registry.h"

#include <charconv>

#include "platform/check.h"

namespace chessroom::platform {

ArgKind argKindOf(const OpArg& arg) {
    // The numbers are positions in the OpArg variant, so reordering its alternatives means
    // changing this switch too.
    switch (arg.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::Bool;
        case 4:
            return ArgKind::String;
        default:
            return ArgKind::None;
    }
}

const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
    }
    // Reached only for a value outside the enumerators; the switch has no default, which lets
    // compilers warn about a kind that was added but not named.
    return "?";
}

std::string fieldText(const FieldValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (const float* f = std::get_if<float>(&value)) {
        char buf[32];
        // Gives the shortest text that reads back as the same float, independent of the locale:
        // 0.1f becomes 0.1. No terminating zero is written, so the string is cut at res.ptr.
        auto res = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, res.ptr);
    }
    return std::get<std::string>(value);
}

void NameRegistry::op(std::string name, std::function<void()> fn) {
    // The wrapper ignores its argument; call() has already made sure that none was given.
    ops_[std::move(name)] = {ArgKind::None, [fn = std::move(fn)](const OpArg&) { fn(); }};
}

void NameRegistry::opInt(std::string name, std::function<void(int)> fn) {
    // std::get throws on another type, so the stored kind must match the type read in the wrapper.
    // call() relies on this pair, here and in the other typed versions.
    ops_[std::move(name)] = {ArgKind::Int,
                             [fn = std::move(fn)](const OpArg& a) { fn(std::get<int>(a)); }};
}

void NameRegistry::opFloat(std::string name, std::function<void(float)> fn) {
    ops_[std::move(name)] = {ArgKind::Float,
                             [fn = std::move(fn)](const OpArg& a) { fn(std::get<float>(a)); }};
}

void NameRegistry::opBool(std::string name, std::function<void(bool)> fn) {
    ops_[std::move(name)] = {ArgKind::Bool,
                             [fn = std::move(fn)](const OpArg& a) { fn(std::get<bool>(a)); }};
}

void NameRegistry::opString(std::string name, std::function<void(const std::string&)> fn) {
    ops_[std::move(name)] = {
        ArgKind::String, [fn = std::move(fn)](const OpArg& a) { fn(std::get<std::string>(a)); }};
}

void NameRegistry::field(std::string name, std::function<FieldValue()> getter) {
    fields_[std::move(name)] = std::move(getter);
}

void NameRegistry::field(std::string name, const int* variable) {
    // The pointer is captured, not the value, so reads follow later changes and the variable must
    // outlive this entry. The overloads below work the same way.
    field(std::move(name), [variable] { return FieldValue{*variable}; });
}

void NameRegistry::field(std::string name, const float* variable) {
    field(std::move(name), [variable] { return FieldValue{*variable}; });
}

void NameRegistry::field(std::string name, const bool* variable) {
    field(std::move(name), [variable] { return FieldValue{*variable}; });
}

void NameRegistry::field(std::string name, const std::string* variable) {
    field(std::move(name), [variable] { return FieldValue{*variable}; });
}

bool NameRegistry::hasOp(std::string_view name) const {
    return ops_.find(name) != ops_.end();
}

std::optional<ArgKind> NameRegistry::opKind(std::string_view name) const {
    auto it = ops_.find(name);
    // An empty result means an unknown name, whereas ArgKind::None means a known operation without
    // an argument.
    if (it == ops_.end()) return std::nullopt;
    return it->second.kind;
}

bool NameRegistry::hasField(std::string_view name) const {
    return fields_.find(name) != fields_.end();
}

std::vector<std::string> NameRegistry::opNames() const {
    std::vector<std::string> out;
    for (const auto& [name, op] : ops_) out.push_back(name);
    return out;
}

std::vector<std::string> NameRegistry::fieldNames() const {
    std::vector<std::string> out;
    for (const auto& [name, getter] : fields_) out.push_back(name);
    return out;
}

bool NameRegistry::call(std::string_view owner, std::string_view name, const OpArg& arg) const {
    auto it = ops_.find(name);
    // A failed lookup is reported with the owner's name and then returned as false, so the caller
    // can carry on if failCheck() returns.
    if (it == ops_.end()) {
        failCheck(std::string(owner) + " has no operation \"" + std::string(name) +
                  "\"; register it in describe() or fix the name in the scene data");
        return false;
    }
    ArgKind given = argKindOf(arg);
    // Kinds must match exactly, with no conversion: an int given to a float operation is refused.
    if (given != it->second.kind) {
        failCheck(std::string(owner) + "." + std::string(name) + " takes " +
                  argKindName(it->second.kind) + " but was called with " + argKindName(given));
        return false;
    }
    // Copy the callable: the operation may replace registry entries while it runs.
    std::function<void(const OpArg&)> fn = it->second.fn;
    fn(arg);
    return true;
}

std::optional<FieldValue> NameRegistry::read(std::string_view owner, std::string_view name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) {
        failCheck(std::string(owner) + " has no field \"" + std::string(name) +
                  "\"; register it in describe() or fix the name in the scene data");
        return std::nullopt;
    }
    // The getter runs now, so the result is a copy of the field's present value.
    return it->second();
}

}  // namespace chessroom::platform
