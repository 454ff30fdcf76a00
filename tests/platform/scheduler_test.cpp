/*
 * Checks calls that a component schedules by the name of one of its registered operations.
 * Components register operations in describe(), schedule or cancel them by name, and the Runtime
 * carries out due calls as frames are stepped. Positive delays are measured in game time, while a
 * zero delay means the next frame even when paused. Names are plain text, so the tests also make
 * sure that a wrong name or argument kind is refused and recorded. Frame counts are chosen to fall
 * a little before or after a due time, to keep clear of rounding.
 */
#include "platform/scheduler.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "platform/check.h"
#include "platform/runtime.h"
#include "probe.h"

namespace chessroom::platform {
namespace {

using testing::Probe;
constexpr double kFrame = 1.0 / 60;

// The first operation schedules the second with no delay from inside a running call, the case
// where a careless loop would run both in one frame.
struct Chain : ComponentOf<Chain> {
    static constexpr const char* kTypeName = "Chain";
    int first = 0, second = 0;
    void describe(NameRegistry& r) override {
        r.op("first", [this] {
            ++first;
            schedule("second", 0);
        });
        r.op("second", [this] { ++second; });
    }
};

// Both operations raise the same counter, so a single zero shows that neither got through.
struct Many : ComponentOf<Many> {
    static constexpr const char* kTypeName = "Many";
    int calls = 0;
    void describe(NameRegistry& r) override {
        r.op("doToss", [this] { ++calls; });
        r.op("turnSwitchFadeInInvoke", [this] { ++calls; });
    }
};

// Cancels another component's call from within the scheduled phase itself.
struct Canceller : ComponentOf<Canceller> {
    static constexpr const char* kTypeName = "Canceller";
    Probe* victim = nullptr;
    void describe(NameRegistry& r) override {
        r.op("cancelOther", [this] { victim->cancelScheduled("ping"); });
    }
};

class SchedulerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearCheckFailures();
        probe = rt.scene().createNode("mainScriptObj")->add<Probe>();
    }
    Runtime rt;
    Probe* probe = nullptr;
};

TEST_F(SchedulerTest, PositiveDelayRunsAfterGameSeconds) {
    ASSERT_TRUE(probe->schedule("ping", 1.0));
    EXPECT_TRUE(probe->isScheduled("ping"));
    // 59 frames are 0.983 s; the two that follow make 1.017 s.
    rt.run(59, kFrame);
    EXPECT_EQ(probe->pings, 0);
    rt.run(2, kFrame);
    EXPECT_EQ(probe->pings, 1);
    EXPECT_FALSE(probe->isScheduled("ping"));
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsPositiveDelaysAndGameTimeButNotZeroDelaysOrRealTime) {
    rt.clock().setTimeScale(0);
    double game0 = rt.clock().gameTime(), real0 = rt.clock().realTime();
    probe->schedule("ping", 0.5);
    // Two seconds of real time pass, four times the delay, and none of it counts towards the call.
    rt.run(120, kFrame);
    EXPECT_EQ(probe->pings, 0);
    EXPECT_DOUBLE_EQ(rt.clock().gameTime(), game0);
    EXPECT_FLOAT_EQ(rt.clock().gameDelta(), 0.0f);
    EXPECT_NEAR(rt.clock().realTime() - real0, 2.0, 1e-9);
    EXPECT_NEAR(rt.clock().realDelta(), kFrame, 1e-6);

    // Zero delay: the next frame, paused or not.
    Probe* other = rt.scene().createNode("other")->add<Probe>();
    other->schedule("ping", 0);
    EXPECT_EQ(other->pings, 0);  // never in the same call
    rt.step(kFrame);
    EXPECT_EQ(other->pings, 1);

    rt.clock().setTimeScale(1);
    // 31 frames are 0.517 s, enough for the whole 0.5 s delay that the pause left untouched.
    rt.run(31, kFrame);
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(SchedulerTest, ZeroDelayScheduledInsideACallRunsNextFrame) {
    Chain* c = rt.scene().createNode("c")->add<Chain>();
    c->schedule("first", 0);
    rt.step(kFrame);
    EXPECT_EQ(c->first, 1);
    EXPECT_EQ(c->second, 0);
    rt.step(kFrame);
    EXPECT_EQ(c->second, 1);
}

TEST_F(SchedulerTest, CancelByNameRemovesEveryPendingCallOfThatName) {
    probe->schedule("ping", 0.5);
    probe->schedule("ping", 1.0);
    Probe* other = rt.scene().createNode("other")->add<Probe>();
    other->schedule("ping", 0.5);
    // Both pending calls go, not just the nearest one.
    probe->cancelScheduled("ping");
    EXPECT_FALSE(probe->isScheduled("ping"));
    EXPECT_TRUE(other->isScheduled("ping"));  // another owner keeps its own
    rt.run(120, kFrame);
    EXPECT_EQ(probe->pings, 0);
    EXPECT_EQ(other->pings, 1);
}

TEST_F(SchedulerTest, CancelAllOfOneOwner) {
    Many* m = rt.scene().createNode("m")->add<Many>();
    m->schedule("doToss", 2);
    // With a first delay of 0 this would run in the next frame, so cancelling must also remove
    // repeating calls that have not run yet.
    m->scheduleRepeating("turnSwitchFadeInInvoke", 0, 0.01);
    probe->schedule("ping", 0.1);
    m->cancelAllScheduled();
    // 200 frames are 3.33 s, well past the 2 s delay of the cancelled call.
    rt.run(200, kFrame);
    EXPECT_EQ(m->calls, 0);
    EXPECT_EQ(probe->pings, 1);
}

TEST_F(SchedulerTest, RepeatingCallRunsAtItsIntervalAndAtMostOncePerFrame) {
    probe->scheduleRepeating("ping", 0.5, 0.25);
    rt.run(29, kFrame);  // 0.483 s
    EXPECT_EQ(probe->pings, 0);
    rt.run(2, kFrame);  // 0.517 s
    EXPECT_EQ(probe->pings, 1);
    rt.run(30, kFrame);  // 1.017 s: calls at 0.75 and 1.0
    EXPECT_EQ(probe->pings, 3);

    // An interval shorter than a frame: one call per frame.
    Probe* fast = rt.scene().createNode("fast")->add<Probe>();
    // Due times missed within a frame are not made up: 0.01 s is shorter than the 0.0167 s frame,
    // yet 10 frames give 10 calls rather than 16.
    fast->scheduleRepeating("ping", 0, 0.01);
    rt.run(10, kFrame);
    EXPECT_EQ(fast->pings, 10);
    // Paused: a positive interval stands still.
    rt.clock().setTimeScale(0);
    rt.run(10, kFrame);
    EXPECT_EQ(fast->pings, 10);
    rt.clock().setTimeScale(1);
    fast->cancelScheduled("ping");
    rt.run(10, kFrame);
    EXPECT_EQ(fast->pings, 10);
}

// Calls due together run in the order they were scheduled, so the cancelling one goes first. The
// other must then be dropped although it was already due in this frame.
TEST_F(SchedulerTest, CancelDuringThePhaseStopsACallThatIsAlsoDue) {
    Canceller* c = rt.scene().createNode("c")->add<Canceller>();
    c->victim = probe;
    c->schedule("cancelOther", 0.1);
    probe->schedule("ping", 0.1);  // due in the same frame, scheduled later
    rt.run(10, kFrame);
    EXPECT_EQ(probe->pings, 0);
}

TEST_F(SchedulerTest, UnknownOperationNamesFailLoudly) {
    LogCapture log;
    EXPECT_FALSE(probe->schedule("pnig", 1));
    // Asking about an unknown name is just false and records nothing; the four failures counted
    // below come from the other calls.
    EXPECT_FALSE(probe->isScheduled("pnig"));
    EXPECT_TRUE(log.contains("pnig"));
    EXPECT_FALSE(probe->call("noSuchOperation"));
    EXPECT_FALSE(probe->call("setInt", OpArg{std::string("x")}));  // wrong argument kind
    EXPECT_FALSE(probe->schedule("setInt", 0));                    // only no-argument operations
    EXPECT_EQ(checkFailures().size(), 4u);
    // Scene-build validation of names kept as data.
    clearCheckFailures();
    EXPECT_TRUE(probe->checkOps({"ping"}));
    EXPECT_FALSE(probe->checkOps({"ping", "callbackRestrat"}));
    EXPECT_TRUE(probe->checkOps({"setInt"}, ArgKind::Int));
    // Without a stated kind, checkOps expects operations that take no argument, so setInt fails
    // here although it passed above with Int.
    EXPECT_FALSE(probe->checkOps({"setInt"}));
    EXPECT_EQ(checkFailures().size(), 2u);
}

// Being inactive does not hold back scheduled calls, while destruction discards them. Both calls
// are due at 0.1 s, so after 20 frames none may be left pending.
TEST_F(SchedulerTest, CallsOfADestroyedOwnerAreDroppedButInactiveOwnersStillGetThem) {
    probe->schedule("ping", 0.1);
    Probe* hidden = rt.scene().createNode("hidden")->add<Probe>();
    hidden->schedule("ping", 0.1);
    hidden->node()->setActive(false);
    rt.scene().destroy(probe->node());
    rt.run(20, kFrame);
    EXPECT_EQ(hidden->pings, 1);
    EXPECT_EQ(rt.scheduler().pendingCount(), 0u);
}

TEST_F(SchedulerTest, CallsByNameCarryTheirArgument) {
    EXPECT_TRUE(probe->call("setInt", 5));
    EXPECT_TRUE(probe->call("setFloat", 0.25f));
    EXPECT_TRUE(probe->call("setBool", true));
    EXPECT_TRUE(probe->call("setString", std::string("Will")));
    EXPECT_EQ(probe->lastInt, 5);
    EXPECT_FLOAT_EQ(probe->lastFloat, 0.25f);
    EXPECT_TRUE(probe->lastBool);
    EXPECT_EQ(probe->lastString, "Will");
    EXPECT_EQ(fieldText(*probe->readField("label")), "seven");
    EXPECT_EQ(fieldText(*probe->readField("double")), "14");
    EXPECT_EQ(fieldText(FieldValue{0.5f}), "0.5");
    EXPECT_EQ(fieldText(FieldValue{true}), "True");
    // Reading an unknown field gives an empty result and records the single failure counted below.
    EXPECT_FALSE(probe->readField("missing"));
    EXPECT_EQ(checkFailures().size(), 1u);
}

}  // namespace
}  // namespace chessroom::platform
