// The menu-transition animator: its formulas at the ends and the middle of a transition, the
// title following its own value, and stillness while no transition runs.
#include "ui/ui_animator.h"

#include <gtest/gtest.h>

#include "platform/widgets.h"
#include "widget_fixture.h"

namespace chessroom::testing {
namespace {

using ui::uiAnimator;

class UiAnimatorTest : public WidgetFixture {
  protected:
    uiAnimator* animator(platform::Node* n, bool alpha = true) {
        if (alpha) n->add<platform::GroupAlpha>();
        auto* a = n->add<uiAnimator>();
        a->controller = controllerHandle();
        a->animAlpha = alpha;
        return a;
    }
    static platform::Vec2 pos(platform::Node* n) {
        return n->get<platform::RectTransform>()->anchoredPosition;
    }
};

TEST_F(UiAnimatorTest, FormulaRestsAtZeroReachesTheOtherSideAtOneAndHalfwayBetween) {
    struct Case {
        float v, x, y, alpha, scale;
    };
    // Designed offset (200, -50): x = 200 - v * 200 * 1.1, the same for y; alpha and the
    // shrunk scale are 1 - v.
    const Case cases[] = {
        {0.0f, 200, -50, 1, 1},
        {0.5f, 90, -22.5f, 0.5f, 0.5f},
        {1.0f, -20, 5, 0, 0},
    };
    platform::Node* n = uiNode("Btn", {200, -50});
    uiAnimator* a = animator(n);
    a->animX = a->animY = a->animScaleX = true;
    frames(1);  // starts at v = 0: the designed place is sampled
    for (const Case& c : cases) {
        controller->btnAnimValue = c.v;
        frames(1);
        EXPECT_NEAR(pos(n).x, c.x, 1e-4) << "v = " << c.v;
        EXPECT_NEAR(pos(n).y, c.y, 1e-4) << "v = " << c.v;
        EXPECT_NEAR(n->get<platform::GroupAlpha>()->alpha, c.alpha, 1e-6) << "v = " << c.v;
        EXPECT_NEAR(n->localScale().x, c.scale, 1e-6) << "v = " << c.v;
        EXPECT_EQ(n->localScale().y, 1) << "the other axes are kept";
    }
    EXPECT_EQ(a->targetPosX, 200);
    EXPECT_EQ(a->targetPosY, -50);
}

TEST_F(UiAnimatorTest, StartingMidTransitionPlacesTheWidgetOnItsWayIn) {
    controller->btnAnimValue = 1;
    controller->bAnimateGui = false;
    platform::Node* n = uiNode("Header", {0, -40});
    uiAnimator* a = animator(n);
    a->animY = true;
    frames(1);
    // Sampled as designed, then placed at targetPosY - v * targetPosY with alpha 1 - v.
    EXPECT_EQ(a->targetPosY, -40);
    EXPECT_NEAR(pos(n).y, 0, 1e-6);
    EXPECT_EQ(n->get<platform::GroupAlpha>()->alpha, 0);
}

TEST_F(UiAnimatorTest, NothingMovesWhileNoTransitionRunsEvenIfTheTitleValueChanges) {
    platform::Node* title = uiNode("GameName", {120, -26});
    uiAnimator* t = animator(title);
    t->isGameName = true;
    t->animY = true;  // ignored for the title: it moves horizontally only
    platform::Node* btn = uiNode("Btn", {80, 0});
    animator(btn)->animX = true;
    frames(1);
    controller->bAnimateGui = false;
    controller->gameNamePos = 1;
    controller->btnAnimValue = 1;
    frames(5);
    EXPECT_EQ(pos(title).x, 120);
    EXPECT_EQ(pos(btn).x, 80);
    EXPECT_EQ(title->get<platform::GroupAlpha>()->alpha, 1);
    // Once a transition runs, the title follows gameNamePos and the button btnAnimValue.
    controller->bAnimateGui = true;
    controller->btnAnimValue = 0.5f;
    frames(1);
    EXPECT_NEAR(pos(title).x, 120 - 120 * 1.1f, 1e-4);
    EXPECT_EQ(pos(title).y, -26);
    EXPECT_EQ(title->get<platform::GroupAlpha>()->alpha, 0);
    EXPECT_NEAR(pos(btn).x, 80 - 0.5f * 80 * 1.1f, 1e-4);
}

TEST_F(UiAnimatorTest, MissingControllerOrFadeGroupFailsLoudly) {
    platform::Node* n = uiNode("Orphan", {10, 10});
    auto* a = n->add<uiAnimator>();
    a->animAlpha = true;
    EXPECT_FALSE(a->checkSource());
    frames(1);
    EXPECT_GE(platform::checkFailures().size(), 3u);  // no controller, no group; at start too
    platform::clearCheckFailures();
}

}  // namespace
}  // namespace chessroom::testing
