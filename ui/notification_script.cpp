/*
 * Slides a banner in from the right and out again, driven by one number that runs from 1 (hidden)
 * to 0 (resting). showNotification() needs notifText and timeout set beforehand; it resets the
 * slide, activates the node and schedules hideNotif(). update() then eases the value towards its
 * target, and once the banner is out it clears the text, deactivates the node and calls the
 * controller.
 */
#include "ui/notification_script.h"

#include "platform/damping.h"
#include "platform/rect_transform.h"
#include "platform/routine.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"

namespace chessroom::ui {

std::string notificationScript::notifText;
float notificationScript::timeout = 0;

namespace {

// Gives the fallback for a null component, an unknown field or a value that is not an int.
int intField(platform::Component* c, const char* name, int fallback) {
    if (!c) return fallback;
    const std::optional<platform::FieldValue> v = c->readField(name);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return fallback;
}

}  // namespace

void notificationScript::awake() {
    platform::Node* n = node();
    rectTransform = n->getHandle<platform::RectTransform>();
    if (platform::Node* text = n->find("Text")) notifTextComp = text->getHandle<platform::Text>();
    for (int i = 0; i < 2; ++i) {
        if (platform::Node* a = n->find(i == 0 ? "Avatar1" : "Avatar2")) {
            avatarObjs[i] = a->handle();
            avatarImages[i] = a->getHandle<platform::Image>();
        }
    }
}

void notificationScript::describe(platform::NameRegistry& registry) {
    registry.op("showNotification", this, &notificationScript::showNotification);
    registry.op("hideNotif", this, &notificationScript::hideNotif);
}

void notificationScript::placeForSlide() {
    // Hidden (1): a little more than its own width to the right, past the screen's edge from
    // any resting place the HUD gives it.
    if (!rectTransform) return;
    // The screen width is divided by the canvas unit because anchoredPosition is set in canvas
    // units. For a width of 400, a slide value of 1 puts the banner 480 to the right and 0.5 puts
    // it 240.
    const float unit = platform::canvasUnitOf(*node()).x;
    const float width = unit > 0 ? rectTransform->screenRect().width / unit : 0;
    rectTransform->anchoredPosition.x = notifAnimValue * 1.2f * width;
}

void notificationScript::showNotification() {
    if (notifText.empty()) return;
    notifAnimTarget = 0;
    notifAnimValue = 1;
    // Placed before activation, so the banner does not appear at its resting place first.
    placeForSlide();
    node()->setActive(true);
    fillRoutine();
    // A time-out left from an earlier banner would otherwise hide this one too soon.
    cancelScheduled("hideNotif");
    schedule("hideNotif", timeout);
}

void notificationScript::hideNotif() {
    // Only turns the slide round; update() does the moving and the deactivating.
    notifAnimTarget = 1;
}

void notificationScript::fillRoutine() {
    startRoutine(platform::Routine().then([this] {
        if (notifTextComp) notifTextComp->setText(notifText);
        platform::Component* controller = mainScriptScript.get();
        // Anything but 1 counts as 0, which keeps t a valid index into the two-element arrays.
        const int t = intField(controller, field::currentTurn, 0) == 1 ? 1 : 0;
        const int avatar =
            intField(controller, t == 0 ? field::chosenAvatar0 : field::chosenAvatar1, 0);
        if (avatarImages[t])
            avatarImages[t]->sprite = platform::makeTexture("Avatars/" + std::to_string(avatar));
        // Avatar 10 hides both pictures; otherwise just the one of the player to move shows.
        const bool show1 = avatar != 10 && t == 0;
        const bool show2 = avatar != 10 && t == 1;
        if (avatarObjs[0]) avatarObjs[0]->setActive(show1);
        if (avatarObjs[1]) avatarObjs[1]->setActive(show2);
    }));
}

void notificationScript::update() {
    platform::Runtime* rt = runtime();
    const float dt = rt ? rt->clock().gameDelta() : 0.0f;
    placeForSlide();
    notifAnimValue = platform::smoothDamp(notifAnimValue, notifAnimTarget, notifAnimVel, 0.2f, dt);
    // Damping nears its target ever more slowly, so 0.96 on the way out counts as hidden and is
    // rounded up to 1.
    if (notifAnimTarget == 1 && notifAnimValue > 0.96f) {
        // Cleared before the report, so that text the receiver sets for a following banner is
        // kept.
        notifText.clear();
        notifAnimValue = 1;
        node()->setActive(false);
        // Reported after deactivating, so a new banner shown by the receiver stays up.
        if (platform::Component* controller = mainScriptScript.get())
            controller->call(op::onNotificationComplete);
        return;
    }
    // A tap counts only when the banner is nearly at rest, below 0.15, so one made early in the
    // slide-in does not dismiss it.
    if (notifAnimValue < 0.15f && rt && rt->input().pointerPressed()) {
        cancelScheduled("hideNotif");
        notifAnimTarget = 1;
    }
}

}  // namespace chessroom::ui
