// Where the score service is: the environment or the config file, https except on loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/log.h"
#include "online/scores_config.h"

namespace chessroom::online {
namespace {

// Stands in for the process environment, so no test changes the real one. The map is captured by
// value because the returned function outlives this call. A name not in the map answers nullopt,
// which differs from a variable set to an empty string.
EnvLookup envOf(std::map<std::string, std::string> values) {
    return [values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(ScoresConfig, TakesHttpsAnywhereAndPlainHttpOnlyOnThisMachine) {
    const struct {
        std::string url;
        bool usable;
    } cases[] = {
        {"https://scores.example.org", true},
        {"https://scores.example.org:8443/", true},
        {"HTTPS://Scores.Example.org", true},
        {"http://127.0.0.1:8080", true},
        {"http://127.8.9.10", true},
        {"http://localhost:9000/", true},
        {"http://[::1]:8080", true},
        {"http://scores.example.org", false},
        {"http://10.0.0.5:8080", false},
        {"http://127.0.0.1.evil.example", false},
        {"http://localhost@evil.example", false},
        {"ftp://127.0.0.1", false},
        {"scores.example.org", false},
        {"https://", false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        // A key is always given, so a refusal can only come from the URL.
        const ScoresConfig config = loadScoresConfig(
            envOf({{"CHESSROOM_SCORES_URL", c.url}, {"CHESSROOM_SCORES_KEY", "s3cret"}}));
        EXPECT_EQ(config.usable(), c.usable) << c.url;
        if (!c.usable) {
            EXPECT_EQ(config.problem, kInsecureUrlText) << c.url;
            // A refused URL drops the key as well, leaving nothing to send by mistake.
            EXPECT_EQ(config.secretKey, "");
            EXPECT_TRUE(log.contains("not sending to")) << c.url;
        }
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("s3cret"), std::string::npos);
    }
}

TEST(ScoresConfig, ReadsTheFileAndTheEnvironmentWinsWithNoBuiltInValue) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chessroom-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "chessroom");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir / "chessroom" / "scores.json")
        << R"({"url": "https://file.example/", "key": "from-file"})";
    const std::string xdg = dir.string();

    ScoresConfig none = loadScoresConfig(envOf({{"HOME", "/nonexistent"}}));
    EXPECT_EQ(none.problem, kNotSetUpText);
    EXPECT_EQ(none.baseUrl, "");

    ScoresConfig file = loadScoresConfig(envOf({{"XDG_CONFIG_HOME", xdg}}));
    EXPECT_TRUE(file.usable());
    // The trailing slash is gone, so a path starting with "/" can be appended without doubling it.
    EXPECT_EQ(file.baseUrl, "https://file.example");
    EXPECT_EQ(file.secretKey, "from-file");

    ScoresConfig mixed = loadScoresConfig(
        envOf({{"XDG_CONFIG_HOME", xdg}, {"CHESSROOM_SCORES_URL", "http://127.0.0.1:9"}}));
    // URL and key are looked up separately: one from the environment, the other still from the
    // file.
    EXPECT_EQ(mixed.baseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(mixed.secretKey, "from-file");

    ScoresConfig keyOnly =
        loadScoresConfig(envOf({{"CHESSROOM_SCORES_KEY", "k"}, {"HOME", "/nonexistent"}}));
    EXPECT_EQ(keyOnly.problem, kNotSetUpText);

    // Opening the stream empties the old file, so nothing of the earlier settings can be read.
    std::ofstream(dir / "chessroom" / "scores.json") << "{ not json";
    LogCapture log;
    EXPECT_EQ(loadScoresConfig(envOf({{"XDG_CONFIG_HOME", xdg}})).problem, kNotSetUpText);
    EXPECT_TRUE(log.contains("is not a JSON object"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace chessroom::online
