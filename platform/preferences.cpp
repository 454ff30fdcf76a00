/*
 * Keeps typed values in a sorted map in memory and carries them to and from one JSON file. Loading
 * resolves the path, reads the text and hands it to parseJson; saving resolves the path again and
 * hands toJson's text to the file layer. Setters touch memory and raise the dirty flag, which
 * saveIfDirty checks, so a caller has to invoke a save for changes to reach the disk. Two pieces
 * of state hold saving back: a lasting refusal flag, and a retry pause that grows with failures
 * and ends with a success.
 */
#include "platform/preferences.h"

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/log.h"
#include "platform/preferences_file.h"

namespace chessroom::platform {
namespace {

using nlohmann::json;
namespace file = preferences_file;

// Pause after a failed save before saveIfDirty tries again: doubles from the first to the last.
constexpr double kFirstRetryPause = 1.0;
// Repeated failures wait 1, 2, 4, 8, 16, 32 and then 60 seconds, since 64 is capped here.
constexpr double kLongestRetryPause = 60.0;

// At most this many characters of outside text (key names) go into a log line.
constexpr size_t kQuotedCharacters = 80;

std::string clippedQuote(std::string_view text) {
    if (text.size() <= kQuotedCharacters) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kQuotedCharacters)) + "...\"";
}

// A steady clock, so setting the system time neither cuts short nor stretches a retry pause.
double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The path as the player named it, with the file it leads to when that is another one.
std::string shown(const std::string& path, const file::Target& target) {
    if (target.path.empty() || target.path == path) return path;
    return path + " (a symlink to " + target.path + ")";
}

// An empty variable fails too: its first character is the terminator, not a slash.
bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

}  // namespace

std::string Preferences::defaultPath() {
    // XDG base directories: a relative or empty XDG_DATA_HOME counts as unset; so does a
    // relative HOME, which would put the file under whatever folder the game started in.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (absolute(xdg)) return std::string(xdg) + "/chessroom/prefs.json";
    const char* home = std::getenv("HOME");
    if (absolute(home)) return std::string(home) + "/.local/share/chessroom/prefs.json";
    logLine(
        "no usable home folder (HOME and XDG_DATA_HOME are unset, empty or relative): "
        "preferences, statistics and the saved game are kept for this run only; they would be "
        "saved to $XDG_DATA_HOME/chessroom/prefs.json or $HOME/.local/share/chessroom/prefs.json "
        "(set HOME to an absolute path, or start with --prefs FILE)");
    // With an empty path, load() and save() both return true without touching the disk.
    return "";
}

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    load();
}

// The flag is never lowered again, so the message appears at most once and later saves stop early.
void Preferences::refuse(const std::string& shownPath, const std::string& what, bool atLoad) {
    if (refused_) return;
    refused_ = true;
    logLine("preferences path " + shownPath + " " + what + "; " +
            (atLoad ? "starting with the defaults, and " : "") +
            "the game plays on without saving (start with --prefs naming a regular file to "
            "save)");
}

// Memory is cleared before anything is read, so each failing path leaves an empty store, and
// unsaved changes are dropped.
bool Preferences::load() {
    values_.clear();
    dirty_ = false;
    if (path_.empty()) return true;
    const file::Target target = file::resolve(path_);
    const std::string where = shown(path_, target);
    file::ReadResult read = file::read(target);
    switch (read.status) {
        case file::ReadResult::Status::Missing:
            return true;  // first run: nothing stored yet
        case file::ReadResult::Status::Refused:
            refuse(where, read.why, true);
            return false;
        // A failed read falls through as well: it skips the parse below and is treated like a
        // damaged file.
        default:
            break;
    }
    // Holds the reason for a failed read; when the text was read but rejected, parseJson fills it
    // in.
    std::string error = read.why;
    std::vector<std::string> skipped;
    if (read.status == file::ReadResult::Status::Read &&
        parseJson(read.text, *this, error, &skipped)) {
        dirty_ = false;
        if (!skipped.empty()) {
            std::string keys;
            for (size_t i = 0; i < skipped.size() && i < 5; ++i) {
                keys += (i ? ", " : "") + clippedQuote(skipped[i]);
            }
            // With 7 skipped keys, five are quoted and the line ends in "and 2 more".
            if (skipped.size() > 5) keys += " and " + std::to_string(skipped.size() - 5) + " more";
            logLine("preferences file " + where + ": " + keys +
                    " hold values of a kind the game does not store (object, array, null, true/"
                    "false, or a number beyond the integer range); they read as their defaults");
        }
        return true;
    }
    values_.clear();
    dirty_ = false;
    // The damaged file is moved aside, so no later save can overwrite what it held.
    std::string why;
    const std::string aside = file::keepAside(target, why);
    if (aside.empty()) {
        // Set directly instead of through refuse(), whose wording differs. It makes save() return
        // early, so the damaged file stays as it is.
        refused_ = true;
        logLine("preferences file " + where + " " + error +
                "; starting with the defaults; it cannot be moved aside (" + why +
                "), so nothing is saved over it this run");
    } else {
        logLine("preferences file " + where + " " + error +
                "; starting with the defaults; the damaged file is kept as " + aside);
    }
    // False reports the bad file, yet the store is usable; once the file has been moved aside, a
    // later save can create a new one.
    return false;
}

// On failure `into` is left untouched, and `error` gets a phrase that continues a sentence about
// the file. The dirty flag is left to the caller.
bool Preferences::parseJson(std::string_view text, Preferences& into, std::string& error,
                            std::vector<std::string>* skipped) {
    if (text.empty()) {
        error = "is empty";
        return false;
    }
    // The last argument turns exceptions off, so bad text yields a discarded value to test for.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "is not valid JSON (truncated or damaged)";
        return false;
    }
    if (!doc.is_object()) {
        error = "does not hold a JSON object";
        return false;
    }
    into.values_.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json& v = it.value();
        bool stored = true;
        // Must come before the general integer test, which is also true for unsigned numbers. For
        // example, 3000000000 lands here, exceeds 2147483647 and is skipped, while -5 goes to the
        // next branch.
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            stored = u <= 2147483647ull;
            if (stored) into.values_[it.key()] = static_cast<int>(u);
        } else if (v.is_number_integer()) {
            const auto i = v.get<long long>();
            stored = i >= -2147483648LL && i <= 2147483647LL;
            if (stored) into.values_[it.key()] = static_cast<int>(i);
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            // Checked before the cast, because converting a double outside float's range is
            // undefined; 1e39 is skipped.
            stored = d >= -3.4e38 && d <= 3.4e38;
            if (stored) into.values_[it.key()] = static_cast<float>(d);
        } else if (v.is_string()) {
            into.values_[it.key()] = v.get<std::string>();
        } else {
            stored = false;
        }
        if (!stored && skipped) skipped->push_back(it.key());
    }
    return true;
}

std::string Preferences::toJson() const {
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // The float widens to double without loss, so 0.1f is written with extra digits but
            // loads as the same float. A whole value such as 2.0 keeps its decimal point and so
            // stays a float.
            doc[key] = *f;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a text (a typed name) is replaced rather than failing the save.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

void Preferences::noteFailure(const std::string& shownPath, int kind, const std::string& why,
                              bool fileThere) {
    // A pause of 0 means the previous save succeeded or none has failed yet.
    retryPause_ =
        retryPause_ == 0 ? kFirstRetryPause : std::min(retryPause_ * 2, kLongestRetryPause);
    nextAttempt_ = (clock_ ? clock_() : steadySeconds()) + retryPause_;
    // The pause is already set by now, so a repeated kind of failure still delays the next try but
    // adds no log line.
    if (!loggedFailures_.insert(kind).second) return;
    logLine("cannot save preferences to " + shownPath + ": " + why + "; " +
            (fileThere ? "the file there keeps the last saved state"
                       : "nothing has been saved there yet") +
            "; the game keeps its state and tries again later");
}

void Preferences::noteSuccess(const std::string& shownPath) {
    if (!loggedFailures_.empty()) logLine("preferences saved to " + shownPath + " again");
    // Forgetting the kinds lets the same failure be logged afresh if it returns.
    loggedFailures_.clear();
    retryPause_ = 0;
    nextAttempt_ = 0;
}

// Ignores the retry pause, so a direct call tries at once. Each failing return leaves the dirty
// flag as it was.
bool Preferences::save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (refused_) return false;
    // Resolved on each save, as what stands at the path may have changed since loading.
    const file::Target target = file::resolve(path_);
    const std::string where = shown(path_, target);
    if (target.kind == file::Target::Kind::Refused) {
        refuse(where, target.refusal, false);
        return false;
    }
    // Only the path the player named may get missing folders; a symlink's target folder must
    // already exist.
    const bool makeFolders = target.path == path_;
    const file::WriteResult written = file::replace(target, toJson(), makeFolders);
    if (!written.ok) {
        noteFailure(where, written.error, written.why, target.kind == file::Target::Kind::Regular);
        return false;
    }
    noteSuccess(where);
    dirty_ = false;
    return true;
}

bool Preferences::saveIfDirty() {
    if (!dirty_) return true;
    if (refused_) return false;
    // After a failure at 100 s with a 1 s pause, a call at 100.5 returns false and one at 101
    // tries again.
    if (retryPause_ > 0 && (clock_ ? clock_() : steadySeconds()) < nextAttempt_) return false;
    return save();
}

// Nothing is converted: a key holding the float 2.0 or the text "2" gives the default here,
// although hasKey() is true.
int Preferences::getInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Preferences::getString(std::string_view key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// Replaces whatever kind the key held before, and marks the store dirty even if the value is
// unchanged.
void Preferences::setInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Preferences::setFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Preferences::setString(std::string_view key, std::string value) {
    values_[std::string(key)] = std::move(value);
    dirty_ = true;
}

bool Preferences::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Removing an absent key changes nothing, so it does not cause a save.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

// Copies in ascending key order, which stay valid when the store changes, for instance while
// deleting keys in a loop.
std::vector<std::string> Preferences::keys() const {
    std::vector<std::string> names;
    names.reserve(values_.size());
    for (const auto& entry : values_) names.push_back(entry.first);
    return names;
}

void Preferences::deleteAll() {
    values_.clear();
    dirty_ = true;
}

}  // namespace chessroom::platform
