/*
 * Turns SDL events into calls on Input, with positions in drawable pixels counted from the bottom
 * left. Mouse, key, text and background events reach Input as soon as they are handled. Finger
 * events and wheel steps are only gathered, and go over as one list of touches when the frame's
 * events are done, so finishFrame() has to follow the last handle() of a frame, as it does in
 * pump().
 */
#include "platform/window/sdl_input.h"

#include <SDL.h>

namespace chessroom::platform::window {
// Mouse positions come in window units with y downwards, and a high-density display has more
// pixels than units. In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200,
// 1100).
Vec2 SdlInput::windowToPixels(float x, float y) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window_ != nullptr) {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
    }
    const float sx = ww > 0 ? static_cast<float>(dw) / ww : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / wh : 1.0f;
    return {x * sx, static_cast<float>(dh) - y * sy};
}

// SDL gives finger positions as fractions of the window, so the drawable size alone scales them:
// (0.25, 0.25) on 1600x1200 becomes (400, 900).
Vec2 SdlInput::fingerToPixels(float x, float y) const {
    int dw = 1, dh = 1;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &dw, &dh);
    return {x * dw, static_cast<float>(dh) - y * dh};
}

bool SdlInput::handle(const SDL_Event& e, Input& input, double now) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.pressPointer(
                    windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                input.releasePointer(
                    windowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            input.movePointer(
                windowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            // Summed, as several wheel events may arrive in one frame.
            wheel_ += e.wheel.preciseY;
            break;
        case SDL_FINGERDOWN: {
            TrackedFinger& f = fingers_[static_cast<long long>(e.tfinger.fingerId)];
            // Clears whatever an earlier touch left under the same id.
            f = {};
            f.position = f.previous = fingerToPixels(e.tfinger.x, e.tfinger.y);
            f.lastTime = now;
            f.began = true;
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
            if (it != fingers_.end()) {
                it->second.position = fingerToPixels(e.tfinger.x, e.tfinger.y);
                it->second.moved = true;
            }
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(static_cast<long long>(e.tfinger.fingerId));
            if (it != fingers_.end()) {
                it->second.position = fingerToPixels(e.tfinger.x, e.tfinger.y);
                // The entry is marked rather than erased, so a tap that begins and ends within one
                // frame still reaches takeFrameTouches().
                it->second.ended = true;
            }
            break;
        }
        case SDL_KEYDOWN:
            // Repeats of a held Escape or back key match no branch here, while a held Backspace
            // goes on deleting.
            if (e.key.repeat == 0 && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
                input.pressBack();
            } else if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE) {
                input.typeText("\b");
            } else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                       e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER) {
                input.typeText("\n");
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) {
                input.releaseBack();
            }
            break;
        case SDL_TEXTINPUT:
            input.typeText(e.text.text);
            break;
        // Minimised, hidden or sent to the background by a phone's system, and back.
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN)
                input.setInBackground(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_SHOWN ||
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                input.setInBackground(false);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            input.setInBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            input.setInBackground(false);
            break;
        default:
            break;
    }
    return true;
}

void SdlInput::finishFrame(Input& input, double now) {
    // The wheel's pinch is about the centre of the drawable.
    int dw = 1, dh = 1;
    if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &dw, &dh);
    const std::vector<Touch> touches =
        takeFrameTouches(fingers_, now, wheel_, {dw * 0.5f, dh * 0.5f});
    wheel_ = 0;
    // After the last touch one empty list is sent, so Input learns that the fingers are gone;
    // later frames without touches send nothing.
    if (!touches.empty() || hadTouches_) input.setTouches(touches);
    hadTouches_ = !touches.empty();
}

bool SdlInput::pump(Input& input, double now) {
    // Once false it stays false, and handle() comes first in the condition so that events queued
    // after a quit are still handled.
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) open = handle(e, input, now) && open;
    finishFrame(input, now);
    return open;
}

}  // namespace chessroom::platform::window
