// ArrayPrefs: arrays kept in the preference store as one text per key.
//
// Formats (shared with every earlier run of the program, so they never change):
//   integer array  the elements in decimal joined by "|"          {3, 0}  -> "3|0"
//   text array     the elements joined by one line feed (code 10) 16 parts -> 15 line feeds
//   float array    the elements joined by "|"
// Reading a damaged text never fails: an integer or float part that is not a number, or more
// parts than the requested size, makes the whole array read as its default, with one log line.
#pragma once

#include <string>
#include <vector>

#include "platform/preferences.h"

namespace chessroom::game {

class ArrayPrefs {
  public:
    // The store the class-level operations use; the controller installs the scene's store.
    static void useStore(platform::Preferences* store);
    static platform::Preferences* store();

    // Stores the integer format; returns true. An empty array is stored as "".
    static bool SetIntArray(const std::string& key, const std::vector<int>& intArray);
    // `defaultSize` elements: the stored parts in order, the rest 0; every element is
    // `defaultValue` when the key is missing or its text is damaged.
    static std::vector<int> GetIntArray(const std::string& key, int defaultValue, int defaultSize);

    static bool SetStringArray(const std::string& key, const std::vector<std::string>& stringArray);
    static bool SetStringArray(const std::string& key, const std::vector<std::string>& stringArray,
                               char separator);
    // As many elements as the stored text has parts; `defaultSize` copies of `defaultValue`
    // when the key is missing (or holds no text).
    static std::vector<std::string> GetStringArray(const std::string& key,
                                                   const std::string& defaultValue,
                                                   int defaultSize);
    static std::vector<std::string> GetStringArray(const std::string& key, char separator,
                                                   const std::string& defaultValue,
                                                   int defaultSize);

    static bool SetFloatArray(const std::string& key, const std::vector<float>& floatArray);
    static std::vector<float> GetFloatArray(const std::string& key, float defaultValue,
                                            int defaultSize);

    // The text split at every separator (an empty text is one empty part).
    static std::vector<std::string> split(const std::string& text, char separator);
};

}  // namespace chessroom::game
