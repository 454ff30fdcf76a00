// The SDL window with its OpenGL context: desktop GL 3.3 core where available, OpenGL ES 3.0
// otherwise. Everything that talks to the window system directly lives here.
#pragma once

#include <string>

struct SDL_Window;

namespace chessroom::platform::window {

enum class GlApi { Desktop33, Es30 };

struct WindowConfig {
    std::string title = "Chess Room";
    int width = 1280;
    int height = 720;
    bool hidden = false;    // no visible window (tests); the context still works
    bool wantVsync = true;  // ask for a swap interval of 1; see hasVsync()
    bool preferEs = false;  // try OpenGL ES 3.0 first (tests of the phone shader path)
};

class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Opens the window and makes its context current. Returns "" on success, else what went
    // wrong and what to try (another SDL_VIDEODRIVER, a display to connect to).
    std::string open(const WindowConfig& config);
    void close();
    bool isOpen() const { return window_ != nullptr; }

    GlApi api() const { return api_; }
    // True when the swap waits for the display; false under Xvfb or the offscreen driver,
    // where the caller paces frames by the clock.
    bool hasVsync() const { return vsync_; }
    // The size of the drawable in pixels (may differ from the window size on HiDPI screens).
    void drawableSize(int& width, int& height) const;
    void swap();
    SDL_Window* sdlWindow() const { return window_; }
    // One line naming the GL renderer and version, for the log.
    std::string describe() const;
    // True when the GL renderer rasterises on the CPU (Mesa's llvmpipe or softpipe,
    // SwiftShader), where every pixel costs processor time.
    bool softwareRenderer() const;

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GlApi api_ = GlApi::Desktop33;
    bool vsync_ = false;
    bool ownsVideo_ = false;
};

}  // namespace chessroom::platform::window
