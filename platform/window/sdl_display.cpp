// The display of the SDL window: drawable size, desktop mode and fullscreen switching. Kept
// apart from the other runtime services, which need no SDL and serve the browser build too.
#include <SDL.h>

#include <algorithm>

#include "platform/window/window_services.h"

namespace chessroom::platform::window {

Vec2 WindowDisplay::size() const {
    int w = 0, h = 0;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float WindowDisplay::contentScale() const {
    if (scale_ > 0) return scale_;
    int points = 0;
    if (window_ != nullptr) SDL_GetWindowSize(window_, &points, nullptr);
    const float pixels = size().x;
    return points > 0 && pixels > 0 ? pixels / static_cast<float>(points) : 1;
}

Vec2 WindowDisplay::desktopResolution() const {
    SDL_DisplayMode mode{};
    const int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDesktopDisplayMode(std::max(index, 0), &mode) != 0) return size();
    return {static_cast<float>(mode.w), static_cast<float>(mode.h)};
}

void WindowDisplay::setResolution(int width, int height, bool fullscreen) {
    if (window_ == nullptr) return;
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

bool WindowDisplay::fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

}  // namespace chessroom::platform::window
