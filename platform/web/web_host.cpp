/*
 * Connects the browser page to the runtime: canvas and WebGL context, fonts, renderer, sound and
 * input events. open builds everything and registers the listeners, install then hands the
 * services to a Runtime, and frame runs once per browser frame. Page events arrive between frames
 * and go into input_, which frame closes off before stepping the runtime. The mixer is shared: the
 * runtime's audio output plays into it and audio_ streams from it. Listeners and services keep
 * pointers or references to members, so the host must stay in place while they are in use.
 */
#include "platform/web/web_host.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>
#include <utility>

#include "core/log.h"
#include "platform/web/web_sharing.h"
#include "platform/window/gl_headers.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_services.h"

namespace chessroom::platform::web {
namespace {

// The page's screen: the canvas fills it, so its size is the page's; orientation follows
// the shape unless the game set one.
class WebDisplay : public Display {
  public:
    explicit WebDisplay(const WebHost& host) : host_(host) {}
    Vec2 size() const override { return host_.drawableSize(); }
    Vec2 desktopResolution() const override {
        // The browser gives the screen in CSS pixels, so it is scaled to device pixels: 390 x 844
        // at ratio 3 becomes 1170 x 2532. Without a usable screen size the canvas size stands in.
        const double ratio = emscripten_get_device_pixel_ratio();
        int w = 0, h = 0;
        emscripten_get_screen_size(&w, &h);
        if (w <= 0 || h <= 0) return size();
        return {static_cast<float>(w * ratio), static_cast<float>(h * ratio)};
    }
    // The page decides the canvas's size; fullscreen is the browser's to grant on a gesture.
    void setResolution(int, int, bool) override {}
    bool fullscreen() const override { return true; }
    int orientation() const override { return orientation_; }
    void setOrientation(int orientation) override { orientation_ = orientation; }
    void setTargetFrameRate(int) override {}  // the browser paces the frames
    // The page lays out in CSS pixels; the canvas is drawn at the device's pixels.
    float contentScale() const override {
        const double ratio = emscripten_get_device_pixel_ratio();
        return ratio > 0 ? static_cast<float>(ratio) : 1.0f;
    }

  private:
    const WebHost& host_;
    int orientation_ = 3;
};

// The browser's back navigation as the back key: the page keeps one extra history entry,
// and each time the user goes back from it the game gets a back press and the entry returns.
EM_JS(void, installBackGuard, (WebInput * input), {
    history.pushState({chessroom : 1}, "");
    window.addEventListener(
        "popstate", function() {
            // The entry is put back before the game hears of the press, so the next back
            // navigation again lands inside the page.
            history.pushState({chessroom : 1}, "");
            Module._chessroom_web_back(input);
        });
});

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    const auto x = static_cast<float>(e->clientX), y = static_cast<float>(e->clientY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN)
        input.mouseDown(e->button, x, y);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP)
        input.mouseUp(e->button, x, y);
    else
        input.mouseMove(x, y);
    // Returning true cancels the browser's default action. Only the press is claimed; moves and
    // releases are heard on the whole window and stay usable by the rest of the page.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Lines and pages as the pixels a wheel step stands for.
    const double scale = e->deltaMode == DOM_DELTA_LINE   ? 33.0
                         : e->deltaMode == DOM_DELTA_PAGE ? 400.0
                                                          : 1.0;
    // A step of 3 lines becomes 3 * 33 = 99 pixels, and one page becomes 400.
    static_cast<WebInput*>(user)->wheel(static_cast<float>(e->deltaY * scale));
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto& input = *static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event; without this test a
        // second finger landing would start the first one's touch again.
        if (!t.isChanged) continue;
        const auto x = static_cast<float>(t.clientX), y = static_cast<float>(t.clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                input.touchStart(t.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                input.touchMove(t.identifier, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                input.touchEnd(t.identifier, x, y);
                break;
            // Of the four touch events registered in listen, only cancel is left here; it ends the
            // touch without a position.
            default:
                input.touchCancel(t.identifier);
                break;
        }
    }
    // The game handles touches itself: no page scrolling or zooming, no emulated mouse.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // Shortcuts of the browser (reload, tabs) stay the browser's.
    if (e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    auto& input = *static_cast<WebInput*>(user);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN)
        return input.keyDown(e->key, e->repeat) ? EM_TRUE : EM_FALSE;
    return input.keyUp(e->key) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebInput*>(user)->pageHidden(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebHost::WebHost(window::AssetSource& assets) : assets_(assets) {}

// Tears down in the reverse order of open: the renderer refers to ui_ and cache_, and ui_ to
// painter_ and cache_. The WebGL context goes last, while the objects above can still release what
// they hold in it. A renderer already handed over belongs to the runtime, which must be gone by
// now.
WebHost::~WebHost() {
    audio_.close();
    pendingRenderer_.reset();
    ui_.reset();
    painter_.reset();
    cache_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// The order of the steps matters: GL work needs a current context, the renderer needs the cache
// and the UI renderer, and listening starts only when nothing can fail any more. A non-empty
// return means that no listeners were registered.
std::string WebHost::open(const std::string& canvas) {
    canvas_ = canvas;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    // Emscripten returns a positive handle on success, and zero or a negative error code
    // otherwise.
    if (context_ <= 0) {
        return "this browser cannot make a WebGL 2 context (error " + std::to_string(context_) +
               "); use a current Chrome, Firefox or Safari with hardware acceleration on";
    }
    emscripten_webgl_make_context_current(context_);
    // Sets width_ and height_ before the renderer exists; they are passed on to it further down.
    fitCanvas();
    for (auto [face, path] :
         {std::pair{&regular_, window::kRegularFontPath}, {&bold_, window::kBoldFontPath}}) {
        const std::string error = face->load(path);
        if (!error.empty()) logLine("text: " + error);  // text is then not drawn, the game runs
    }
    cache_ = std::make_unique<window::GpuCache>(assets_);
    painter_ = std::make_unique<window::UiPainter>(regular_, bold_);
    std::string error = painter_->init(window::GlApi::Es30);
    if (!error.empty()) return "shader build failed: " + error;
    ui_ = std::make_unique<window::UiRenderer>(*painter_, *cache_);
    pendingRenderer_ = std::make_unique<window::SceneRenderer>(window::GlApi::Es30, *cache_, *ui_);
    error = pendingRenderer_->init();
    if (!error.empty()) return "shader build failed: " + error;
    // Stays usable after install, because moving the unique_ptr changes the owner and not the
    // object's address.
    renderer_ = pendingRenderer_.get();
    // A frame that looks the same is not drawn again, so whatever clears the canvas must call
    // invalidate, as fitCanvas does.
    renderer_->setSkipUnchangedFrames(true);
    renderer_->setScreenSize(width_, height_);
    // The result is ignored on purpose: without audio the game goes on in silence.
    audio_.open(mixer_);
    listen();
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    logLine(std::string("window: ") + (version ? version : "?") + " on " + (name ? name : "?"));
    return "";
}

void WebHost::listen() {
    const char* target = canvas_.c_str();
    emscripten_set_mousedown_callback(target, &input_, EM_TRUE, onMouse);
    // Releases and moves are followed on the whole page, so a drag that leaves the canvas ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, EM_TRUE, onMouse);
    // Touch events need no such treatment below: the browser keeps sending a finger's moves and
    // its end to the element where the touch began.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, EM_TRUE, onMouse);
    emscripten_set_wheel_callback(target, &input_, EM_TRUE, onWheel);
    emscripten_set_touchstart_callback(target, &input_, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, &input_, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, &input_, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, &input_, EM_TRUE, onTouch);
    // Keys are taken from the window, so the canvas does not need the keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &input_, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(&input_, EM_TRUE, onVisibility);
    installBackGuard(&input_);
}

void WebHost::fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    // Device pixels, rounded: 360 x 640 CSS pixels at ratio 1.5 give 540 x 960. The lower bound of
    // 1 keeps the drawing size valid while the page has no layout.
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Updated before the early return, because the CSS size and ratio can change while the pixel
    // size does not: 400 at ratio 2 and 800 at ratio 1 both give 800.
    input_.setViewport(static_cast<float>(cssWidth), static_cast<float>(cssHeight),
                       static_cast<float>(ratio));
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    // Setting a canvas's size clears it even when the value is the same, so this runs only on a
    // real change.
    emscripten_set_canvas_element_size(canvas_.c_str(), w, h);
    if (renderer_ != nullptr) {
        renderer_->setScreenSize(w, h);
        renderer_->invalidate();  // a resized canvas is cleared by the browser
    }
}

void WebHost::install(Runtime& runtime) {
    // A second call finds pendingRenderer_ empty and leaves the runtime's renderer as it is.
    if (pendingRenderer_) runtime.setRenderer(std::move(pendingRenderer_));
    runtime.setAudio(std::make_unique<window::MixerAudioOutput>(mixer_, assets_));
    runtime.setTextMeasurer(std::make_unique<window::FontTextMeasurer>(regular_, bold_));
    runtime.setDisplay(std::make_unique<WebDisplay>(*this));
    runtime.setResources(std::make_unique<window::AssetResources>(assets_));
    runtime.setSharing(std::make_unique<WebSharing>());
    input_.attach(&runtime.input());
}

bool WebHost::frame(Runtime& runtime, double realStep) {
    fitCanvas();
    // The runtime has not stepped yet, so this step is added to its clock: 10.0 + 0.016 gives
    // 10.016.
    input_.finishFrame(runtime.clock().realTime() + realStep);
    runtime.step(realStep);
    // After the step, so that sounds started in it can already be in the buffers refilled now.
    audio_.pump();
    return !runtime.quitRequested();
}

}  // namespace chessroom::platform::web

// Called by the page's history listener (see installBackGuard).
extern "C" EMSCRIPTEN_KEEPALIVE void chessroom_web_back(void* input) {
    // The pointer is the WebInput that listen gave to installBackGuard, returned unchanged by the
    // page's script.
    static_cast<chessroom::platform::web::WebInput*>(input)->backNavigation();
}
