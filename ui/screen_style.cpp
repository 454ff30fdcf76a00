/*
 * Polls controls, layout rectangles and controller fields on update and writes the result into the
 * scene nodes that display it. Nothing here waits for change events; costly steps such as placing,
 * text fitting and texture making are guarded by the last value handled, kept in members like
 * `applied_`, `shown_` and `placed_`. Children are looked up by name and skipped when absent. The
 * player card has the strictest order: its shape comes from its own rectangle, the parts are
 * placed for that shape, and only then are the captured line and the name fitted to their boxes.
 */
#include "ui/screen_style.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "ui/board_frame.h"
#include "ui/controller_names.h"
#include "ui/text_fit.h"
#include "ui/ui_animator.h"
#include "ui/ui_decorations.h"

namespace chessroom::ui {

using platform::Node;
using platform::Vec2;

// Overwrites all five layout values, so a caller that wants to keep one, such as a height, must
// save it first and put it back afterwards.
void Placement::applyTo(platform::RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = pos;
    rect.sizeDelta = size;
}

void canvasScaler::apply() {
    platform::Runtime* rt = runtime();
    auto* canvas = node()->get<platform::Canvas>();
    if (!rt || !canvas) return;
    const Vec2 screen = rt->screenSize();
    const float shortSide = std::min(screen.x, screen.y);
    // A 1920x1080 screen gives 1080 / 720 = 1.5, and a 720x1280 one gives 1. With a short side of
    // zero the previous factor stays, so later divisions by the canvas unit do not meet a zero
    // from here.
    if (shortSide > 0) canvas->scaleFactor = shortSide / kReferenceShortSide;
}

// The target is dereferenced at once, so it must not be null. Only its handle is kept, and
// update() resolves that again each time and skips an entry whose node is gone.
void orientationLayout::add(Node* target, Placement landscape, Placement portrait,
                            float verticalMargin) {
    Entry e;
    e.target = target->handle();
    e.landscape = landscape;
    e.portrait = portrait;
    e.verticalMargin = verticalMargin;
    entries.push_back(e);
}

void orientationLayout::add(Node* target, Placement landscape, Placement portrait,
                            Placement narrow) {
    // This call resolves to the overload with the default margin of -1, so an entry with a narrow
    // placement starts without a height limit. It also appends the entry that back() completes
    // below.
    add(target, landscape, portrait);
    entries.back().narrow = narrow;
    entries.back().hasNarrow = true;
}

// The built sizes are read here and now, so call this after the text has its font size and its
// textFitLine. A null node or one without a Text is ignored. Without `narrowSmallest` the lower
// limit never exceeds the narrow size: built limits 30 and 20 with a narrow size of 18 give
// min(20, 18) = 18.
void orientationLayout::addNarrowFont(Node* text, float narrowSize, float narrowSmallest) {
    const auto* t = text ? text->get<platform::Text>() : nullptr;
    if (!t) return;
    const auto* fit = text->get<textFitLine>();
    const float smallest = fit ? fit->smallest : t->fontSize;
    fonts_.push_back({text->handle(), fit ? fit->largest : t->fontSize, narrowSize, smallest,
                      narrowSmallest > 0 ? narrowSmallest : std::min(smallest, narrowSize)});
}

namespace {

// Height of a node's parent in canvas units (0 without one).
float parentHeight(const Node& n) {
    // The result is the parent's laid-out height, not its sizeDelta, which would say little for a
    // stretched parent. A 1920 pixel high parent at 1.5 pixels per unit yields 1280.
    const Node* parent = n.parent();
    const auto* rect = parent ? parent->get<platform::RectTransform>() : nullptr;
    if (!rect) return 0;
    const Vec2 unit = platform::canvasUnitOf(*parent);
    return unit.y > 0 ? rect->screenRect().height / unit.y : 0;
}

}  // namespace

void orientationLayout::update() {
    platform::Runtime* rt = runtime();
    if (!rt) return;
    // The shape of the canvas this panel lays out in: narrower than the screen's canvas
    // where the panel is laid out for touch.
    const auto* own = node()->get<platform::RectTransform>();
    const Vec2 unit = platform::canvasUnitOf(*node());
    const platform::Rect r = own ? own->screenRect() : platform::Rect{};
    const Vec2 canvas = own && unit.x > 0 && unit.y > 0 ? Vec2{r.width / unit.x, r.height / unit.y}
                                                        : rt->screenSize();
    // The tests below rely on the numeric order of the shapes: 0 landscape, 1 portrait, 2 narrow
    // portrait.
    const int orientation = static_cast<int>(hudShapeOf(canvas));
    // `applied_` starts at -1, so the first update counts as a change and places every live entry.
    const bool changed = orientation != applied_;
    applied_ = orientation;
    if (changed)
        for (const FontEntry& f : fonts_)
            if (Node* n = f.target.get()) {
                const float size = orientation == 2 ? f.narrow : f.built;
                n->get<platform::Text>()->fontSize = size;
                if (auto* fit = n->get<textFitLine>()) {
                    // Both limits of the fit move along with the font size; otherwise the fit
                    // would go on working between the limits of the previous shape.
                    fit->largest = size;
                    fit->smallest = orientation == 2 ? f.narrowSmallest : f.builtSmallest;
                }
            }
    for (const Entry& e : entries) {
        Node* n = e.target.get();
        // Without a shape change only entries with a vertical margin go on, because their parent's
        // height can change while the shape stays the same.
        if (!n || (!changed && e.verticalMargin < 0)) continue;
        auto* rect = n->get<platform::RectTransform>();
        if (!rect) continue;
        // On a narrow canvas an entry without a narrow placement falls through to its portrait
        // one, as 2 also satisfies `>= 1`.
        const Placement& p = orientation == 2 && e.hasNarrow ? e.narrow
                             : orientation >= 1              ? e.portrait
                                                             : e.landscape;
        if (changed) {
            // Read before applyTo() overwrites sizeDelta, so that a height set by someone else
            // survives the change of shape.
            const float height = rect->sizeDelta.y;
            p.applyTo(*rect);
            if (e.keepHeight) rect->sizeDelta.y = height;
            // A screen's slide-in ends where the node now is.
            if (auto* slide = n->get<uiAnimator>()) {
                slide->targetPosX = p.pos.x;
                slide->targetPosY = p.pos.y;
            }
            // A nudged node (an arrow) sways about its new place.
            if (auto* nudge = n->get<uiPingPongAnim>()) nudge->startPos = p.pos;
        }
        // The limit starts from the placement's height rather than the current one, so a box that
        // was shortened grows back with its parent. For a size of 1100 and a margin of 200, a
        // parent of 1200 gives 1000 and a parent of 1400 gives the full 1100. Room of zero or
        // less, which includes a missing parent, leaves the height alone.
        if (e.verticalMargin >= 0)
            if (const float room = parentHeight(*n) - e.verticalMargin; room > 0)
                rect->sizeDelta.y = std::min(p.size.y, room);
    }
}

void toggleSwitchView::update() {
    auto* toggle = node()->get<platform::Toggle>();
    Node* track = node()->find("Background");
    if (!toggle || !track) return;
    const bool on = toggle->isOn();
    // The "off" cover hides while on, uncovering the "on" colour of "Track" beneath it.
    if (auto* image = track->get<platform::Image>()) image->setEnabled(!on);
    Node* knob = track->find("Knob");
    auto* trackRect = track->get<platform::RectTransform>();
    if (!knob || !trackRect) return;
    if (auto* knobRect = knob->get<platform::RectTransform>()) {
        // The knob rests inside the track, 4 units from the end it points at.
        const float travel = (trackRect->sizeDelta.x - knobRect->sizeDelta.x) / 2 - 4;
        // The offset is symmetric, so the knob has to be anchored at the middle of the track. A 64
        // unit track with a 28 unit knob gives (64 - 28) / 2 - 4 = 14, so the knob sits at +14 or
        // -14.
        knobRect->anchoredPosition.x = on ? travel : -travel;
    }
}

void sliderView::update() {
    auto* slider = node()->get<platform::Slider>();
    if (!slider) return;
    const float span = slider->maxValue - slider->minValue;
    // Position along the range from 0 to 1. An empty or reversed range counts as 0, which avoids a
    // division by zero.
    const float t =
        span > 0 ? std::clamp((slider->value() - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
    if (Node* fill = node()->find("Fill"))
        if (auto* image = fill->get<platform::Image>()) {
            image->filled = true;
            image->fillAmount = t;
        }
    auto* own = node()->get<platform::RectTransform>();
    // The handle's offset is measured from the middle of the bar: t = 0.75 on a bar 200 units wide
    // puts it at +50. This assumes a handle anchored at the centre.
    if (Node* handle = node()->find("Handle"); handle && own)
        if (auto* rect = handle->get<platform::RectTransform>())
            // Along the bar as laid out: a slider may stretch with its row.
            if (const Vec2 unit = platform::canvasUnitOf(*node()); unit.x > 0)
                rect->anchoredPosition.x = (t - 0.5f) * own->screenRect().width / unit.x;
    Node* label = valueText.get();
    if (!label) return;
    auto* text = label->get<platform::Text>();
    if (!text) return;
    // The value's distance from the minimum, rounded, selects the name: a slider starting at 1
    // with value 3 shows `valueNames[2]`. With no names, or an index beyond them, the percentage
    // is shown instead, so a range of 0 to 1 at 0.25 reads "25%".
    const long index = std::lround(slider->value() - slider->minValue);
    if (index >= 0 && index < static_cast<long>(valueNames.size()))
        text->setText(valueNames[static_cast<std::size_t>(index)]);
    else
        text->setText(std::to_string(std::lround(t * 100)) + "%");
}

void textInputView::update() {
    auto* input = node()->get<platform::TextInput>();
    Node* value = node()->find("Value");
    if (!input || !value) return;
    auto* text = value->get<platform::Text>();
    if (!text) return;
    const bool empty = input->text().empty();
    // Focus alone removes the placeholder, so an empty field being typed in shows just the caret.
    std::string shown = empty && !input->focused() ? placeholder : input->text();
    if (input->focused()) shown += "|";
    // Measured only when the text changes; a text wider than the field ends in an ellipsis.
    if (shown != shown_) {
        // The full string is remembered, not what the Text ends up with. A fitted text may be cut,
        // and comparing against that would measure it again on every update.
        shown_ = shown;
        setTextFitted(*text, shown);
    }
    text->color = empty && !input->focused() ? palette::kPlaceholder : palette::kTextDark;
    if (Node* count = node()->find("Count"))
        if (auto* t = count->get<platform::Text>()) {
            // Only while typing: a name at rest reads alone in its field.
            const long used = static_cast<long>(utf8Length(input->text()));
            // The count is cleared by writing an empty string, and a character limit of zero or
            // less shows none.
            t->setText(empty || !input->focused() || input->characterLimit <= 0
                           ? ""
                           : std::to_string(used) + "/" + std::to_string(input->characterLimit));
        }
}

namespace {
// The field is looked up in the registry before it is read. A null component, an unknown name, no
// value or a value of another type all end in `fallback`, so the views keep working before a
// controller is bound.
int intField(platform::Component* c, const char* name, int fallback) {
    if (!c || !c->registry().hasField(name)) return fallback;
    const auto v = c->readField(name);
    if (!v) return fallback;
    if (const int* i = std::get_if<int>(&*v)) return *i;
    return fallback;
}
// Anything that cannot be read as a bool counts as false.
bool boolField(platform::Component* c, const char* name) {
    if (!c || !c->registry().hasField(name)) return false;
    const auto v = c->readField(name);
    const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
    return b && *b;
}
// Anything that cannot be read as a string counts as empty, which the player card treats as "no
// clock", "nothing captured" or "no name set".
std::string textField(platform::Component* c, const char* name) {
    if (!c || !c->registry().hasField(name)) return "";
    const auto v = c->readField(name);
    const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? *s : "";
}
}  // namespace

// The fallback of 10 lies outside the picture range 0 to 9, so the image stays transparent while
// no controller can be read.
void avatarView::update() {
    const int avatar =
        intField(controller.get(), player == 0 ? field::chosenAvatar0 : field::chosenAvatar1, 10);
    auto* image = node()->get<platform::Image>();
    if (!image) return;
    const bool picture = avatar >= 0 && avatar < 10;
    image->color.a = picture ? 1.0f : 0.0f;
    // The texture is made only when the number changes. `shown_` also records numbers without a
    // picture, so going from 3 to 10 and back to 3 makes the texture again.
    if (picture && avatar != shown_)
        image->sprite = platform::makeTexture("Avatars/" + std::to_string(avatar));
    shown_ = avatar;
}

namespace {
// The font sizes of the captured pieces: at most as built, at least still told apart.
constexpr float kCapturedLargest = 30;
constexpr float kCapturedSmallest = 12;
}  // namespace

void hudPlayerCard::placeParts(int shapeIndex, bool timed) {
    // Shape and clock state are packed into one number, so a change in either places the parts
    // again: narrow portrait (2) with a clock gives 2 * 2 + 1 = 5, without one 4.
    const int key = shapeIndex * 2 + (timed ? 1 : 0);
    if (key == placed_) return;
    placed_ = key;
    const auto shape = static_cast<HudShape>(shapeIndex);
    const bool narrow = shape == HudShape::NarrowPortrait;
    const bool portrait = shape == HudShape::Portrait;
    constexpr std::pair<const char*, CardPart> kParts[] = {{"Avatar", CardPart::Avatar},
                                                           {"Name", CardPart::Name},
                                                           {"Turn", CardPart::Turn},
                                                           {"Clock", CardPart::Clock},
                                                           {"Captured", CardPart::Captured}};
    for (const auto& [name, part] : kParts)
        if (Node* child = node()->find(name))
            if (auto* rect = child->get<platform::RectTransform>())
                cardPartPlacement(part, shape, timed).applyTo(*rect);
    // The low narrow card takes smaller lines (never under 14 units); "15:00" fits the
    // portrait clock box.
    const auto fontOf = [this](const char* part, float size) {
        if (Node* n = node()->find(part))
            if (auto* t = n->get<platform::Text>()) t->fontSize = size;
    };
    fontOf("Name", narrow ? 18.0f : 20.0f);
    fontOf("Turn", narrow ? 14.0f : 20.0f);
    fontOf("Captured", narrow ? 17.0f : 30.0f);
    fontOf("Clock", narrow ? 24.0f : portrait ? 32.0f : 28.0f);
    if (Node* clock = node()->find("Clock"))
        if (auto* t = clock->get<platform::Text>())
            t->align = portrait || narrow ? platform::TextAlign::MiddleRight
                                          : platform::TextAlign::MiddleLeft;
    // A name or a captured line fitted to the old width is fitted again.
    fittedWidth_ = fittedCapturedWidth_ = -1;
}

// Fills the two optional lines. The clock text is read first because its being empty or not
// decides the layout of all the parts.
void hudPlayerCard::showClockAndCaptured(platform::Component* c, int shape, bool lit) {
    const platform::Color colour = lit ? palette::kTextDark : palette::kTextLight;
    const std::string clock = textField(c, player == 0 ? field::hudClock0 : field::hudClock1);
    // Must come before the width is measured below: placing the parts can change the box of the
    // captured line and resets the remembered widths.
    placeParts(shape, !clock.empty());
    if (Node* n = node()->find("Clock")) {
        n->setActive(!clock.empty());
        if (auto* t = n->get<platform::Text>()) {
            if (t->text() != clock) t->setText(clock);
            t->color = colour;
        }
    }
    Node* n = node()->find("Captured");
    auto* t = n ? n->get<platform::Text>() : nullptr;
    if (!t) return;
    const std::string captured =
        textField(c, player == 0 ? field::hudCaptured0 : field::hudCaptured1);
    n->setActive(!captured.empty());
    // Measured only when the line or the card's width changes. Everything taken stays in
    // sight: a long line takes smaller pieces, never a cut.
    const float width = textBoxWidth(*t);
    if (captured != fittedCaptured_ || width != fittedCapturedWidth_) {
        fittedCaptured_ = captured;
        fittedCapturedWidth_ = width;
        t->setText(captured);
        t->fontSize = kCapturedLargest;
        // Each fit starts again from the largest size, so a line that became shorter grows back.
        // The size drops one unit per step until the line fits or reaches 12; one that first fits
        // at 22 takes eight steps. A box without width skips the loop.
        while (t->fontSize > kCapturedSmallest && width > 0 && t->preferredWidth() > width)
            t->fontSize = std::max(kCapturedSmallest, t->fontSize - 1);
    }
    t->color = colour;
}

void hudPlayerCard::update() {
    platform::Component* c = controller.get();
    Node* n = node();
    if (Node* marker = soloMarker.get(); marker && player == 1) {
        // Solo games have one player; the card group hides this card's face and children.
        const bool solo = marker->activeSelf();
        // The alpha is written in both cases, so the card reappears once the marker is hidden
        // again. While solo, the rest of the update is skipped.
        if (auto* group = n->get<platform::GroupAlpha>()) group->alpha = solo ? 0.0f : 1.0f;
        if (solo) return;
    }
    const bool over = boolField(c, field::bGameOver);
    // The fallback of -1 is also the value for a draw, so an unreadable winner never lights a
    // card.
    const int winner = intField(c, field::hudWinner, -1);
    const bool toMove = !over && intField(c, field::currentTurn, 0) == player;
    // During play the card of the side to move is lit, afterwards the winner's. After a draw
    // neither is.
    const bool lit = over ? winner == player : toMove;
    if (auto* image = n->get<platform::Image>())
        image->color = lit ? palette::kHudCardActive : palette::kHudCard;
    // The card's shape tells the HUD's: a low card is the narrow portrait one, a wide one the
    // portrait one.
    const auto* rect = n->get<platform::RectTransform>();
    const Vec2 unit = platform::canvasUnitOf(*n);
    const platform::Rect r = rect ? rect->screenRect() : platform::Rect{};
    const float w = unit.x > 0 ? r.width / unit.x : 0, h = unit.y > 0 ? r.height / unit.y : 0;
    // Height is tested before width, since a low card may also be wide: 340x80 is narrow portrait,
    // 340x120 portrait and 260x120 landscape. A card without a measured size falls to landscape.
    const HudShape shape = h > 0 && h < 90 ? HudShape::NarrowPortrait
                           : w > 300       ? HudShape::Portrait
                                           : HudShape::Landscape;
    // Runs before the name is fitted, because placing the parts may change the name's box and font
    // size and resets `fittedWidth_` to force a new fit.
    showClockAndCaptured(c, static_cast<int>(shape), lit);
    if (Node* nameNode = n->find("Name"))
        if (auto* text = nameNode->get<platform::Text>()) {
            // The name comes from the controller, then from the name-entry input, then from a
            // fixed default, each used only if the one before is empty.
            std::string name = textField(c, player == 0 ? field::hudName0 : field::hudName1);
            if (name.empty())
                if (Node* in = nameInput.get())
                    if (auto* input = in->get<platform::TextInput>()) name = input->text();
            if (name.empty()) name = player == 0 ? "Player 1" : "Player 2";
            // Measured only when the name or the card's width changes.
            const float width = textBoxWidth(*text);
            if (name != fittedName_ || width != fittedWidth_) {
                fittedName_ = name;
                fittedWidth_ = width;
                setTextFitted(*text, name);
            }
            text->color = lit ? palette::kTextDark : palette::kTextLight;
        }
    if (Node* turn = n->find("Turn")) {
        // After a draw the line appears on both cards, after a win only on the winner's. During
        // play the waiting player's line is hidden, so the single `hudInCheck` flag is seen only
        // on the card of the side to move.
        const bool shown = toMove || (over && (winner == player || winner < 0));
        turn->setActive(shown);
        if (auto* t = turn->get<platform::Text>()) {
            t->setText(over ? (winner < 0 ? "DRAW" : "WINNER")
                            : (boolField(c, field::hudInCheck) ? "CHECK!" : "TO MOVE"));
            t->color = lit ? palette::kTextDark : palette::kTextLight;
        }
    }
}

}  // namespace chessroom::ui
