/*
 * Checks how routines, chains of steps and waits started by a component, advance as frames go by.
 * The tests step a Runtime by hand in frames of 1/60 s and note what each step did, so results can
 * be counted in frames. Steps before the first wait run inside startRoutine; after that, progress
 * comes from step or run. A Probe acts as owner, and stopping or destroying it ends its routines.
 */
#include "platform/routine.h"

#include <gtest/gtest.h>

#include "platform/check.h"
#include "platform/runtime.h"
#include "probe.h"

namespace chessroom::platform {
namespace {

using testing::Probe;
constexpr double kFrame = 1.0 / 60;

// Starts its routine from update(), so the log shows where each resumed step falls within a frame.
struct Starter : ComponentOf<Starter> {
    static constexpr const char* kTypeName = "Starter";
    std::vector<std::string>* log = nullptr;
    bool once = false;
    void update() override {
        log->push_back("update");
        // Later frames only log, so one routine runs and its entries are easy to place among the
        // updates.
        if (once) return;
        once = true;
        startRoutine(Routine()
                         .then([this] { log->push_back("text set"); })
                         .waitEndOfFrame()
                         .then([this] { log->push_back("height read"); })
                         .waitEndOfFrame()
                         .then([this] { log->push_back("second end"); }));
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { owner = rt.scene().createNode("owner")->add<Probe>(); }
    Runtime rt;
    Probe* owner = nullptr;
    std::vector<std::string> steps;
    long frame() const { return rt.clock().frameCount(); }
    // Adds the current frame count, as in "b@2", so one comparison checks both order and timing.
    void mark(const std::string& s) { steps.push_back(s + "@" + std::to_string(frame())); }
};

TEST_F(RoutineTest, LeadingStepsRunAtOnceAndWaitFrameResumesNextFrame) {
    rt.step(kFrame);  // frame 1
    owner->startRoutine(Routine()
                            .then([&] { mark("a"); })
                            .waitFrame()
                            .then([&] { mark("b"); })
                            .waitFrame()
                            .then([&] { mark("c"); }));
    EXPECT_EQ(steps, (std::vector<std::string>{"a@1"}));
    rt.run(3, kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
    EXPECT_EQ(rt.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRoutinesAndBeforeTheNextFrame) {
    // The message box's resize: set the text, wait for the end of the frame, read the height.
    Starter* s = rt.scene().createNode("s")->add<Starter>();
    s->log = &steps;
    rt.step(kFrame);
    // The first end-of-frame wait resumes in the frame that began it. The second begins at the end
    // of a frame, so it holds until the end of the next.
    EXPECT_EQ(steps, (std::vector<std::string>{"update", "text set", "height read"}));
    rt.step(kFrame);
    EXPECT_EQ(steps.back(), "second end");
    // Index 3 is the second frame's update, which shows that "second end" came after it.
    EXPECT_EQ(steps[3], "update");
}

TEST_F(RoutineTest, GameSecondsStandStillWhilePausedRealSecondsDoNot) {
    bool game = false, real = false;
    owner->startRoutine(Routine().waitGameSeconds(1.0).then([&] { game = true; }));
    owner->startRoutine(Routine().waitRealSeconds(1.0).then([&] { real = true; }));
    rt.clock().setTimeScale(0);
    // 90 frames are 1.5 s of real time and no game time.
    rt.run(90, kFrame);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    rt.clock().setTimeScale(1);
    // 59 frames give 0.983 s of game time, just short; two more give 1.017 s, past the limit by
    // more than rounding.
    rt.run(59, kFrame);
    EXPECT_FALSE(game);
    rt.run(2, kFrame);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, WaitUntilAndEachFrame) {
    bool ready = false, done = false;
    int ticks = 0;
    owner->startRoutine(
        Routine().waitUntil([&] { return ready; }).eachFrame([&] { return ++ticks < 3; }).then([&] {
            done = true;
        }));
    rt.run(5, kFrame);
    EXPECT_EQ(ticks, 0);
    ready = true;
    rt.step(kFrame);  // condition true; eachFrame runs its first call at once
    EXPECT_EQ(ticks, 1);
    // Calls two and three, one per frame. The third returns false, and the following step runs in
    // that same frame.
    rt.run(2, kFrame);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopAllOfOwnerAndStopOne) {
    int a = 0, b = 0;
    RoutineHandle ha = owner->startRoutine(Routine().eachFrame([&] { return ++a < 100; }));
    Probe* other = rt.scene().createNode("other")->add<Probe>();
    other->startRoutine(Routine().eachFrame([&] { return ++b < 100; }));
    rt.run(3, kFrame);
    EXPECT_TRUE(rt.routines().isRunning(ha));
    owner->stopAllRoutines();
    EXPECT_FALSE(rt.routines().isRunning(ha));
    rt.run(3, kFrame);
    // One call at the start plus three frames makes 4; b runs three frames longer and reaches 7.
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 7);
    // A routine whose owner is destroyed ends too.
    rt.scene().destroy(other->node());
    rt.run(3, kFrame);
    EXPECT_EQ(b, 7);
}

TEST_F(RoutineTest, StoppingFromInsideAStepIsSafe) {
    int n = 0;
    owner->startRoutine(Routine()
                            .waitFrame()
                            .then([&] {
                                ++n;
                                // Stops the routine whose step is now running, so the step after
                                // the next wait must not raise n to 2.
                                owner->stopAllRoutines();
                            })
                            .waitFrame()
                            .then([&] { ++n; }));
    rt.run(4, kFrame);
    EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace chessroom::platform
