// The persistent key/value store: ints, floats and texts by key, saved as a JSON file.
//
// Reading: a missing file gives an empty store silently; an empty, truncated or garbage file
// (or one whose top level is not an object) gives an empty store and one log line. A value of
// another type than asked for reads as the default.
//
// Writing: set*() change memory and mark the store dirty; save() writes the whole store
// atomically (temporary file in the same folder, write, fsync, close, rename over the file,
// fsync of the folder), so a crash at any moment leaves either the old or the new file. The
// runtime saves a dirty store at the end of every frame. An empty path keeps the store in
// memory only.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace chessroom::platform {

class Preferences {
  public:
    // $XDG_DATA_HOME/chessroom/prefs.json, or ~/.local/share/chessroom/prefs.json when
    // XDG_DATA_HOME is unset or empty; "" when neither it nor HOME is usable.
    static std::string defaultPath();

    Preferences() = default;                 // in memory only
    explicit Preferences(std::string path);  // loads the file at once
    // Replaces the store with the file's contents; false (and an empty store) for a bad file.
    bool load();
    const std::string& path() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, const std::string& defaultValue = "") const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    size_t size() const { return values_.size(); }

    bool dirty() const { return dirty_; }
    // Writes the store; false and one log line when it cannot (the old file stays).
    bool save();
    bool saveIfDirty() { return dirty_ ? save() : true; }

    // The store as JSON text, and the parse of such a text (used by save/load and tests).
    std::string toJson() const;
    static bool parseJson(std::string_view text, Preferences& into, std::string& error);

  private:
    using Value = std::variant<int, float, std::string>;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace chessroom::platform
