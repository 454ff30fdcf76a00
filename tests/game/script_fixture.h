// Runs play scripts in-process against a fresh game session, as the headless program does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/opening.h"
#include "app/options.h"
#include "app/script_host.h"
#include "app/script_runner.h"
#include "game/game_session.h"
#include "game/main_script.h"

namespace chessroom::testing {

class ScriptFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder of the test's own, named by the process too so that two runs of the suite
        // at once never share one: the kept games go beside the preferences file.
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("chessroom_game_") + info->test_suite_name() + "_" + info->name() +
                   "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        prefsPath_ = folder_ / "prefs.json";
        startSession();
    }
    void TearDown() override {
        host_.reset();
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    // A new run of the program on the same preferences file.
    void startSession() {
        host_.reset();
        session_.reset();
        game::GameSessionConfig config;
        config.prefsPath = prefsPath_.string();
        config.seed = 11;
        const bool affordsHigh = deviceAffordsHighGraphics_;
        config.configureRuntime = [affordsHigh](platform::Runtime& runtime) {
            runtime.renderer().setGraphicsHighByDefault(affordsHigh);
        };
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        host_ = std::make_unique<app::GameScriptHost>(*session_, 1.0 / 60.0);
    }

    // A new run of the program on the same preferences file, given these command-line options
    // (besides --prefs), as far as half a second into it.
    void startWith(std::vector<const char*> args) {
        args.insert(args.begin(), "chessroom");
        const app::ParseResult parsed =
            app::parseOptions(static_cast<int>(args.size()), args.data());
        ASSERT_TRUE(parsed.ok) << parsed.error;
        host_.reset();
        session_.reset();
        game::GameSessionConfig config;
        config.prefsPath = prefsPath_.string();
        config.seed = 11;
        config.opening = app::openingFrom(parsed.options);
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        host_ = std::make_unique<app::GameScriptHost>(*session_, 1.0 / 60.0);
        run("wait 0.5\n");
    }

    // What the next run's device affords: "Graphics: high" by default (a GPU) or not.
    bool deviceAffordsHighGraphics_ = false;

    // Replaces the preferences file with `json` and starts a new run of the program on it.
    void writePrefs(const std::string& json) {
        host_.reset();
        session_.reset();
        std::ofstream(prefsPath_) << json;
        startSession();
    }

    // Runs the script; fails the test on a script error. Answers the printed lines.
    std::vector<std::string> run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        app::ScriptRunner runner(*host_);
        const app::ScriptResult r = runner.run(in, out);
        EXPECT_TRUE(r.ok) << r.error << "\noutput so far:\n" << out.str();
        std::vector<std::string> lines;
        std::istringstream split(out.str());
        for (std::string line; std::getline(split, line);) lines.push_back(line);
        return lines;
    }
    // The single printed line of a one-`print` script.
    std::string print(const std::string& what) {
        const std::vector<std::string> lines = run("print " + what);
        return lines.empty() ? "" : lines.front();
    }
    app::ScriptResult runExpectingFailure(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        app::ScriptRunner runner(*host_);
        return runner.run(in, out);
    }

    game::mainScript& controller() { return *session_->controller(); }
    platform::Scene& scene() { return session_->runtime().scene(); }

    // Starts a game of the given mode from the main menu, past the help screen.
    static std::string startGame(int mode, bool player1White = true) {
        return "call setModeType " + std::to_string(mode) + "\n" + "call setPlayerColor " +
               (player1White ? "0" : "1") + "\n" +
               "call onClickStartGameBtn\n"
               "until screen Help 5\n"
               "back\n"
               "until screen InGame 5\n";
    }
    // Taps from and to for each move ("e2e4 e7e5"), waiting for each move to finish.
    static std::string moves(const std::string& list, bool waitForTurn = true) {
        std::istringstream in(list);
        std::string script;
        for (std::string m; in >> m;) {
            script += "tap " + m.substr(0, 2) + "\ntap " + m.substr(2, 2) + "\nuntil idle 10\n";
            if (waitForTurn) script += "until waiting 10\n";
        }
        return script;
    }

    std::filesystem::path folder_;
    std::filesystem::path prefsPath_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
};

}  // namespace chessroom::testing
