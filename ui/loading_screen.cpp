/*
 * Builds the start scene and runs it from the fade out of black to the handover to the game scene.
 * The update method does the continuous motion and runs a slice of the loading work, while timed
 * calls move the sequence on: start schedules startLoading, which begins a held scene load and a
 * repeating check in loadLevelInvoke, and that schedules activateLoadedScene. The two sides meet
 * in shared fields: the timed calls change the loading flag and the fade's target, and update
 * damps its values towards them. The node names given by the builders must match the paths that
 * start looks up.
 */
#include "ui/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/damping.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/extension_methods.h"
#include "ui/screen_style.h"

namespace chessroom::ui {

using platform::Node;

// ---- LoadingWork ----------------------------------------------------------------------------

float LoadingWork::progress() const {
    // The empty case is answered first, since 0 / 0 would give NaN and the damped bar value would
    // never recover from it.
    return steps_.empty() ? 1.0f : static_cast<float>(done_) / static_cast<float>(steps_.size());
}

void LoadingWork::runFor(std::chrono::duration<double> budget) {
    const auto until = std::chrono::steady_clock::now() + budget;
    // The clock is read between steps, so a step is never cut short and the last one can overrun
    // the budget: with 12 ms and steps of 5 ms, three run and the call takes about 15 ms.
    do {
        if (finished()) return;
        steps_[done_]();
        ++done_;
    } while (std::chrono::steady_clock::now() < until);
}

// ---- logo ------------------------------------------------------------------------------------

void logo::describe(platform::NameRegistry& registry) {
    // The strings passed to schedule, scheduleRepeating and cancelScheduled below match these
    // names, so a rename has to change both.
    registry.op("startLoading", this, &logo::startLoading);
    registry.op("loadLevelActivate", this, &logo::loadLevelActivate);
    registry.op("loadLevelInvoke", this, &logo::loadLevelInvoke);
    registry.op("activateLoadedScene", this, &logo::activateLoadedScene);
    registry.field("loading", &loading);
    registry.field("loadingSmoothValue", &loadingSmoothValue);
    registry.field("logoAnimValue", &logoAnimValue);
}

void logo::start() {
    if (platform::Runtime* rt = runtime()) rt->clock().setTimeScale(1);
    // The frame rate is the window's (it paces to the display); nothing to set here.
    platform::Scene& s = *scene();
    // A node that is not found leaves its handle empty, and update then skips that part of the
    // animation.
    if (Node* n = s.find("Canvas/Parent/LoadingGroup/LoadingRound"))
        loadingRoundObjTransform = n->handle();
    if (Node* n = s.find("Canvas/Parent/LoadingGroup/LoadingBack/LoadingProgress"))
        loadingProgressImageComponenet = n->getHandle<platform::Image>();
    if (Node* n = s.find("Canvas/Parent/Logo"))
        logoRectTransform = n->getHandle<platform::RectTransform>();
    if (Node* n = s.find("Canvas/Parent/BlackFade"))
        blackFadeCanvasGroupComp = n->getHandle<platform::GroupAlpha>();
    schedule("startLoading", kStartLoadingDelay);
}

void logo::update() {
    const platform::Runtime* rt = runtime();
    const float dt = rt ? rt->clock().gameDelta() : 0.0f;
    if (Node* n = logoRectTransform ? logoRectTransform->node() : nullptr) {
        // Maps the fade value 0..1 to a scale of 0.75..1, so 0.6 gives 0.9.
        const float base = logoAnimValue * 0.25f + 0.75f;
        if (logoAnimScale) {
            ExtensionMethods::SetScaleX(*n, base);
            ExtensionMethods::SetScaleY(*n, base);
        }
        // Near the end of the fade-in the logo goes on growing by 0.02 per second. The extra
        // starts at 0 and is added to the base, so the scale doesn't jump when this takes over.
        if (logoAnimValue > 0.97f) {
            logoScaleExtraVal += dt * 0.02f;
            ExtensionMethods::SetScaleX(*n, logoScaleExtraVal + base);
            ExtensionMethods::SetScaleY(*n, logoScaleExtraVal + base);
        }
    }
    if (blackFadeCanvasGroupComp) blackFadeCanvasGroupComp->alpha = 1 - logoAnimValue;
    // The velocity is kept in a member between frames, so when loadLevelInvoke changes the target
    // the motion turns round smoothly.
    logoAnimValue =
        platform::smoothDamp(logoAnimValue, logoAnimTarget, logoAnimVel, logoAnimTime, dt);
    spinRing(kRingDegreesPerSecond * dt);
    // The work starts with the logo rather than with the bar, so that the bar has little
    // left to wait for.
    if (work && !work->finished()) work->runFor(std::chrono::duration<double>(workSliceSeconds));
    if (loading) {
        loadingSmoothValue =
            platform::smoothDamp(loadingSmoothValue, loadProgress(), loadingSmoothVel, 0.6f, dt);
        if (loadingProgressImageComponenet) loadingProgressImageComponenet->fillAmount = barFill();
    }
}

float logo::loadProgress() const {
    // Until loadLevelActivate has stored a load the bar aims at 0, even if the work is already
    // well on. After that a completed load counts as full, and the work's share takes precedence
    // over the runtime's own figure.
    if (!asyncLoading) return 0;
    if (asyncLoading->done) return 1;
    if (work) return work->progress();
    return asyncLoading->progress;
}

void logo::spinRing(float degrees) {
    Node* ring = loadingRoundObjTransform.get();
    if (ring == nullptr) return;
    // Keeps the angle within one turn without losing the remainder: -350 and a further -35 give
    // -25.
    ringAngle_ = std::fmod(ringAngle_ + degrees, 360.0f);
    ExtensionMethods::SetLocalEulerAnglesZ(*ring, ringAngle_);
    // The dots stand at their places on the turned ring; the leading dot is the brightest.
    const int count = ring->childCount();
    // Dot i stands 36 degrees times i further round for ten dots. The ring turns by negative
    // angles, so dot 0 leads and the others trail, their alpha falling from 1 to 0.235.
    for (int i = 0; i < count; ++i) {
        Node* dot = ring->child(i);
        const float a = (ringAngle_ + 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
                        3.14159265f / 180.0f;
        if (auto* rect = dot->get<platform::RectTransform>())
            rect->anchoredPosition = {kRingRadius * std::cos(a), kRingRadius * std::sin(a)};
        if (auto* image = dot->get<platform::Image>())
            image->color.a =
                0.15f + 0.85f * static_cast<float>(count - i) / static_cast<float>(count);
    }
}

void logo::startLoading() {
    loading = true;
    loadLevelActivate();
}

void logo::loadLevelActivate() {
    if (platform::Runtime* rt = runtime()) {
        asyncLoading = rt->loadSceneAsync(kGameSceneName);
        // Holds the loaded scene back until activateLoadedScene, so that it can't replace this one
        // before the fade to black.
        asyncLoading->allowActivation = false;
    }
    scheduleRepeating("loadLevelInvoke", 0.1, 0.05);
}

void logo::loadLevelInvoke() {
    // The damped value has to reach about 0.8991 (0.998 / 1.11). A runtime load held at 0.9 can
    // therefore still pass, as 0.9 x 1.11 is 0.999.
    if (static_cast<double>(loadingSmoothValue) * static_cast<double>(kBarFactor) < kReadyThreshold)
        return;
    logoAnimTime = 0.2f;
    logoAnimTarget = 0;
    // With the base scaling off, the logo keeps its size as it darkens instead of shrinking back
    // towards 0.75.
    logoAnimScale = false;
    loading = false;
    if (Node* group = scene()->find("Canvas/Parent/LoadingGroup")) group->setActive(false);
    // The smoothed value stays above the threshold from here on, so without this each further tick
    // would schedule another activation.
    cancelScheduled("loadLevelInvoke");
    // Leaves 3.5 times the 0.2 s damping time, enough for the screen to be almost black at the
    // switch.
    schedule("activateLoadedScene", 0.7);
}

void logo::activateLoadedScene() {
    if (asyncLoading) asyncLoading->allowActivation = true;
}

// ---- The start scene -------------------------------------------------------------------------

namespace {

Node* rectNode(platform::Scene& scene, const std::string& name, Node* parent, const Placement& at) {
    Node* n = scene.createNode(name, parent);
    at.applyTo(*n->add<platform::RectTransform>());
    return n;
}

platform::Image* panel(Node* n, platform::Color colour, const char* sprite = nullptr) {
    auto* image = n->add<platform::Image>();
    image->color = colour;
    if (sprite) image->sprite = platform::makeTexture(sprite);
    return image;
}

void label(Node* n, const std::string& text, float size, bool bold, platform::Color colour) {
    auto* t = n->add<platform::Text>();
    t->setText(text);
    t->fontSize = size;
    t->font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    t->align = platform::TextAlign::MiddleCenter;
    t->color = colour;
}

void buildLogo(platform::Scene& scene, Node* parent) {
    Node* logoNode = rectNode(scene, "Logo", parent, kCenter.at({0, 60}, {520, 300}));
    // The mark: a small board of three by three squares, drawn by the overlay itself so the
    // first frame needs no generated picture.
    Node* mark = rectNode(scene, "Mark", logoNode, kTop.at({0, -10}, {120, 120}));
    // Column is i % 3 and row i / 3, from the top left: square 5 lies at (40, 0). A 40-unit pitch
    // with 36-unit squares leaves gaps of 4, and as a row has an odd count, the parity of i alone
    // gives the chequered pattern.
    for (int i = 0; i < 9; ++i) {
        const float x = -40.0f + 40.0f * static_cast<float>(i % 3);
        const float y = 40.0f - 40.0f * static_cast<float>(i / 3);
        Node* square =
            rectNode(scene, "Square" + std::to_string(i), mark, kCenter.at({x, y}, {36, 36}));
        panel(square, i % 2 == 0 ? palette::kTitle : palette::kCardRow, kRoundedSmall);
    }
    label(rectNode(scene, "Name", logoNode, kCenter.at({0, -40}, {520, 90})), "Chess Room", 64,
          true, palette::kTitle);
    label(rectNode(scene, "Tagline", logoNode, kBottom.at({0, 10}, {520, 40})),
          "A quiet game in a cosy room", 24, false, palette::kTextMuted);
}

void buildLoadingGroup(platform::Scene& scene, Node* parent) {
    Node* group = rectNode(scene, "LoadingGroup", parent, kBottom.at({0, 90}, {400, 160}));
    Node* ring = rectNode(scene, "LoadingRound", group, kTop.at({0, -10}, {80, 80}));
    for (int i = 0; i < logo::kRingDots; ++i) {
        // The dots are all created at the centre; spinRing moves them out to the circle on each
        // update.
        Node* dot = rectNode(scene, "Dot" + std::to_string(i), ring, kCenter.at({0, 0}, {14, 14}));
        panel(dot, palette::kTitle, kRoundedSmall);
    }
    Node* back = rectNode(scene, "LoadingBack", group, kBottom.at({0, 20}, {360, 16}));
    panel(back, palette::kCardRow, kRoundedSmall);
    // Stretched over the whole track with its pivot at the left edge; progress shows through
    // fillAmount, not through the size.
    Node* bar =
        rectNode(scene, "LoadingProgress", back, {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    platform::Image* fill = panel(bar, palette::kPrimary, kRoundedSmall);
    fill->filled = true;
    fill->fillAmount = 0;
}

}  // namespace

logo* buildStartScene(platform::Scene& scene, std::shared_ptr<LoadingWork> work) {
    Node* cam = scene.createNode("Camera");
    auto* camera = cam->add<platform::Camera>();
    camera->clearMode = platform::ClearMode::SolidColor;
    camera->background = {0.03f, 0.05f, 0.09f, 1};

    Node* canvasNode = scene.createNode("Canvas");
    canvasNode->add<platform::Canvas>();
    canvasNode->add<platform::RectTransform>()->fillParent();
    canvasNode->add<canvasScaler>();
    Node* parent =
        rectNode(scene, "Parent", canvasNode, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    buildLogo(scene, parent);
    buildLoadingGroup(scene, parent);
    // Created after the logo and the loading group so that it covers both.
    Node* black =
        rectNode(scene, "BlackFade", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel(black, {0, 0, 0, 1});
    black->add<platform::GroupAlpha>()->blocksPointer = false;

    // Added once the nodes that start looks up are in place. The work may be null, and the bar
    // then follows the runtime's load progress.
    logo* component = canvasNode->add<logo>();
    component->work = std::move(work);
    return component;
}

}  // namespace chessroom::ui
