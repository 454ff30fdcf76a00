// Reading, writing, resetting and registering the controller's stored fields by their table.
#include "game/pref_keys.h"

#include <string>

#include "core/log.h"
#include "game/array_prefs.h"
#include "game/pref_store.h"
#include "platform/registry.h"

namespace chessroom::game {
namespace {

// Gathers several lambdas into one visitor: each base adds its call operator, so std::visit picks
// the lambda whose parameter matches the pointer held. Where a generic auto* lambda is in the set,
// an exact match still wins, so it catches just the leftover types.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the braces deduce the lambda types, which have no names to write out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// A value read from the store that must lie in a range; outside it is damage, logged, and
// the default is used instead.
int inRange(std::string_view key, int value, int lo, int hi, int fallback) {
    // A row with lo above hi has no range and lets every value through. With 0..1, a stored 7 is
    // logged and replaced by the fallback.
    if (lo > hi || (value >= lo && value <= hi)) return value;
    logLine("preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) +
            ", outside " + std::to_string(lo) + ".." + std::to_string(hi) + "; using the default");
    return fallback;
}

float inRealRange(const PrefKey& k, float value) {
    // With a range set, NaN fails both comparisons and so ends at the default as well.
    if (k.realLo > k.realHi || (value >= k.realLo && value <= k.realHi)) return value;
    logLine("preferences: \"" + std::string(k.key) + "\" holds " + std::to_string(value) +
            ", outside " + std::to_string(k.realLo) + ".." + std::to_string(k.realHi) +
            "; using the default");
    return static_cast<float>(k.number);
}

int defaultInt(const PrefKey& k) {
    return static_cast<int>(k.number);
}

std::vector<std::string> defaultTexts(const PrefKey& k) {
    // The size must not be negative: the cast would turn -1 into a huge count and the vector's
    // constructor would throw.
    return std::vector<std::string>(static_cast<std::size_t>(k.size), std::string(k.text));
}

// The classes of the program's first runs define this one: the class-wide fields hold their
// table defaults from program start, before any controller exists.
const bool kClassWideDefaultsApplied = (resetClassWideStoredFields(), true);

}  // namespace

// The visitor has no catch-all, so a new field type in the table does not compile until it gets a
// reset here. The controller may be null for class-wide rows, whose accessor therefore must not
// dereference it.
void resetStoredField(const PrefKey& k, mainScript* controller) {
    std::visit(Overloaded{
                   [&](int* v) { *v = defaultInt(k); },
                   [&](bool* v) { *v = k.number == 1; },
                   [&](float* v) { *v = static_cast<float>(k.number); },
                   [&](std::string* v) { *v = std::string(k.text); },
                   [&](MODE_TYPE* v) { *v = static_cast<MODE_TYPE>(defaultInt(k)); },
                   [&](std::array<int, 2>* v) { v->fill(defaultInt(k)); },
                   [&](std::vector<std::string>* v) { *v = defaultTexts(k); },
               },
               k.field(controller));
}

void resetClassWideStoredFields() {
    for (const PrefKey& k : kPrefKeys)
        if (k.classWide) resetStoredField(k, nullptr);
}

void resetInstanceStoredFields(mainScript& controller) {
    for (const PrefKey& k : kPrefKeys)
        if (!k.classWide) resetStoredField(k, &controller);
}

void loadStoredField(platform::Preferences& p, const PrefKey& k, mainScript& controller) {
    const std::string key(k.key);
    // A write-only row is never read back: a flag is cleared to false, other types keep what they
    // hold.
    if (k.writeOnly) {
        std::visit(Overloaded{[](bool* v) { *v = false; }, [](auto*) {}}, k.field(&controller));
        return;
    }
    // The field's present value goes to the read helper, while the table default replaces a result
    // out of range. Modes share this check, so with a range set no outside number reaches the enum
    // cast.
    auto readInt = [&](int current) {
        return inRange(k.key, readStoredInt(p, key, current), k.lo, k.hi, defaultInt(k));
    };
    std::visit(
        Overloaded{
            [&](int* v) { *v = readInt(*v); },
            [&](bool* v) {
                // Only 1 and 0 are flags; any other integer is damage, as for an Int.
                *v = inRange(k.key, readStoredInt(p, key, *v ? 1 : 0), 0, 1, defaultInt(k)) == 1;
            },
            [&](float* v) { *v = inRealRange(k, readStoredFloat(p, key, *v)); },
            [&](std::string* v) { *v = readStoredString(p, key, *v); },
            [&](MODE_TYPE* v) { *v = static_cast<MODE_TYPE>(readInt(*v)); },
            [&](std::array<int, 2>* v) {
                // Two elements are read without a length check, so the row's size has to be at
                // least 2.
                const std::vector<int> a = ArrayPrefs::GetIntArray(key, defaultInt(k), k.size);
                *v = {a[0], a[1]};
            },
            [&](std::vector<std::string>* v) {
                *v = ArrayPrefs::GetStringArray(key, std::string(k.text), k.size);
            },
        },
        k.field(&controller));
}

// Write-only rows are saved like the others, and values go out without a range check. Arrays go
// through ArrayPrefs under the same key rather than through p.
void saveStoredField(platform::Preferences& p, const PrefKey& k, mainScript& controller) {
    const std::string key(k.key);
    std::visit(Overloaded{
                   [&](int* v) { p.setInt(key, *v); },
                   [&](bool* v) { writeStoredFlag(p, key, *v); },
                   [&](float* v) { p.setFloat(key, *v); },
                   [&](std::string* v) { p.setString(key, *v); },
                   [&](MODE_TYPE* v) { p.setInt(key, *v); },
                   [&](std::array<int, 2>* v) {
                       ArrayPrefs::SetIntArray(key, {(*v)[0], (*v)[1]});
                   },
                   [&](std::vector<std::string>* v) { ArrayPrefs::SetStringArray(key, *v); },
               },
               k.field(&controller));
}

void loadStoredGroup(platform::Preferences& p, PrefGroup g, mainScript& controller) {
    for (const PrefKey& k : kPrefKeys)
        if (k.group == g) loadStoredField(p, k, controller);
}

void saveStoredGroup(platform::Preferences& p, PrefGroup g, mainScript& controller) {
    for (const PrefKey& k : kPrefKeys)
        if (k.group == g) saveStoredField(p, k, controller);
}

// Identifies a row by the address of its field, so the caller must pass the field itself and not a
// copy. The result points into the table, or is null when no row matches.
const PrefKey* prefKeyOfField(mainScript& controller, const void* field) {
    for (const PrefKey& k : kPrefKeys) {
        // The explicit return type is needed because std::visit wants one result type from all
        // alternatives.
        const void* at = std::visit([](auto* v) -> const void* { return v; }, k.field(&controller));
        if (at == field) return &k;
    }
    return nullptr;
}

void registerStoredFields(platform::NameRegistry& r, mainScript& controller) {
    for (const PrefKey& k : kPrefKeys) {
        std::visit(Overloaded{
                       [&](int* v) { r.field(std::string(k.key), v); },
                       [&](bool* v) { r.field(std::string(k.key), v); },
                       [&](float* v) { r.field(std::string(k.key), v); },
                       [&](std::string* v) { r.field(std::string(k.key), v); },
                       [&](MODE_TYPE* v) {
                           // The getter copies the pointer, not the mode, so each call sees the
                           // current value; the field must outlive it.
                           r.field(std::string(k.key),
                                   [v] { return platform::FieldValue(static_cast<int>(*v)); });
                       },
                       [](auto*) {},  // arrays are not read by widgets
                   },
                   k.field(&controller));
    }
}

}  // namespace chessroom::game
