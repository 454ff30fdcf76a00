// The page's events become the runtime's input as the desktop's SDL events do: positions in
// drawable pixels from the bottom left, the first finger as the primary pointer, every
// finger as a touch with its phase, the back navigation and keys as the back key and text.
#include "platform/web/web_input.h"

#include <gtest/gtest.h>

namespace chessroom::platform::web {
namespace {

class WebInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        web.attach(&input);
        web.setViewport(390, 844, 2);  // a phone with a device pixel ratio of 2
    }
    // One frame: the touches are handed over, then the runtime takes this frame's input.
    void frame(double now) {
        web.finishFrame(now);
        input.beginFrame();
    }

    Input input;
    WebInput web;
};

TEST_F(WebInputTest, CssPositionsBecomeDrawablePixelsFromTheBottomLeft) {
    const Vec2 p = web.toPixels(10, 44);
    EXPECT_FLOAT_EQ(p.x, 20);
    EXPECT_FLOAT_EQ(p.y, (844 - 44) * 2);
    const Vec2 back = web.toCss(p);
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, 44);
}

TEST_F(WebInputTest, ATapIsAPressAndReleaseOfThePrimaryPointerAndAnEndedTouch) {
    web.touchStart(7, 100, 200);
    web.touchEnd(7, 100, 200);
    frame(1.0);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 200);
    EXPECT_FLOAT_EQ(input.pointerPosition().y, (844 - 200) * 2);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    frame(1.1);
    EXPECT_EQ(input.touchCount(), 0);  // an ended finger is gone the next frame
}

TEST_F(WebInputTest, ADragMovesThePointerAndReportsTheFingersDeltaPerFrame) {
    web.touchStart(1, 100, 100);
    frame(1.0);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    web.touchMove(1, 110, 90);
    frame(1.5);
    ASSERT_EQ(input.touchCount(), 1);
    const Touch& t = input.touches()[0];
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t.delta.x, 20);  // 10 CSS px right at ratio 2
    EXPECT_FLOAT_EQ(t.delta.y, 20);  // 10 CSS px up the page is up in drawable pixels
    EXPECT_FLOAT_EQ(t.deltaTime, 0.5f);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 220);
    frame(1.6);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(WebInputTest, ASecondFingerIsATouchButNotThePointerSoAPinchSelectsNothing) {
    web.touchStart(1, 100, 400);
    web.touchStart(2, 300, 400);
    frame(1.0);
    EXPECT_EQ(input.touchCount(), 2);
    web.touchMove(2, 340, 400);
    web.touchEnd(2, 340, 400);
    frame(1.1);
    EXPECT_FALSE(input.pointerReleased());  // only the first finger is the pointer
    web.touchEnd(1, 100, 400);
    frame(1.2);
    EXPECT_TRUE(input.pointerReleased());
}

TEST_F(WebInputTest, ACanceledTouchReleasesThePointerOffEveryControl) {
    web.touchStart(3, 100, 100);
    frame(1.0);
    web.touchCancel(3);
    frame(1.1);
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_LT(input.pointerPosition().x, 0);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
}

TEST_F(WebInputTest, OnlyTheLeftMouseButtonIsThePointer) {
    web.mouseDown(2, 50, 50);
    frame(1.0);
    EXPECT_FALSE(input.pointerPressed());
    web.mouseDown(0, 50, 50);
    web.mouseUp(0, 60, 50);
    frame(1.1);
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_FLOAT_EQ(input.pointerPosition().x, 120);
}

TEST_F(WebInputTest, TheWheelIsATwoFingerPinchAboutTheCentre) {
    web.wheel(-100);  // one step up: fingers spread, as zooming in
    frame(1.0);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_LT(input.touches()[0].delta.x, 0);
    EXPECT_GT(input.touches()[1].delta.x, 0);
    EXPECT_FLOAT_EQ((input.touches()[0].position.y), 844);  // the centre at ratio 2
    frame(1.1);
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WebInputTest, BackNavigationAndEscapeAreTheBackKey) {
    web.backNavigation();
    frame(1.0);
    EXPECT_TRUE(input.backPressed());
    EXPECT_TRUE(input.backReleased());
    EXPECT_TRUE(web.keyDown("Escape", false));
    EXPECT_TRUE(web.keyDown("Escape", true));  // auto-repeat presses nothing more
    frame(1.1);
    EXPECT_TRUE(input.backPressed());
    frame(1.2);
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(web.keyUp("Escape"));
    frame(1.3);
    EXPECT_TRUE(input.backReleased());
}

TEST_F(WebInputTest, AHiddenPageIsInTheBackgroundUntilShownAgain) {
    web.pageHidden(true);
    frame(1.0);
    EXPECT_TRUE(input.inBackground());
    frame(1.1);
    EXPECT_TRUE(input.inBackground());  // a state: it holds over frames
    web.pageHidden(false);
    EXPECT_FALSE(input.inBackground());
}

TEST_F(WebInputTest, CharactersAreTypedAndOtherKeysLeftToThePage) {
    struct Case {
        const char* key;
        bool taken;
        const char* typed;
    };
    const Case cases[] = {{"a", true, "a"},         {"é", true, "é"},     {"Backspace", true, "\b"},
                          {"Enter", true, "\n"},    {"Shift", false, ""}, {"F5", false, ""},
                          {"ArrowLeft", false, ""}, {" ", true, " "}};
    for (const Case& c : cases) {
        EXPECT_EQ(web.keyDown(c.key, false), c.taken) << c.key;
        frame(1.0);
        EXPECT_EQ(input.typedText(), c.typed) << c.key;
    }
}

TEST(WebInputDetached, EventsBeforeTheGameRunsAreDropped) {
    WebInput web;
    web.touchStart(1, 10, 10);
    web.mouseDown(0, 10, 10);
    EXPECT_FALSE(web.keyDown("a", false));
    web.finishFrame(1.0);  // nothing to hand over, nothing breaks
}

}  // namespace
}  // namespace chessroom::platform::web
