// Small self-contained decorations of the screens and the scene, each acting on its own
// object every frame:
//   uiTabAnimate   - grows (or fades) in each time its object becomes active; real clock
//   uiBobAnim      - pulses its scale and rocks about the screen axis; game clock
//   uiPingPongAnim - moves to and fro along its enabled axes; real clock
//   pingPongAnim   - breathes a flat marker's scale; game clock
//   rotateObject   - spins about its own axes (game clock), optionally pulsing (real clock)
//   fps            - the frame-rate read-out the console switches on and off
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"

namespace chessroom::platform {
class GroupAlpha;
class Text;
}  // namespace chessroom::platform

namespace chessroom::ui {

// Each time the object becomes active: value := 0, target := 1; a group fades in (alpha) over
// a 0.3 s smoothing time, anything else grows horizontally over 0.1 s. The time step is the
// controller's real-time frame delta `deltaTimeCustom` (read by name from `controller`), or
// the runtime's real frame delta when no controller is set: the same quantity.
class uiTabAnimate : public platform::ComponentOf<uiTabAnimate> {
  public:
    static constexpr const char* kTypeName = "uiTabAnimate";
    bool forGroup = false;
    float comingAnimValue = 0, comingAnimVel = 0, comingAnimTarget = 1, comingAnimTime = 0.1f;
    platform::Handle<platform::Component> controller;

    void onEnable() override;
    void update() override;

  private:
    void apply();
};

// t = game time. animScale: scale := 1 + sin(t * scaleSpeed) * scaleAmount on both screen
// axes, depth 0. animRotate: rotation about the screen axis := sin(t * rotateSpeed) *
// rotateAmount degrees.
class uiBobAnim : public platform::ComponentOf<uiBobAnim> {
  public:
    static constexpr const char* kTypeName = "uiBobAnim";
    bool animScale = false, animRotate = false;
    float scaleAmount = 0.2f, scaleSpeed = 5, rotateAmount = 10, rotateSpeed = 5;
    void update() override;
};

// w = PingPong(real time * speedVal, distanceVal) - distanceVal / 2; each enabled axis of the
// anchored position := start + w (isFlipped) or start - w. `startPos` is sampled when the
// component is created.
class uiPingPongAnim : public platform::ComponentOf<uiPingPongAnim> {
  public:
    static constexpr const char* kTypeName = "uiPingPongAnim";
    platform::Vec2 startPos;
    bool isFlipped = false;
    float speedVal = 30, distanceVal = 10;
    bool dirX = false, dirY = false;
    void awake() override;
    void update() override;
};

// t = game time: s := (sin(7t) + 1) * 0.08 + 0.7; scale := (s, 0.01, s).
class pingPongAnim : public platform::ComponentOf<pingPongAnim> {
  public:
    static constexpr const char* kTypeName = "pingPongAnim";
    float scaleVal = 0;
    void update() override;
};

// Turns about its own axes by rotationDir * 7 degrees per game second; with scaleAnim,
// s := PingPong(real time / 3, 0.4) + 0.8 and scale := (s, s, depth kept).
class rotateObject : public platform::ComponentOf<rotateObject> {
  public:
    static constexpr const char* kTypeName = "rotateObject";
    platform::Vec3 rotationDir;
    bool scaleAnim = false;
    void update() override;
};

// Averages time scale / frame time over `updateInterval` seconds and shows it as
// prefixForDebug + "  " + the average with two decimals. The frame time is the real one:
// while the game clock stands still (time scale 0) its frame time is 0, which would stop the
// read-out and divide by zero; with the real frame time a paused game reads 0.00.
class fps : public platform::ComponentOf<fps> {
  public:
    static constexpr const char* kTypeName = "fps";
    static std::string prefixForDebug;
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0.5f;
    platform::Handle<platform::Text> textComp;

    void awake() override;
    void update() override;
    // "12.34": the average with two decimals.
    static std::string formatRate(float rate);
};

}  // namespace chessroom::ui
