/*
 * Checks the user interface from pointer and text input through to the operation that a control
 * calls. The fixture builds a canvas, a panel and a button; tests queue input, step a frame so
 * that it is handled, then read what reached a Probe. Screen positions are in pixels with y
 * pointing up, so expected rectangles and click points can be worked out from anchors, pivot and
 * size. The last tests cover text measurement, stacked layout and scrolling, where sizes or
 * offsets are derived from other elements.
 */
#include <gtest/gtest.h>

#include "platform/check.h"
#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/ui_events.h"
#include "platform/widgets.h"
#include "probe.h"

namespace chessroom::platform {
namespace {

using testing::Probe;
constexpr double kFrame = 1.0 / 60;

// A 1280x720 canvas with a full-screen panel and a button in the middle.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        clearCheckFailures();
        Scene& s = rt.scene();
        canvas = s.createNode("Canvas");
        canvas->add<Canvas>();
        target = s.createNode("mainScriptObj")->add<Probe>();
        panel = s.createNode("InGame", canvas);
        panel->add<RectTransform>()->fillParent();
        button = addButton(panel, "UndoBtn", {0, 0}, {200, 80});
    }
    // The Image matters: a node without a graphic does not catch the pointer, as the panel test
    // shows.
    Button* addButton(Node* parent, const std::string& name, Vec2 pos, Vec2 size) {
        Node* n = rt.scene().createNode(name, parent);
        auto* r = n->add<RectTransform>();
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        n->add<Image>();
        return n->add<Button>();
    }
    // Input is only queued by the first call; the frame step delivers it to the controls.
    void click(Vec2 p) {
        rt.input().click(p);
        rt.step(kFrame);
    }
    Runtime rt;
    Node* canvas = nullptr;
    Node* panel = nullptr;
    Button* button = nullptr;
    Probe* target = nullptr;
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndScale) {
    RectTransform* r = button->node()->get<RectTransform>();
    // Centred on the canvas: 640 - 100 = 540 and 360 - 40 = 320.
    EXPECT_EQ(r->screenRect(), (Rect{540, 320, 200, 80}));
    r->anchorMin = r->anchorMax = {1, 1};
    r->pivot = {1, 1};
    r->anchoredPosition = {-10, -20};
    // Anchor and pivot are now both top right: 1280 - 10 - 200 = 1070 and 720 - 20 - 80 = 620.
    EXPECT_EQ(r->screenRect(), (Rect{1070, 620, 200, 80}));
    button->node()->setLocalScale({0.5f, 0.5f, 1});  // shrinks about the pivot
    // The pivot point (1270, 700) stays put, so half the size gives 1270 - 100 = 1170 and 700 - 40
    // = 660.
    EXPECT_EQ(r->screenRect(), (Rect{1170, 660, 100, 40}));
    canvas->get<Canvas>()->scaleFactor = 2;  // canvas units are two pixels
    button->node()->setLocalScale({1, 1, 1});
    EXPECT_EQ(r->screenRect(), (Rect{1280 - 20 - 400, 720 - 40 - 160, 400, 160}));
    // Offsets run from the anchors to the corners, so they must read back unchanged whatever the
    // pivot is.
    r->setOffsets({-5, -5}, {5, 5});
    EXPECT_EQ(r->offsetMin(), (Vec2{-5, -5}));
    EXPECT_EQ(r->offsetMax(), (Vec2{5, 5}));
}

TEST_F(UiTest, ClickCallsTheBoundOperationByName) {
    // The operation is looked up by its name on the target, so the button knows nothing about
    // Probe.
    button->onClick.add(Binding::to(*target, "ping"));
    click({640, 360});
    EXPECT_EQ(target->pings, 1);
    EXPECT_TRUE(rt.input().pointerTakenByUi());
    EXPECT_FALSE(rt.input().pointerPressedOnScene());
    // A press that leaves the button before the release is no click.
    rt.input().pressPointer({640, 360});
    // Press and release fall in separate frames here, so the button has to remember where the
    // press began.
    rt.step(kFrame);
    rt.input().releasePointer({100, 100});
    rt.step(kFrame);
    EXPECT_EQ(target->pings, 1);
}

TEST_F(UiTest, PressOnAPlainPanelGraphicStillShieldsTheBoard) {
    rt.input().pressPointer({100, 100});
    rt.step(kFrame);
    EXPECT_FALSE(rt.input().pointerTakenByUi());  // the panel has no graphic
    EXPECT_TRUE(rt.input().pointerPressedOnScene());
    panel->add<Image>();
    rt.input().pressPointer({100, 100});
    rt.step(kFrame);
    EXPECT_TRUE(rt.input().pointerTakenByUi());
    // A group that lets the pointer through, or an inactive panel, does not shield.
    panel->add<GroupAlpha>()->blocksPointer = false;
    rt.input().pressPointer({100, 100});
    rt.step(kFrame);
    EXPECT_FALSE(rt.input().pointerTakenByUi());
}

TEST_F(UiTest, TopmostActiveWidgetWins) {
    Button* over = addButton(panel, "Over", {0, 0}, {100, 100});  // later sibling: on top
    // Each button passes its own number, so lastInt tells which one received the click.
    over->onClick.add(Binding::withArg(*target, "setInt", 2));
    button->onClick.add(Binding::withArg(*target, "setInt", 1));
    click({640, 360});
    EXPECT_EQ(target->lastInt, 2);
    // With the upper button inactive, the same point reaches the one beneath it.
    over->node()->setActive(false);
    click({640, 360});
    EXPECT_EQ(target->lastInt, 1);
    // A later canvas lies on top of an earlier one with a lower sort order.
    Node* top = rt.scene().createNode("Overlay");
    top->add<Canvas>()->sortOrder = 5;
    // Covers the whole screen, so it would take the click anywhere if its canvas is on top.
    Button* overlay = addButton(top, "Blocker", {0, 0}, {1280, 720});
    overlay->onClick.add(Binding::withArg(*target, "setInt", 3));
    click({640, 360});
    EXPECT_EQ(target->lastInt, 3);
    UiHit hit = uiHitTest(rt.scene(), {640, 360});
    EXPECT_EQ(hit.control, overlay);
}

TEST_F(UiTest, NonInteractableControlsTakeThePointerButDoNothing) {
    button->onClick.add(Binding::to(*target, "ping"));
    // A disabled button still hides the scene behind it; otherwise a click on it would act on the
    // board.
    button->interactable = false;
    click({640, 360});
    EXPECT_EQ(target->pings, 0);
    EXPECT_TRUE(rt.input().pointerTakenByUi());
    button->interactable = true;
    // The button itself is enabled again, but a group on its parent switches off the controls
    // below it.
    panel->add<GroupAlpha>()->interactable = false;
    click({640, 360});
    EXPECT_EQ(target->pings, 0);
}

TEST_F(UiTest, ToggleSliderAndTextInputPassTheirValues) {
    Node* tn = rt.scene().createNode("SoundToggle", panel);
    tn->add<RectTransform>()->anchoredPosition = {0, 200};
    tn->add<Image>();
    Toggle* toggle = tn->add<Toggle>();
    toggle->onValueChanged.add(Binding::to(*target, "setBool"));
    // The toggle sits 200 above the centre of the screen: 360 + 200 = 560.
    click({640, 560});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(target->lastBool);
    // The second argument suppresses the change event, so the target keeps the true from the
    // click.
    toggle->setIsOn(false, false);  // silent set, as when a screen shows a stored value
    EXPECT_TRUE(target->lastBool);

    Node* sn = rt.scene().createNode("AILevelSlider", panel);
    auto* sr = sn->add<RectTransform>();
    sr->anchoredPosition = {0, -200};
    sr->sizeDelta = {400, 20};
    sn->add<Image>();
    Slider* slider = sn->add<Slider>();
    slider->minValue = 1;
    slider->maxValue = 4;
    slider->wholeNumbers = true;
    slider->onValueChanged.add(Binding::to(*target, "setFloat"));
    // The slider is 400 wide around x = 640, so it runs from 440 to 840 and this click lands 60
    // percent along.
    click({440 + 400 * 0.6f, 160});  // 1 + 3 * 0.6 = 2.8 -> 3
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_FLOAT_EQ(target->lastFloat, 3);
    // Values set from code are held to the range as well, so 9 becomes the maximum of 4.
    slider->setValue(9);
    EXPECT_FLOAT_EQ(slider->value(), 4);

    Node* in = rt.scene().createNode("NamePlayer1", panel);
    in->add<RectTransform>()->anchoredPosition = {-400, 0};
    in->add<Image>();
    TextInput* input = in->add<TextInput>();
    input->characterLimit = 5;
    input->onValueChanged.add(Binding::to(*target, "setString"));
    click({240, 360});
    EXPECT_TRUE(input->focused());
    rt.input().typeText("Wil");
    rt.step(kFrame);
    // "Wil" gains an l, loses two characters and becomes "Wi", then the rest is added.
    rt.input().typeText("l\b\bliam!");
    rt.step(kFrame);
    EXPECT_EQ(input->text(), "Wilia");  // "Wiliam!" cut at the limit
    EXPECT_EQ(target->lastString, "Wilia");
    click({10, 700});  // elsewhere: editing ends
    EXPECT_FALSE(input->focused());
}

TEST_F(UiTest, BindingsAreCheckedAtSceneBuildTime) {
    button->onClick.add(Binding::to(*target, "ping"));
    EXPECT_TRUE(button->checkBindings());
    button->onClick.add(Binding::to(*target, "pnig"));
    // One bad name among several bindings fails the whole check, without any click being needed.
    EXPECT_FALSE(button->checkBindings());
    Node* tn = rt.scene().createNode("t", panel);
    Toggle* toggle = tn->add<Toggle>();
    toggle->onValueChanged.add(Binding::to(*target, "setInt"));  // int, but gets a bool
    EXPECT_FALSE(toggle->checkBindings());
    toggle->onValueChanged.clear();
    toggle->onValueChanged.add(Binding::to(*target, "ping"));  // no argument: allowed
    // The earlier mismatch was cleared, so the two failures counted below are the misspelt name
    // and the int operation.
    EXPECT_TRUE(toggle->checkBindings());
    EXPECT_EQ(checkFailures().size(), 2u);
}

TEST_F(UiTest, TextPreferredHeightWrapsInItsWidth) {
    Node* n = rt.scene().createNode("Text", panel);
    auto* r = n->add<RectTransform>();
    r->sizeDelta = {100, 30};
    Text* t = n->add<Text>();
    // A width of 100 holds 20 characters. Adding "WANT" to the first line would make 21, so it
    // wraps, and two lines of 12 give 24.
    t->fontSize = 10;  // 5 units per character, 12 per line
    t->setText("ARE YOU SURE YOU WANT TO QUIT?");
    // Lines of at most 20 characters: "ARE YOU SURE YOU" / "WANT TO QUIT?"
    EXPECT_FLOAT_EQ(t->preferredHeight(), 24);
    t->setText("one\ntwo\nthree");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 36);
    t->wordWrap = false;
    t->setText("ARE YOU SURE YOU WANT TO QUIT?");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 12);
    // All 30 characters on one line at 5 units each.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 150);
}

TEST_F(UiTest, VerticalLayoutStacksRowsByPreferredHeight) {
    Node* bg = rt.scene().createNode("BG", panel);
    auto* br = bg->add<RectTransform>();
    // The height of 10 is only a starting value; the layout replaces it with the sum of its rows.
    br->sizeDelta = {300, 10};
    auto* layout = bg->add<VerticalLayout>();
    layout->paddingTop = 10;
    layout->paddingBottom = 10;
    layout->spacing = 5;
    Node* text = rt.scene().createNode("Text", bg);
    text->add<RectTransform>();
    text->add<LayoutElement>()->preferredHeight = 60;
    Node* buttons = rt.scene().createNode("Buttons", bg);
    buttons->add<RectTransform>()->sizeDelta = {300, 40};
    rt.step(kFrame);
    // Padding, text, spacing, buttons and padding again: 125. The buttons row has no
    // LayoutElement, so its own height of 40 counts.
    EXPECT_FLOAT_EQ(br->sizeDelta.y, 10 + 60 + 5 + 40 + 10);
    // Measured down from the top, past the padding, the text and one gap: 10 + 60 + 5.
    EXPECT_FLOAT_EQ(buttons->get<RectTransform>()->anchoredPosition.y, -75);
    text->get<LayoutElement>()->preferredHeight = 100;
    rt.step(kFrame);
    // The layout is worked out again with each step, so 40 more for the text turns 125 into 165.
    EXPECT_FLOAT_EQ(br->sizeDelta.y, 165);
}

TEST_F(UiTest, ScrollAreaDragMovesContentWithinRange) {
    Node* view = rt.scene().createNode("Scroll", panel);
    auto* vr = view->add<RectTransform>();
    vr->sizeDelta = {300, 200};
    view->add<Image>();
    Node* content = rt.scene().createNode("Content", view);
    auto* cr = content->add<RectTransform>();
    // Fixed to the top edge with the pivot there too, so anchoredPosition.y is directly how far
    // the content has been scrolled.
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0.5f, 1};
    cr->sizeDelta = {0, 500};
    ScrollArea* area = view->add<ScrollArea>();
    area->content = content->handle();
    EXPECT_FLOAT_EQ(area->verticalPosition(), 1);
    // The view covers y from 260 to 460, so the press lands on its Image and begins a drag.
    rt.input().pressPointer({640, 300});
    rt.step(kFrame);
    rt.input().movePointer({640, 450});
    rt.step(kFrame);
    EXPECT_FLOAT_EQ(cr->anchoredPosition.y, 150);
    // The content can move 500 - 200 = 300, and 150 of that is half. Position 1 is the top and 0
    // the bottom.
    EXPECT_FLOAT_EQ(area->verticalPosition(), 0.5f);
    // That is 600 above the press and outside the view. The drag goes on, but the offset stops at
    // 300.
    rt.input().movePointer({640, 900});
    rt.step(kFrame);
    EXPECT_FLOAT_EQ(cr->anchoredPosition.y, 300);  // the bottom of the content
    rt.input().releasePointer({640, 900});
    rt.step(kFrame);
    // Setting the position from code takes effect at once, with no frame step before the check.
    area->setVerticalPosition(1);
    EXPECT_FLOAT_EQ(cr->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace chessroom::platform
