// The whole board stays on the screen in every view the player reaches, at every screen
// shape: the review opened from the LOAD list (through the camera's flight from the menu to
// the board) and from a game, and a drag that turns the play view round the board, held far
// past its reach and let go, after which the view springs back within reach. The squares
// are read from `print layout`, as the player sees them through the game camera.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/script_host.h"
#include "game/camera_rig.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "layout_check.h"
#include "platform/damping.h"
#include "platform/input.h"
#include "platform/runtime.h"

namespace chessroom::testing {
namespace {

using platform::Touch;
using platform::TouchPhase;
using platform::Vec2;

constexpr double kFrame = 1.0 / 30.0;

// The faults that make a board unusable whatever the zoom: a square off the screen or under
// a control. (Square sizes are the rest view's rule; a turned or flying view may be smaller.)
std::vector<std::string> boardOffScreenFaults(const Layout& layout, int width, int height) {
    std::vector<std::string> faults;
    if (layout.squares.size() != 64)
        faults.push_back(std::to_string(layout.squares.size()) + " squares reported, not 64");
    for (const Box& s : layout.squares) {
        const std::string where = s.name + " at " + std::to_string(s.x) + "," +
                                  std::to_string(s.y) + " " + std::to_string(s.w) + "x" +
                                  std::to_string(s.h);
        if (s.x < 0 || s.y < 0 || s.x + s.w > width || s.y + s.h > height)
            faults.push_back(where + " leaves the screen");
        for (const Box& c : layout.controls)
            if (c.meets(s)) faults.push_back(where + " is covered by " + c.name);
    }
    return faults;
}

std::string shapeName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return info.param.name;
}

class OrbitFraming : public ::testing::TestWithParam<ScreenShape> {
  protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() /
            ("chessroom_orbit_" + std::string(GetParam().name) + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "games");
        game::GameSessionConfig config = layoutSessionConfig(GetParam());
        config.prefsPath = (folder_ / "prefs.json").string();
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        session_->controller()->showHelpScreen = false;
        host_ = std::make_unique<app::GameScriptHost>(*session_, kFrame);
    }
    void TearDown() override {
        host_.reset();
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::vector<std::string> run(const std::string& script) { return scriptLines(*host_, script); }
    game::mainScript& controller() { return *session_->controller(); }
    int width() const { return GetParam().width; }
    int height() const { return GetParam().height; }

    // The board as seen now: no square off the screen or under a control.
    void expectBoardOnScreen(const std::string& when) {
        const Layout layout = parseLayout(run("print layout"));
        const std::vector<std::string> faults = boardOffScreenFaults(layout, width(), height());
        EXPECT_TRUE(faults.empty()) << when << ": " << faults.size() << " faults:\n"
                                    << joined(faults);
    }
    // The rest view's whole rule: on the screen, clear of controls and large enough to tap.
    void expectUsableBoard(const std::string& when) {
        const Layout layout = parseLayout(run("print layout"));
        const std::vector<std::string> faults = layoutFaults(layout, width(), height());
        EXPECT_TRUE(faults.empty()) << when << ": " << faults.size() << " faults:\n"
                                    << joined(faults);
    }
    // Frames for `seconds`, the board judged after each `every` of them.
    void expectBoardOnScreenFor(double seconds, int every, const std::string& when) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 1; i <= frames; ++i) {
            host_->runFrame();
            if (i % every == 0) expectBoardOnScreen(when + ", frame " + std::to_string(i));
        }
    }

    void touches(std::vector<Touch> list) {
        session_->runtime().input().setTouches(std::move(list));
        host_->runFrame();
    }
    static Touch finger(TouchPhase phase, Vec2 position, Vec2 delta = {}) {
        Touch t;
        t.id = 0;
        t.phase = phase;
        t.position = position;
        t.delta = delta;
        t.deltaTime = static_cast<float>(kFrame);
        return t;
    }
    // A finger put down on an empty square of the board (a drag from a piece would move the
    // piece), moved `pixels` sideways in quick steps of 30 px a frame; still held at the end.
    Vec2 dragSideways(float pixels) { return drag({pixels, 0}); }
    Vec2 drag(Vec2 pixels) {
        Vec2 at;
        EXPECT_TRUE(host_->squareScreenPoint("e4", at));
        touches({finger(TouchPhase::Began, at)});
        const float length = std::max(std::fabs(pixels.x), std::fabs(pixels.y));
        const Vec2 step{pixels.x / length * 30, pixels.y / length * 30};
        for (float moved = 0; moved < length; moved += 30) {
            at = at + step;
            touches({finger(TouchPhase::Moved, at, step)});
            if (static_cast<int>(std::fabs(moved)) % 90 == 0)
                expectBoardOnScreen("dragging, " + std::to_string(moved) + " px");
        }
        return at;
    }
    // The finger stays down without moving for `seconds`.
    void hold(Vec2 at, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i)
            touches({finger(TouchPhase::Stationary, at)});
    }
    float yawFromHome() const {
        const game::CameraRig& rig = session_->controller()->camera();
        return platform::deltaAngle(rig.homeYaw(), rig.inputToRotValue().x);
    }

    std::filesystem::path folder_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
};

TEST_P(OrbitFraming, TheReviewFromLoadKeepsTheBoardWholeThroughTheFlightAndAtRest) {
    std::ofstream(folder_ / "games" / "2027-01-05-fools-mate.pgn")
        << "[Event \"Casual\"]\n[Date \"2027.01.05\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n"
           "[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n";
    run("wait 2\ncall goToLoadGame\nuntil screen LoadGame 5\nwait 1\n"
        "click Canvas/AllParent/LoadGame/Row1\nuntil screen Review 5\n");
    expectBoardOnScreenFor(3, 3, "review from LOAD");
    run("wait 3\n");
    expectUsableBoard("review from LOAD at rest");
    // Turned by a drag in the review, the board stays whole too.
    const Vec2 at = dragSideways(300);
    touches({finger(TouchPhase::Ended, at)});
    expectBoardOnScreenFor(1, 3, "review from LOAD, drag let go");
}

TEST_P(OrbitFraming, TheReviewOfTheGameKeepsTheBoardWhole) {
    run("call setModeType 0\ncall onClickStartGameBtn\nuntil screen InGame 5\nwait 4\n");
    run("tap e2\ntap e4\nuntil idle 10\nuntil waiting 10\ncall openReview\n"
        "until screen Review 5\n");
    expectBoardOnScreenFor(1, 3, "review of the game");
    expectUsableBoard("review of the game at rest");
}

TEST_P(OrbitFraming, ADragFarPastItsReachKeepsTheBoardWholeAndSpringsBack) {
    run("call setModeType 1\ncall onClickStartGameBtn\nuntil screen InGame 5\nwait 7\n");
    expectUsableBoard("at rest");
    for (const float pixels : {900.0f, -900.0f}) {
        SCOPED_TRACE(pixels > 0 ? "to the right" : "to the left");
        const Vec2 at = dragSideways(pixels);
        hold(at, 0.5);  // held still: the view rests past its reach, by no more than the pull
        const float held = yawFromHome();
        EXPECT_GT(std::fabs(held), game::CameraRig::kYawReach + 1);
        EXPECT_LE(std::fabs(held), game::CameraRig::kYawReach + game::CameraRig::kYawOvershoot);
        expectBoardOnScreen("held past the reach");
        touches({finger(TouchPhase::Ended, at)});
        expectBoardOnScreenFor(1.5, 3, "springing back");
        EXPECT_NEAR(std::fabs(yawFromHome()), game::CameraRig::kYawReach, 0.01f);
        // The long press on the camera button brings the view home, framed as at the start.
        run("call cameraBtnOnPointerDown\nwait 1.1\ncall cameraBtnOnPointerUp\nwait 2\n");
        EXPECT_NEAR(yawFromHome(), 0, 0.01f);
        expectUsableBoard("back home");
    }
    // Tilted to the steepest and the flattest pitch, the board stays whole as well.
    for (const float pixels : {-900.0f, 900.0f}) {
        const Vec2 at = drag({0, pixels});
        touches({finger(TouchPhase::Ended, at)});
        expectBoardOnScreenFor(1, 3, pixels < 0 ? "tilted steep" : "tilted flat");
    }
    EXPECT_FLOAT_EQ(controller().camera().inputToRotValue().y, game::CameraRig::CAMERA_Y_MIN);
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, OrbitFraming, ::testing::ValuesIn(kScreenShapes), shapeName);

}  // namespace
}  // namespace chessroom::testing
