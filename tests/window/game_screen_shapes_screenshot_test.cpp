// The main screens at every screen shape the game serves, drawn by the real renderer: each
// shot lands in <build>/test-output/window/shapes/ for a reviewer, every text on it is
// measured against what lies behind it (contrast of at least 4.5:1) and must fit where it is
// drawn (`print overflow`).
#include <gtest/gtest.h>

#include <sstream>

#include "../game/layout_check.h"
#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/layout_report.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "contrast_check.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "game_window_support.h"
#include "gl_test_support.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

using chessroom::testing::ScreenShape;

constexpr double kMinimumContrast = 4.5;

// A script that leads to a screen, and the name of its shot.
struct Shot {
    const char* name;
    const char* script;
};

// Against the computer: the menus, the start banner, both play views, the pause menu and a
// question.
constexpr Shot kComputerGameShots[] = {
    {"main_menu", "wait 3"},
    {"settings", "call goToSettings\nuntil screen Settings 5\nwait 1"},
    {"main_menu_again", "back\nuntil screen MainMenu 5\nwait 1.5"},
    {"customize", "call goToCustomize\nuntil screen Customize 5\nwait 4"},
    {"rules",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen Rules\n"
     "until screen Rules 5\nwait 1"},
    {"about",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen About\n"
     "until screen About 5\nwait 1"},
    {"stats",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen Stats\n"
     "until screen Stats 5\nwait 1"},
    {"reset_stats_question", "call askResetStats\nuntil screen MessageBox 5\nwait 1"},
    {"high_scores",
     "back\nwait 1\ncall switchScreen MainMenu\nuntil screen MainMenu 5\nwait 1\n"
     "call goToHighScores\nuntil screen HighScores 5\nuntil highscores 10\nwait 1"},
    {"mode_select",
     "back\nuntil screen MainMenu 5\nwait 1\ncall switchScreen ModeTypeSelect\n"
     "until screen ModeTypeSelect 5\nwait 1"},
    {"enter_name",
     "call setModeType 0\ncall switchScreen EnterName\nuntil screen EnterName 5\nwait 1"},
    {"start_banner",
     "call onClickStartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\nwait 1.8"},
    {"play_3d", "wait 6"},
    {"play_top", "click Canvas/AllParent/InGame/CameraBtn\nwait 2"},
    {"pause", "back\nuntil screen Pause 5\nwait 1"},
    {"quit_question", "call askQuitGame\nuntil screen MessageBox 5\nwait 1"},
};

// Playing Black: the computer opens, and the HUD says that it is thinking.
constexpr Shot kThinkingShots[] = {
    {"thinking",
     "call setModeType 0\ncall setPlayerColor 1\ncall onClickStartGameBtn\nuntil screen Help 5\n"
     "back\nuntil screen InGame 5\nuntil thinking 12"},
};

// Two players: a quick mate, the final position, then the game-over screen.
constexpr Shot kTwoPlayerShots[] = {
    {"mate_final_position",
     "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
     "until screen InGame 5\nwait 6\ntap f2\ntap f3\nuntil idle 10\ntap e7\ntap e5\n"
     "until idle 10\ntap g2\ntap g4\nuntil idle 10\ntap d8\ntap h4\nuntil over 10\nwait 2"},
    {"game_over", "until screen GameOver 20\nwait 1"},
};

// Two players with the clock on: the set-up screen's CLOCK row, then the cards' clocks and
// captured pieces in both play views.
constexpr Shot kTimedGameShots[] = {
    {"enter_name_clock",
     "call setModeType 1\ncall switchScreen EnterName\nuntil screen EnterName 5\n"
     "slider Canvas/AllParent/EnterName/OptionsGroup/Group/ClockGroup/TimeControlSlider 2\n"
     "wait 1"},
    {"timed_captures_3d",
     "call onClickStartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\nwait 6\n"
     "tap e2\ntap e4\nuntil idle 10\ntap d7\ntap d5\nuntil idle 10\ntap e4\ntap d5\n"
     "until idle 10\ntap d8\ntap d5\nuntil idle 10\ntap b1\ntap c3\nuntil idle 10\nwait 2"},
    {"timed_captures_top", "click Canvas/AllParent/InGame/CameraBtn\nwait 2"},
};

class ScreenShapeShots : public testing::WindowedGameTest<::testing::TestWithParam<ScreenShape>> {
  protected:
    void open() { startGame(GetParam().width, GetParam().height); }

    // Runs the shot's script, saves the frame and checks the contrast of its texts.
    void shoot(const Shot& shot) {
        SCOPED_TRACE(shot.name);
        const std::string file =
            testing::outputPath(std::string("shapes/") + GetParam().name + "_" + shot.name);
        app::ScriptRunner runner(*host_);
        std::istringstream in(std::string(shot.script) + "\nshot " + file + "\n");
        std::ostringstream out;
        const app::ScriptResult result = runner.run(in, out);
        ASSERT_TRUE(result.ok) << result.error;
        window_->renderer()->invalidate();
        const RgbImage image = window_->capture(session_->runtime().scene());
        for (const testing::TextContrast& t :
             testing::textContrasts(session_->runtime().scene(), image))
            EXPECT_GE(t.ratio, kMinimumContrast) << t.path << " \"" << t.text << "\" in " << file;
        for (const app::TextOverflow& o : app::textOverflows(session_->runtime().scene()))
            ADD_FAILURE() << o.path << " needs " << o.needWidth << "x" << o.needHeight << " px in "
                          << o.width << "x" << o.height << " " << o.holder << " in " << file;
    }
};

TEST_P(ScreenShapeShots, ComputerGameScreensReadable) {
    open();
    if (!host_) return;
    for (const Shot& shot : kComputerGameShots) shoot(shot);
}

TEST_P(ScreenShapeShots, ComputerThinkingReadable) {
    open();
    if (!host_) return;
    for (const Shot& shot : kThinkingShots) shoot(shot);
    const Node* status = session_->runtime().scene().find("Canvas/AllParent/InGame/BlinkingText");
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->activeInHierarchy());
}

TEST_P(ScreenShapeShots, TimedGameWithCapturesReadable) {
    open();
    if (!host_) return;
    for (const Shot& shot : kTimedGameShots) shoot(shot);
    const Node* clock =
        session_->runtime().scene().find("Canvas/AllParent/InGame/PlayerCards/PlayerCard1/Clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->activeInHierarchy());
}

TEST_P(ScreenShapeShots, TwoPlayerGameEndReadable) {
    open();
    if (!host_) return;
    for (const Shot& shot : kTwoPlayerShots) shoot(shot);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeShots,
                         ::testing::ValuesIn(chessroom::testing::kScreenShapes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chessroom::platform::window
