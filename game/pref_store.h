// Typed reads of the preference store that notice a damaged value.
//
// The store answers the default for a missing key and for a key that holds another kind of
// value. The game needs to tell the two apart only to log the second (a damaged or foreign
// store); either way the default is what the game uses, so a damaged value never stops a start.
#pragma once

#include <optional>
#include <string>

#include "platform/preferences.h"

namespace chessroom::game {

int readStoredInt(const platform::Preferences& store, const std::string& key, int defaultValue);
// A flag is true exactly when the stored integer is 1.
bool readStoredFlag(const platform::Preferences& store, const std::string& key, bool defaultValue);
float readStoredFloat(const platform::Preferences& store, const std::string& key,
                      float defaultValue);
std::string readStoredString(const platform::Preferences& store, const std::string& key,
                             const std::string& defaultValue);
// The text of an existing key, or nothing (logged) when it holds a number.
std::optional<std::string> readStoredText(const platform::Preferences& store,
                                          const std::string& key);

inline void writeStoredFlag(platform::Preferences& store, const std::string& key, bool value) {
    store.setInt(key, value ? 1 : 0);
}

}  // namespace chessroom::game
