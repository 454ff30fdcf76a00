// The two components of the settings screen and of the background music:
//   settingsSwitchGroup - slides the settings screen between its two pages ("Group1",
//                         "Group2") with the arrows "ArrowLeft" / "ArrowRight"; real clock
//   musicPlayer         - keeps a track of "Musics/" + one of `musicArray` playing on its own
//                         audio source while the music volume is above 0
// Both read the controller's class-wide values by name ("deltaTimeCustom", "musicVol"), as
// the other widgets do; without a controller they use the runtime's real frame time and a
// music volume of 0 (silent).
#pragma once

#include <array>
#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"

namespace chessroom::platform {
class AudioSource;
class RectTransform;
}  // namespace chessroom::platform

namespace chessroom::ui {

// On the settings panel. Page 1 rests at x = 0 and page 2 at x = 1000 while `animValue` is 0;
// at 1 page 1 is at -1000 and page 2 at 0. Vertical positions are never touched. The page out
// of sight is inactive once the slide has come to rest.
class settingsSwitchGroup : public platform::ComponentOf<settingsSwitchGroup> {
  public:
    static constexpr const char* kTypeName = "settingsSwitchGroup";
    static constexpr float kPageOffset = 1000;
    static constexpr float kSmoothTime = 0.15f;

    platform::Handle<platform::RectTransform> groupRectTrans1, groupRectTrans2;
    platform::NodeHandle leftArrowObj, rightArrowObj;
    float animValue = 0, animVel = 0, animTarget = 0;  // 0 = page 1, 1 = page 2
    platform::Handle<platform::Component> controller;  // reads "deltaTimeCustom"

    void awake() override;
    void update() override;
    void describe(platform::NameRegistry& registry) override;

    void showGroup1();
    void showGroup2();

  private:
    void placePages();
};

// On the object "music" together with the audio source the controller sets the volume of.
// Every frame: when the music volume is above 0 and the source is not playing, it loads
// "Musics/" + musicArray[r] (r uniform in 0..2) and plays it once. So a track restarts when it
// ends and none starts while the volume is 0; a clip that cannot be played is tried again on
// the next frame.
class musicPlayer : public platform::ComponentOf<musicPlayer> {
  public:
    static constexpr const char* kTypeName = "musicPlayer";

    platform::Handle<platform::AudioSource> thisAudioSource;
    std::array<std::string, 3> musicArray{"chess001", "chess001", "chess001"};
    platform::Handle<platform::Component> controller;  // reads "musicVol"

    void awake() override;
    void update() override;

    // "playing=0|1 clip=NAME volume=V" (V with two decimals; NAME without "Musics/", "none"
    // before the first track).
    std::string describeState() const;
};

}  // namespace chessroom::ui
