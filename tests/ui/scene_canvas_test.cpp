// The layout of the screens on landscape and portrait screens: every control is on the
// screen and at a size a finger can hit, the in-game HUD leaves the visible board squares
// free, and the settings switches show their state.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_host.h"
#include "app/script_runner.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "platform/controls.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/screen_names.h"

namespace chessroom {
namespace {

using platform::Node;
using platform::Rect;
using platform::Vec2;

// The sizes go unchanged into the session's config, and the tap test uses the same numbers as the
// right and vertical limits for each control's screen rectangle.
struct ScreenSize {
    float width, height;
};
// Both orientations are covered, with shorter sides of 720, 720, 1080 and 540, so the expected
// canvas scales are 1, 1, 1.5 and 0.75. The HUD test picks entries 0 and 1 by index and relies on
// them being one landscape and one portrait size.
constexpr ScreenSize kSizes[] = {{1280, 720}, {720, 1280}, {1920, 1080}, {960, 540}};

// Nothing exists until start() has run: scene(), run() and show() all go through the session or
// host it creates. A test may call start() again to get a fresh session at another size.
class SceneCanvasLayout : public ::testing::Test {
  protected:
    void start(ScreenSize size) {
        // The host was built on the old session, so it goes first and never outlives it.
        host_.reset();
        session_.reset();
        game::GameSessionConfig config;
        // Every size gets the same seed, so the sessions differ in their screen size alone.
        config.seed = 5;
        config.screenWidth = size.width;
        config.screenHeight = size.height;
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        host_ = std::make_unique<app::GameScriptHost>(*session_, 1.0 / 60.0);
    }
    platform::Scene& scene() { return session_->runtime().scene(); }
    // Each call makes a new runner on the same host, so the game carries on from where the last
    // script left it. What the script prints is dropped; a failure shows up through the runner's
    // error text.
    void run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        app::ScriptRunner runner(*host_);
        const app::ScriptResult r = runner.run(in, out);
        ASSERT_TRUE(r.ok) << r.error;
    }
    // Shows one panel by itself for a frame, as the menu system would.
    Node* show(const std::string& screen) {
        Node* all = scene().find(std::string(ui::kCanvasRoot));
        // Panels are switched directly rather than through the controller, so the current screen
        // it holds is not what decides which panel is visible here.
        for (Node* panel : all->children()) panel->setActive(panel->name() == screen);
        // Rest the menu transition, so every widget stands at its designed place and size.
        game::mainScript::btnAnimValue = 0;
        // One frame lets the widgets take up the resting transition value before their rectangles
        // are read.
        session_->runtime().step(1.0 / 60.0);
        return scene().find(std::string(ui::kCanvasRoot) + "/" + screen);
    }

    // Members are destroyed in reverse order, so the host declared second goes before the session
    // it was built on.
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
};

// Walks depth first and appends a node once for each control component on it. An inactive node
// hides its whole subtree from the walk, while a control's own children are still visited.
void collect(Node* n, std::vector<Node*>& controls) {
    if (!n->activeSelf()) return;
    for (platform::Component* c : n->components())
        if (dynamic_cast<platform::Control*>(c) != nullptr) controls.push_back(n);
    for (Node* child : n->children()) collect(child, controls);
}

TEST_F(SceneCanvasLayout, EveryControlOfEveryScreenIsOnTheScreenAndLargeEnoughToTap) {
    for (const ScreenSize size : kSizes) {
        start(size);
        // The shorter side decides: 1920x1080 gives 1080 / 720 = 1.5, and the minimum tap size of
        // 40 units below becomes 60 pixels.
        const float scale = std::min(size.width, size.height) / 720.0f;
        EXPECT_FLOAT_EQ(scene().find("Canvas")->get<platform::Canvas>()->scaleFactor, scale);
        std::size_t checked = 0;
        for (std::string_view screen : ui::kScreenNames) {
            Node* panel = show(std::string(screen));
            std::vector<Node*> controls;
            // The walk starts at the children, so a control on the panel node itself is not held
            // to these limits.
            for (Node* child : panel->children()) collect(child, controls);
            checked += controls.size();
            for (Node* control : controls) {
                const Rect r = control->get<platform::RectTransform>()->screenRect();
                const std::string where = std::string(screen) + "/" + control->name() + " at " +
                                          std::to_string(int(size.width)) + "x" +
                                          std::to_string(int(size.height));
                // Half a pixel of slack keeps rounding from failing a control that sits right at
                // an edge.
                EXPECT_GE(r.x, -0.5f) << where;
                EXPECT_GE(r.y, -0.5f) << where;
                EXPECT_LE(r.x + r.width, size.width + 0.5f) << where;
                EXPECT_LE(r.y + r.height, size.height + 0.5f) << where;
                EXPECT_GE(std::min(r.width, r.height), 40 * scale) << where;
            }
        }
        // Without this count the test would pass when the walk found no controls at all.
        EXPECT_GT(checked, 50u);
    }
}

TEST_F(SceneCanvasLayout, TheHudLeavesTheVisibleBoardSquaresFree) {
    for (const ScreenSize size : {kSizes[0], kSizes[1]}) {
        start(size);
        run("call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
            "until screen InGame 5\nwait 3\n");
        Node* hud = scene().find(std::string(ui::kCanvasRoot) + "/InGame");
        std::vector<Rect> widgets;
        for (const char* path :
             {"LeftSideBtnsParent/UndoMoveBtn", "LeftSideBtnsParent/PauseBtn", "CameraBtn",
              "PlayerCards/PlayerCard1", "PlayerCards/PlayerCard2", "BlinkingText"})
            widgets.push_back(hud->find(path)->get<platform::RectTransform>()->screenRect());
        int visible = 0;
        for (char file = 'a'; file <= 'h'; ++file)
            for (char rank = '1'; rank <= '8'; ++rank) {
                Vec2 p;
                // Braces build a two-character string such as "a1"; parentheses would be read as a
                // count and a fill character.
                const std::string square{file, rank};
                if (!host_->squareScreenPoint(square, p)) continue;
                if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) continue;
                ++visible;
                // Only the one point the host gives for the square is tested, so a widget may
                // still overlap the square's edge.
                for (const Rect& r : widgets) EXPECT_FALSE(r.contains(p)) << square;
            }
        // Squares off the screen are skipped above, so more than half of the 64 must remain for
        // the check to mean anything.
        EXPECT_GT(visible, 32);
    }
}

TEST_F(SceneCanvasLayout, ASettingsSwitchShowsItsToggleState) {
    start(kSizes[0]);
    Node* settings = show("Settings");
    Node* row = settings->find("BG/Group1/SoundToggle");
    auto* toggle = row->get<platform::Toggle>();
    Node* knob = row->find("Background/Knob");
    // The cover is the image on the background node itself, drawn only while the switch is off.
    auto* offCover = row->find("Background")->get<platform::Image>();
    toggle->setIsOn(false, false);
    // The knob and the cover follow the toggle during a frame, so one is run after each change
    // before they are read.
    session_->runtime().step(1.0 / 60.0);
    EXPECT_LT(knob->get<platform::RectTransform>()->anchoredPosition.x, 0);
    EXPECT_TRUE(offCover->enabled());
    toggle->setIsOn(true, false);
    session_->runtime().step(1.0 / 60.0);
    EXPECT_GT(knob->get<platform::RectTransform>()->anchoredPosition.x, 0);
    EXPECT_FALSE(offCover->enabled());
}

}  // namespace
}  // namespace chessroom
