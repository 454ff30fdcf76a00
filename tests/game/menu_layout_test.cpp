// The menus on every screen shape: at each size the game serves, every screen of the game
// (the menus, the setup, settings, customization, rules, about, statistics and high-score
// screens, the pause menu, the game-over screens and the message boxes) keeps its controls
// on the screen and apart, and every text inside its rectangle and its control, as
// `print layout` and `print overflow` report them. Texts are measured with the faces the
// window draws them in.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/script_host.h"
#include "app/script_runner.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "layout_check.h"
#include "platform/runtime.h"
#include "window_fonts.h"

namespace chessroom::testing {
namespace {

// A step of the tour: a script from the previous screen to this one.
struct Stop {
    const char* name;
    const char* script;
};

// Through the menus to a game against the computer and out again.
constexpr Stop kMenuTour[] = {
    {"main menu", "wait 3"},
    {"mode select", "call switchScreen ModeTypeSelect\nuntil screen ModeTypeSelect 5\nwait 1"},
    {"names of two players",
     "call setModeType 1\ncall switchScreen EnterName\nuntil screen EnterName 5\nwait 1"},
    {"a long name", "type Canvas/AllParent/EnterName/NamePlayer1 WWWWWWWWWWWWWWWW\nwait 0.5"},
    {"avatar choice", "call goToSelectAvatar 0\nuntil screen SelectAvatar 5\nwait 1"},
    {"solo name",
     "call setModeType 2\ncall switchScreen EnterNameSolo\nuntil screen EnterNameSolo 5\nwait 1"},
    {"settings",
     "call switchScreen MainMenu\nuntil screen MainMenu 5\nwait 1\n"
     "call goToSettings\nuntil screen Settings 5\nwait 1"},
    {"customize",
     "back\nuntil screen MainMenu 5\nwait 1\ncall goToCustomize\n"
     "until screen Customize 5\nwait 4"},
    {"rules",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen Rules\n"
     "until screen Rules 5\nwait 1"},
    {"rules, second group", "call switchRulesGroup 1\nwait 1"},
    {"rules, third group", "call switchRulesGroup 2\nwait 1"},
    {"about",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen About\n"
     "until screen About 5\nwait 1"},
    {"statistics",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen Stats\n"
     "until screen Stats 5\nwait 1"},
    {"reset statistics question", "call askResetStats\nuntil screen MessageBox 5\nwait 1"},
    {"high scores",
     "back\nwait 1\ncall switchScreen MainMenu\nuntil screen MainMenu 5\nwait 1\n"
     "call goToHighScores\nuntil screen HighScores 5\nuntil highscores 10\nwait 1"},
    {"help",
     "back\nuntil screen MainMenu 5\nwait 1\ncall setModeType 0\n"
     "call onClickStartGameBtn\nuntil screen Help 5\nwait 1"},
    {"pause", "back\nuntil screen InGame 5\nwait 7\nback\nuntil screen Pause 5\nwait 1"},
    {"quit question", "call askQuitGame\nuntil screen MessageBox 5\nwait 1"},
    {"reset question", "back\nwait 1\ncall askResetGame\nuntil screen MessageBox 5\nwait 1"},
};

// Two players: a quick mate, then the game-over screen; a promotion's choice.
constexpr Stop kGameEndTour[] = {
    {"game over",
     "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
     "until screen InGame 5\nwait 6\ntap f2\ntap f3\nuntil idle 10\ntap e7\ntap e5\n"
     "until idle 10\ntap g2\ntap g4\nuntil idle 10\ntap d8\ntap h4\nuntil over 10\n"
     "until screen GameOver 20\nwait 1"},
};

// Two players through an opening of long moves (captures, pieces named) with the move list
// shown: its strip or column keeps the current move inside, on one line in portrait.
constexpr Stop kMoveListTour[] = {
    {"the move list",
     "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
     "until screen InGame 5\nwait 6\nclick Canvas/AllParent/InGame/MoveListBtn\nwait 1\n"
     "tap e2\ntap e4\nuntil idle 10\ntap d7\ntap d5\nuntil idle 10\n"
     "tap e4\ntap d5\nuntil idle 10\ntap d8\ntap d5\nuntil idle 10\n"
     "tap b1\ntap c3\nuntil idle 10\ntap d5\ntap a5\nuntil idle 10\n"
     "tap g1\ntap f3\nuntil idle 10\ntap g8\ntap f6\nuntil idle 10\n"
     "tap f1\ntap c4\nuntil idle 10\ntap c8\ntap g4\nuntil idle 10\nwait 1"},
};

enum class Tour { Menus, GameEnd, MoveList };

struct TourCase {
    ScreenShape shape;
    Tour tour;
};

std::vector<TourCase> allCases() {
    std::vector<TourCase> cases;
    for (const ScreenShape& shape : kScreenShapes)
        for (Tour tour : {Tour::Menus, Tour::GameEnd, Tour::MoveList})
            cases.push_back({shape, tour});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<TourCase>& info) {
    const Tour t = info.param.tour;
    return std::string(info.param.shape.name) + (t == Tour::GameEnd    ? "_game_end"
                                                 : t == Tour::MoveList ? "_move_list"
                                                                       : "_menus");
}

class MenuLayout : public ::testing::TestWithParam<TourCase> {
  protected:
    void SetUp() override {
        if (const std::string error = fonts_.load(); !error.empty()) GTEST_SKIP() << error;
        session_ = std::make_unique<game::GameSession>(layoutSessionConfig(GetParam().shape));
        ASSERT_EQ(session_->buildError(), "");
        fonts_.measureTextsOf(session_->runtime());
        host_ = std::make_unique<app::GameScriptHost>(*session_, 0.1);
    }

    std::vector<std::string> run(const std::string& script) { return scriptLines(*host_, script); }

    void expectTidy(const Stop& stop) {
        SCOPED_TRACE(stop.name);
        run(stop.script);
        const ScreenShape& s = GetParam().shape;
        const std::vector<std::string> faults =
            controlFaults(parseLayout(run("print layout")), s.width, s.height);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
        const std::vector<std::string> overflows = overflowLines(run("print overflow"));
        EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts do not fit:\n"
                                       << joined(overflows);
    }

    WindowFonts fonts_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
};

TEST_P(MenuLayout, EveryScreenKeepsItsControlsApartAndItsTextsInside) {
    switch (GetParam().tour) {
        case Tour::Menus:
            for (const Stop& stop : kMenuTour) expectTidy(stop);
            break;
        case Tour::GameEnd:
            for (const Stop& stop : kGameEndTour) expectTidy(stop);
            break;
        case Tour::MoveList:
            for (const Stop& stop : kMoveListTour) expectTidy(stop);
            ASSERT_TRUE(game::mainScript::moveListShown);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, MenuLayout, ::testing::ValuesIn(allCases()), caseName);

}  // namespace
}  // namespace chessroom::testing
