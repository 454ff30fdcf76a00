// Frame pacing, frame statistics, skipping of unchanged frames, and the translation of SDL
// events into the runtime's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

#include "app/catalog_asset_source.h"
#include "gl_test_support.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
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

class SdlInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string error = testing::openTestWindow(window_, 400, 300);
        if (!error.empty())
            CHESSROOM_NO_GL_CONTEXT() << "no window, input tests skipped: " << error;
        sdl_ = std::make_unique<SdlInput>(window_.sdlWindow());
    }
    void frame() {
        sdl_->finishFrame(input_, now_);
        input_.beginFrame();
        now_ += 1.0 / 60.0;
    }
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
    if (!error.empty()) CHESSROOM_NO_GL_CONTEXT() << "no GL context: " << error;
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
    host.frame(runtime, 1.0 / 60);
    EXPECT_FALSE(host.renderer()->skippedLastFrame());
    host.frame(runtime, 1.0 / 60);
    EXPECT_TRUE(host.renderer()->skippedLastFrame());
    cube->setPosition({0.1f, 0, 5});
    host.frame(runtime, 1.0 / 60);
    EXPECT_FALSE(host.renderer()->skippedLastFrame());
    r->materials[0]->color = {1, 0, 0, 1};
    host.frame(runtime, 1.0 / 60);
    EXPECT_FALSE(host.renderer()->skippedLastFrame());
    host.frame(runtime, 1.0 / 60);
    EXPECT_TRUE(host.renderer()->skippedLastFrame());
}

// A hidden 320 x 200 host that skips unchanged frames, with a runtime installed.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GlWindow probe;
        const std::string error = testing::openTestWindow(probe, 64, 64);
        if (!error.empty()) CHESSROOM_NO_GL_CONTEXT() << "no GL context: " << error;
        probe.close();
        host_ = std::make_unique<WindowHost>(assets_);
        HostConfig config;
        config.window.width = 320;
        config.window.height = 200;
        config.window.hidden = true;
        config.audio = false;
        config.renderScale = renderScale_;
        ASSERT_EQ(host_->open(config), "");
        host_->install(runtime_);
        Node* cam = runtime_.scene().createNode("Camera");
        cam->add<Camera>()->background = {0.1f, 0.2f, 0.3f, 1};
    }
    MeshRenderer* addQuad(const std::string& name, Vec3 at) {
        Node* n = runtime_.scene().createNode(name);
        n->setPosition(at);
        n->setEulerAngles({-90, 0, 0});  // the flat quad faces the camera
        n->setLocalScale({3, 3, 3});
        auto* r = n->add<MeshRenderer>();
        r->mesh = "Shared/pieceShadow";
        r->materials.push_back(makeMaterial(name));
        r->materials[0]->flags = kRenderUnlit | kRenderDoubleSided;
        return r;
    }
    // A flat, lit square `size` units across, lying level at `at`.
    Node* addFloor(Vec3 at, float size) {
        Node* floor = runtime_.scene().createNode("floor");
        floor->setPosition(at);
        floor->setLocalScale({size, 1, size});
        auto* r = floor->add<MeshRenderer>();
        r->mesh = "Shared/pieceShadow";
        r->materials.push_back(makeMaterial("floor"));
        return floor;
    }
    // Draws one frame; answers the draw calls it made (0 when it was skipped).
    long drawCalls() {
        const long before = host_->renderer()->counters().drawCalls;
        host_->frame(runtime_, 1.0 / 60);
        return host_->renderer()->counters().drawCalls - before;
    }

    float renderScale_ = 1;
    app::CatalogAssetSource assets_;
    std::unique_ptr<WindowHost> host_;
    Runtime runtime_;
};

TEST_F(RendererTest, DrawsWhatTheTreeHoldsAfterEachChange) {
    MeshRenderer* first = addQuad("first", {-1, 0, 6});
    EXPECT_EQ(drawCalls(), 1);
    EXPECT_EQ(drawCalls(), 0);  // unchanged: skipped
    MeshRenderer* second = addQuad("second", {1, 0, 6});
    EXPECT_EQ(drawCalls(), 2);
    second->node()->setActive(false);
    EXPECT_EQ(drawCalls(), 1);
    second->node()->setActive(true);
    EXPECT_EQ(drawCalls(), 2);
    second->setEnabled(false);
    EXPECT_EQ(drawCalls(), 1);
    second->setEnabled(true);
    second->node()->setParent(first->node());  // world pose kept: still in view
    EXPECT_EQ(drawCalls(), 2);
    first->node()->setActive(false);  // hides its new child too
    EXPECT_EQ(drawCalls(), 0);        // nothing left but the clear: the frame changed
    EXPECT_EQ(host_->renderer()->skippedLastFrame(), false);
    first->node()->setActive(true);
    second->mesh = "Shared/spriteQuad";  // a different mesh by name is looked up again
    EXPECT_EQ(drawCalls(), 2);
    runtime_.scene().destroy(second->node());
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(RendererTest, UiWhollyOffTheScreenDoesNotCountAsAChange) {
    Node* canvas = runtime_.scene().createNode("Canvas");
    canvas->add<Canvas>();
    const auto widget = [&](const std::string& name) {
        Node* n = runtime_.scene().createNode(name, canvas);
        auto* rt = n->add<RectTransform>();
        rt->sizeDelta = {100, 20};
        return rt;
    };
    RectTransform* banner = widget("banner");
    banner->node()->add<Image>();
    RectTransform* label = widget("label");
    auto* text = label->node()->add<Text>();
    text->setText("A line much wider than its box");
    text->fontSize = 16;
    text->wordWrap = false;
    text->align = TextAlign::MiddleCenter;
    label->sizeDelta = {4, 20};
    host_->frame(runtime_, 1.0 / 60);
    // The banner slides on above the top edge: nothing of it shows, so nothing is drawn.
    banner->anchoredPosition = {0, 150};
    host_->frame(runtime_, 1.0 / 60);
    EXPECT_FALSE(host_->renderer()->skippedLastFrame());  // it left the screen
    banner->anchoredPosition = {0, 170};
    host_->frame(runtime_, 1.0 / 60);
    EXPECT_TRUE(host_->renderer()->skippedLastFrame());
    // A text box just left of the screen whose line spills onto it still counts.
    label->anchoredPosition = {-170, 0};
    host_->frame(runtime_, 1.0 / 60);
    label->anchoredPosition = {-171, 0};
    host_->frame(runtime_, 1.0 / 60);
    EXPECT_FALSE(host_->renderer()->skippedLastFrame());
}

TEST_F(RendererTest, UiStepsTooSmallToShowDoNotCountAsAChange) {
    Node* canvas = runtime_.scene().createNode("Canvas");
    canvas->add<Canvas>();
    Node* panel = runtime_.scene().createNode("panel", canvas);
    auto* rt = panel->add<RectTransform>();
    rt->sizeDelta = {100, 40};
    auto* image = panel->add<Image>();
    host_->frame(runtime_, 1.0 / 60);
    const struct {
        const char* step;
        std::function<void()> apply;
        bool drawn;
    } steps[] = {
        {"a hundredth of a pixel", [&] { rt->anchoredPosition.x += 0.01f; }, false},
        {"a tenth of a pixel", [&] { rt->anchoredPosition.x += 0.1f; }, true},
        {"a few ten-thousandths of alpha", [&] { image->color.a -= 0.0004f; }, false},
        {"a hundredth of alpha", [&] { image->color.a -= 0.01f; }, true},
        {"a whole pixel", [&] { rt->anchoredPosition.y += 1; }, true},
    };
    for (const auto& s : steps) {
        s.apply();
        host_->frame(runtime_, 1.0 / 60);
        EXPECT_EQ(!host_->renderer()->skippedLastFrame(), s.drawn) << s.step;
    }
}

TEST_F(RendererTest, AmbientMotionIsDrawnAtItsRateWhileOtherChangesAreDrawnAtOnce) {
    host_->renderer()->setAmbientFrameRate(30);
    double now = 0, gap = 1.0 / 60;  // the clock, and how far apart the frames come on it
    host_->renderer()->setAmbientClock([&now] { return now; });
    MeshRenderer* quad = addQuad("swaying", {0, 0, 6});
    Node* canvas = runtime_.scene().createNode("Canvas");
    canvas->add<Canvas>();
    Node* panel = runtime_.scene().createNode("panel", canvas);
    auto* rt = panel->add<RectTransform>();
    rt->sizeDelta = {100, 40};
    panel->add<Image>();
    host_->frame(runtime_, 1.0 / 60);
    const auto drawnOf = [&](int frames, bool ambient, const std::function<void()>& change) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            change();
            if (ambient) runtime_.renderer().noteAmbientMotion();
            now += gap;
            host_->frame(runtime_, 1.0 / 60);
            drawn += host_->renderer()->skippedLastFrame() ? 0 : 1;
        }
        return drawn;
    };
    const auto sway = [&] {
        quad->node()->setPosition(quad->node()->position() + Vec3{0.01f, 0, 0});
    };
    EXPECT_EQ(drawnOf(12, true, sway), 6);    // 60 frames a second paced, 30 drawn
    EXPECT_EQ(drawnOf(12, false, sway), 12);  // the same motion unmarked: every frame
    // The UI changing as well (a button pressed) is drawn at once.
    EXPECT_EQ(drawnOf(6, true,
                      [&] {
                          sway();
                          rt->anchoredPosition.x += 1;
                      }),
              6);
    // A held frame is not the last word: when the motion stops, its end is drawn next frame.
    EXPECT_EQ(drawnOf(1, true, sway), 0);
    EXPECT_EQ(drawnOf(1, false, [] {}), 1);
    EXPECT_EQ(drawnOf(1, false, [] {}), 0);
    // A frame loop slower than the rate (a loaded machine) draws every frame.
    gap = 1.0 / 25;
    EXPECT_EQ(drawnOf(6, true, sway), 6);
    gap = 1.0 / 60;
    // Without a rate every marked frame is drawn.
    host_->renderer()->setAmbientFrameRate(0);
    EXPECT_EQ(drawnOf(6, true, sway), 6);
}

// Stands in for the table's reflection: counts the passes that would draw its image.
struct MirrorHook : ComponentOf<MirrorHook> {
    static constexpr const char* kTypeName = "MirrorHook";
    int* calls = nullptr;
    void onWillRenderObject(Camera&) override { ++*calls; }
};

TEST_F(RendererTest, MirrorImagesOfTheAmbientMotionAreDrawnEveryOtherFrame) {
    int mirrorDraws = 0;
    MeshRenderer* quad = addQuad("table", {0, 0, 6});
    quad->node()->add<MirrorHook>()->calls = &mirrorDraws;
    host_->renderer()->setAmbientFrameRate(30);
    double now = 0;
    host_->renderer()->setAmbientClock([&now] { return now; });
    const auto frames = [&](int count, bool ambient) {
        mirrorDraws = 0;
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            quad->node()->setPosition(quad->node()->position() + Vec3{0.01f, 0, 0});
            if (ambient) runtime_.renderer().noteAmbientMotion();
            now += 1.0 / 60;
            host_->frame(runtime_, 1.0 / 60);
            drawn += host_->renderer()->skippedLastFrame() ? 0 : 1;
        }
        return drawn;
    };
    EXPECT_EQ(frames(24, true), 12);
    EXPECT_EQ(mirrorDraws, 6);
    EXPECT_EQ(frames(6, false), 6);  // any other change draws the mirror with every frame
    EXPECT_EQ(mirrorDraws, 6);
    host_->renderer()->setAmbientFrameRate(0);
    EXPECT_EQ(frames(6, true), 6);
    EXPECT_EQ(mirrorDraws, 6);
}

TEST_F(RendererTest, ObjectsWhoseBoxLiesOutsideTheViewAreCulledThoughTheirSphereReachesIn) {
    // A flat square below the view: its bounding sphere crosses the lower edge of the
    // view, its box (no height) does not.
    Node* floor = addFloor({0, -8, 6}, 10);
    const long culled = host_->renderer()->counters().culled;
    EXPECT_EQ(drawCalls(), 0);
    EXPECT_EQ(host_->renderer()->counters().culled, culled + 1);
    floor->setPosition({0, -3, 6});  // now across the lower edge
    EXPECT_EQ(drawCalls(), 1);
}

TEST_F(RendererTest, AFloorWhoseCentreLiesNearerIsDrawnAfterTheTableStandingOnIt) {
    // The floor reaches from behind the camera far past the table: its centre is nearer,
    // but most of what the camera sees of it lies behind the table, so the table goes first
    // and early depth testing spares the hidden floor's shading.
    MeshRenderer* table = addQuad("table", {0, 0, 6});
    Node* floor = addFloor({0, -2, 5}, 40);
    ASSERT_EQ(drawCalls(), 2);
    const std::vector<const Node*> order = host_->renderer()->lastOpaqueOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0], table->node());
    EXPECT_EQ(order[1], floor);
}

TEST_F(RendererTest, APieceFartherAwayIsDrawnFromEverCoarserCopiesDownToASpeck) {
    // A pawn moved away step by step: the full mesh, then the small, tiny and speck copies,
    // each with fewer triangles than the one before.
    Node* pawn = runtime_.scene().createNode("pawn");
    auto* r = pawn->add<MeshRenderer>();
    r->mesh = "PiecePrefabs1/wp";
    r->materials.push_back(makeMaterial("pawn"));
    std::vector<long> counts;
    for (float depth = 0.5f; depth < 400; depth *= 1.25f) {
        pawn->setPosition({0, 0, depth});
        const long before = host_->renderer()->counters().triangles;
        ASSERT_EQ(drawCalls(), 1) << depth;
        const long drawn = host_->renderer()->counters().triangles - before;
        if (counts.empty() || drawn != counts.back()) counts.push_back(drawn);
    }
    ASSERT_EQ(counts.size(), 4u) << ::testing::PrintToString(counts);
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()));
}

class ScaledRendererTest : public RendererTest {
  protected:
    ScaledRendererTest() { renderScale_ = 0.5f; }
};

TEST_F(ScaledRendererTest, DrawsTheViewSmallerAndStretchesItOverTheWholeScreen) {
    ASSERT_FLOAT_EQ(host_->renderer()->renderScale(), 0.5f);
    addQuad("quad", {0, 0, 6});
    host_->frame(runtime_, 1.0 / 60);
    const RgbImage image = host_->capture();
    ASSERT_EQ(image.width, 320);
    ASSERT_EQ(image.height, 200);
    // The white quad in the middle and the camera's background colour at every corner.
    const testing::Rgb middle = testing::meanAround(image, 160, 100, 6);
    EXPECT_GT(middle.luma(), 200);
    for (auto [x, y] : {std::pair{3, 3}, {316, 3}, {3, 196}, {316, 196}}) {
        const testing::Rgb corner = testing::meanAround(image, x, y, 3);
        EXPECT_NEAR(corner.b, 0.3 * 255, 12) << x << "," << y;
        EXPECT_NEAR(corner.r, 0.1 * 255, 12) << x << "," << y;
    }
}

// The screen's dimming backdrop is applied while the scaled view is stretched over the screen
// instead of blended over it: the same colours within a step of 255, and what lies above it
// is still painted.
TEST_F(RendererTest, SolidBackdropsUnderAStretchedViewLookAsWhenBlendedOverIt) {
    Node* canvas = runtime_.scene().createNode("Canvas");
    canvas->add<Canvas>();
    const auto layer = [&](const char* name, Vec2 size, Color colour) {
        Node* n = runtime_.scene().createNode(name, canvas);
        n->add<RectTransform>()->sizeDelta = size;
        n->add<Image>()->color = colour;
    };
    layer("backdrop", {320, 200}, {0.03f, 0.05f, 0.09f, 0.3f});
    layer("dimmer", {400, 300}, {0.5f, 0.1f, 0.0f, 0.25f});
    layer("panel", {40, 40}, {1, 1, 1, 1});
    host_->renderer()->setGraphicsHigh(false);  // no smoothing pass: the layers are blended
    host_->frame(runtime_, 1.0 / 60);
    const RgbImage blended = host_->capture();
    host_->renderer()->setRenderScale(0.5f);
    host_->frame(runtime_, 1.0 / 60);
    const RgbImage stretched = host_->capture();
    for (auto [x, y] : {std::pair{5, 5}, {300, 190}, {160, 100}}) {
        const testing::Rgb a = testing::meanAround(blended, x, y, 2);
        const testing::Rgb b = testing::meanAround(stretched, x, y, 2);
        EXPECT_NEAR(a.r, b.r, 1.01) << x << "," << y;
        EXPECT_NEAR(a.g, b.g, 1.01) << x << "," << y;
        EXPECT_NEAR(a.b, b.b, 1.01) << x << "," << y;
    }
    EXPECT_GT(testing::meanAround(stretched, 160, 100, 2).luma(), 250);  // the panel on top
}

TEST_F(RendererTest, RenderScaleIsClampedAndAChangeRedrawsTheFrame) {
    SceneRenderer& r = *host_->renderer();
    addQuad("quad", {0, 0, 6});
    EXPECT_GT(drawCalls(), 0);
    for (auto [asked, kept] : {std::pair{0.1f, SceneRenderer::kMinRenderScale},
                               {2.0f, 1.0f},
                               {std::nanf(""), 1.0f},
                               {0.75f, 0.75f}}) {
        r.setRenderScale(asked);
        EXPECT_FLOAT_EQ(r.renderScale(), kept) << asked;
    }
    EXPECT_GT(drawCalls(), 0);
}

TEST(RenderScale, IsChosenBelowFullSizeOnlyOnASoftwareRenderer) {
    GlWindow probe;
    const std::string error = testing::openTestWindow(probe, 64, 64);
    if (!error.empty()) CHESSROOM_NO_GL_CONTEXT() << "no GL context: " << error;
    const bool software = probe.softwareRenderer();
    probe.close();
    app::CatalogAssetSource assets;
    WindowHost host(assets);
    HostConfig config;
    config.window.width = 160;
    config.window.height = 100;
    config.window.hidden = true;
    config.audio = false;
    ASSERT_EQ(host.open(config), "");
    EXPECT_FLOAT_EQ(host.renderer()->renderScale(), software ? kSoftwareRenderScale : 1.0f);
}

}  // namespace
}  // namespace chessroom::platform::window
