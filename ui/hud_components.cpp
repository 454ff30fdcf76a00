/*
 * Drives two frame-by-frame effects: a pulsing group alpha and a scale animation on a node and its
 * shadow. The pulse is computed from the clock's real time alone and keeps no state, while the
 * scale effect sets its start values in start() and moves them on in update() with game time.
 */
#include "ui/hud_components.h"

#include "platform/damping.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::ui {

void blinkingText::awake() {
    canvasGroupComponent = node()->getHandle<platform::GroupAlpha>();
}

void blinkingText::update() {
    platform::Runtime* rt = runtime();
    if (!rt || !canvasGroupComponent) return;
    const float t = static_cast<float>(rt->clock().realTime());
    // The triangle wave runs 0 to 0.5 and back, lifted by 0.5: at t = 0.25 alpha is 1, at t = 0.5
    // it is 0.5 again.
    canvasGroupComponent->alpha = platform::pingPong(2 * t, 0.5f) + 0.5f;
}

void animScaleComing::start() {
    platform::Node* n = node();
    thisTransform = n->handle();
    if (platform::Node* parent = n->parent())
        if (platform::Node* shadow = parent->find("piecesShadow"))
            thisShadowTransform = shadow->handle();
    const float s = scaleDown ? 1.0f : 0.0f;
    animTarget = scaleDown ? 0.0f : 1.0f;
    // Shrinking starts at 2 because update() leaves the scale alone until the value is down to 1,
    // which holds the old model at full size for a moment.
    animValue = scaleDown ? 2.0f : 0.0f;
    n->setLocalScale({s, s, s});
    if (thisShadowTransform) thisShadowTransform->setLocalScale({s, s, s});
    if (platform::Scene* sc = scene()) sc->destroy(this, 2.0);
}

void animScaleComing::update() {
    platform::Runtime* rt = runtime();
    const float dt = rt ? rt->clock().gameDelta() : 0.0f;
    animValue = platform::smoothDamp(animValue, animTarget, animVel, scaleDown ? 0.4f : 0.2f, dt);
    const float v = animValue;
    if (!scaleDown) {
        if (thisTransform) thisTransform->setLocalScale({v, v, v});
        if (thisShadowTransform) thisShadowTransform->setLocalScale({v, v, v});
    } else if (v <= 1) {
        // Height stays at 1 while width and depth shrink, but the shadow shrinks on all axes.
        if (thisTransform) thisTransform->setLocalScale({v, 1, v});
        if (thisShadowTransform) thisShadowTransform->setLocalScale({v, v, v});
    }
}

}  // namespace chessroom::ui
