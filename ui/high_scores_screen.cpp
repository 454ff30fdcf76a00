#include "ui/high_scores_screen.h"

#include <algorithm>
#include <cmath>

#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_style.h"
#include "ui/text_fit.h"

namespace chessroom::ui {
namespace {

using platform::Node;
using platform::Vec2;

// Row geometry (canvas units): 80 high with 2 between rows; the rank badge, the medal and the
// name follow each other from the left, the score sits at the right.
constexpr float kRowHeight = 80;
constexpr float kListHeight = 10 * kRowHeight + 9 * 2;
constexpr float kScoreWidth = 130;
// The name ends before the "you" tag, which sits just left of the score.
constexpr float kYouTagRight = -22 - kScoreWidth - 8;
constexpr float kYouTagWidth = 64;
constexpr float kNameRight = kYouTagRight - kYouTagWidth - 10;
constexpr float kCardPadding = 18;
constexpr float kCaptionsHeight = 44;
constexpr platform::Color kRankBadge{0.20f, 0.25f, 0.35f, 1};
constexpr platform::Color kOwnRankBadge{0.95f, 0.69f, 0.27f, 1};

// A stretched child placement: offsets from the parent's edges.
Placement stretched(Vec2 offsetMin, Vec2 offsetMax) {
    Placement p{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
    p.pos = (offsetMin + offsetMax) * 0.5f;
    p.size = offsetMax - offsetMin;
    return p;
}

// A rectangle stretched along the top edge of its parent, `height` high, `top` below it.
Placement topStrip(float top, float height) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, height}};
}

// The row's cells: rank badge, medal, name and score; `medal` leaves the medal out.
void buildRowCells(CanvasBuilder& b, Node* row, bool medal) {
    Node* rank = b.card(row, "Rank", kLeft.at({18, 0}, {60, 60}), kRankBadge);
    platform::Text* number = b.text(rank, "Text", stretched({0, 0}, {0, 0}), "1", TextRole::Label);
    number->align = platform::TextAlign::MiddleCenter;
    number->fontSize = 26;
    if (medal) b.image(row, "Medal", kLeft.at({88, 0}, {54, 54}));
    platform::Text* name =
        b.text(row, "Name", stretched({150, 0}, {kNameRight, 0}), "", TextRole::Label);
    name->fontSize = 26;
    name->wordWrap = false;
    name->node()->add<fittedText>();
    platform::Text* score =
        b.text(row, "Score", kRight.at({-22, 0}, {kScoreWidth, 60}), "", TextRole::Value);
    score->fontSize = 30;
    score->node()->add<fittedText>();
}

Node* buildRow(CanvasBuilder& b, Node* contents) {
    Node* row = b.card(contents, "Row0", topStrip(0, kRowHeight), {0, 0, 0, 90.0f / 255});
    row->get<platform::Image>()->sprite = platform::makeTexture(kRoundedSmall);
    row->add<platform::GroupAlpha>()->blocksPointer = false;
    buildRowCells(b, row, true);
    row->add<scoreRowNarrow>();
    return row;
}

// A gold "YOU" tag just left of the row's score.
Node* buildYouTag(CanvasBuilder& b, Node* parent, const char* name) {
    Node* you =
        b.card(parent, name, kRight.at({kYouTagRight, 0}, {kYouTagWidth, 28}), palette::kPrimary);
    platform::Text* text = b.text(you, "Text", stretched({0, 0}, {0, 0}), "YOU", TextRole::Label);
    text->align = platform::TextAlign::MiddleCenter;
    text->fontSize = 16;
    text->color = palette::kTextDark;
    return you;
}

void buildBusyRing(CanvasBuilder& b, Node* panel) {
    Node* ring = b.rect(panel, "LoadingRound", kCenter.at({0, 0}, {96, 96}));
    for (int i = 0; i < busyRing::kDots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / busyRing::kDots;
        const Vec2 at{38 * std::sin(angle), 38 * std::cos(angle)};
        b.card(ring, ("Dot" + std::to_string(i)).c_str(), kCenter.at(at, {16, 16}),
               palette::kTitle);
    }
    ring->add<busyRing>();
}

void buildOutPlace(CanvasBuilder& b, Node* panel) {
    // Hangs below the list area, in the room its bottom gives up while the row shows.
    Node* out = b.rect(panel, "OutPlace", {{0, 0}, {1, 0}, {0.5f, 1}, {0, -2}, {0, kRowHeight}});
    Node* row = b.card(out, "Row", stretched({0, 0}, {0, 0}), {0, 1, 0, 120.0f / 255});
    row->get<platform::Image>()->sprite = platform::makeTexture(kRoundedSmall);
    buildRowCells(b, row, false);
    row->find("Rank")->get<platform::Image>()->color = kOwnRankBadge;
    row->find("Rank/Text")->get<platform::Text>()->color = palette::kTextDark;
    // An estimated rank can run to several digits: a wider badge, and the number fitted.
    row->find("Rank")->get<platform::RectTransform>()->sizeDelta = {104, 60};
    platform::Text* rank = row->find("Rank/Text")->get<platform::Text>();
    rank->fontSize = 24;
    rank->wordWrap = false;
    rank->node()->add<fittedText>();
    row->find("Name")->get<platform::RectTransform>()->setOffsets({134, 0}, {kNameRight, 0});
    buildYouTag(b, row, "YouTag");
    row->add<scoreRowNarrow>();
}

}  // namespace

void buildHighScoresScreen(CanvasBuilder& b, Node* p) {
    b.header(p, "HIGH SCORES");
    b.backButton(p);
    Node* card = b.card(p, "HighScoresParent", kCenter.at({0, -34}, {900, 560}));
    auto* layout = p->add<orientationLayout>();
    // Portrait: the whole list, and the out-place row below it, without scrolling.
    const float portraitHeight = 2 * kCardPadding + kCaptionsHeight + kListHeight + kRowHeight + 2;
    // Between the header (104 units from the top) and the bottom edge (24): a portrait tablet
    // is too short for the whole list, which then scrolls.
    layout->add(card, kCenter.at({0, -40}, {900, 560}), kCenter.at({0, -40}, {680, portraitHeight}),
                104 + 24);
    // A phone's narrow column: the card fills the screen below the heading, which stands under
    // the back button there (152 units from the top), and the list scrolls.
    layout->entries.back().narrow = {
        {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (16 - 152) / 2.0f}, {-24, -(152 + 16)}};
    layout->entries.back().hasNarrow = true;

    Node* captions = b.rect(card, "Captions", topStrip(kCardPadding - 4, kCaptionsHeight));
    b.text(captions, "Rank", kLeft.at({kCardPadding + 8, 0}, {80, 40}), "RANK", TextRole::Caption);
    platform::Text* player =
        b.text(captions, "Player", stretched({kCardPadding + 150, 0}, {-200, 0}), "PLAYER",
               TextRole::Caption);
    player->align = platform::TextAlign::MiddleLeft;
    platform::Text* wins = b.text(captions, "Wins", kRight.at({-kCardPadding - 22, 0}, {150, 40}),
                                  "WINS", TextRole::Caption);
    wins->align = platform::TextAlign::MiddleRight;
    captions->add<scoreRowNarrow>();

    Node* panel = b.rect(
        card, "Panel",
        stretched({kCardPadding, kCardPadding}, {-kCardPadding, -kCardPadding - kCaptionsHeight}));
    Node* area = b.rect(panel, "ScrollArea", stretched({0, 0}, {0, 0}));
    auto* hitArea = area->add<platform::Image>();
    hitArea->color = palette::kClear;  // takes the drags that scroll the list
    Node* contents = b.rect(area, "Contents", topStrip(0, kListHeight));
    area->add<platform::ScrollArea>()->content = contents->handle();
    area->add<scrollRowsFade>()->contents = contents->handle();
    buildRow(b, contents);
    buildYouTag(b, contents, "YouLabel");

    platform::Text* error =
        b.text(panel, "ErrorText", stretched({30, 0}, {-30, 0}), "", TextRole::Body);
    error->wordWrap = true;
    error->color = palette::kTextMuted;
    // Shown instead of rows while the list has none.
    platform::Text* empty = b.text(panel, "EmptyText", stretched({30, 0}, {-30, 0}),
                                   "No scores yet. Win a game to enter the list.", TextRole::Body);
    empty->wordWrap = true;
    empty->color = palette::kTextMuted;
    empty->node()->setActive(false);
    buildBusyRing(b, panel);
    buildOutPlace(b, panel);
}

namespace {

// A score row's cells on a phone's narrow column (units from the row's edges).
constexpr float kNarrowEdge = 8, kNarrowScore = 64, kNarrowYou = 48, kNarrowGap = 6;
constexpr float kNarrowYouRight = -kNarrowEdge - kNarrowScore - kNarrowGap;
constexpr float kNarrowNameRight = kNarrowYouRight - kNarrowYou - kNarrowGap;

void placeYouTag(Node* you, bool narrow) {
    if (auto* rect = you ? you->get<platform::RectTransform>() : nullptr)
        (narrow ? kRight.at({kNarrowYouRight, 0}, {kNarrowYou, 28})
                : kRight.at({kYouTagRight, 0}, {kYouTagWidth, 28}))
            .applyTo(*rect);
}

}  // namespace

void scoreRowNarrow::update() {
    auto* own = node()->get<platform::RectTransform>();
    const Vec2 unit = platform::canvasUnitOf(*node());
    if (!own || !(unit.x > 0)) return;
    const char* const cells[] = {"Rank", "Rank/Text", "Medal", "Name", "Score", "Player", "Wins"};
    if (!kept_) {
        kept_ = true;
        for (const char* name : cells)
            if (Node* n = node()->find(name))
                if (auto* rect = n->get<platform::RectTransform>()) {
                    const auto* text = n->get<platform::Text>();
                    built_.push_back(
                        {name, {rect->offsetMin(), rect->offsetMax(), text ? text->fontSize : 0}});
                }
    }
    const bool narrow = own->screenRect().width / unit.x < narrowWidth;
    // The "you" marker moves between rows: placed for whichever row holds it.
    if (Node* you = node()->find("YouLabel")) placeYouTag(you, narrow);
    if (static_cast<int>(narrow) == applied_) return;
    applied_ = narrow;
    for (const auto& [name, cell] : built_) {
        Node* n = node()->find(name);
        auto* rect = n ? n->get<platform::RectTransform>() : nullptr;
        auto* text = n ? n->get<platform::Text>() : nullptr;
        if (!rect) continue;
        rect->setOffsets(cell.offsetMin, cell.offsetMax);
        if (text) text->fontSize = cell.fontSize;
        if (!narrow) continue;
        const float top = cell.offsetMax.y, bottom = cell.offsetMin.y;
        if (name == "Rank") {
            const bool wide = cell.offsetMax.x - cell.offsetMin.x > 60;  // the out-place badge
            rect->setOffsets({kNarrowEdge, -22}, {kNarrowEdge + (wide ? 64 : 44), 22});
        } else if (name == "Medal") {
            rect->setOffsets({58, -18}, {94, 18});
        } else if (name == "Name") {
            const float left = node()->find("Medal") ? 100 : node()->find("YouTag") ? 80 : 60;
            rect->setOffsets({left, bottom}, {kNarrowNameRight, top});
        } else if (name == "Score") {
            rect->setOffsets({-kNarrowEdge - kNarrowScore, -30}, {-kNarrowEdge, 30});
        } else if (name == "Player") {
            rect->setOffsets({100, bottom}, {-90, top});
        } else if (name == "Rank/Text") {
            if (text) text->fontSize = 20;
            continue;
        } else if (name == "Wins") {
            rect->setOffsets({-26 - 80, -20}, {-26, 20});
        }
        if (text && name != "Player" && name != "Wins")
            text->fontSize = std::min(text->fontSize, 22.0f);
    }
    placeYouTag(node()->find("YouTag"), narrow);
}

void fittedText::update() {
    auto* text = node() ? node()->get<platform::Text>() : nullptr;
    if (!text) return;
    // A text set from outside since the last fit is the new full text.
    if (text->text() != shown_) full_ = text->text();
    const float width = textBoxWidth(*text);
    if (text->text() == shown_ && width == fittedWidth_) return;
    fittedWidth_ = width;
    shown_ = setTextFitted(*text, full_);
}

void busyRing::update() {
    platform::Runtime* rt = runtime();
    if (!rt || !node()) return;
    const double turn = rt->clock().realTime() * turnsPerSecond;
    const float lead = static_cast<float>(turn - std::floor(turn)) * kDots;
    for (int i = 0; i < node()->childCount(); ++i) {
        auto* image = node()->child(i)->get<platform::Image>();
        if (!image) continue;
        // Dots trail the leading one, fading with their distance behind it.
        float behind = lead - static_cast<float>(i);
        if (behind < 0) behind += kDots;
        image->color.a = std::max(0.15f, 1.0f - behind / kDots);
    }
}

void scrollRowsFade::update() {
    Node* area = node();
    Node* list = contents.get();
    auto* view = area ? area->get<platform::RectTransform>() : nullptr;
    if (!view || !list) return;
    const platform::Rect inside = view->screenRect();
    for (Node* row : list->children()) {
        auto* group = row->get<platform::GroupAlpha>();
        auto* rect = row->get<platform::RectTransform>();
        if (!group || !rect) continue;
        const platform::Rect r = rect->screenRect();
        const float top = std::min(r.y + r.height, inside.y + inside.height);
        const float bottom = std::max(r.y, inside.y);
        const float shown = r.height > 0 ? std::max(0.0f, top - bottom) / r.height : 0;
        // A row more than a third outside is hidden; the last part fades in quickly.
        group->alpha = shown >= 0.999f ? 1.0f : std::clamp((shown - 0.66f) * 3, 0.0f, 1.0f);
    }
}

}  // namespace chessroom::ui
