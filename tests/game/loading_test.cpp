// The program's start through the loading screen: the bar follows the asset work to its end,
// then the game scene with its main menu takes over. The work runs from the logo on and its
// end counts as the whole load, so the menu comes as soon as the screen's own timings allow.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "game/game_session.h"
#include "game/main_script.h"
#include "platform/check.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/loading_screen.h"

namespace chessroom::game {
namespace {

TEST(LoadingScreen, BarReachesTheEndAndTheMainMenuFollows) {
    platform::clearCheckFailures();
    auto work = std::make_shared<ui::LoadingWork>();
    int steps = 0;
    for (int i = 0; i < 30; ++i) work->add([&steps] { ++steps; });
    GameSessionConfig config;
    config.startScene = true;
    config.loadingWork = work;
    bool dressed = false;
    config.dressScene = [&dressed](platform::Scene& scene) {
        dressed = scene.find("mainScriptObj") != nullptr;
    };
    GameSession session(config);
    EXPECT_EQ(session.controller(), nullptr);  // the loading screen shows first
    ASSERT_NE(session.runtime().scene().find("Canvas/Parent/Logo"), nullptr);

    float bar = 0;
    double readyAt = -1;
    for (int frame = 0; frame < 60 * 20 && readyAt < 0; ++frame) {
        if (platform::Node* n = session.runtime().scene().find(
                "Canvas/Parent/LoadingGroup/LoadingBack/LoadingProgress"))
            bar = std::max(bar, n->get<platform::Image>()->fillAmount);
        session.step(1.0 / 60);
        if (session.gameSceneReady()) readyAt = session.runtime().clock().realTime();
    }
    ASSERT_GE(readyAt, 0) << "the game scene never took over";
    EXPECT_EQ(steps, 30);
    EXPECT_GE(bar, 0.998f);  // full, by the bar's own measure
    EXPECT_GE(readyAt, 2.5 + 0.1 + 0.7);
    EXPECT_TRUE(dressed);
    EXPECT_EQ(session.buildError(), "");
    session.step(1.0 / 60);
    session.step(1.0 / 60);
    ASSERT_NE(session.controller(), nullptr);
    EXPECT_EQ(mainScript::curScreen, "MainMenu");
    EXPECT_TRUE(platform::checkFailures().empty());
}

// Steps that take no time, and the moments (game clock) the work was run at.
struct RecordedWork {
    std::shared_ptr<ui::LoadingWork> work = std::make_shared<ui::LoadingWork>();
    int steps = 0;
    double lastStepAt = -1;
};

// Runs the start until the game scene takes over; answers when it did (-1: never).
double runStart(GameSession& session, float* barAtReady = nullptr) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
        session.step(1.0 / 60);
        if (session.gameSceneReady()) return session.runtime().clock().realTime();
        if (barAtReady == nullptr) continue;
        if (platform::Node* n = session.runtime().scene().find(
                "Canvas/Parent/LoadingGroup/LoadingBack/LoadingProgress"))
            *barAtReady = n->get<platform::Image>()->fillAmount;
    }
    return -1;
}

TEST(LoadingScreen, WorkRunsWhileTheLogoShowsAndTheMenuFollowsTheScreensTimings) {
    platform::clearCheckFailures();
    RecordedWork recorded;
    GameSessionConfig config;
    config.startScene = true;
    config.loadingWork = recorded.work;
    GameSession session(config);
    for (int i = 0; i < 40; ++i)
        recorded.work->add([&recorded, &session] {
            ++recorded.steps;
            recorded.lastStepAt = session.runtime().clock().realTime();
        });
    float bar = 0;
    const double readyAt = runStart(session, &bar);
    ASSERT_GE(readyAt, 0) << "the game scene never took over";
    EXPECT_EQ(recorded.steps, 40);
    EXPECT_LT(recorded.lastStepAt, 2.5);  // done before the bar shows
    // The work reports 1 at its end: the damped bar (0.6 s) passes 0.899 about 1.2 s after
    // it shows, then 0.7 s of fade. Held at 0.9 it would take some 2.7 s instead of 1.2 s.
    EXPECT_GE(readyAt, 2.5 + 0.1 + 0.7);
    EXPECT_LT(readyAt, 2.5 + 1.4 + 0.7);
    EXPECT_LE(bar, 1.11f);  // over 1 only by the bar's factor
    EXPECT_TRUE(platform::checkFailures().empty());
}

// Work done elsewhere (as on helper threads): the screen waits for its end, however late.
class LateWork : public ui::LoadingWork {
  public:
    explicit LateWork(int frames) : frames_(frames) {}
    bool finished() const override { return polled_ >= frames_; }
    float progress() const override {
        return static_cast<float>(std::min(polled_, frames_)) / static_cast<float>(frames_);
    }
    void runFor(std::chrono::duration<double>) override { ++polled_; }

  private:
    int frames_;
    int polled_ = 0;
};

TEST(LoadingScreen, MenuWaitsForWorkThatEndsAfterTheLogo) {
    platform::clearCheckFailures();
    GameSessionConfig config;
    config.startScene = true;
    config.loadingWork = std::make_shared<LateWork>(60 * 5);  // five seconds of frames
    GameSession session(config);
    const double readyAt = runStart(session);
    ASSERT_GE(readyAt, 0) << "the game scene never took over";
    EXPECT_GE(readyAt, 4.5 + 0.7);  // not before the work reported 0.9, plus the fade
    EXPECT_EQ(session.buildError(), "");
    EXPECT_TRUE(platform::checkFailures().empty());
}

}  // namespace
}  // namespace chessroom::game
