/*
 * Keeps a whole array as one text per key: setters join the elements with a separator, getters
 * split the text again. Integers and floats share two templates and differ only in the formatter
 * or parser passed in, while text arrays are joined and split directly. Reads and writes go
 * through one shared store pointer that must be installed first; until then writes are dropped and
 * reads give the defaults.
 */
#include "game/array_prefs.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/log.h"
#include "game/pref_store.h"

namespace chessroom::game {
namespace {

// Not owned: nothing here deletes it, so the store must outlive its use or be replaced through
// useStore.
platform::Preferences* gStore = nullptr;

// The text of a key that holds a text, or nothing when the key is missing or holds another
// kind of value (logged: a damaged store).
std::optional<std::string> storedText(const std::string& key) {
    if (!gStore || !gStore->hasKey(key)) return std::nullopt;
    return readStoredText(*gStore, key);
}

// The whole part must be consumed: "12x" stops at the x and fails, as do an empty part, a leading
// space and a value outside the int range.
bool parseIntPart(const std::string& part, int& out) {
    const char* begin = part.data();
    const char* end = part.data() + part.size();
    if (begin != end && *begin == '+') ++begin;  // "+3" is a decimal integer as well
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return begin != end && ec == std::errc() && ptr == end;
}

bool parseFloatPart(const std::string& part, float& out) {
    if (part.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(part.c_str(), &end);
    // strtod accepts "inf" and "nan" and stops quietly at the first foreign character, so both the
    // end position and finiteness are checked.
    if (end != part.c_str() + part.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

template <class T, class Parse>
std::vector<T> readNumberArray(const std::string& key, T defaultValue, int defaultSize,
                               Parse parse) {
    const std::size_t size = defaultSize > 0 ? static_cast<std::size_t>(defaultSize) : 0;
    const std::optional<std::string> text = storedText(key);
    if (!text) return std::vector<T>(size, defaultValue);
    std::vector<T> values(size, T{});
    const std::vector<std::string> parts = ArrayPrefs::split(*text, '|');
    // Must come before the loop, which indexes values by part. Fewer parts are fine: "3|0" read
    // with size 4 gives 3, 0, 0, 0.
    if (parts.size() > size) {
        logLine("preferences: \"" + key + "\" holds " + std::to_string(parts.size()) +
                " values where " + std::to_string(size) + " are expected; using the default");
        return std::vector<T>(size, defaultValue);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parse(parts[i], values[i])) {
            logLine("preferences: \"" + key + "\" holds \"" + *text +
                    "\", which is not a list of numbers; using the default");
            // Returns a fresh array because values may already hold parts parsed before the bad
            // one. A stored empty array also ends here when size is positive, since "" splits into
            // one empty part.
            return std::vector<T>(size, defaultValue);
        }
    }
    return values;
}

template <class T, class Format>
bool writeNumberArray(const std::string& key, const std::vector<T>& values, Format format) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += '|';
        text += format(values[i]);
    }
    if (gStore) gStore->setString(key, text);
    return true;
}

}  // namespace

void ArrayPrefs::useStore(platform::Preferences* store) {
    gStore = store;
}
platform::Preferences* ArrayPrefs::store() {
    return gStore;
}

std::vector<std::string> ArrayPrefs::split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        // Empty parts are kept, so n separators give n + 1 parts: "a||b" gives "a", "" and "b".
        parts.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool ArrayPrefs::SetIntArray(const std::string& key, const std::vector<int>& intArray) {
    return writeNumberArray(key, intArray, [](int v) { return std::to_string(v); });
}

std::vector<int> ArrayPrefs::GetIntArray(const std::string& key, int defaultValue,
                                         int defaultSize) {
    return readNumberArray<int>(key, defaultValue, defaultSize, parseIntPart);
}

bool ArrayPrefs::SetFloatArray(const std::string& key, const std::vector<float>& floatArray) {
    return writeNumberArray(key, floatArray, [](float v) {
        char buffer[32];
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
        // to_chars writes the shortest text that reads back as the same float and adds no
        // terminating zero, so ptr marks the end.
        return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
    });
}

std::vector<float> ArrayPrefs::GetFloatArray(const std::string& key, float defaultValue,
                                             int defaultSize) {
    return readNumberArray<float>(key, defaultValue, defaultSize, parseFloatPart);
}

bool ArrayPrefs::SetStringArray(const std::string& key,
                                const std::vector<std::string>& stringArray) {
    return SetStringArray(key, stringArray, '\n');
}

// Elements are joined unescaped, so none may contain the separator: "a;b" and "c" joined by ';'
// read back as three elements.
bool ArrayPrefs::SetStringArray(const std::string& key, const std::vector<std::string>& stringArray,
                                char separator) {
    std::string text;
    for (std::size_t i = 0; i < stringArray.size(); ++i) {
        if (i > 0) text += separator;
        text += stringArray[i];
    }
    if (gStore) gStore->setString(key, text);
    return true;
}

std::vector<std::string> ArrayPrefs::GetStringArray(const std::string& key,
                                                    const std::string& defaultValue,
                                                    int defaultSize) {
    return GetStringArray(key, '\n', defaultValue, defaultSize);
}

std::vector<std::string> ArrayPrefs::GetStringArray(const std::string& key, char separator,
                                                    const std::string& defaultValue,
                                                    int defaultSize) {
    const std::optional<std::string> text = storedText(key);
    // A negative size is turned into 0 first, as it would otherwise convert to a huge element
    // count.
    if (!text) return std::vector<std::string>(defaultSize > 0 ? defaultSize : 0, defaultValue);
    return split(*text, separator);
}

}  // namespace chessroom::game
