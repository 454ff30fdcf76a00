/*
 * Drives small per-frame decorations: each update reads a clock from the runtime, computes a value
 * and writes it to its own node's scale, rotation, anchored position, alpha or text. The sine and
 * ping-pong motions are computed from absolute time, so they keep no phase of their own. The tab
 * animation, the spin and the rate read-out instead build on state kept from frame to frame. Where
 * that state needs a starting point, onEnable or awake sets it before the first update.
 */
#include "ui/ui_decorations.h"

#include <cmath>
#include <cstdio>

#include "platform/check.h"
#include "platform/damping.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"
#include "ui/extension_methods.h"
#include "ui/field_binding.h"

namespace chessroom::ui {

namespace {

float gameTimeOf(const platform::Component& c) {
    const platform::Runtime* rt = c.runtime();
    return rt ? static_cast<float>(rt->clock().gameTime()) : 0.0f;
}
float realTimeOf(const platform::Component& c) {
    const platform::Runtime* rt = c.runtime();
    return rt ? static_cast<float>(rt->clock().realTime()) : 0.0f;
}

}  // namespace

// ---- uiTabAnimate ---------------------------------------------------------------------------

void uiTabAnimate::onEnable() {
    // The velocity is cleared with the value, since smoothDamp carries it between frames and a
    // leftover would alter the next opening. Applying at once hides the object before the first
    // update, so the old full size or alpha does not linger.
    comingAnimValue = 0;
    comingAnimVel = 0;
    comingAnimTarget = 1;
    comingAnimTime = forGroup ? 0.3f : 0.1f;
    apply();
}

void uiTabAnimate::apply() {
    if (forGroup) {
        if (auto* g = node()->get<platform::GroupAlpha>()) g->alpha = comingAnimValue;
    } else {
        ExtensionMethods::SetScaleX(*node(), comingAnimValue);
    }
}

void uiTabAnimate::update() {
    float dt = 0;
    if (controller) {
        dt = readFloatField(controller.get(), field::deltaTimeCustom, 0.0f);
    } else if (const platform::Runtime* rt = runtime()) {
        dt = rt->clock().realDelta();
    }
    comingAnimValue =
        platform::smoothDamp(comingAnimValue, comingAnimTarget, comingAnimVel, comingAnimTime, dt);
    apply();
}

// ---- uiBobAnim --------------------------------------------------------------------------------

void uiBobAnim::update() {
    const float t = gameTimeOf(*this);
    if (animScale) {
        const float s = 1 + std::sin(t * scaleSpeed) * scaleAmount;
        node()->setLocalScale({s, s, 0});
    }
    if (animRotate)
        ExtensionMethods::SetLocalEulerAnglesZ(*node(), std::sin(t * rotateSpeed) * rotateAmount);
}

// ---- uiPingPongAnim ---------------------------------------------------------------------------

void uiPingPongAnim::awake() {
    if (auto* rt = node()->get<platform::RectTransform>()) startPos = rt->anchoredPosition;
}

void uiPingPongAnim::update() {
    auto* rt = node()->get<platform::RectTransform>();
    if (!rt) return;
    // With distanceVal 10 the ping-pong runs 0 to 10, so w runs -5 to 5 and the motion is centred
    // on startPos. Offsetting from startPos rather than the current position prevents drift, but
    // overwrites other changes to an enabled axis.
    const float w = platform::pingPong(realTimeOf(*this) * speedVal, distanceVal) - distanceVal / 2;
    const float signedW = isFlipped ? w : -w;
    if (dirX) ExtensionMethods::SetAnchoredPositionX(*rt, startPos.x + signedW);
    if (dirY) ExtensionMethods::SetAnchoredPositionY(*rt, startPos.y + signedW);
}

// ---- pingPongAnim -----------------------------------------------------------------------------

void pingPongAnim::update() {
    // The sine spans -1 to 1, so the scale stays between 0.7 and 0.86.
    scaleVal = (std::sin(7 * gameTimeOf(*this)) + 1) * 0.08f + 0.7f;
    node()->setLocalScale({scaleVal, 0.01f, scaleVal});
}

// ---- rotateObject -----------------------------------------------------------------------------

void rotateObject::update() {
    const platform::Runtime* rt = runtime();
    const float dt = rt ? rt->clock().gameDelta() : 0.0f;
    node()->rotateLocal(rotationDir * (7 * dt));
    if (scaleAnim) {
        // The scale climbs from 0.8 to 1.2 in 1.2 real seconds, then falls back equally fast.
        const float s = platform::pingPong(realTimeOf(*this) / 3, 0.4f) + 0.8f;
        const platform::Vec3 old = node()->localScale();
        node()->setLocalScale({s, s, old.z});
    }
}

// ---- fps --------------------------------------------------------------------------------------

std::string fps::prefixForDebug;

void fps::awake() {
    textComp = node()->getHandle<platform::Text>();  // its own, also on a copy
    timeleft = updateInterval;
}

std::string fps::formatRate(float rate) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(rate));
    return buf;
}

void fps::update() {
    const platform::Runtime* rt = runtime();
    if (!rt) return;
    const float dt = rt->clock().realDelta();
    // A frame of no time (a zero step) has no rate; it neither counts nor divides by zero.
    if (dt <= 0) return;
    timeleft -= dt;
    // Sums per-frame rates, so the result is their mean, not frames over elapsed time: at time
    // scale 1, frames of 0.01 s and 0.04 s add 100 and 25 and show 62.50.
    accum += rt->clock().timeScale() / dt;
    ++frames;
    if (timeleft > 0) return;
    if (platform::Text* t = textComp.get())
        t->setText(prefixForDebug + "  " + formatRate(accum / static_cast<float>(frames)));
    // The window restarts even without a text component, so the sums stay bounded. The frame was
    // counted before the division, so frames is at least 1 there.
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

}  // namespace chessroom::ui
