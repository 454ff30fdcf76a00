/*
 * Collects input events in a queue and turns them into the state of one frame. Producer calls
 * touch only queued_, so the pointer, touch and key state stays put until beginFrame() copies the
 * queue over and empties it. Within one frame a repeated press or release keeps the last position,
 * while typed text is joined together.
 */
#include "platform/input.h"

#include <algorithm>

namespace chessroom::platform {

void Input::pressPointer(Vec2 position) {
    queued_.press = true;
    queued_.pressPos = position;
    queued_.lastPos = position;
    queued_.moved = true;
}

void Input::releasePointer(Vec2 position) {
    queued_.release = true;
    queued_.releasePos = position;
    queued_.lastPos = position;
    queued_.moved = true;
}

void Input::movePointer(Vec2 position) {
    queued_.lastPos = position;
    queued_.moved = true;
}

void Input::setTouches(std::vector<Touch> touches) {
    queued_.touchesSet = true;
    queued_.touches = std::move(touches);
}

void Input::pressBack() {
    queued_.backPress = true;
}

void Input::releaseBack() {
    queued_.backRelease = true;
}

void Input::tapBack() {
    pressBack();
    releaseBack();
}

void Input::typeText(std::string text) {
    queued_.typed += text;
}

void Input::click(Vec2 position) {
    pressPointer(position);
    releasePointer(position);
}

void Input::beginFrame() {
    pressed_ = queued_.press;
    released_ = queued_.release;
    if (queued_.press) pressPosition_ = queued_.pressPos;
    if (queued_.release) releasePosition_ = queued_.releasePos;
    // Without a new pointer event the old position stays in force.
    if (queued_.moved) position_ = queued_.lastPos;
    // Held after this frame: a press without a later release, or still held from before.
    if (queued_.press && queued_.release) {
        held_ = false;
    } else if (queued_.press) {
        held_ = true;
    } else if (queued_.release) {
        held_ = false;
    }
    // Touches last one frame each: a producer sends the touches of every frame it has.
    touches_ = queued_.touchesSet ? std::move(queued_.touches) : std::vector<Touch>{};
    backPressed_ = queued_.backPress;
    backReleased_ = queued_.backRelease;
    typed_ = std::move(queued_.typed);
    // Cleared here, so the UI phase has to set it after beginFrame() in each frame.
    pointerTakenByUi_ = false;
    queued_ = Queued{};
}

const Touch& Input::touch(int index) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const Touch none{};
    // The empty case must leave first: the clamp's upper bound would be -1, below its lower bound.
    if (touches_.empty()) return none;
    index = std::clamp(index, 0, static_cast<int>(touches_.size()) - 1);
    return touches_[static_cast<size_t>(index)];
}

}  // namespace chessroom::platform
