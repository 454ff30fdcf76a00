// The review of a game over the board and the list of saved games.
//
// The review's controls take the places of the HUD's controls (ui/board_frame), so the board
// framed around the HUD stays clear of them on every screen shape: the step buttons where
// MOVES and HINT stand on a landscape screen and in the bottom card's row on a portrait one,
// CLOSE where UNDO stands, the move shown and how far into the game on the status line, the
// title on the opponent's card.
#include <string>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"
#include "ui/board_frame.h"
#include "ui/controller_names.h"
#include "ui/scene_canvas.h"
#include "ui/scene_canvas_builder.h"
#include "ui/screen_names.h"

namespace chessroom::ui {

using platform::Node;

namespace {

constexpr float kStepGap = 8;

// Part `index` of `parts` side by side in the placement's rectangle, `kStepGap` apart.
Placement partOf(Placement p, int index, int parts) {
    const float width = (p.size.x - kStepGap * static_cast<float>(parts - 1)) / parts;
    const float left =
        p.pos.x - p.pivot.x * p.size.x + static_cast<float>(index) * (width + kStepGap);
    p.pos.x = left + p.pivot.x * width;
    p.size.x = width;
    return p;
}

// The step buttons: on a landscape screen "|<" "<" over the MOVES place and ">" ">|" over the
// HINT place; on a portrait screen all four in the bottom card's row.
Placement stepPlacement(int index, HudShape shape) {
    if (shape == HudShape::Portrait)
        return partOf(hudPlacement(HudItem::PlayerCard1, shape), index, 4);
    if (shape == HudShape::NarrowPortrait) {
        // The bottom card's band stretches across the width: four equal buttons in it,
        // kStepGap apart, each anchored to its quarter of the screen.
        Placement p = hudPlacement(HudItem::PlayerCard1, shape);
        const float edge = -p.size.x / 2;
        const float delta = -(2 * edge + 3 * kStepGap) / 4;  // each quarter less its share
        const auto i = static_cast<float>(index);
        p.anchorMin.x = i / 4;
        p.anchorMax.x = (i + 1) / 4;
        p.size.x = delta;
        p.pos.x = edge + i * (delta + kStepGap) + delta / 2;
        return p;
    }
    const HudItem row = index < 2 ? HudItem::MoveListButton : HudItem::Hint;
    return partOf(hudPlacement(row, shape), index % 2, 2);
}

// Places `n` where the HUD keeps `item`, in each of the HUD's shapes.
void placeAsHud(orientationLayout& layout, Node* n, HudItem item) {
    layout.add(n, hudPlacement(item, HudShape::Landscape), hudPlacement(item, HudShape::Portrait),
               hudPlacement(item, HudShape::NarrowPortrait));
}

// A text on a HUD card, placed by the HUD's placement in both orientations.
platform::Text* cardText(CanvasBuilder& b, Node* p, orientationLayout& layout, HudItem item,
                         const char* name, TextRole role) {
    Node* card = b.card(p, name, hudPlacement(item, HudShape::Landscape), palette::kHudCard);
    placeAsHud(layout, card, item);
    platform::Text* t =
        b.text(card, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -6}}, "", role);
    t->align = platform::TextAlign::MiddleCenter;
    t->color = palette::kTextLight;
    return t;
}

}  // namespace

void buildReview(CanvasBuilder& b, Node* p) {
    auto* layout = p->add<orientationLayout>();
    CanvasObjects::Review& o = b.objects().review;
    o.title = cardText(b, p, *layout, HudItem::PlayerCard2, "TitleCard", TextRole::Label)
                  ->handleAs<platform::Text>();
    if (platform::Text* t = o.title.get()) t->fontSize = 18;
    platform::Text* move = cardText(b, p, *layout, HudItem::Status, "MoveCard", TextRole::Label);
    move->fontSize = 20;
    o.move = move->handleAs<platform::Text>();
    const char* names[4] = {"StartBtn", "BackBtn", "ForwardBtn", "EndBtn"};
    const char* labels[4] = {"|<", "<", ">", ">|"};
    const char* ops[4] = {op::reviewToStart, op::reviewBack, op::reviewForward, op::reviewToEnd};
    for (int i = 0; i < 4; ++i) {
        Node* n = b.button(p, names[i], stepPlacement(i, HudShape::Landscape), labels[i],
                           {{ops[i]}}, i == 2 ? ButtonStyle::Primary : ButtonStyle::Secondary);
        layout->add(n, stepPlacement(i, HudShape::Landscape), stepPlacement(i, HudShape::Portrait),
                    stepPlacement(i, HudShape::NarrowPortrait));
        o.steps[static_cast<std::size_t>(i)] = n->handle();
    }
    Node* close = b.button(p, "CloseBtn", hudPlacement(HudItem::Undo, HudShape::Landscape), "CLOSE",
                           {{op::closeReview}});
    placeAsHud(*layout, close, HudItem::Undo);
    Node* view = b.button(p, "CameraBtn", hudPlacement(HudItem::View, HudShape::Landscape), "VIEW",
                          {{op::onClickCameraBtn}});
    placeAsHud(*layout, view, HudItem::View);
    o.viewButton = view->handle();
}

namespace {

// On a phone's narrow column the list card fills the screen below the heading (152 units
// from the top, 16 from the foot) and its rows and page arrows hang from the card's edges
// (20 units in from the screen's sides): six rows of 56 units, 8 apart, and the arrows at the
// card's foot fit the shortest phone.
constexpr float kNarrowTop = 152, kNarrowFoot = 16, kNarrowInset = 20 + 14;

Placement loadCardPlacement(bool narrow) {
    if (narrow)
        return {{0, 0},
                {1, 1},
                {0.5f, 0.5f},
                {0, (kNarrowFoot - kNarrowTop) / 2},
                {-40, -(kNarrowTop + kNarrowFoot)}};
    return kCenter.at({0, -20}, {640, 540});
}

Placement loadRowPlacement(int i, bool narrow) {
    const auto at = static_cast<float>(i);
    if (narrow)
        return {
            {0, 1}, {1, 1}, {0.5f, 1}, {0, -kNarrowTop - 12 - 64 * at}, {-2 * kNarrowInset, 56}};
    return kCenter.at({0, 200 - 74 * at}, {600, 64});
}

// The page arrows (side -1 and 1) and the page counter (side 0) under the rows.
Placement loadFootPlacement(int side, bool narrow) {
    const float foot = kNarrowFoot + 12;
    if (narrow && side == 0) return kBottom.at({0, foot}, {120, 52});
    if (narrow)
        return side < 0 ? kBottomLeft.at({kNarrowInset, foot}, {96, 52})
                        : kBottomRight.at({-kNarrowInset, foot}, {96, 52});
    if (side == 0) return kCenter.at({0, -236}, {220, 50});
    return kCenter.at({200.0f * static_cast<float>(side), -236}, {150, 60});
}

}  // namespace

void buildLoadGame(CanvasBuilder& b, Node* p) {
    b.backButton(p);
    b.header(p, "LOAD GAME");
    CanvasObjects::LoadGame& o = b.objects().loadGame;
    auto* layout = p->add<orientationLayout>();
    const auto place = [&](Node* n, const Placement& wide, const Placement& narrow) {
        layout->add(n, wide, wide, narrow);
    };
    Node* card = b.card(p, "ListCard", loadCardPlacement(false));
    place(card, loadCardPlacement(false), loadCardPlacement(true));
    // A row's caption names the players on its upper half; "Detail" under it tells when, how
    // long, how it ended and the result, in a smaller face that shrinks to fit.
    const Placement upperHalf{{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-28, -4}};
    const Placement lowerHalf{{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 5}, {-28, -4}};
    for (int i = 0; i < CanvasObjects::kLoadRows; ++i) {
        const std::string name = "Row" + std::to_string(i + 1);
        Node* row =
            b.button(p, name.c_str(), loadRowPlacement(i, false), "", {with(op::openKeptGame, i)});
        place(row, loadRowPlacement(i, false), loadRowPlacement(i, true));
        if (Node* caption = row->find("Text"))
            if (auto* t = caption->get<platform::Text>()) {
                upperHalf.applyTo(*caption->get<platform::RectTransform>());
                t->fontSize = 20;
                o.rowTexts[static_cast<std::size_t>(i)] = t->handleAs<platform::Text>();
            }
        platform::Text* detail = b.text(row, "Detail", lowerHalf, "", TextRole::Caption);
        detail->fontSize = 17;
        detail->color = palette::kTextMuted;
        fittedLine(detail, 14);
        o.rowDetails[static_cast<std::size_t>(i)] = detail->handleAs<platform::Text>();
        o.rows[static_cast<std::size_t>(i)] = row->handle();
    }
    platform::Text* empty =
        b.text(p, "Empty", kCenter.at({0, 60}, {560, 160}),
               "NO GAMES TO LOAD YET.\nEVERY FINISHED GAME IS KEPT HERE.", TextRole::Body);
    empty->align = platform::TextAlign::MiddleCenter;
    o.empty = empty->handleAs<platform::Text>();
    Node* previous =
        b.button(p, "PreviousBtn", loadFootPlacement(-1, false), "<", {with(op::loadGamePage, -1)});
    Node* next =
        b.button(p, "NextBtn", loadFootPlacement(1, false), ">", {with(op::loadGamePage, 1)});
    platform::Text* page = b.text(p, "Page", loadFootPlacement(0, false), "", TextRole::Label);
    page->align = platform::TextAlign::MiddleCenter;
    place(previous, loadFootPlacement(-1, false), loadFootPlacement(-1, true));
    place(next, loadFootPlacement(1, false), loadFootPlacement(1, true));
    place(page->node(), loadFootPlacement(0, false), loadFootPlacement(0, true));
    o.previous = previous->handle();
    o.next = next->handle();
    o.page = page->handleAs<platform::Text>();
}

}  // namespace chessroom::ui
