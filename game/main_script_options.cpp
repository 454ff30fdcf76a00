// The settings that act at once (window mode, player colour, window size), the Rules tabs,
// and the hidden console with its commands and the buttons report.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/log.h"
#include "game/main_script.h"
#include "game/main_script_refs.h"
#include "game/screen_flow.h"
#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/controls.h"
#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/controller_names.h"
#include "ui/screen_behaviours.h"
#include "ui/screen_names.h"
#include "ui/ui_decorations.h"

namespace chessroom::game {

namespace {

// The names of a node and its ancestors from the root down, joined with "/".
std::string objectPath(const platform::Node& n) {
    // Starts with the node's own name and puts each parent's name in front while climbing, so a
    // node C under B under A gives "A/B/C". A root node gives just its name.
    std::string path = n.name();
    for (const platform::Node* p = n.parent(); p != nullptr; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

}  // namespace

// One flag for the whole class, not one per controller. The console command "cheat" sets it.
bool mainScript::CHEAT_ENABLED = false;

// Binds operation names to methods of this controller, so that buttons and scheduled calls can
// reach them by name. A handler added for this part of the controller needs its line here.
void mainScript::registerOptionOperations(platform::NameRegistry& r) {
    using M = mainScript;
    namespace op = ui::op;
    r.op(op::customizeInit, this, &M::customizeInit);
    r.op(op::goToCustomize, this, &M::goToCustomize);
    r.op(op::onClickTableSelection, this, &M::onClickTableSelection);
    r.op(op::onClickBoardBorderSelection, this, &M::onClickBoardBorderSelection);
    r.op(op::onClickCheckersSelection, this, &M::onClickCheckersSelection);
    r.op(op::onClickChangePiecesTexture, this, &M::onClickChangePiecesTexture);
    r.op(op::onTableExtrasEnabledToggle, this, &M::onTableExtrasEnabledToggle);
    r.op(op::onBoardNumberingToggle, this, &M::onBoardNumberingToggle);
    r.op(op::changeTable, this, &M::changeTable);
    r.op(op::changeBoardBorder, this, &M::changeBoardBorder);
    r.op(op::changeCheckers, this, &M::changeCheckers);
    r.op(op::changePieceType, this, &M::changePieceType);
    r.op(op::onFullscreenToggle, this, &M::onFullscreenToggle);
    r.op(op::applyFullscreenChange, this, &M::applyFullscreenChange);
    r.op(op::onPlayerColorSelected, this, &M::onPlayerColorSelected);
    r.op(op::setPlayerColor, this, &M::setPlayerColor);
    r.op(op::switchRulesGroup, this, &M::switchRulesGroup);
    r.op(op::onClickConsoleBtn, this, &M::onClickConsoleBtn);
    r.op(op::onClickConsoleEnter, this, &M::onClickConsoleEnter);
    r.op(op::findMethodReferenceInScene, this, &M::findMethodReferenceInScene);
    // Fields are handed over by address. CHEAT_ENABLED is static, so its address is that of the
    // single shared flag.
    r.field(ui::field::consoleTapCount, &consoleTapCount);
    r.field(ui::field::CHEAT_ENABLED, &CHEAT_ENABLED);
}

// ---- Window mode and size ---------------------------------------------------------------------

void mainScript::onFullscreenToggle(bool val) {
    // Stored before the comparison below, because applyFullscreenChange takes the wanted mode from
    // this flag and not from an argument.
    fullscreenEnabled = val;
    // The toggle is also set to the flag each time the screen opens: only a real change
    // of mode touches the window.
    if (runtime() && runtime()->display().fullscreen() != val) applyFullscreenChange();
}

void mainScript::applyStoredWindowMode() {
    platform::Runtime* rt = runtime();
    if (!rt) return;
    // A player who chose a window mode gets it again; otherwise the flag follows the window
    // the program was started in.
    if (prefs().hasKey(ui::field::fullscreenEnabled)) {
        // The stored choice wins over the window: with the flag true and a windowed start, the
        // window is switched to fullscreen.
        if (rt->display().fullscreen() != fullscreenEnabled) applyFullscreenChange();
    } else {
        // With no stored choice the window is left alone and only the flag changes, so the toggle
        // shows the real mode.
        fullscreenEnabled = rt->display().fullscreen();
    }
}

void mainScript::applyFullscreenChange() {
    platform::Runtime* rt = runtime();
    if (!rt) return;
    // The mode change and the camera update are separate steps of one routine. The waits between
    // them let the new window size take effect before onScreenResized reads it for the aspect
    // ratio.
    startRoutine(platform::Routine()
                     .then([rt] {
                         // The flag is read when this step runs, not copied when the routine is
                         // started.
                         platform::Display& d = rt->display();
                         const platform::Vec2 screen = d.desktopResolution();
                         if (fullscreenEnabled) {
                             d.setResolution(static_cast<int>(screen.x), static_cast<int>(screen.y),
                                             true);
                         } else {
                             // The window is 200 lower than the desktop and 1.7 times as wide as
                             // it is high: a desktop height of 1080 gives 880 by 1496. The
                             // minimums below hold on a tiny desktop, where the ratio gives way: a
                             // height of 400 gives 200, raised to 240, with a width of 340.
                             const int height = static_cast<int>(screen.y) - 200;
                             const int width = static_cast<int>(std::lround(height * 1.7));
                             d.setResolution(std::max(width, 320), std::max(height, 240), false);
                         }
                     })
                     .waitGameSeconds(2)
                     .waitEndOfFrame()
                     .waitFrame()
                     .waitEndOfFrame()
                     .then([this] { onScreenResized(); }));
}

// Compares the present screen size with the last one seen and updates the camera only on a
// difference, so calling it again with the same size costs next to nothing.
void mainScript::followScreenSize() {
    const platform::Runtime* rt = runtime();
    if (!rt) return;
    const platform::Vec2 size = rt->screenSize();
    // An empty size is not recorded, so coming back to the former size afterwards does not count
    // as a change.
    if (size.x <= 0 || size.y <= 0) return;
    if (size.x == shownScreenSize_.x && size.y == shownScreenSize_.y) return;
    // A stored width of 0 means no size has been seen yet. The first size is only remembered;
    // later changes go on to onScreenResized.
    const bool first = shownScreenSize_.x == 0;
    shownScreenSize_ = size;
    if (!first) onScreenResized();
}

void mainScript::onScreenResized() {
    if (platform::Camera* cam = camera_->camera()) {
        const platform::Vec2 size = runtime() ? runtime()->screenSize() : platform::Vec2{};
        // The check keeps a missing runtime or an empty screen from causing a division by zero;
        // the camera then keeps its former aspect.
        if (size.x > 0 && size.y > 0) cam->aspect = size.x / size.y;
        // The default projection for the new shape, then the two targets built from it.
        cam->resetProjection();
        // Has to come after the new aspect and the projection reset, and before the choice below,
        // which uses the projections for the new shape.
        cameraMatrixInit();
        const bool inGame = curScreen == ui::screen::InGame;
        // In a game the top view gets the orthographic projection and other views the play
        // perspective; outside a game the general perspective applies.
        cam->setProjection(
            inGame ? (cameraMode() == TOP ? camera_->ortho() : camera_->playPerspective())
                   : camera_->perspective());
    }
}

// ---- Player colour ----------------------------------------------------------------------------

void mainScript::onPlayerColorSelected() {
    player1isWhite = !player1isWhite;
    setPlayerColorInUI();
}

void mainScript::setPlayerColor(int val) {
    // 0 is White and any other value is Black.
    player1isWhite = val == 0;
    setPlayerColorInUI();
}

// ---- Rules ------------------------------------------------------------------------------------

void mainScript::switchRulesGroup(int val) {
    const ui::CanvasObjects& canvas = refs_->canvas;
    // Runs before the range check, so a value outside the tabs hides all the pages and leaves the
    // arrow where it was.
    for (int i = 0; i < ui::kRulesTabCount; ++i)
        if (platform::Node* page = canvas.rulesPages[std::size_t(i)].get())
            page->setActive(i == val);
    if (val < 0 || val >= ui::kRulesTabCount) return;
    platform::Node* arrow = canvas.rulesTabArrow.get();
    platform::Node* tab = canvas.rulesTabs[std::size_t(val)].get();
    if (!arrow || !tab) return;
    // Under the chosen tab, drawn behind its caption, and shown again so that it grows in.
    arrow->setParent(tab, false);
    arrow->setSiblingIndex(0);
    arrow->setActive(false);
    arrow->setActive(true);
}

// ---- Console ----------------------------------------------------------------------------------

void mainScript::onClickConsoleBtn() {
    // The count is not reset here, so the console opens on the 10th tap, the 20th and so on.
    ++consoleTapCount;
    if (consoleTapCount % 10 != 0) return;
    screens_->setTitleTarget(1);
    switchScreen(ui::screen::Console);
    if (platform::TextInput* out = refs_->canvas.consoleOutput.get())
        out->setText(consoleDebugText(), false);
}

std::string mainScript::consoleDebugText() const {
    return sgSavedFEN;
}

void mainScript::onClickConsoleEnter() {
    platform::TextInput* in = refs_->canvas.consoleInput.get();
    platform::TextInput* out = refs_->canvas.consoleOutput.get();
    // Without an input field the command is empty and gets the answer for an unknown one.
    std::string command = in ? in->text() : "";
    // Commands ignore case: "FPS False" becomes "fps false". The character goes through unsigned
    // char because std::tolower is undefined for negative values.
    std::transform(command.begin(), command.end(), command.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string answer;
    // The whole text must match, so a trailing space makes the command unknown.
    if (command == "fps" || command == "fps false") {
        const bool on = command == "fps";
        if (platform::Node* n = scene() ? scene()->find(std::string(ui::kFpsPath)) : nullptr) {
            // The text and the component behind it are switched together; the node's own active
            // state is not touched.
            if (auto* t = n->get<platform::Text>()) t->setEnabled(on);
            if (auto* f = n->get<ui::fps>()) f->setEnabled(on);
        }
        answer = on ? "FPS Enabled" : "FPS Disabled";
    } else if (command == "cheat") {
        CHEAT_ENABLED = true;
        answer = "Cheats Enabled";
    } else if (command == "debug") {
        answer = consoleDebugText();
    } else {
        answer = "Unknown Command!";
    }
    if (out) out->setText(answer, false);
}

// Logs the scene's buttons with their click handlers, for those that call the given operation. An
// empty name lists every button, even one with no handlers.
void mainScript::findMethodReferenceInScene(const std::string& methodToFind) {
    platform::Scene* s = scene();
    if (!s) return;
    std::string report;
    for (platform::Button* b : s->all<platform::Button>()) {
        const auto& handlers = b->onClick.bindings();
        const bool passes = methodToFind.empty() || std::any_of(handlers.begin(), handlers.end(),
                                                                [&](const platform::Binding& h) {
                                                                    return h.op == methodToFind;
                                                                });
        if (!passes) continue;
        report += "+ Button: " + objectPath(*b->node()) + " (" + std::to_string(handlers.size()) +
                  " onClick delegates): \n";
        // A button that passes is reported with all its handlers, not just the matching one.
        for (std::size_t k = 0; k < handlers.size(); ++k) {
            const platform::Component* target = handlers[k].target.get();
            // A handler whose target is gone is still listed, with "null" as its owner and the
            // operation's name.
            const std::string owner =
                target ? target->node()->name() + " (" + target->typeName() + ")" : "null";
            report +=
                "----- onClick " + std::to_string(k) + ": " + owner + "." + handlers[k].op + "()\n";
        }
        report += "\n";
    }
    if (!report.empty()) chessroom::logLine(report);
}

}  // namespace chessroom::game
