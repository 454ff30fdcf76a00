/*
 * Drives the two-page slide of the settings screen and keeps background music going. In the slide,
 * the show methods only move a target and swap the arrows; each update eases the shared value
 * towards that target, and one placing step derives both pages' positions and active states from
 * it. The music part holds no state of its own between frames: each update looks at the volume and
 * the audio source and decides afresh whether to start a track.
 */
#include "ui/settings_components.h"

#include <cstdio>

#include "platform/audio_source.h"
#include "platform/damping.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "ui/controller_names.h"
#include "ui/field_binding.h"

namespace chessroom::ui {

// ---- settingsSwitchGroup ---------------------------------------------------------------------

void settingsSwitchGroup::awake() {
    auto rectOf = [this](const char* child) -> platform::Handle<platform::RectTransform> {
        platform::Node* n = node()->find(child);
        return n ? n->getHandle<platform::RectTransform>()
                 : platform::Handle<platform::RectTransform>();
    };
    auto nodeOf = [this](const char* child) {
        platform::Node* n = node()->find(child);
        return n ? n->handle() : platform::NodeHandle();
    };
    // Handles that were set before awake are kept; the lookup by child name only fills the empty
    // ones. A child that is not found leaves its handle empty, which the later code skips.
    if (!groupRectTrans1) groupRectTrans1 = rectOf("Group1");
    if (!groupRectTrans2) groupRectTrans2 = rectOf("Group2");
    if (!leftArrowObj) leftArrowObj = nodeOf("ArrowLeft");
    if (!rightArrowObj) rightArrowObj = nodeOf("ArrowRight");
    // The screen opens on page 1: no way further left, page 2 waiting off to the right.
    if (leftArrowObj) leftArrowObj->setActive(false);
    // Places the pages before the first update: with value and target both 0, page 2 goes to x =
    // 1000 and is switched off.
    placePages();
}

void settingsSwitchGroup::describe(platform::NameRegistry& registry) {
    registry.op("showGroup1", this, &settingsSwitchGroup::showGroup1);
    registry.op("showGroup2", this, &settingsSwitchGroup::showGroup2);
    registry.field("animValue", &animValue);
    registry.field("animTarget", &animTarget);
}

void settingsSwitchGroup::showGroup1() {
    // Only the target changes. The value and its velocity carry on, so a tap in the middle of a
    // slide turns it round from where the pages are, without a jump.
    animTarget = 0;
    if (leftArrowObj) leftArrowObj->setActive(false);
    if (rightArrowObj) rightArrowObj->setActive(true);
}

void settingsSwitchGroup::showGroup2() {
    animTarget = 1;
    if (leftArrowObj) leftArrowObj->setActive(true);
    if (rightArrowObj) rightArrowObj->setActive(false);
}

void settingsSwitchGroup::update() {
    float dt = 0;
    // With a controller set, its time step paces the slide; the runtime's clock is asked only
    // without one.
    if (controller) {
        dt = readFloatField(controller.get(), field::deltaTimeCustom, 0.0f);
    } else if (const platform::Runtime* rt = runtime()) {
        dt = rt->clock().realDelta();
    }
    animValue = platform::smoothDamp(animValue, animTarget, animVel, kSmoothTime, dt);
    placePages();
}

void settingsSwitchGroup::placePages() {
    // Both positions come from one value, so the pages stay exactly 1000 apart: at 0.25 page 1 is
    // at -250 and page 2 at 750.
    if (groupRectTrans1) groupRectTrans1->anchoredPosition.x = -kPageOffset * animValue;
    if (groupRectTrans2) groupRectTrans2->anchoredPosition.x = kPageOffset * (1 - animValue);
    // A page that has slid out of sight rests inactive, so its controls take no taps off
    // screen; both are active while they slide.
    constexpr float kAtRest = 0.001f;
    // The target's page is active at once, the other until the value is within 0.001 of its end.
    // Towards page 2, page 1 stays on at 0.5 and goes off from 0.999. The test relies on the
    // target being exactly 0 or 1.
    if (groupRectTrans1)
        groupRectTrans1->node()->setActive(animTarget == 0 || animValue < 1 - kAtRest);
    if (groupRectTrans2) groupRectTrans2->node()->setActive(animTarget == 1 || animValue > kAtRest);
}

// ---- musicPlayer -----------------------------------------------------------------------------

void musicPlayer::awake() {
    if (!thisAudioSource) thisAudioSource = node()->getHandle<platform::AudioSource>();
}

void musicPlayer::update() {
    platform::AudioSource* source = thisAudioSource.get();
    if (source == nullptr) return;
    const float volume =
        controller ? readFloatField(controller.get(), field::musicVol, 0.0f) : 0.0f;
    // The volume only gates the start of a track; one already playing is not stopped here.
    if (volume <= 0 || source->isPlaying()) return;
    platform::Runtime* rt = runtime();
    // The upper bound is excluded, so three entries give an index of 0 to 2. Without a runtime the
    // first entry is taken.
    const int r = rt ? rt->random().rangeInt(0, static_cast<int>(musicArray.size())) : 0;
    source->clip = "Musics/" + musicArray[static_cast<std::size_t>(r)];
    source->loop = false;
    source->play();  // a missing clip stays silent; the next frame tries again
}

std::string musicPlayer::describeState() const {
    const platform::AudioSource* source = thisAudioSource.get();
    std::string clip = source && !source->clip.empty() ? source->clip : "none";
    const std::string prefix = "Musics/";
    // The prefix is cut only at the very start of the name: "Musics/chess001" becomes "chess001".
    if (clip.rfind(prefix, 0) == 0) clip = clip.substr(prefix.size());
    char volume[32];
    std::snprintf(volume, sizeof volume, "%.2f", source ? source->volume() : 0.0f);
    return std::string("playing=") + (source && source->isPlaying() ? "1" : "0") + " clip=" + clip +
           " volume=" + volume;
}

}  // namespace chessroom::ui
