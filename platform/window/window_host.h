// Everything the windowed program needs around a Runtime: the window and GL context, the
// fonts, the renderer with its caches, audio through SDL, input from SDL events, frame
// pacing and screenshots. The host must outlive the runtime it is installed in: the
// renderer it hands over deletes GL objects when the runtime goes.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime.h"
#include "platform/window/asset_source.h"
#include "platform/window/audio_mixer.h"
#include "platform/window/font_face.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/gl_window.h"
#include "platform/window/gpu_cache.h"
#include "platform/window/screenshot.h"
#include "platform/window/sdl_audio_output.h"
#include "platform/window/sdl_input.h"
#include "platform/window/ui_painter.h"
#include "platform/window/ui_renderer.h"

namespace chessroom::platform::window {

class SceneRenderer;
class WindowDisplay;

struct HostConfig {
    WindowConfig window;
    bool unthrottled = false;  // no vsync, no clock pacing, every frame drawn (measurements)
    bool audio = true;
    // Fraction of the screen's width and height the 3D view is drawn at (the UI is always
    // sharp); 0 chooses: kSoftwareRenderScale on a renderer that rasterises on the CPU, 1
    // on a GPU.
    float renderScale = 0;
    // Frames a second for ambient motion (SceneRenderer::setAmbientFrameRate); -1 chooses:
    // kSoftwareAmbientFrameRate on a renderer that rasterises on the CPU, every frame on a GPU.
    int ambientFrameRate = -1;
    // Drawable pixels per point of the layout (WindowDisplay::contentScale); 0 follows the
    // window: its drawable size over its size, 2 on a doubled display.
    float displayScale = 0;
};
inline constexpr float kSoftwareRenderScale = 0.5f;
inline constexpr int kSoftwareAmbientFrameRate = 30;

class WindowHost {
  public:
    explicit WindowHost(AssetSource& assets);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Opens the window, loads the fonts, builds the shaders and starts audio (silent when
    // there is no device). Returns "" or what went wrong and what to try.
    std::string open(const HostConfig& config);

    // Installs renderer, audio, text measurer, display, resources and the clipboard in
    // `runtime`.
    void install(Runtime& runtime);

    // One frame: input from SDL, runtime.step(dt). Returns false when the window was closed
    // or the runtime asked to quit.
    bool frame(Runtime& runtime, double realStep);
    // The frame just drawn, read back before it is shown; with the scene, a frame that was
    // skipped as unchanged is drawn first.
    RgbImage capture() const;
    RgbImage capture(Scene& scene);
    // Shows the frame (waits for vsync where the display has it).
    void swap();
    // Waits for the next frame's tick where frames are paced by the clock.
    void pace();

    GlWindow& window() { return window_; }
    Vec2 drawableSize() const;
    SceneRenderer* renderer() const { return renderer_; }
    AudioMixer& mixer() { return mixer_; }
    const FontFace& regularFont() const { return regular_; }
    bool pacesByClock() const { return pacer_ && pacer_->pacesByClock(); }
    // "Graphics: high" is the default on a GPU and not on a software rasteriser, where its
    // edge smoothing alone costs more than a third of the frame.
    bool graphicsHighAffordable() const { return !window_.softwareRenderer(); }

  private:
    // Frames after which freed heap memory is handed back to the system: once after the
    // start, then every minute, and when the picture comes to rest (the first frame skipped
    // after drawn ones: a screen or a game was set up) at most every kHeapTrimAtRestGap.
    static constexpr long kFirstHeapTrim = 90, kHeapTrimEvery = 3600, kHeapTrimAtRestGap = 300;
    void trimHeapNowAndThen();
    float displayScale_ = 0;  // HostConfig::displayScale

    AssetSource& assets_;
    GlWindow window_;
    FontFace regular_;
    FontFace bold_;
    std::unique_ptr<GpuCache> cache_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SceneRenderer> pendingRenderer_;  // until install() hands it over
    SceneRenderer* renderer_ = nullptr;
    AudioMixer mixer_;
    SdlAudioOutput audioOutput_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<FramePacer> pacer_;
    WindowDisplay* display_ = nullptr;  // owned by the runtime it was installed in
    int pacedRate_ = 60;
    bool unthrottled_ = false;
    bool swapped_ = true;
    long frames_ = 0;
    long lastTrim_ = 0;       // frame of the last trim
    bool lastDrawn_ = false;  // whether the frame before this one was drawn
};

}  // namespace chessroom::platform::window
