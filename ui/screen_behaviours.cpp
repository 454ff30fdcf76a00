#include "ui/screen_behaviours.h"

#include <string>

#include "platform/check.h"
#include "platform/controls.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"
#include "ui/field_binding.h"
#include "ui/height_fit.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_names.h"
#include "ui/ui_animator.h"
#include "ui/ui_decorations.h"

namespace chessroom::ui {

using platform::Component;
using platform::Node;

namespace {

std::string screenPath(std::string_view screen) {
    return std::string(kCanvasRoot) + "/" + std::string(screen);
}

// The component of type T on `n`, added when missing (so a second call adds nothing).
template <class T>
T* ensure(Node* n) {
    if (T* existing = n->get<T>()) return existing;
    return n->add<T>();
}

// A fading animator on `n`, with the group alpha it fades (alpha alone changes no hits).
uiAnimator* animate(Node* n, Component& controller) {
    if (uiAnimator* existing = n->get<uiAnimator>()) return existing;
    ensure<platform::GroupAlpha>(n);
    auto* a = n->add<uiAnimator>();
    a->controller = platform::Handle<Component>(controller.shared_from_this());
    a->animAlpha = true;
    return a;
}

bool anchoredAtEdge(const platform::RectTransform& r, bool vertical) {
    const float lo = vertical ? r.anchorMin.y : r.anchorMin.x;
    const float hi = vertical ? r.anchorMax.y : r.anchorMax.x;
    return lo == hi && (lo == 0 || lo == 1);
}

// The main menu: the title block follows the title position; the buttons shrink and fade
// (they sit on the column's axis, so they have no offset to slide through).
void animateMainMenu(platform::Scene& scene, Component& controller) {
    const std::string menu = screenPath(screen::MainMenu);
    for (const char* title : {"GameName", "Tagline"})
        if (Node* n = scene.require(menu + "/" + title)) animate(n, controller)->isGameName = true;
    if (Node* contents = scene.require(menu + "/ButtonsParent/Contents"))
        for (Node* button : contents->children()) animate(button, controller)->animScaleX = true;
    if (Node* close = scene.require(menu + "/CloseBtn")) {
        uiAnimator* a = animate(close, controller);
        a->animX = a->animY = true;
    }
}

// Every other menu screen: each direct child fades; one anchored to an edge slides through
// that edge; a centred button also shrinks horizontally.
void animateMenuScreen(Node* panel, Component& controller) {
    for (Node* child : panel->children()) {
        const auto* rect = child->get<platform::RectTransform>();
        if (!rect) continue;
        uiAnimator* a = animate(child, controller);
        a->animX = anchoredAtEdge(*rect, false) && rect->anchoredPosition.x != 0;
        a->animY = anchoredAtEdge(*rect, true) && rect->anchoredPosition.y != 0;
        a->animScaleX = !a->animX && !a->animY && child->get<platform::Button>() != nullptr;
    }
}

void bindText(Node* n, Component& controller, std::string_view field) {
    auto* b = ensure<setTextFromVariable>(n);
    b->targetObject = controller.node()->handle();
    b->targetScript = controller.typeName();
    b->targetVariable = std::string(field);
}

// The statistics rows: a caption on the left and the bound value on the right, inside the
// screen's card.
void buildStatRows(platform::Scene& scene, Component& controller) {
    Node* stats = scene.require(screenPath(screen::Stats));
    if (!stats) return;
    Node* rows = scene.find(kStatsRowsPath);
    if (!rows) {
        CanvasBuilder b(scene, controller);
        rows = b.rect(stats, "StatsRows", kCenter.at({0, -30}, {580, 500}));
        // Inside the card's 20-unit margin where a short phone's screen shortens the card.
        auto* fit = rows->add<heightFit>();
        fit->topMargin += 20;
        fit->bottomMargin += 20;
        rows->add<sameSizeCells>();
        // Each row a tenth of the list, 4 units apart; the caption takes two thirds of the
        // width (380 of 580 units, 10 from the edge), the value the rest, so that both
        // narrow with a phone's column.
        const auto count = static_cast<float>(kStatRows.size());
        constexpr float kSplit = 390.0f / 580;
        for (std::size_t i = 0; i < kStatRows.size(); ++i) {
            const std::string name(kStatRows[i].field);
            const float top = 1 - static_cast<float>(i) / count;
            Node* row = b.rect(rows, name.c_str(),
                               {{0, top - 1 / count}, {1, top}, {0.5f, 1}, {0, 0}, {0, -4}});
            const Placement label{{0, 0.5f}, {kSplit, 0.5f}, {0.5f, 0.5f}, {5, 0}, {-10, 40}};
            const Placement value{{kSplit, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-5, 0}, {-10, 40}};
            fittedLine(
                b.text(row, "Label", label, std::string(kStatRows[i].caption), TextRole::Label),
                14);
            fittedLine(b.text(row, "Value", value, "", TextRole::Value), 14);
        }
    }
    for (const StatRow& s : kStatRows)
        if (Node* value =
                scene.require(std::string(kStatsRowsPath) + "/" + std::string(s.field) + "/Value"))
            bindText(value, controller, s.field);
}

// The settings and customize toggles show their flags each time their screen opens.
void bindSettingsToggles(platform::Scene& scene, Component& controller) {
    for (const ToggleFlag& t : kSettingsToggleFlags) {
        Node* n = scene.require(screenPath(t.toggle));
        if (!n) continue;
        auto* b = ensure<toggleOnEnabled>(n);
        b->targetObject = controller.node()->handle();
        b->targetScript = controller.typeName();
        b->targetVariable = std::string(t.field);
    }
}

// The frame-rate read-out, text and component off.
void buildFpsReadout(platform::Scene& scene, Component& controller) {
    if (scene.find(kFpsPath)) return;
    Node* all = scene.require(kCanvasRoot);
    if (!all) return;
    CanvasBuilder b(scene, controller);
    platform::Text* t =
        b.text(all, "fps", kBottomLeft.at({12, 8}, {260, 30}), "", TextRole::Caption);
    t->align = platform::TextAlign::MiddleLeft;
    t->setEnabled(false);
    t->node()->add<fps>()->setEnabled(false);
}

}  // namespace

bool attachScreenBehaviours(platform::Scene& scene, Component& controller) {
    const std::size_t failuresBefore = platform::checkFailures().size();
    if (!controller.node()) {
        platform::failCheck("attachScreenBehaviours: the controller is not on a scene object");
        return false;
    }
    // The rows first, so that they fade with the rest of their screen.
    buildStatRows(scene, controller);
    animateMainMenu(scene, controller);
    for (std::string_view screen : kScreenNames) {
        // The HUD screens keep their places, which follow the screen's orientation.
        if (screen == screen::MainMenu || screen == screen::InGame || screen == screen::Review)
            continue;
        if (Node* panel = scene.require(screenPath(screen))) animateMenuScreen(panel, controller);
    }
    if (Node* pause = scene.require(kPauseStatsPath))
        bindText(pause, controller, field::pauseStatsText);
    if (Node* version = scene.require(kAboutVersionPath))
        bindText(version, controller, field::version);
    bindSettingsToggles(scene, controller);
    buildFpsReadout(scene, controller);
    // Prove every name now rather than when a screen first opens.
    checkFieldBindings(scene);
    for (uiAnimator* a : scene.all<uiAnimator>()) a->checkSource();
    return platform::checkFailures().size() == failuresBefore;
}

}  // namespace chessroom::ui
