#include "game/pref_store.h"

#include "core/log.h"

namespace chessroom::game {
namespace {

void logWrongKind(const std::string& key, const char* expected) {
    logLine("preferences: \"" + key + "\" does not hold " + expected + "; using the default");
}

}  // namespace

// A stored value of the wrong kind reads as the default whatever the default is, so reading
// with two different defaults tells it apart from a stored value equal to one of them.
int readStoredInt(const platform::Preferences& store, const std::string& key, int defaultValue) {
    if (!store.hasKey(key)) return defaultValue;
    const int a = store.getInt(key, 0);
    if (a == 0 && store.getInt(key, 1) == 1) {
        logWrongKind(key, "an integer");
        return defaultValue;
    }
    return a;
}

bool readStoredFlag(const platform::Preferences& store, const std::string& key, bool defaultValue) {
    return readStoredInt(store, key, defaultValue ? 1 : 0) == 1;
}

float readStoredFloat(const platform::Preferences& store, const std::string& key,
                      float defaultValue) {
    if (!store.hasKey(key)) return defaultValue;
    const float a = store.getFloat(key, 0.0f);
    if (a == 0.0f && store.getFloat(key, 1.0f) == 1.0f) {
        // An integer written by hand ("1") is a fair float; anything else is damage.
        const int asInt = store.getInt(key, 0);
        if (asInt == 0 && store.getInt(key, 1) == 1) {
            logWrongKind(key, "a number");
            return defaultValue;
        }
        return static_cast<float>(asInt);
    }
    return a;
}

std::optional<std::string> readStoredText(const platform::Preferences& store,
                                          const std::string& key) {
    if (!store.hasKey(key)) return std::nullopt;
    const std::string a = store.getString(key, "");
    if (a.empty() && store.getString(key, "x") == "x") {
        logWrongKind(key, "a text");
        return std::nullopt;
    }
    return a;
}

std::string readStoredString(const platform::Preferences& store, const std::string& key,
                             const std::string& defaultValue) {
    return readStoredText(store, key).value_or(defaultValue);
}

}  // namespace chessroom::game
