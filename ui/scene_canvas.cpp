#include "ui/scene_canvas.h"

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/high_scores_screen.h"
#include "ui/scene_canvas_builder.h"
#include "ui/scene_canvas_options.h"
#include "ui/screen_names.h"
#include "ui/touch_layout.h"

namespace chessroom::ui {
namespace {

using platform::Node;

// The backdrop of each screen: menus dim the room, the game-over screens and the message box
// dim it more so that the dialog stands out; the main menu keeps the room in view; "InGame"
// has none, so the board takes taps.
platform::Color backdropOf(const std::string& screen) {
    if (screen == screen::InGame || screen == screen::Review) return palette::kClear;
    if (screen == screen::MainMenu) return palette::kBackdropLight;
    if (screen == screen::MessageBox || screen == screen::GameOver ||
        screen == screen::GameOverSolo || screen == screen::Pause || screen == screen::PromoteAsk)
        return palette::kBackdropDim;
    return palette::kBackdrop;
}

// The screens laid out for touch (touchScaler): on a phone their controls keep a finger's
// size in CSS pixels. A design width narrows the centred content to a narrow canvas
// (narrowFit); the HUD and the review arrange themselves.
struct TouchScreen {
    std::string_view name;
    float designWidth;  // units with the margins; 0: the screen arranges itself
};
// clang-format off
constexpr TouchScreen kTouchScreens[] = {
    {screen::InGame, 0},
    {screen::Review, 0},
    {screen::MainMenu, 0},
    {screen::Pause, 484},
    {screen::MessageBox, 624},
    {screen::PromoteAsk, 624},
    {screen::Help, 644},
    {screen::ModeTypeSelect, 504},
    {screen::EnterNameSolo, 464},
    {screen::GameOver, 684},
    {screen::GameOverSolo, 684},
    {screen::Rules, 720},
    {screen::About, 720},
    {screen::Stats, 720},
    {screen::HighScores, 700},
    {screen::LoadGame, 720},
    {screen::EnterName, 0},
    {screen::SelectAvatar, 0},
    {screen::Settings, 0},
    {screen::Customize, 0},
};
// clang-format on

void layOutForTouch(const std::string& name, Node* panel) {
    for (const TouchScreen& t : kTouchScreens) {
        if (t.name != name) continue;
        panel->add<touchScaler>();
        if (t.designWidth > 0) panel->add<narrowFit>()->designWidth = t.designWidth;
    }
}

void buildScreen(CanvasBuilder& b, const std::string& name, Node* p) {
    if (name == screen::MainMenu)
        buildMainMenu(b, p);
    else if (name == screen::ModeTypeSelect)
        buildModeTypeSelect(b, p);
    else if (name == screen::EnterName)
        buildEnterName(b, p);
    else if (name == screen::EnterNameSolo)
        buildEnterNameSolo(b, p);
    else if (name == screen::SelectAvatar)
        buildSelectAvatar(b, p);
    else if (name == screen::Settings)
        buildSettingsScreen(b, p);
    else if (name == screen::Customize)
        buildCustomizeScreen(b, p);
    else if (name == screen::Rules)
        buildRulesScreen(b, p);
    else if (name == screen::About)
        buildAboutScreen(b, p);
    else if (name == screen::Console)
        buildConsoleScreen(b, p);
    else if (name == screen::Stats)
        buildStats(b, p);
    else if (name == screen::InGame)
        buildInGame(b, p);
    else if (name == screen::PromoteAsk)
        buildPromoteAsk(b, p);
    else if (name == screen::Pause)
        buildPause(b, p);
    else if (name == screen::GameOver)
        buildGameOver(b, p, false);
    else if (name == screen::GameOverSolo)
        buildGameOver(b, p, true);
    else if (name == screen::MessageBox)
        buildMessageBox(b, p);
    else if (name == screen::Help)
        buildHelp(b, p);
    else if (name == screen::HighScores)
        buildHighScoresScreen(b, p);
    else if (name == screen::Review)
        buildReview(b, p);
    else if (name == screen::LoadGame)
        buildLoadGame(b, p);
}

// Walks depth first, a node's own controls before those of its children, and does not test for
// active nodes, so controls on hidden panels are collected too.
void collectControls(Node* n, std::vector<platform::Control*>& out) {
    for (platform::Component* c : n->components())
        if (auto* control = dynamic_cast<platform::Control*>(c)) out.push_back(control);
    for (Node* child : n->children()) collectControls(child, out);
}

}  // namespace

Node* buildCanvas(platform::Scene& scene, platform::Component& controller, CanvasObjects* objects) {
    CanvasBuilder b(scene, controller, objects);
    Node* canvas = scene.createNode("Canvas");
    canvas->add<platform::Canvas>();
    canvas->add<platform::RectTransform>()->fillParent();
    canvas->add<canvasScaler>();
    Node* all = scene.createNode("AllParent", canvas);
    all->add<platform::RectTransform>()->fillParent();
    for (std::size_t i = 0; i < kScreenNames.size(); ++i) {
        const std::string name(kScreenNames[i]);
        Node* p = b.panel(all, name.c_str(), backdropOf(name));
        // Before the screen's own layout, which reads the panel's shape.
        layOutForTouch(name, p);
        b.objects().screens[i] = p->handle();
        buildScreen(b, name, p);
        p->setActive(false);
    }
    wirePlayerCardNames(scene);
    return canvas;
}

bool checkCanvasBindings(platform::Scene& scene) {
    Node* canvas = scene.find("Canvas");
    // A missing canvas counts as a failure, whereas a canvas without controls passes.
    if (!canvas) return false;
    std::vector<platform::Control*> controls;
    collectControls(canvas, controls);
    bool ok = true;
    // The check comes before && so that each control is checked even after an earlier one has
    // failed.
    for (platform::Control* c : controls) ok = c->checkBindings() && ok;
    return ok;
}

}  // namespace chessroom::ui
