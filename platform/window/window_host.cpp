/*
 * Owns the window, fonts, GL resources, sound output and input, and connects them to a Runtime.
 * open() must succeed before install(), which hands over the services, and before frame(), which
 * pumps input and steps the runtime. swap() then presents the picture if one was drawn, and pace()
 * closes the frame. The renderer's ownership passes to the runtime in install(); the host keeps a
 * plain pointer to it for resizing, captures and the test for skipped frames.
 */
#include "platform/window/window_host.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>
#include <cmath>

#include "core/log.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/sdl_sharing.h"
#include "platform/window/window_services.h"

namespace chessroom::platform::window {

WindowHost::WindowHost(AssetSource& assets) : assets_(assets) {}

WindowHost::~WindowHost() {
    audioOutput_.close();
    // GL objects go while the context still exists.
    pendingRenderer_.reset();
    // Objects go in the reverse of the order they were built in, since the UI renderer refers to
    // both the painter and the cache.
    ui_.reset();
    painter_.reset();
    cache_.reset();
    window_.close();
}

// Returns an empty string on success, otherwise a message. The window comes first because the
// shader builds further down need its GL context.
std::string WindowHost::open(const HostConfig& config) {
    unthrottled_ = config.unthrottled;
    displayScale_ = config.displayScale;
    WindowConfig windowConfig = config.window;
    windowConfig.wantVsync = !config.unthrottled;
    std::string error = window_.open(windowConfig);
    if (!error.empty()) return error;
    for (auto [face, path] : {std::pair{&regular_, kRegularFontPath}, {&bold_, kBoldFontPath}}) {
        error = face->load(path);
        if (!error.empty()) logLine("text: " + error);  // text is then not drawn, the game runs
    }
    cache_ = std::make_unique<GpuCache>(assets_);
    painter_ = std::make_unique<UiPainter>(regular_, bold_);
    error = painter_->init(window_.api());
    if (!error.empty()) return "shader build failed: " + error;
    ui_ = std::make_unique<UiRenderer>(*painter_, *cache_);
    pendingRenderer_ = std::make_unique<SceneRenderer>(window_.api(), *cache_, *ui_);
    error = pendingRenderer_->init();
    if (!error.empty()) return "shader build failed: " + error;
    // The plain pointer stays good after install(), because moving a unique_ptr does not move the
    // object it owns.
    renderer_ = pendingRenderer_.get();
    // Measurements want every frame drawn, also when nothing changes.
    renderer_->setSkipUnchangedFrames(!config.unthrottled);
    renderer_->setGraphicsHighByDefault(graphicsHighAffordable());
    // A positive scale in the configuration wins; zero or less picks the default, which depends on
    // whether GL runs in software.
    renderer_->setRenderScale(config.renderScale > 0       ? config.renderScale
                              : window_.softwareRenderer() ? kSoftwareRenderScale
                                                           : 1.0f);
    // Here 0 is a valid setting, so only a negative value asks for the default.
    renderer_->setAmbientFrameRate(config.ambientFrameRate >= 0 ? config.ambientFrameRate
                                   : window_.softwareRenderer() ? kSoftwareAmbientFrameRate
                                                                : 0);
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    renderer_->setScreenSize(w, h);
    if (config.audio) audioOutput_.open(mixer_);
    input_ = std::make_unique<SdlInput>(window_.sdlWindow());
    // The pacer is told whether vsync was obtained, which can differ from what was requested.
    pacer_ = std::make_unique<FramePacer>(window_.hasVsync(), config.unthrottled);
    logLine("window: " + window_.describe() + ", 3D view at " +
            std::to_string(static_cast<int>(std::lround(renderer_->renderScale() * 100))) +
            "% of the screen");
    return "";
}

void WindowHost::install(Runtime& runtime) {
    // Only the first call has a renderer to hand over; a later one installs just the other
    // services.
    if (pendingRenderer_) runtime.setRenderer(std::move(pendingRenderer_));
    runtime.setAudio(std::make_unique<MixerAudioOutput>(mixer_, assets_));
    runtime.setTextMeasurer(std::make_unique<FontTextMeasurer>(regular_, bold_));
    auto display = std::make_unique<WindowDisplay>(window_.sdlWindow(), displayScale_);
    // The pointer is read before the move below, which leaves the local display empty.
    display_ = display.get();
    runtime.setDisplay(std::move(display));
    runtime.setResources(std::make_unique<AssetResources>(assets_));
    runtime.setSharing(std::make_unique<SdlSharing>());
}

bool WindowHost::frame(Runtime& runtime, double realStep) {
    // The runtime steps further down, so realStep is added to give input the time at the end of
    // this frame.
    const bool open = input_->pump(runtime.input(), runtime.clock().realTime() + realStep);
    int w = 0, h = 0;
    // The size is read each frame, ahead of the step, so a resized window is drawn at its new
    // size.
    window_.drawableSize(w, h);
    if (renderer_ != nullptr) renderer_->setScreenSize(w, h);
    runtime.step(realStep);
    trimHeapNowAndThen();
    return open && !runtime.quitRequested();
}

void WindowHost::trimHeapNowAndThen() {
    // Start-up (asset generation, shader compilation in the GL driver) leaves freed memory
    // that the allocator keeps; handing it back keeps the resident size near what is in use.
    ++frames_;
    const bool drawn = renderer_ != nullptr && !renderer_->skippedLastFrame();
    // True on the first undrawn frame after a drawn one, if enough frames have passed since the
    // last trim. The gap keeps a picture that stops and starts often from trimming each time.
    const bool cameToRest = lastDrawn_ && !drawn && frames_ - lastTrim_ >= kHeapTrimAtRestGap;
    // Updated after cameToRest has read the previous value and before the early return, or the
    // change from drawn to undrawn would be missed.
    lastDrawn_ = drawn;
    if (frames_ != kFirstHeapTrim && frames_ % kHeapTrimEvery != 0 && !cameToRest) return;
    lastTrim_ = frames_;
#if defined(__GLIBC__)
    // Without glibc only the bookkeeping above runs.
    malloc_trim(0);
#endif
}

Vec2 WindowHost::drawableSize() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

RgbImage WindowHost::capture(Scene& scene) {
    // A skipped frame left the back buffer as it was before the last swap: draw it again.
    if (renderer_ != nullptr && renderer_->skippedLastFrame()) {
        // The scene has not changed, so without this call renderFrame() could skip the frame
        // again.
        renderer_->invalidate();
        renderer_->renderFrame(scene);
    }
    return capture();
}

RgbImage WindowHost::capture() const {
    int w = 0, h = 0;
    window_.drawableSize(w, h);
    return readFramebuffer(w, h);
}

// Run it after frame(), whose step decides whether the picture was skipped.
void WindowHost::swap() {
    // An undrawn frame has nothing new in the back buffer; the old picture stays on screen.
    swapped_ = renderer_ == nullptr || !renderer_->skippedLastFrame();
    if (!swapped_) return;
    // The time spent in the swap tells the pacer whether the display really waits for vsync.
    // Undrawn frames have returned already and do not enter the measurement.
    const auto before = std::chrono::steady_clock::now();
    window_.swap();
    const double swapSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    if (pacer_->noteSwapDuration(swapSeconds)) {
        logLine("window: the display does not wait for vsync; frames are paced at 60 Hz");
    }
}

// Kept apart from swap() because an undrawn frame returns early there and has no swap to wait in.
void WindowHost::pace() {
    pacer_->endFrame();
}

}  // namespace chessroom::platform::window
