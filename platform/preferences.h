// The persistent key/value store: ints, floats and texts by key, saved as a JSON file.
//
// Reading: a missing file gives an empty store silently; an empty, truncated, oversized or
// garbage file (or one whose top level is not an object) gives an empty store and one log line,
// and the file is kept aside as "<name>.bad-N" (the newest few are kept), never overwritten.
// Values of a kind the store does not hold (objects, arrays, null, booleans, integers beyond
// the int range) read as the default, with one log line naming their keys. A value of another
// type than asked for reads as the default.
//
// Writing: set*() change memory and mark the store dirty; save() writes the whole store
// atomically (temporary file in the target's folder, write, fsync, close, rename over the file,
// fsync of the folder), so a crash at any moment leaves either the old or the new file. Only a
// regular file or a missing path is written; a symlink is followed and its target replaced.
// Anything else at the path (FIFO, device, folder, symlink loop) is refused with one log line,
// and the store then lives in memory for the rest of the run. A failed save (full or read-only
// file system, read-only file or folder) keeps everything in memory and is tried again by
// saveIfDirty() after a growing pause (1 s doubling to 60 s), with one log line per kind of
// failure; the next successful save says so. An empty path keeps the store in memory only.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace chessroom::platform {

class Preferences {
  public:
    // $XDG_DATA_HOME/chessroom/prefs.json, or $HOME/.local/share/chessroom/prefs.json when
    // XDG_DATA_HOME is unset, empty or relative; "" and one log line saying where it would save
    // when HOME is not usable either (unset, empty or relative).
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
    std::vector<std::string> keys() const;

    bool dirty() const { return dirty_; }
    // Writes the store now; false when it cannot (the old file stays, the store stays dirty).
    bool save();
    // Saves a dirty store unless the pause after a failed save is still running; true when
    // nothing is left unsaved.
    bool saveIfDirty();
    // True once the path was refused (not a regular file): nothing is saved this run.
    bool savingRefused() const { return refused_; }

    // Seconds on a steady clock, for the pause between failed saves (tests set their own).
    using Clock = std::function<double()>;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The store as JSON text, and the parse of such a text (used by save/load and tests).
    std::string toJson() const;
    // Keys whose values are of a kind the store does not hold are skipped and, when `skipped`
    // is given, listed there.
    static bool parseJson(std::string_view text, Preferences& into, std::string& error,
                          std::vector<std::string>* skipped = nullptr);

  private:
    using Value = std::variant<int, float, std::string>;
    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;

    // Saving state: a refused path, and the pause and log of failed saves.
    bool refused_ = false;
    std::set<int> loggedFailures_;  // errno kinds logged since the last successful save
    double retryPause_ = 0;         // seconds; 0 while saves succeed
    double nextAttempt_ = 0;
    Clock clock_;

    void refuse(const std::string& shownPath, const std::string& what, bool atLoad);
    void noteFailure(const std::string& shownPath, int kind, const std::string& why,
                     bool fileThere);
    void noteSuccess(const std::string& shownPath);
};

}  // namespace chessroom::platform
