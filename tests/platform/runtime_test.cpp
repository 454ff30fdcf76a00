/*
 * Steps a Runtime by hand and checks its frame order, clock, scene loading, preferences, random
 * numbers, audio and renderer replacement. Time moves only by the deltas given to step() and
 * run(), so the expected numbers can be worked out from the calls. Components attached to scene
 * nodes append to vectors or counters, which the tests read between frames. Tests that touch files
 * or the recorded check failures clean up that outside state themselves.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio_source.h"
#include "platform/check.h"
#include "probe.h"

namespace chessroom::platform {
namespace {

using testing::Probe;
constexpr double kFrame = 1.0 / 60;

// Records the phase it runs in: update, a scheduled call, a routine, the end of frame.
struct PhaseProbe : ComponentOf<PhaseProbe> {
    static constexpr const char* kTypeName = "PhaseProbe";
    // Borrowed from the test and used without a null check, so it must be set before the first
    // step.
    std::vector<std::string>* log = nullptr;
    // Limits the scheduling and the routine to the first update, so a later frame logs one entry
    // for each phase.
    bool armed = false;
    void describe(NameRegistry& r) override {
        // schedule() refers to this operation by name, so the two strings must stay equal.
        r.op("scheduled", [this] { log->push_back("scheduled"); });
    }
    void update() override {
        // The suffix shows that a press made before step() is visible to update() in that same
        // step.
        log->push_back(std::string("update") + (rtPtr()->input().pointerPressed() ? "+press" : ""));
        if (armed) return;
        armed = true;
        schedule("scheduled", 0);
        startRoutine(Routine()
                         .waitFrame()
                         .then([this] { log->push_back("routine"); })
                         .waitEndOfFrame()
                         .then([this] { log->push_back("end of frame"); }));
    }
    Runtime* rtPtr() { return runtime(); }
};

TEST(FrameLoop, PhasesRunInTheirFixedOrder) {
    Runtime rt;
    std::vector<std::string> log;
    auto* p = rt.scene().createNode("p")->add<PhaseProbe>();
    p->log = &log;
    rt.step(kFrame);
    // Frame 1 only arms the probe. Both the zero-delay call and waitFrame() come due in frame 2,
    // so dropping the first "update" leaves exactly one full frame to compare.
    log.clear();
    rt.input().pressPointer({1, 1});
    rt.step(kFrame);
    EXPECT_EQ(log,
              (std::vector<std::string>{"update+press", "scheduled", "routine", "end of frame"}));
}

TEST(FrameLoop, StartRunsOnceBeforeTheFirstUpdateAndNewComponentsWaitAFrame) {
    Runtime rt;
    std::vector<std::string> journal;
    Probe* a = rt.scene().createNode("a")->add<Probe>();
    a->journal = &journal;
    a->tag = "a";
    rt.step(kFrame);
    Probe* b = rt.scene().createNode("b")->add<Probe>();
    b->journal = &journal;
    b->tag = "b";
    rt.step(kFrame);
    // Frame 2: the new component starts, then every component updates in tree order.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:start", "a:update", "b:start", "a:update", "b:update"}));
    // Inactive or disabled: no update, and start waits for the first active frame.
    b->setEnabled(false);
    Probe* c = rt.scene().createNode("c")->add<Probe>();
    c->node()->setActive(false);
    rt.step(kFrame);
    // Frame 2 gave b its one update; a count still at 1 shows the disabled frame added none.
    EXPECT_EQ(b->updates, 1);
    EXPECT_EQ(c->starts, 0);
    c->node()->setActive(true);
    rt.step(kFrame);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 1);
}

struct Killer : ComponentOf<Killer> {
    static constexpr const char* kTypeName = "Killer";
    Node* victim = nullptr;
    void update() override {
        // The pointer is cleared right after, so the node is destroyed once and not touched in
        // later frames.
        if (victim) scene()->destroy(victim);
        victim = nullptr;
    }
};

TEST(FrameLoop, AComponentDestroyedByAnEarlierOneDoesNotUpdate) {
    Runtime rt;
    std::vector<std::string> journal;
    // k is created before v, and updates follow tree order. With v first, v would update once more
    // before its destruction and the journal would hold three entries.
    Killer* k = rt.scene().createNode("k")->add<Killer>();
    Probe* v = rt.scene().createNode("v")->add<Probe>();
    v->journal = &journal;
    Handle<Probe> vh = v->handleAs<Probe>();
    rt.step(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"probe:start", "probe:update"}));
    k->victim = v->node();
    rt.step(kFrame);  // v is freed at the end of this frame; only the handle may be used now
    EXPECT_FALSE(vh);
    EXPECT_EQ(journal.size(), 2u);
}

TEST(FrameLoop, GameStepIsCappedAndFollowsTheTimeScale) {
    Runtime rt;
    rt.clock().setTimeScale(0.5f);
    rt.step(0.1);
    // 0.1 s at half speed gives 0.05 s of game time, well below the cap.
    EXPECT_NEAR(rt.clock().gameDelta(), 0.05, 1e-6);
    rt.clock().setTimeScale(1);
    rt.step(2.0);  // a stall
    // The 2 s step is cut to a third of a second for the game, while the real delta keeps the full
    // length.
    EXPECT_NEAR(rt.clock().gameDelta(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(rt.clock().realDelta(), 2.0, 1e-6);
    rt.clock().setTimeScale(-1);
    // A negative scale is stored as 0, so game time cannot run backwards.
    EXPECT_EQ(rt.clock().timeScale(), 0.0f);
}

TEST(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilActivationAllowed) {
    // The failure list outlives a single test; emptying it makes the final count of 1 belong to
    // this test alone.
    clearCheckFailures();
    Runtime rt;
    int builds = 0;
    rt.registerScene("1", [&](Runtime&, Scene& s) {
        ++builds;
        s.createNode("mainScriptObj")->add<Probe>();
    });
    Probe* logo = rt.scene().createNode("logo")->add<Probe>();
    // A call due far in the future: if it is gone after the switch, replacing the scene dropped it
    // rather than ran it.
    logo->schedule("ping", 100);
    NodeHandle old = logo->node()->handle();
    SceneLoadPtr load = rt.loadSceneAsync("1");
    rt.run(10, kFrame);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->done);
    // The builder runs only on activation, so the old scene stays in place while the load is held.
    EXPECT_EQ(builds, 0);
    load->allowActivation = true;
    rt.step(kFrame);
    EXPECT_TRUE(load->done);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(builds, 1);
    EXPECT_FALSE(old);
    EXPECT_NE(rt.scene().find("mainScriptObj"), nullptr);
    EXPECT_EQ(rt.scene().find("logo"), nullptr);
    EXPECT_EQ(rt.scheduler().pendingCount(), 0u);
    // The scene start time is reset during the switching step, so no game time has passed for the
    // new scene yet.
    EXPECT_NEAR(rt.clock().gameTimeSinceSceneStart(), 0, 1e-9);
    // No builder is registered under "2": the call returns false and records one check failure.
    EXPECT_FALSE(rt.loadScene("2"));
    EXPECT_EQ(checkFailures().size(), 1u);
}

TEST(Preferences, DirtyStoreIsSavedAtTheEndOfTheFrame) {
    // The process id keeps test runs in parallel from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("chessroom-rt-" + std::to_string(getpid()) + ".json"))
                           .string();
    {
        Runtime rt(RuntimeConfig{path, 1, {1280, 720}});
        rt.prefs().setInt("startupCounter", 5);
        // Setting a value only marks the store dirty; the write waits for the end of the step.
        EXPECT_FALSE(std::filesystem::exists(path));
        rt.step(kFrame);
        EXPECT_TRUE(std::filesystem::exists(path));
        EXPECT_FALSE(rt.prefs().dirty());
    }
    // A new store reads the file from disk, so the 5 cannot come from memory.
    EXPECT_EQ(Preferences(path).getInt("startupCounter"), 5);
    std::filesystem::remove(path);
}

TEST(Preferences, TheEndOfTheRunSavesEvenWhileAFailedSavePauses) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("chessroom-rt-end-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A file where the folder should be makes the first save fail and starts the pause.
    const fs::path blocker = dir / "blocker";
    std::ofstream(blocker) << "not a folder";
    const std::string path = (blocker / "prefs.json").string();
    {
        Runtime rt(RuntimeConfig{path, 1, {1280, 720}});
        rt.prefs().setInt("totalDraws", 2);
        rt.step(kFrame);
        // A failed save leaves the store dirty, which keeps the value for a later attempt.
        EXPECT_TRUE(rt.prefs().dirty());
        // The way clears within the pause; the program ends before the next timed attempt.
        fs::remove(blocker);
        rt.step(kFrame);
        EXPECT_TRUE(rt.prefs().dirty());
    }
    // Leaving the block destroyed the runtime, and that wrote the value although the pause was
    // still on.
    EXPECT_EQ(Preferences(path).getInt("totalDraws"), 2);
    fs::remove_all(dir);
}

TEST(RandomNumbers, SeededGeneratorsRepeatAndStayInRange) {
    Runtime a(RuntimeConfig{"", 42, {}}), b(RuntimeConfig{"", 42, {}});
    for (int i = 0; i < 1000; ++i) {
        float x = a.random().range(1.0f, 2.0f);
        EXPECT_EQ(x, b.random().range(1.0f, 2.0f));
        EXPECT_GE(x, 1.0f);
        EXPECT_LE(x, 2.0f);
        int k = a.random().rangeInt(0, 3);
        // b has to make the same draws as a. Without this one the sequences would shift and the
        // next float comparison would fail.
        b.random().rangeInt(0, 3);
        EXPECT_GE(k, 0);
        // The integer range leaves out its upper bound, so 0 to 3 yields 0, 1 or 2; the float
        // range above may reach its end.
        EXPECT_LT(k, 3);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(a.random().rangeInt(5, 5), 5);
}

TEST(Audio, SourcePlaysClipsForTheirLengthAndMissingClipsStaySilent) {
    Runtime rt;
    auto audio = std::make_unique<HeadlessAudio>();
    // The runtime takes ownership below; this pointer stays usable only while that backend is
    // installed.
    HeadlessAudio* out = audio.get();
    rt.setAudio(std::move(audio));
    out->setClipLength("chess001", 1.0);
    out->setClipLength("missing", std::nullopt);
    AudioSource* music = rt.scene().createNode("music")->add<AudioSource>();
    music->clip = "chess001";
    music->setVolume(0.75f);
    EXPECT_TRUE(music->play());
    EXPECT_TRUE(music->isPlaying());
    rt.clock().setTimeScale(0);  // audio runs on the real clock
    // 61 frames are about 1.017 s, just past the 1 s clip.
    rt.run(61, kFrame);
    EXPECT_FALSE(music->isPlaying());
    music->clip = "missing";
    EXPECT_FALSE(music->play());
    music->playOneShot("click", 0.8f);
    ASSERT_GE(out->events().size(), 2u);
    const std::string& first = out->events().front();
    EXPECT_EQ(first.substr(0, 5), "play ");
    EXPECT_NE(first.find(" chess001 0.75"), std::string::npos);
    // A one-shot is scaled by the volume of its source: 0.8 * 0.75 = 0.6.
    EXPECT_EQ(out->events().back(), "oneshot click 0.6");
}

// The window's renderer is installed after the game read its settings: it takes them over.
TEST(Backends, ANewRendererKeepsTheGraphicsSetting) {
    Runtime runtime;
    runtime.renderer().setGraphicsHigh(false);
    runtime.setRenderer(std::make_unique<HeadlessRenderer>());
    EXPECT_FALSE(runtime.renderer().graphicsHigh());
}

}  // namespace
}  // namespace chessroom::platform
