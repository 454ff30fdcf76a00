/*
 * Turns page events into calls on the attached Input. Mouse moves, presses and keys are forwarded
 * at once, while finger states and wheel steps gather until finishFrame hands them over as one
 * frame's touches. The primary finger takes both paths: it drives the pointer immediately and is
 * also tracked like the other fingers. Both coordinate conversions depend on the last setViewport,
 * so positions stored before a resize keep the old scale.
 */
#include "platform/web/web_input.h"

#include <algorithm>
#include <vector>

namespace chessroom::platform::web {
namespace {

// The CSS pixels of one wheel step.
constexpr float kWheelStepPixels = 100.0f;

bool isBackKey(const std::string& key) {
    return key == "Escape" || key == "BrowserBack" || key == "GoBack";
}

// One character (one UTF-8 code point) is a printable key; names like "Shift" are longer.
bool isCharacter(const std::string& key) {
    if (key.empty()) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    // The lead byte gives the expected length. "é" is 0xC3 0xA9, so 2 bytes are expected and 2
    // found: text. "Shift" starts with 0x53, so 1 is expected but 5 found: a key name.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return key.size() == length && (lead >= 0x20 && lead != 0x7f);
}

}  // namespace

void WebInput::setViewport(float cssWidth, float cssHeight, float pixelRatio) {
    // The lower bounds keep the sizes positive, and a ratio of zero or less becomes 1, so toCss
    // never divides by zero.
    cssWidth_ = std::max(cssWidth, 1.0f);
    cssHeight_ = std::max(cssHeight, 1.0f);
    ratio_ = pixelRatio > 0 ? pixelRatio : 1.0f;
}

Vec2 WebInput::toPixels(float cssX, float cssY) const {
    // The y axis flips before scaling: with height 600 and ratio 2, CSS (10, 100) becomes (20,
    // 1000).
    return {cssX * ratio_, (cssHeight_ - cssY) * ratio_};
}

Vec2 WebInput::toCss(Vec2 pixels) const {
    return {pixels.x / ratio_, cssHeight_ - pixels.y / ratio_};
}

void WebInput::mouseDown(int button, float x, float y) {
    if (input_ != nullptr && button == 0) input_->pressPointer(toPixels(x, y));
}

void WebInput::mouseUp(int button, float x, float y) {
    if (input_ != nullptr && button == 0) input_->releasePointer(toPixels(x, y));
}

void WebInput::mouseMove(float x, float y) {
    if (input_ != nullptr) input_->movePointer(toPixels(x, y));
}

void WebInput::wheel(float deltaY) {
    // Events within a frame add up, and the sign flips: a deltaY of 100 counts as -1 step.
    wheelSteps_ -= deltaY / kWheelStepPixels;
}

void WebInput::touchStart(long id, float x, float y) {
    TrackedFinger& f = fingers_[id];
    f = {};
    f.position = f.previous = toPixels(x, y);
    f.lastTime = lastFrameTime_;
    f.began = true;
    // A finger landing while another is primary stays a plain touch, and it is not promoted when
    // the primary lifts.
    if (primaryTouch_ < 0 && input_ != nullptr) {
        primaryTouch_ = id;
        input_->pressPointer(f.position);
    }
}

void WebInput::touchMove(long id, float x, float y) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    it->second.position = toPixels(x, y);
    it->second.moved = true;
    if (id == primaryTouch_ && input_ != nullptr) input_->movePointer(it->second.position);
}

void WebInput::touchEnd(long id, float x, float y) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    it->second.position = toPixels(x, y);
    // Only marked, not erased, so the finger is still in the map when finishFrame collects the
    // touches.
    it->second.ended = true;
    if (id == primaryTouch_) {
        if (input_ != nullptr) input_->releasePointer(it->second.position);
        primaryTouch_ = -1;
    }
}

void WebInput::touchCancel(long id) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    it->second.ended = it->second.canceled = true;
    if (id == primaryTouch_) {
        // Released off every control (outside the canvas), so nothing is clicked.
        if (input_ != nullptr) input_->releasePointer({-1e6f, -1e6f});
        primaryTouch_ = -1;
    }
}

bool WebInput::keyDown(const std::string& key, bool repeat) {
    if (input_ == nullptr) return false;
    if (isBackKey(key)) {
        // backHeld_ lets one press through until keyUp clears it; repeats are still claimed from
        // the page.
        if (!repeat && !backHeld_) input_->pressBack();
        backHeld_ = true;
        return true;
    }
    if (key == "Backspace") {
        input_->typeText("\b");
        return true;
    }
    if (key == "Enter") {
        input_->typeText("\n");
        return true;
    }
    if (isCharacter(key)) {
        input_->typeText(key);
        return true;
    }
    return false;
}

bool WebInput::keyUp(const std::string& key) {
    if (!isBackKey(key)) return false;
    // A release without a press seen here is not passed on, though the key still counts as the
    // game's.
    if (input_ != nullptr && backHeld_) input_->releaseBack();
    backHeld_ = false;
    return true;
}

void WebInput::backNavigation() {
    if (input_ != nullptr) input_->tapBack();
}

void WebInput::pageHidden(bool hidden) {
    if (input_ != nullptr) input_->setInBackground(hidden);
}

void WebInput::finishFrame(double now) {
    lastFrameTime_ = now;
    if (input_ == nullptr) return;
    // The wheel's pinch is about the centre of the canvas's drawing buffer.
    const Vec2 centre{cssWidth_ * ratio_ * 0.5f, cssHeight_ * ratio_ * 0.5f};
    const std::vector<Touch> touches = takeFrameTouches(fingers_, now, wheelSteps_, centre);
    wheelSteps_ = 0;
    // After the last frame with touches one empty list is sent, so the input learns they are gone;
    // idle frames then send nothing.
    if (!touches.empty() || hadTouches_) input_->setTouches(touches);
    hadTouches_ = !touches.empty();
}

}  // namespace chessroom::platform::web
