// The start scene: the logo fades in from black, then the game scene "1" loads while a
// progress bar fills and a ring spins, and the logo fades back to black before the game
// scene takes over. The component `logo` drives all of it.
//
// Our loading is mostly making assets, so the start scene can be handed a LoadingWork: the
// steps that make them. `logo` runs it for a slice of every frame from the first one on (the
// logo's fade keeps its pace; the work may as well run on helper threads), so that it is
// mostly done by the time the bar shows, and reports the load's progress as the share of
// the work done: 1 once everything the game scene's first frame needs is made, which fills
// the bar as soon as its damping allows. Without work it reports the runtime's load
// progress, which holds at 0.9 until the activation is allowed.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/node.h"
#include "platform/runtime.h"

namespace chessroom::platform {
class GroupAlpha;
class Image;
class RectTransform;
}  // namespace chessroom::platform

namespace chessroom::ui {

// Steps run once each, in order. Progress is done / total (1 when there is nothing to do).
// Work done elsewhere (on helper threads) derives from it and answers the three questions
// its own way; runFor is then the frame's chance to collect what was made.
class LoadingWork {
  public:
    virtual ~LoadingWork() = default;
    void add(std::function<void()> step) { steps_.push_back(std::move(step)); }
    std::size_t total() const { return steps_.size(); }
    std::size_t done() const { return done_; }
    virtual bool finished() const { return done_ >= steps_.size(); }
    virtual float progress() const;
    // Runs steps until `budget` of wall time has passed; at least one step when any is left.
    virtual void runFor(std::chrono::duration<double> budget);

  private:
    std::vector<std::function<void()>> steps_;
    std::size_t done_ = 0;
};

class logo : public platform::ComponentOf<logo> {
  public:
    static constexpr const char* kTypeName = "logo";
    static constexpr const char* kGameSceneName = "1";
    static constexpr double kStartLoadingDelay = 2.5;
    static constexpr float kBarFactor = 1.11f;
    static constexpr double kReadyThreshold = 0.998;
    static constexpr float kRingDegreesPerSecond = -350;
    // Dots of the spinning ring (the overlay draws rectangles upright, so the ring turns by
    // moving its dots around its centre; the fading tail shows the sense of the turn).
    static constexpr int kRingDots = 10;
    static constexpr float kRingRadius = 30;

    bool loading = false;
    platform::NodeHandle loadingRoundObjTransform;
    platform::Handle<platform::Image> loadingProgressImageComponenet;
    platform::SceneLoadPtr asyncLoading;
    float loadingSmoothVel = 0, loadingSmoothValue = 0;
    platform::Handle<platform::RectTransform> logoRectTransform;
    platform::Handle<platform::GroupAlpha> blackFadeCanvasGroupComp;
    float logoAnimValue = 0, logoAnimVel = 0, logoAnimTarget = 1;
    float logoAnimTime = 0.6f;
    bool logoAnimScale = true;
    float logoScaleExtraVal = 0;

    // Work run while loading, and the wall-time slice of a frame it may take.
    std::shared_ptr<LoadingWork> work;
    double workSliceSeconds = 0.012;

    void start() override;
    void update() override;
    void describe(platform::NameRegistry& registry) override;

    void startLoading();
    void loadLevelActivate();
    void loadLevelInvoke();
    void activateLoadedScene();

    // The load's progress 0..1 as the bar follows it.
    float loadProgress() const;
    // The bar's fill amount (loadingSmoothValue x 1.11).
    float barFill() const { return loadingSmoothValue * kBarFactor; }

  private:
    void spinRing(float degrees);
    float ringAngle_ = 0;
};

// Builds the start scene into `scene`: a camera clearing to black, and the canvas
// "Canvas/Parent" with "Logo", "LoadingGroup" (the ring "LoadingRound" and the bar
// "LoadingBack/LoadingProgress") and the black overlay "BlackFade" on top; the `logo`
// component on "Canvas". Answers the component.
logo* buildStartScene(platform::Scene& scene, std::shared_ptr<LoadingWork> work);

}  // namespace chessroom::ui
