#include "platform/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/log.h"

namespace chessroom::platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string errnoText() {
    return std::strerror(errno);
}

// Writes all of `data` to `fd`, retrying short writes and interrupted calls.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool fsyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string Preferences::defaultPath() {
    // XDG base directories: a relative or empty XDG_DATA_HOME counts as unset.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/chessroom/prefs.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/chessroom/prefs.json";
    return "";
}

Preferences::Preferences(std::string path) : path_(std::move(path)) {
    load();
}

bool Preferences::load() {
    values_.clear();
    dirty_ = false;
    if (path_.empty()) return true;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return true;  // first run: nothing stored yet
    if (!fs::is_regular_file(path_, ec)) {
        logLine("preferences path " + path_ +
                " is not a regular file; starting with empty preferences (saving will fail until "
                "it is removed or --prefs names another file)");
        return false;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buf;
    if (in) buf << in.rdbuf();
    std::string error;
    if (!in) {
        error = "cannot be read";
    } else if (parseJson(buf.str(), *this, error)) {
        dirty_ = false;
        return true;
    }
    values_.clear();
    dirty_ = false;
    // Keep the unreadable file for inspection instead of overwriting it at the next save.
    std::string aside = path_ + ".bad";
    fs::rename(path_, aside, ec);
    logLine("preferences file " + path_ + " " + error + "; starting with empty preferences" +
            (ec ? std::string() : " (the old file is kept as " + aside + ")"));
    return false;
}

bool Preferences::parseJson(std::string_view text, Preferences& into, std::string& error) {
    if (text.empty()) {
        error = "is empty";
        return false;
    }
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
        if (v.is_number_integer()) {
            auto i = v.get<long long>();
            if (v.is_number_unsigned() && v.get<unsigned long long>() > 2147483647ull) continue;
            if (i < -2147483648LL || i > 2147483647LL) continue;  // not an int: unreadable
            into.values_[it.key()] = static_cast<int>(i);
        } else if (v.is_number_float()) {
            into.values_[it.key()] = v.get<float>();
        } else if (v.is_string()) {
            into.values_[it.key()] = v.get<std::string>();
        }
        // Other JSON types are not ours: ignored, so the key reads as its default.
    }
    return true;
}

std::string Preferences::toJson() const {
    json doc = json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            doc[key] = *f;
        } else {
            doc[key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a text (a typed name) is replaced rather than failing the save.
    return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool Preferences::save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    fs::path target(path_);
    fs::path dir = target.parent_path();
    std::error_code ec;
    if (!dir.empty()) fs::create_directories(dir, ec);
    std::string tmp = path_ + ".tmp";
    std::string data = toJson();

    // Write the new contents to a temporary file in the same folder and flush it to disk.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logLine("cannot save preferences to " + tmp + ": " + errnoText());
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    std::string why = ok ? "" : errnoText();
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = errnoText();
    }
    // Replace the old file in one step; then make the rename itself durable.
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        ok = false;
        why = errnoText();
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        logLine("cannot save preferences to " + path_ + ": " + why + "; the old file is kept");
        return false;
    }
    fsyncDirectory(dir);
    dirty_ = false;
    return true;
}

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
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Preferences::deleteAll() {
    values_.clear();
    dirty_ = true;
}

}  // namespace chessroom::platform
