// notificationScript: the in-game banner that slides in with a message and the avatar of the
// player to move, leaves after its time-out or a tap, and then reports its end to the
// controller exactly once (operation "onNotificationComplete" of `mainScriptScript`).
#pragma once

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"

namespace chessroom::platform {
class RectTransform;
class Text;
class Image;
}  // namespace chessroom::platform

namespace chessroom::ui {

class notificationScript : public platform::ComponentOf<notificationScript> {
  public:
    static constexpr const char* kTypeName = "notificationScript";

    // Message and time-out of the next or current banner.
    static std::string notifText;
    static float timeout;

    // The banner fills its parent, the resting place; it slides in from the right.
    platform::Handle<platform::RectTransform> rectTransform;
    platform::Handle<platform::Text> notifTextComp;
    std::array<platform::NodeHandle, 2> avatarObjs;
    std::array<platform::Handle<platform::Image>, 2> avatarImages;
    float notifAnimValue = 1;
    float notifAnimVel = 0;
    float notifAnimTarget = 0;
    // The controller; it answers the fields "currentTurn", "chosenAvatar0", "chosenAvatar1".
    platform::Handle<platform::Component> mainScriptScript;

    void awake() override;
    void update() override;
    void describe(platform::NameRegistry& registry) override;

    void showNotification();
    void hideNotif();

  private:
    // Sets the message and the avatar of the player to move.
    void fillRoutine();
    // Moves the banner right of its resting place by its slide state (0 resting, 1 hidden).
    void placeForSlide();
};

}  // namespace chessroom::ui
