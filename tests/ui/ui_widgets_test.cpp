// The decorations and field-bound widgets: the tab highlight that replays, the frame-rate
// read-out, the piece shrink at a promotion, labels and toggles that show a named field, and
// the one-coordinate helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/controls.h"
#include "platform/damping.h"
#include "platform/widgets.h"
#include "ui/extension_methods.h"
#include "ui/field_binding.h"
#include "ui/hud_components.h"
#include "ui/ui_decorations.h"
#include "widget_fixture.h"

namespace chessroom::testing {
namespace {

using platform::Node;

// Runs presentation widgets on nodes of a headless runtime and compares node state with worked-out
// values after a counted number of frames. A typical test builds a node, adds a widget, steps with
// frames() and reads alpha, scale, text or position. Widgets that need the controller get it as a
// handle, or look its fields up by component and field name. Several tests deactivate a node
// before adding the widget, so its settings are in place when activation runs. Check failures
// gather in shared state that must be empty at teardown, so tests that provoke them clear them.
class UiWidgetsTest : public WidgetFixture {};

TEST_F(UiWidgetsTest, TabGroupReplaysItsFadeEachTimeItIsReactivated) {
    Node* arrow = uiNode("SelectedArrow", {0, 0});
    auto* group = arrow->add<platform::GroupAlpha>();
    arrow->setActive(false);  // configured in the scene before it is first shown
    auto* tab = arrow->add<ui::uiTabAnimate>();
    tab->forGroup = true;
    tab->controller = controllerHandle();
    arrow->setActive(true);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(tab->comingAnimTime, 0.3f);
    frames(120);
    EXPECT_NEAR(group->alpha, 1, 1e-3);
    arrow->setActive(false);
    arrow->setActive(true);
    EXPECT_EQ(group->alpha, 0) << "re-activation starts the fade again";
    // Three frames are 0.05 s, early enough to catch the fade under way and leave most of it for
    // the paused stretch below.
    frames(3);
    EXPECT_GT(group->alpha, 0);
    EXPECT_LT(group->alpha, 0.5f);
    // It runs on the real clock: a paused game does not hold it.
    rt.clock().setTimeScale(0);
    frames(120);
    EXPECT_NEAR(group->alpha, 1, 1e-3);
}

TEST_F(UiWidgetsTest, TabWithoutGroupGrowsHorizontallyOverATenthOfASecond) {
    Node* tab = uiNode("TabBtn0", {0, 0});
    tab->setLocalScale({1, 1, 1});
    tab->add<ui::uiTabAnimate>();  // no controller: the runtime's real frame delta
    // The node was already active, so adding the widget starts the animation at once: x is 0
    // before any frame has run.
    EXPECT_EQ(tab->localScale().x, 0);
    EXPECT_EQ(tab->localScale().y, 1);
    // Six frames of 1/60 s make the tenth of a second; the value only has to be past half by then,
    // and settles within the next second.
    frames(6);
    EXPECT_GT(tab->localScale().x, 0.5f);
    frames(60);
    EXPECT_NEAR(tab->localScale().x, 1, 1e-3);
}

TEST_F(UiWidgetsTest, FpsShowsTheAverageRateAndZeroWhilePaused) {
    Node* n = uiNode("fps", {0, 0});
    auto* text = n->add<platform::Text>();
    n->add<ui::fps>();
    frames(31, 1.0 / 60.0);  // just over half a second
    // The two spaces are a fixed separator, not padding: "0.00" further down has two as well.
    EXPECT_EQ(text->text(), "  60.00");
    // The prefix is static and outlives this test, so it is cleared again before the end.
    ui::fps::prefixForDebug = "dbg";
    // After a change, the window under way finishes mixed; the next one is pure.
    rt.clock().setTimeScale(0.5f);
    // 70 frames are about 1.17 s, room for two half-second windows. At half speed 60 frames a
    // second read as 30.
    frames(70, 1.0 / 60.0);
    EXPECT_EQ(text->text(), "dbg  30.00");
    rt.clock().setTimeScale(0);
    frames(70, 1.0 / 60.0);
    EXPECT_EQ(text->text(), "dbg  0.00");
    ui::fps::prefixForDebug.clear();
    // The prefix is already empty, yet the text keeps "dbg": the label is rewritten when a window
    // ends, and a step of no time does not end one.
    rt.step(0);  // a frame of no time neither counts nor divides by zero
    EXPECT_EQ(text->text(), "dbg  0.00");
}

TEST_F(UiWidgetsTest, ShrinkingPieceKeepsItsHeightUntilBelowOneAndIsGoneAfterTwoSeconds) {
    Node* piece = scene().createNode("Piece_e8");
    Node* mesh = scene().createNode("innerMesh", piece);
    // The widget sits on innerMesh but also scales this sibling under the same piece.
    Node* shadow = scene().createNode("piecesShadow", piece);
    mesh->add<ui::animScaleComing>(true);
    frames(1);
    EXPECT_EQ(mesh->localScale().y, 1);
    bool sawNarrowing = false;
    // With the frame above, 111 frames make 1.85 s, just short of the two seconds after which the
    // component goes.
    for (int i = 0; i < 110; ++i) {
        frames(1);
        // Fetched anew each frame because the component removes itself when done, and a kept
        // pointer would then dangle.
        auto* anim = mesh->get<ui::animScaleComing>();
        if (!anim) break;
        EXPECT_EQ(mesh->localScale().y, 1) << "the height never changes";
        if (anim->animValue > 1) {
            EXPECT_EQ(mesh->localScale().x, 1) << "nothing narrows while the value is above 1";
            EXPECT_EQ(shadow->localScale().x, 1);
        } else {
            sawNarrowing = true;
        }
    }
    EXPECT_TRUE(sawNarrowing);
    EXPECT_LT(mesh->localScale().x, 0.2f);
    EXPECT_EQ(mesh->localScale().x, mesh->localScale().z);
    // The shadow shrinks in x and y, while the mesh shrinks in x and z.
    EXPECT_EQ(shadow->localScale().y, shadow->localScale().x);
    // 131 frames in all, about 2.18 s. Only the component is gone then; the mesh node can still be
    // queried.
    frames(20);  // past 2 s of game time
    EXPECT_EQ(mesh->get<ui::animScaleComing>(), nullptr);
}

TEST_F(UiWidgetsTest, LabelShowsTheFieldEachTimeItBecomesActive) {
    Node* panel = scene().createNode("Stats");
    Node* label = uiNode("Value", {0, 0}, panel);
    auto* text = label->add<platform::Text>();
    // Adding the widget under an inactive panel lets the three names be filled in before
    // activation reads them.
    panel->setActive(false);
    auto* bind = label->add<ui::setTextFromVariable>();
    bind->targetObject = controllerNode->handle();
    bind->targetScript = "mainScript";
    bind->targetVariable = "totalDraws";
    EXPECT_TRUE(ui::checkFieldBindings(scene()));
    panel->setActive(true);
    EXPECT_EQ(text->text(), "0");
    controller->totalDraws = 3;
    EXPECT_EQ(text->text(), "0") << "read when shown, not every frame";
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_EQ(text->text(), "3");
}

TEST_F(UiWidgetsTest, MisspelledBindingNamesFailLoudlyAtBuildAndWhenShown) {
    struct Case {
        const char* script;
        const char* field;
        const char* expected;
    };
    const Case cases[] = {
        {"mainScript", "totalDraw", "no field \"totalDraw\""},
        {"mainScrpt", "totalDraws", "no component \"mainScrpt\""},
    };
    for (const Case& c : cases) {
        // Restarts the count, so the sizes 1 and 2 expected below belong to this case alone.
        platform::clearCheckFailures();
        Node* label = uiNode("Label", {0, 0});
        label->setActive(false);
        label->add<platform::Text>()->setText("before");
        auto* bind = label->add<ui::setTextFromVariable>();
        bind->targetObject = controllerNode->handle();
        bind->targetScript = c.script;
        bind->targetVariable = c.field;
        // The scene-wide check reaches inactive nodes too: this label has not been shown yet.
        EXPECT_FALSE(ui::checkFieldBindings(scene())) << c.field;
        ASSERT_EQ(platform::checkFailures().size(), 1u);
        EXPECT_NE(platform::checkFailures()[0].find(c.expected), std::string::npos)
            << platform::checkFailures()[0];
        label->setActive(true);
        EXPECT_EQ(platform::checkFailures().size(), 2u) << "showing it fails loudly again";
        // A failed lookup leaves the old text in place instead of blanking it.
        EXPECT_EQ(label->get<platform::Text>()->text(), "before");
        // Otherwise the next case's scene-wide check would meet this broken label again and report
        // two failures instead of one.
        scene().destroy(label);
    }
    platform::clearCheckFailures();
}

TEST_F(UiWidgetsTest, ToggleTakesItsFlagWhenShownAndHidesItsBackgroundWhileOn) {
    Node* panel = scene().createNode("Settings");
    Node* row = uiNode("SoundToggle", {0, 0}, panel);
    auto* toggle = row->add<platform::Toggle>();
    auto* bg = uiNode("Background", {0, 0}, row)->add<platform::Image>();
    bool handled = false;
    toggle->onValueChanged.listen([&handled](const platform::OpArg&) { handled = true; });
    panel->setActive(false);
    auto* bind = row->add<ui::toggleOnEnabled>();
    bind->targetObject = controllerNode->handle();
    bind->targetScript = "mainScript";
    bind->targetVariable = "soundEnabled";
    EXPECT_TRUE(bind->checkBinding());
    // Activation copies soundEnabled, which starts true, into the toggle and notifies its
    // listeners.
    panel->setActive(true);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(handled) << "the toggle's handlers hear the value";
    EXPECT_FALSE(bg->enabled());
    toggle->setIsOn(false);  // a tap
    EXPECT_TRUE(bg->enabled());
    controller->soundEnabled = false;
    // Puts the toggle opposite to the field, so it can only end up off if re-activation really
    // reads the field again.
    toggle->setIsOn(true);
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(bg->enabled());
    // A toggle bound to a field that is not a bool is refused at build.
    bind->targetVariable = "totalDraws";
    EXPECT_FALSE(bind->checkBinding());
    EXPECT_EQ(platform::checkFailures().size(), 1u);
    // This failure was provoked on purpose; left in place it would fail the teardown.
    platform::clearCheckFailures();
}

TEST_F(UiWidgetsTest, DecorationsFollowTheirClocks) {
    Node* bob = uiNode("Bob", {0, 0});
    auto* b = bob->add<ui::uiBobAnim>();
    b->animScale = b->animRotate = true;
    Node* ping = uiNode("Arrow", {100, 40});
    auto* p = ping->add<ui::uiPingPongAnim>();
    p->dirX = true;
    Node* spin = scene().createNode("Spin");
    auto* r = spin->add<ui::rotateObject>();
    r->rotationDir = {0, 10, 0};
    spin->setLocalScale({1, 1, 3});
    r->scaleAnim = true;
    frames(30, 0.01);  // 0.3 s on both clocks
    const float t = 0.3f;
    // sin(1.5) * 0.2 is about 0.1995, so x is near 1.1995.
    EXPECT_NEAR(bob->localScale().x, 1 + std::sin(t * 5) * 0.2f, 1e-4);
    EXPECT_EQ(bob->localScale().z, 0);
    // pingPong(9, 10) is 9, so x is 100 - (9 - 5) = 96; y is untouched because only dirX is set.
    EXPECT_NEAR(ping->get<platform::RectTransform>()->anchoredPosition.x,
                100 - (platform::pingPong(t * 30, 10) - 5), 1e-3);
    EXPECT_EQ(ping->get<platform::RectTransform>()->anchoredPosition.y, 40);
    // Seven times the rotationDir of 10 gives 70 degrees a second, so 21 after 0.3 s.
    EXPECT_NEAR(spin->localEulerAngles().y, 7 * 10 * t, 1e-2);
    // pingPong(0.1, 0.4) is 0.1, which gives a scale of 0.9; z keeps its 3.
    EXPECT_NEAR(spin->localScale().x, platform::pingPong(t / 3, 0.4f) + 0.8f, 1e-5);
    EXPECT_EQ(spin->localScale().z, 3);
    // Paused: the game-clock parts stand still, the real-clock parts go on.
    rt.clock().setTimeScale(0);
    const platform::Vec3 bobScale = bob->localScale();
    const float angle = spin->localEulerAngles().y;
    frames(10, 0.01);
    EXPECT_EQ(bob->localScale(), bobScale);
    EXPECT_NEAR(spin->localEulerAngles().y, angle, 1e-4);
    // The real clock is now at 0.4 s: pingPong(12, 10) has turned back to 8, so x is 97. That
    // differs from the earlier 96, so a widget that stopped would be caught.
    EXPECT_NEAR(ping->get<platform::RectTransform>()->anchoredPosition.x,
                100 - (platform::pingPong(0.4f * 30, 10) - 5), 1e-3);
}

TEST_F(UiWidgetsTest, ExtensionMethodsReplaceOneCoordinateAndKeepTheOthers) {
    Node* n = scene().createNode("Board");
    n->setPosition({1, 2, 3});
    ui::ExtensionMethods::SetPositionY(*n, 5);
    EXPECT_EQ(n->position(), (platform::Vec3{1, 5, 3}));
    ui::ExtensionMethods::AddPosition(*n, 1, 1, 1);
    EXPECT_EQ(n->position(), (platform::Vec3{2, 6, 4}));
    n->setLocalEulerAngles({10, 20, 0});
    ui::ExtensionMethods::SetLocalEulerAnglesZ(*n, 30);
    EXPECT_NEAR(n->localEulerAngles().x, 10, 1e-3);
    EXPECT_NEAR(n->localEulerAngles().y, 20, 1e-3);
    EXPECT_NEAR(n->localEulerAngles().z, 30, 1e-3);
    ui::ExtensionMethods::SetScaleX(*n, 2);
    // From the default scale of 1, SetScaleX gives (2, 1, 1) and this adds 1 to y alone.
    ui::ExtensionMethods::AddScale(*n, {0, 1, 0});
    EXPECT_EQ(n->localScale(), (platform::Vec3{2, 2, 1}));
    platform::RectTransform rect;
    rect.anchoredPosition = {4, 5};
    ui::ExtensionMethods::SetAnchoredPositionX(rect, 9);
    ui::ExtensionMethods::SetSizeDeltaY(rect, 7);
    EXPECT_EQ(rect.anchoredPosition, (platform::Vec2{9, 5}));
    // The 100 is the rectangle's default width, which setting the height must leave alone.
    EXPECT_EQ(rect.sizeDelta, (platform::Vec2{100, 7}));
}

}  // namespace
}  // namespace chessroom::testing
