/*
 * Builds the canvas widgets as scene nodes. Nearly every widget starts in `rect`, which creates
 * and places a node; images, texts, controls and view components are then added to it or to child
 * nodes. A control holds no logic: its event goes through a `Binding` to the one controller the
 * builder was given, by operation name. Children are created from back to front, since later ones
 * cover earlier ones. Role and style tables supply the defaults, and a caller may still change the
 * returned text or node afterwards.
 */
#include "ui/scene_canvas_builder.h"

#include <utility>

#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/button_press_view.h"
#include "ui/controller_names.h"
#include "ui/scene_canvas.h"
#include "ui/text_fit.h"

namespace chessroom::ui {

using platform::Binding;
using platform::Color;
using platform::Node;
using platform::TextAlign;

// Sets `fixed`, which is what makes `button` bind the argument. A plain `{op}` leaves it false,
// and its `arg` is then ignored.
Call with(const char* op, platform::OpArg arg) {
    return {op, std::move(arg), true};
}

namespace {

struct RoleStyle {
    float size;
    bool bold;
    Color colour;
    TextAlign align;
};
constexpr RoleStyle styleOf(TextRole role) {
    switch (role) {
        case TextRole::Title:
            return {64, true, palette::kTitle, TextAlign::MiddleCenter};
        case TextRole::Heading:
            return {38, true, palette::kTextLight, TextAlign::MiddleCenter};
        case TextRole::Body:
            return {26, false, palette::kTextLight, TextAlign::MiddleCenter};
        case TextRole::Caption:
            return {20, false, palette::kTextMuted, TextAlign::MiddleCenter};
        case TextRole::Label:
            return {24, true, palette::kTextLight, TextAlign::MiddleLeft};
        case TextRole::Value:
            return {22, true, palette::kTitle, TextAlign::MiddleRight};
    }
    // Reached only by a value outside the enumerators; it keeps the function returning a usable
    // style.
    return {24, false, palette::kTextLight, TextAlign::MiddleCenter};
}

struct ButtonColours {
    Color face, edge, caption;
};
constexpr ButtonColours coloursOf(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return {palette::kPrimary, palette::kPrimaryEdge, palette::kTextDark};
        case ButtonStyle::Danger:
            return {palette::kDanger, palette::kDangerEdge, palette::kTextLight};
        case ButtonStyle::Secondary:
            // Secondary leaves the switch for the return below, which therefore also serves as the
            // fallback for an unknown style.
            break;
    }
    return {palette::kSecondary, palette::kSecondaryEdge, palette::kTextLight};
}

// `takesHits` is true for the image on a control's own node and false for the parts laid over it,
// so the parts do not take the pointer from the control.
platform::Image* roundedImage(Node* n, const char* sprite, Color colour, bool takesHits) {
    auto* image = n->add<platform::Image>();
    image->sprite = platform::makeTexture(sprite);
    image->color = colour;
    image->raycastTarget = takesHits;
    return image;
}

// Caption height of a button: its size minus the darker bottom edge.
constexpr float kButtonEdge = 5;

}  // namespace

// `own_` must stay declared before `objects_`: members are initialised in declaration order, and
// `objects_` may refer to what `own_` holds. The scene, the controller and a passed record are
// kept by reference, so they must outlive the builder; a record of its own goes away with it.
CanvasBuilder::CanvasBuilder(platform::Scene& scene, platform::Component& controller,
                             CanvasObjects* objects)
    : scene_(scene),
      controller_(controller),
      own_(objects ? nullptr : std::make_unique<CanvasObjects>()),
      objects_(objects ? *objects : *own_) {}

// Defined here because the header only forward-declares `CanvasObjects`, and the `unique_ptr`
// needs the complete type to delete it.
CanvasBuilder::~CanvasBuilder() = default;

Node* CanvasBuilder::rect(Node* parent, const char* name, const Placement& at) {
    Node* n = scene_.createNode(name, parent);
    at.applyTo(*n->add<platform::RectTransform>());
    return n;
}

Node* CanvasBuilder::panel(Node* parent, const char* name, Color backdrop) {
    Node* n = scene_.createNode(name, parent);
    n->add<platform::RectTransform>()->fillParent();
    // A fully transparent backdrop gets no image at all, so the panel itself has no graphic that
    // could take taps.
    if (backdrop.a > 0) n->add<platform::Image>()->color = backdrop;
    return n;
}

Node* CanvasBuilder::card(Node* parent, const char* name, const Placement& at, Color colour) {
    Node* n = rect(parent, name, at);
    roundedImage(n, kRounded, colour, false);
    return n;
}

platform::Text* CanvasBuilder::text(Node* parent, const char* name, const Placement& at,
                                    const std::string& value, TextRole role) {
    Node* n = rect(parent, name, at);
    auto* t = n->add<platform::Text>();
    const RoleStyle s = styleOf(role);
    t->raycastTarget = false;
    t->setText(value);
    t->fontSize = s.size;
    t->font = s.bold ? "DejaVuSans-Bold" : "DejaVuSans";
    t->color = s.colour;
    t->align = s.align;
    return t;
}

Node* CanvasBuilder::button(Node* parent, const char* name, const Placement& at,
                            const std::string& label, std::vector<Call> calls, ButtonStyle style) {
    const ButtonColours c = coloursOf(style);
    Node* n = rect(parent, name, at);
    // The node's own rounded image is the darker edge and takes the hits; the face sits on
    // it, raised by the edge, so the button reads as a key that can be pressed.
    roundedImage(n, kRounded, c.edge, true);
    auto* b = n->add<platform::Button>();
    // The operations are added in the order given. `calls` is the function's own copy, so its
    // arguments can be moved out.
    for (Call& call : calls)
        b->onClick.add(call.fixed ? Binding::withArg(controller_, call.op, std::move(call.arg))
                                  : Binding::to(controller_, call.op));
    // Stretched over the node, 5 units shorter and 2.5 higher: on a button 60 high the face is 55
    // high and covers 5 to 60, leaving the edge visible below.
    const Placement face{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, kButtonEdge / 2}, {0, -kButtonEdge}};
    roundedImage(rect(n, "Face", face), kRounded, c.face, false);
    const float height = at.size.y;
    platform::Text* caption =
        text(n, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, kButtonEdge / 2}, {-12, -kButtonEdge}},
             label, TextRole::Label);
    // The Label role is left-aligned and light, so alignment, colour and size are replaced here.
    caption->align = TextAlign::MiddleCenter;
    caption->color = c.caption;
    // Heights 72, 64 and 54 give sizes 28, 24 and 20. The height is the placement's own size, so a
    // button stretched by its anchors with size 0 gets 20.
    caption->fontSize = height >= 70 ? 28 : (height >= 56 ? 24 : 20);
    caption->wordWrap = false;
    n->add<buttonPressView>()->sink = kButtonEdge - 1;
    return n;
}

Node* CanvasBuilder::toggle(Node* parent, const char* name, const Placement& at,
                            const std::string& label, const char* op) {
    Node* n = rect(parent, name, at);
    // The image covers the whole row, so a tap on the label counts as well as one on the switch.
    roundedImage(n, kRoundedSmall, palette::kCardRow, true);
    auto* t = n->add<platform::Toggle>();
    t->onValueChanged.add(Binding::to(controller_, op));
    // The switch: "Track" shows the "on" colour; "Background", in the same place, covers it in
    // the "off" colour and its image is shown exactly while the toggle is off (the field-bound
    // toggle widgets drive that child by its name); "Knob" is the disc that slides along.
    const Placement switchAt = kRight.at({-18, 0}, {76, 40});
    roundedImage(rect(n, "Track", switchAt), kRounded, palette::kSwitchOn, false);
    Node* background = rect(n, "Background", switchAt);
    roundedImage(background, kRounded, palette::kSwitchOff, false);
    // Centred 18 left of the middle of a switch 76 wide, a disc of 32 leaves 38 - 18 - 16 = 4
    // units at the left end, the same as above and below it.
    roundedImage(rect(background, "Knob", kCenter.at({-18, 0}, {32, 32})), kRounded,
                 palette::kTextLight, false);
    // Starts 22 from the left and ends 130 - 22 = 108 from the right, clear of the switch, which
    // takes 18 + 76 = 94.
    text(n, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {22, 0}, {-130, 0}}, label, TextRole::Label);
    n->add<toggleSwitchView>();
    return n;
}

Node* CanvasBuilder::slider(Node* parent, const char* name, const Placement& at, float lo, float hi,
                            bool wholeNumbers, const char* op, std::vector<std::string> valueNames,
                            Node* valueLabelParent) {
    Node* n = rect(parent, name, at);
    // The whole rectangle takes the pointer; the visible bar is thinner.
    n->add<platform::Image>()->color = palette::kClear;
    auto* s = n->add<platform::Slider>();
    s->minValue = lo;
    s->maxValue = hi;
    s->wholeNumbers = wholeNumbers;
    // The range is set before the value and the listener is added after it, so this starting value
    // does not reach the controller.
    s->setValue(lo, false);
    s->onValueChanged.add(Binding::to(controller_, op));
    // Shared by the track and the fill, so that the fill lies exactly over the track.
    const Placement bar{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 12}};
    roundedImage(rect(n, "Track", bar), kRoundedSmall, palette::kSwitchOff, false);
    roundedImage(rect(n, "Fill", bar), kRoundedSmall, palette::kPrimary, false)->filled = true;
    roundedImage(rect(n, "Handle", kCenter.at({0, 0}, {30, 30})), kRounded, palette::kTextLight,
                 false);
    auto* view = n->add<sliderView>();
    view->valueNames = std::move(valueNames);
    // The label is a child of the given parent, not of the slider, so its place is relative to
    // that parent. With null no label is made and `valueText` stays unset.
    if (valueLabelParent) {
        platform::Text* value =
            text(valueLabelParent, "Value", kRight.at({-20, 0}, {160, 40}), "", TextRole::Value);
        view->valueText = value->node()->handle();
    }
    return n;
}

Node* CanvasBuilder::input(Node* parent, const char* name, const Placement& at) {
    Node* n = rect(parent, name, at);
    roundedImage(n, kRoundedSmall, palette::kInputFace, true);
    n->add<platform::TextInput>()->characterLimit = 16;
    // The margins are 42 - 30 = 12 on the left and 42 + 30 = 72 on the right, which is the room
    // the count takes (8 + 64).
    platform::Text* value =
        text(n, "Value", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-30, 0}, {-84, 0}}, "", TextRole::Body);
    value->color = palette::kTextDark;
    value->wordWrap = false;
    // The count of characters used of those allowed, at the right end of the field.
    platform::Text* count = text(n, "Count", kRight.at({-8, 0}, {64, 30}), "", TextRole::Caption);
    count->fontSize = 18;
    count->font = "DejaVuSans-Bold";
    count->color = palette::kPlaceholder;
    count->align = TextAlign::MiddleRight;
    n->add<textInputView>();
    return n;
}

Node* CanvasBuilder::image(Node* parent, const char* name, const Placement& at, Color colour) {
    Node* n = rect(parent, name, at);
    auto* image = n->add<platform::Image>();
    image->raycastTarget = false;
    image->color = colour;
    return n;
}

Node* CanvasBuilder::avatar(Node* parent, const char* name, const Placement& at, int player) {
    Node* n = image(parent, name, at);
    auto* view = n->add<avatarView>();
    view->player = player;
    // `shared_from_this` needs a controller already owned by a shared pointer, so this cannot run
    // from the controller's constructor.
    view->controller = platform::Handle<platform::Component>(controller_.shared_from_this());
    return n;
}

Node* CanvasBuilder::backButton(Node* parent) {
    // `headerPlacement` repeats this offset and width (24 and 150); change them together.
    return button(parent, "BackBtn", kTopLeft.at({24, -24}, {150, 60}), "< BACK",
                  {{op::backButtonFunctions}});
}

Placement headerPlacement() {
    // Across the top, clear of the back button (24 + 150 units from the left) on both sides
    // so that it stays centred.
    constexpr float kBesideBack = 24 + 150 + 12;
    // The inset is 186 on each side: on a canvas 1280 wide the heading is 1280 - 372 = 908 wide,
    // from 186 to 1094.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -28}, {-2 * kBesideBack, 64}};
}

platform::Text* CanvasBuilder::header(Node* parent, const std::string& title) {
    return fittedLine(text(parent, "Header", headerPlacement(), title, TextRole::Heading), 26);
}

// Call it after setting the font size, because the current size becomes the upper limit: a heading
// of 38 passed with 26 stays between the two. Call it once per text, as each call adds another
// component.
platform::Text* fittedLine(platform::Text* text, float smallest) {
    auto* fit = text->node()->add<textFitLine>();
    fit->largest = text->fontSize;
    fit->smallest = smallest;
    text->wordWrap = false;
    return text;
}

}  // namespace chessroom::ui
