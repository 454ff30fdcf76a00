// Frame pacing, frame statistics, skipping of unchanged frames, and the translation of SDL
// events into the runtime's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "app/catalog_asset_source.h"
#include "gl_test_support.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/sdl_input.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

// Exercises the frame loop's parts separately: pacing and statistics by direct calls, input by
// hand-made SDL events, and frame skipping by drawing a tiny scene in a hidden window. For input,
// an event goes to SdlInput, the fixture's frame() passes the gathered state on to Input, and only
// then is Input queried. Times are given explicitly except in the pacing tests, which measure the
// real clock and so use loose bounds. Tests that need a window skip themselves where none can be
// opened.
TEST(FramePacer, WithoutVsyncSleepsToSixtyFramesASecond) {
    FramePacer pacer(false, false);
    ASSERT_TRUE(pacer.pacesByClock());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 12; ++i) pacer.endFrame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Twelve frames are 0.2 s at full pace. The lower bound allows one call that does not wait,
    // the upper one a busy machine.
    EXPECT_GT(seconds, 11 / 60.0);
    EXPECT_LT(seconds, 0.6);
}

TEST(FramePacer, UnthrottledNeverSleepsAndVsyncOnlyForUnswappedFrames) {
    FramePacer unthrottled(false, true);
    FramePacer vsync(true, false);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) {
        unthrottled.endFrame(false);
        vsync.endFrame(true);
    }
    // Fifty paced frames would take over 0.8 s, so even a few stray sleeps would break this limit.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.1);
    EXPECT_FALSE(unthrottled.pacesByClock());
}

TEST(FramePacer, SwapsThatNeverWaitMeanNoVsyncAfterAll) {
    FramePacer pacer(true, false);
    bool switched = false;
    // A swap of 0.1 ms is far below the 16.7 ms of a 60 Hz frame, so it cannot have waited for the
    // display. The call that gives up on vsync returns true and ends the loop.
    for (int i = 0; i < 40 && !switched; ++i) switched = pacer.noteSwapDuration(0.0001);
    EXPECT_TRUE(switched);
    EXPECT_TRUE(pacer.pacesByClock());
}

TEST(FrameStats, MedianAndNinetyNinthPercentileByNearestRank) {
    FrameStats stats;
    // With no samples the median is 0, not an error.
    EXPECT_EQ(stats.median(), 0);
    for (int i = 1; i <= 100; ++i) stats.add(i);
    // Nearest rank picks a recorded value: rank 50 of 100 gives 50, where averaging the middle
    // pair would give 50.5.
    EXPECT_EQ(stats.median(), 50);
    EXPECT_EQ(stats.percentile(99), 99);
    EXPECT_EQ(stats.percentile(100), 100);
}

// Feeds events to SdlInput against a 400 by 300 window, the size behind the pixel values expected
// below. The window is declared before sdl_, so it is destroyed after the object that was given
// its handle.
class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string error = testing::openTestWindow(window_, 400, 300);
        if (!error.empty()) GTEST_SKIP() << "no window, input tests skipped: " << error;
        sdl_ = std::make_unique<SdlInput>(window_.sdlWindow());
    }
    // One turn of the loop: finishFrame hands over what the events gathered, beginFrame opens the
    // frame the tests then query, and the time advances for the next events.
    void frame() {
        sdl_->finishFrame(input_, now_);
        input_.beginFrame();
        now_ += 1.0 / 60.0;
    }
    // SDL gives finger positions as fractions of the window from its top left, so x = 0.5 means
    // pixel 200 here.
    SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    GlWindow window_;
    std::unique_ptr<SdlInput> sdl_;
    Input input_;
    double now_ = 0;
};

TEST_F(SdlInputTest, MouseButtonBecomesThePointerWithTheOriginBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    sdl_->handle(e, input_, now_);
    frame();
    EXPECT_TRUE(input_.pointerPressed());
    EXPECT_FLOAT_EQ(input_.pressPosition().x, 100);
    // SDL counts y from the top, the runtime from the bottom: 300 - 50 = 250.
    EXPECT_FLOAT_EQ(input_.pressPosition().y, 250);
    e.type = SDL_MOUSEBUTTONUP;
    sdl_->handle(e, input_, now_);
    frame();
    EXPECT_TRUE(input_.pointerReleased());
}

TEST_F(SdlInputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    // Both keys share one Input, so each is released before the next is pressed.
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        sdl_->handle(e, input_, now_);
        frame();
        EXPECT_TRUE(input_.backPressed());
        e.type = SDL_KEYUP;
        sdl_->handle(e, input_, now_);
        frame();
        EXPECT_TRUE(input_.backReleased());
    }
}

TEST_F(SdlInputTest, FingersGoThroughBeganMovedStationaryEnded) {
    sdl_->handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), input_, now_);
    frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input_.touch(0).position.y, 150);
    sdl_->handle(finger(SDL_FINGERMOTION, 5, 0.6f, 0.5f), input_, now_);
    frame();
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Moved);
    // A move of 0.1 across 400 pixels is 40.
    EXPECT_NEAR(input_.touch(0).delta.x, 40, 0.01);
    // No event arrives in this frame, yet the finger stays listed because it is still down.
    frame();
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Stationary);
    sdl_->handle(finger(SDL_FINGERUP, 5, 0.6f, 0.5f), input_, now_);
    frame();
    EXPECT_EQ(input_.touch(0).phase, TouchPhase::Ended);
    // Ended is reported for one frame; after that the touch is dropped.
    frame();
    EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(SdlInputTest, WheelUpIsTwoFingersSpreadingApart) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = 1;
    sdl_->handle(e, input_, now_);
    frame();
    ASSERT_EQ(input_.touchCount(), 2);
    const Touch a = input_.touch(0), b = input_.touch(1);
    // Position minus delta is where each touch was before, so this is the earlier gap, which
    // zooming in must widen.
    const float before = ((a.position - a.delta) - (b.position - b.delta)).length();
    EXPECT_GT((a.position - b.position).length(), before);
    // The wheel sends no release, so the made-up touches have to vanish by themselves.
    frame();
    EXPECT_EQ(input_.touchCount(), 0);
}

TEST(UnchangedFrames, AreSkippedUntilSomethingMoves) {
    GlWindow probe;
    const std::string error = testing::openTestWindow(probe, 64, 64);
    if (!error.empty()) GTEST_SKIP() << "no GL context: " << error;
    // The probe only finds out whether a context can be had; the host opens a window of its own.
    probe.close();
    app::CatalogAssetSource assets;
    WindowHost host(assets);
    HostConfig config;
    config.window.width = 320;
    config.window.height = 200;
    config.window.hidden = true;
    config.unthrottled = false;  // measurements draw every frame; a normal run skips
    config.audio = false;
    ASSERT_EQ(host.open(config), "");
    Runtime runtime;
    host.install(runtime);
    Node* cam = runtime.scene().createNode("Camera");
    cam->add<Camera>();
    Node* cube = runtime.scene().createNode("cube");
    cube->setPosition({0, 0, 5});
    auto* r = cube->add<MeshRenderer>();
    r->mesh = "Shared/pieceShadow";
    r->materials.push_back(makeMaterial("m"));
    // The first frame has nothing earlier to match, so it must be drawn.
    host.frame(runtime, 1.0 / 60);
    EXPECT_FALSE(host.renderer()->skippedLastFrame());
    host.frame(runtime, 1.0 / 60);
    EXPECT_TRUE(host.renderer()->skippedLastFrame());
    cube->setPosition({0.1f, 0, 5});
    host.frame(runtime, 1.0 / 60);
    EXPECT_FALSE(host.renderer()->skippedLastFrame());
    // Edited directly in the material with no notification, so the renderer has to notice the new
    // colour itself.
    r->materials[0]->color = {1, 0, 0, 1};
    host.frame(runtime, 1.0 / 60);
    EXPECT_FALSE(host.renderer()->skippedLastFrame());
    // One unchanged frame after the last edit is enough for skipping to resume.
    host.frame(runtime, 1.0 / 60);
    EXPECT_TRUE(host.renderer()->skippedLastFrame());
}

}  // namespace
}  // namespace chessroom::platform::window
