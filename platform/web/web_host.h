// Everything the browser build needs around a Runtime, as WindowHost is for the desktop:
// the page's canvas with a WebGL 2 context, the fonts of the data file, the same renderer
// and caches, audio through OpenAL, input from the page's events (touch, mouse, keys, the
// back navigation), and a canvas that follows the page's size and the device pixel ratio.
// The host must outlive the runtime it is installed in.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_input.h"
#include "platform/window/asset_source.h"
#include "platform/window/audio_mixer.h"
#include "platform/window/font_face.h"
#include "platform/window/gpu_cache.h"
#include "platform/window/ui_painter.h"
#include "platform/window/ui_renderer.h"

namespace chessroom::platform::window {
class SceneRenderer;
}

namespace chessroom::platform::web {

class WebHost {
  public:
    explicit WebHost(window::AssetSource& assets);
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // Creates the WebGL 2 context on the canvas (a CSS selector such as "#canvas"), loads
    // the fonts, builds the shaders, starts audio and listens to the page's events.
    // Returns "" or what went wrong and what to try.
    std::string open(const std::string& canvas);

    // Installs renderer, audio, text measurer, display, resources and the page's share sheet
    // and clipboard in `runtime`, and sends the page's input to it.
    void install(Runtime& runtime);

    // One frame: the canvas follows the page, this frame's input, runtime.step(dt), audio
    // topped up. Returns false when the runtime asked to quit.
    bool frame(Runtime& runtime, double realStep);
    // Keeps the canvas at the page's size (also called before there is a runtime).
    void fitCanvas();

    Vec2 drawableSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    WebInput& input() { return input_; }
    const WebInput& input() const { return input_; }
    window::SceneRenderer* renderer() const { return renderer_; }

  private:
    void listen();

    window::AssetSource& assets_;
    std::string canvas_;
    int context_ = 0;
    int width_ = 0, height_ = 0;
    window::FontFace regular_;
    window::FontFace bold_;
    std::unique_ptr<window::GpuCache> cache_;
    std::unique_ptr<window::UiPainter> painter_;
    std::unique_ptr<window::UiRenderer> ui_;
    std::unique_ptr<window::SceneRenderer> pendingRenderer_;  // until install() hands it over
    window::SceneRenderer* renderer_ = nullptr;
    window::AudioMixer mixer_;
    WebAudioOutput audio_;
    WebInput input_;
};

}  // namespace chessroom::platform::web
