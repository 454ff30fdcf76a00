#include "platform/window/gl_window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/log.h"

namespace chessroom::platform::window {
namespace {

// Mesa's software rasteriser (llvmpipe) starts a thread per processor. Past a handful the
// hand-offs between them cost more CPU than they save time (a drawn frame of the menu took
// about a fifth more CPU on 15 threads than on 4, at the same frame rate), and a process held
// to two processors would still run a thread per processor of the machine on them. So it gets
// at most this many, and no more than the processors this process may use. A value the user
// set stands; other drivers do not read the variable.
constexpr int kSoftwareRasteriserThreads = 4;

void limitSoftwareRasteriserThreads() {
    if (std::getenv("LP_NUM_THREADS") != nullptr) return;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const int processors =
        sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : 1;
    const int threads = std::clamp(processors, 1, kSoftwareRasteriserThreads);
    setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
}

// Drivers that present no real display: the swap never blocks, whatever the swap interval says.
bool driverHasNoDisplay() {
    // SDL returns null here while no video driver is initialised.
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

void setContextAttributes(GlApi api) {
    // SDL keeps these attributes globally and reads them when the window and context are created.
    // Resetting them stops values from the previous attempt leaking into this one.
    SDL_GL_ResetAttributes();
    if (api == GlApi::Desktop33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

GlWindow::~GlWindow() {
    close();
}

std::string GlWindow::open(const WindowConfig& config) {
    close();
    limitSoftwareRasteriserThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return std::string("cannot start SDL video (") + SDL_GetError() +
               "); set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without a display";
    }
    ownsVideo_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    std::string lastError;
    const GlApi order[2] = {config.preferEs ? GlApi::Es30 : GlApi::Desktop33,
                            config.preferEs ? GlApi::Desktop33 : GlApi::Es30};
    for (GlApi api : order) {
        setContextAttributes(api);
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (window_ == nullptr) {
            lastError = SDL_GetError();
            continue;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ != nullptr) {
            api_ = api;
            break;
        }
        lastError = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (window_ == nullptr) {
        close();
        return "cannot create an OpenGL 3.3 or OpenGL ES 3.0 context (" + lastError +
               "); install Mesa (libgl1-mesa-dri) or try SDL_VIDEODRIVER=offscreen";
    }
    SDL_GL_MakeCurrent(window_, context_);
    // A swap interval of 1 is only real vsync on a driver that shows frames on a display.
    vsync_ = config.wantVsync && SDL_GL_SetSwapInterval(1) == 0 && !driverHasNoDisplay();
    if (!config.wantVsync) SDL_GL_SetSwapInterval(0);
    return "";
}

// Releases in reverse order of creation: context, window, then SDL video. Each member is cleared
// afterwards, so calling this twice, or after a half-finished open(), does nothing extra.
void GlWindow::close() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
}

void GlWindow::drawableSize(int& width, int& height) const {
    // Without a window both sizes come back as 0 instead of staying unset.
    width = height = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void GlWindow::swap() {
    if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

std::string GlWindow::describe() const {
    if (context_ == nullptr) return "no GL context";
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string("GL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?") +
           " (video driver " + SDL_GetCurrentVideoDriver() +
           (vsync_ ? ", vsync)" : ", paced by clock)");
}

bool GlWindow::softwareRenderer() const {
    if (context_ == nullptr) return false;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = renderer ? renderer : "";
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace chessroom::platform::window
