// The start scene: logo fade, the bar following the work done, the ring, and the hand-over
// to the game scene.
#include "ui/loading_screen.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/check.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"

namespace chessroom::ui {
namespace {

using platform::Node;

class LoadingScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::clearCheckFailures();
        work = std::make_shared<LoadingWork>();
        for (int i = 0; i < 40; ++i) work->add([this] { ++stepsRun; });
        rt.registerScene("0", [this](platform::Runtime&, platform::Scene& s) {
            component = buildStartScene(s, work);
        });
        rt.registerScene("1", [this](platform::Runtime&, platform::Scene& s) {
            s.createNode("GameRoot");
            gameSceneAt = rt.clock().realTime();
        });
        rt.loadScene("0");
        rt.step(1.0 / 60);  // the switch to the start scene happens at the end of the frame
    }
    void TearDown() override { EXPECT_TRUE(platform::checkFailures().empty()); }

    float barFill() {
        Node* n = rt.scene().find("Canvas/Parent/LoadingGroup/LoadingBack/LoadingProgress");
        return n ? n->get<platform::Image>()->fillAmount : -1;
    }
    float blackAlpha() {
        return rt.scene().find("Canvas/Parent/BlackFade")->get<platform::GroupAlpha>()->alpha;
    }

    platform::Runtime rt;
    std::shared_ptr<LoadingWork> work;
    logo* component = nullptr;
    int stepsRun = 0;
    double gameSceneAt = -1;
};

TEST_F(LoadingScreenTest, LogoFadesInFromBlackAndWaitsBeforeLoading) {
    ASSERT_NE(component, nullptr);
    rt.step(1.0 / 60);
    EXPECT_GT(blackAlpha(), 0.9f);
    rt.run(120, 1.0 / 60);  // 2 s
    EXPECT_LT(blackAlpha(), 0.05f);
    EXPECT_FALSE(component->loading);
    EXPECT_EQ(stepsRun, 40);  // the work runs while the logo shows; the bar waits for 2.5 s
    const float scale = rt.scene().find("Canvas/Parent/Logo")->localScale().x;
    EXPECT_GT(scale, 0.97f);
}

TEST_F(LoadingScreenTest, BarFollowsTheWorkDoneAndTheGameSceneFollows) {
    component->workSliceSeconds = 0;  // one step a frame: the bar's rise can be watched
    for (int i = 0; i < 200; ++i) work->add([this] { ++stepsRun; });  // 240 frames of work
    rt.run(160, 1.0 / 60);                                            // past 2.5 s: loading
    ASSERT_TRUE(component->loading);
    EXPECT_GT(stepsRun, 150);  // one a frame since the first
    EXPECT_LT(stepsRun, 240);
    // The share of the work done, up to 1 at its end.
    EXPECT_NEAR(component->loadProgress(), float(stepsRun) / 240, 1e-6);
    float last = barFill();
    bool rising = true;
    for (int i = 0; i < 30; ++i) {
        rt.step(1.0 / 60);
        rising = rising && barFill() >= last - 1e-6f;
        last = barFill();
    }
    EXPECT_TRUE(rising);
    EXPECT_TRUE(rt.runUntil([&] { return work->finished(); }, 600, 1.0 / 60));
    EXPECT_FLOAT_EQ(component->loadProgress(), 1);
    EXPECT_TRUE(rt.runUntil([&] { return gameSceneAt >= 0; }, 600, 1.0 / 60));
    EXPECT_EQ(stepsRun, 240);
    EXPECT_NE(rt.scene().find("GameRoot"), nullptr);
    // Never before the logo's wait, the first check and the fade to black.
    EXPECT_GE(gameSceneAt, 2.5 + 0.1 + 0.7);
}

TEST_F(LoadingScreenTest, ProceedsOnceTheDampedBarReachesItsThreshold) {
    rt.runUntil([&] { return !rt.scene().find("Canvas/Parent/LoadingGroup")->activeSelf(); }, 900,
                1.0 / 60);
    ASSERT_FALSE(component->loading);
    EXPECT_GE(double(component->loadingSmoothValue) * 1.11, 0.998);
    EXPECT_LE(component->barFill(), 1.11f);
    EXPECT_FLOAT_EQ(component->logoAnimTarget, 0);  // fading back to black
}

TEST_F(LoadingScreenTest, RingTurnsClockwise) {
    Node* ring = rt.scene().find("Canvas/Parent/LoadingGroup/LoadingRound");
    Node* dot = ring->child(0);
    rt.step(1.0 / 60);
    const platform::Vec2 a = dot->get<platform::RectTransform>()->anchoredPosition;
    rt.run(6, 1.0 / 60);
    const platform::Vec2 b = dot->get<platform::RectTransform>()->anchoredPosition;
    // Clockwise on screen (y up): the cross product of the two positions is negative.
    EXPECT_LT(a.x * b.y - a.y * b.x, 0);
}

TEST(LoadingWork, RunsEachStepOnceAndReportsItsShare) {
    LoadingWork work;
    EXPECT_FLOAT_EQ(work.progress(), 1);  // nothing to do is done
    int runs = 0;
    for (int i = 0; i < 4; ++i) work.add([&] { ++runs; });
    EXPECT_FLOAT_EQ(work.progress(), 0);
    work.runFor(std::chrono::duration<double>(0));
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(work.progress(), 0.25f);
    work.runFor(std::chrono::hours(1));
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(work.finished());
    work.runFor(std::chrono::hours(1));
    EXPECT_EQ(runs, 4);
}

}  // namespace
}  // namespace chessroom::ui
