/*
 * Finds the score service's address and key, and refuses an address the key must not be sent to.
 * loadScoresConfig takes each value from the environment, fills a gap from the JSON file that
 * scoresConfigPath names, and passes the address through checkServiceUrl. That check uses hostOf
 * to isolate the host and isLoopback to decide whether plain http is acceptable. A missing or
 * refused setting comes back as a text in `problem`, with address and key left empty.
 */
#include "online/scores_config.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/log.h"

namespace chessroom::online {
namespace {

std::string lowered(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host part of "scheme://host[:port][/path]", brackets of an IPv6 literal removed.
std::string hostOf(const std::string& rest) {
    const std::size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos) return "";  // no user info in a base URL
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        // An IPv6 literal holds colons itself, so it ends at ']' and not at the first ':';
        // "[::1]:8080" gives "::1".
        return close == std::string::npos ? "" : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool isLoopback(const std::string& host) {
    if (lowered(host) == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

struct FileValues {
    std::optional<std::string> url, key;
};

FileValues readConfigFile(const std::string& path) {
    FileValues values;
    if (path.empty()) return values;
    std::ifstream in(path);
    if (!in) return values;  // no file: nothing configured there
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off; text that does not parse comes back as a
    // discarded value, tested next.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        logLine("High scores: " + path + " is not a JSON object; fix or remove it");
        return values;
    }
    for (const auto& [name, field] :
         {std::pair{"url", &values.url}, std::pair{"key", &values.key}}) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        if (it->is_string()) {
            *field = it->get<std::string>();
        } else {
            logLine("High scores: \"" + std::string(name) + "\" in " + path + " must be a text");
        }
    }
    return values;
}

}  // namespace

std::optional<std::string> processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

std::string scoresConfigPath(const EnvLookup& env) {
    // An empty or relative XDG_CONFIG_HOME counts as unset.
    const std::optional<std::string> xdg = env("XDG_CONFIG_HOME");
    if (xdg && !xdg->empty() && xdg->front() == '/') return *xdg + "/chessroom/scores.json";
    const std::optional<std::string> home = env("HOME");
    if (home && !home->empty()) return *home + "/.config/chessroom/scores.json";
    return "";
}

std::string checkServiceUrl(const std::string& url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos) return "the score service address has no scheme";
    const std::string scheme = lowered(url.substr(0, colon));
    const std::string host = hostOf(url.substr(colon + 3));
    if (host.empty()) return "the score service address has no host";
    if (scheme == "https") return "";
    if (scheme == "http") {
        if (isLoopback(host)) return "";
        return "the score service address must use https (plain http only on this machine)";
    }
    return "the score service address must be https";
}

ScoresConfig loadScoresConfig(const EnvLookup& env) {
    std::optional<std::string> url = env("CHESSROOM_SCORES_URL");
    std::optional<std::string> key = env("CHESSROOM_SCORES_KEY");
    // The file is read only when the environment leaves a value missing or empty. Each value is
    // filled by itself, so a URL from the environment can go with a key from the file.
    if (!url || url->empty() || !key || key->empty()) {
        const FileValues file = readConfigFile(scoresConfigPath(env));
        if (!url || url->empty()) url = file.url;
        if (!key || key->empty()) key = file.key;
    }
    ScoresConfig config;
    if (!url || url->empty() || !key || key->empty()) {
        config.problem = kNotSetUpText;
        return config;
    }
    std::string base = *url;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (const std::string why = checkServiceUrl(base); !why.empty()) {
        logLine("High scores: not sending to " + base + ": " + why);
        config.problem = kInsecureUrlText;
        // Returning before the assignments below leaves baseUrl and secretKey empty for a refused
        // address.
        return config;
    }
    config.baseUrl = base;
    config.secretKey = *key;
    return config;
}

}  // namespace chessroom::online
