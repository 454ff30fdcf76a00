// Where the score service is and the key it expects. There is no built-in value: the
// environment (CHESSROOM_SCORES_URL, CHESSROOM_SCORES_KEY) or the file
// $XDG_CONFIG_HOME/chessroom/scores.json (~/.config/chessroom/scores.json when unset), a JSON
// object {"url": "...", "key": "..."}, supply them; an environment value wins over the file's.
//
// The key travels in the submit form, so an address must be https, except on the loopback
// host (127.0.0.0/8, ::1, localhost) where a service runs next to the game. The key is never
// put into a log line or an error text.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace chessroom::online {

struct ScoresConfig {
    std::string baseUrl;    // scheme and host (and port), no trailing '/'; "" when not set up
    std::string secretKey;  // "" when not set up
    // Why the service cannot be used ("" when it can): not set up, or an address refused.
    std::string problem;
    bool usable() const { return problem.empty(); }
};

// The texts the high-score screen shows for a configuration it cannot use.
inline constexpr const char* kNotSetUpText = "Online scores are not set up";
inline constexpr const char* kInsecureUrlText =
    "Online scores need an https address for this server";

// An environment lookup; tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> processEnvironment(const char* name);

// Reads the configuration from the environment and the file it names. Problems of the file
// itself (unreadable JSON, a value that is not a text) are logged without any key text.
ScoresConfig loadScoresConfig(const EnvLookup& env = processEnvironment);

// "" when `url` is an http(s) base address the key may be sent to; otherwise the reason.
std::string checkServiceUrl(const std::string& url);

// The config file's path for this environment; "" when neither XDG_CONFIG_HOME nor HOME is
// usable.
std::string scoresConfigPath(const EnvLookup& env = processEnvironment);

}  // namespace chessroom::online
