#include "ui/touch_layout.h"

#include <algorithm>
#include <string>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/render_components.h"
#include "platform/runtime.h"
#include "platform/widgets.h"
#include "ui/board_frame.h"
#include "ui/text_fit.h"
#include "ui/ui_animator.h"

namespace chessroom::ui {

using platform::Node;
using platform::Vec2;

void touchScaler::apply() {
    platform::Runtime* rt = runtime();
    auto* rect = node()->get<platform::RectTransform>();
    if (!rt || !rect) return;
    const Vec2 screen = rt->screenSize();
    const float base = canvasScaleFor(screen);
    const float k = touchScaleFor(screen, rt->display().contentScale()) / base;
    if (!(k > 0) || !(base > 0)) return;
    // Scaled by k about its centre and sized 1/k of the screen, the panel still covers it.
    node()->setLocalScale({k, k, 1});
    rect->sizeDelta = {(screen.x / k - screen.x) / base, (screen.y / k - screen.y) / base};
}

namespace {

constexpr float kSmallestCaption = 14;
// How far a screen's middle moves down when its heading goes under the back button.
constexpr float kHeaderRoom = 56;

// A picture (an avatar, a piece figure) rather than a panel, a plate or a text's box.
bool isPicture(const Node& n) {
    const auto* image = n.get<platform::Image>();
    if (!image || !image->sprite) return false;
    const std::string& name = image->sprite->name;
    return name.rfind("UI/rounded", 0) != 0;
}

void collect(Node& n, std::vector<Node*>& out) {
    for (Node* child : n.children()) {
        out.push_back(child);
        collect(*child, out);
    }
}

}  // namespace

void narrowFit::keep() {
    keptOnce_ = true;
    if (Node* header = node()->find("Header"); header && node()->find("BackBtn"))
        if (const auto* rect = header->get<platform::RectTransform>()) {
            header_ = header->handle();
            headerAsBuilt_ = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
                              rect->sizeDelta};
        }
    std::vector<Node*> nodes;
    collect(*node(), nodes);
    for (Node* n : nodes) {
        // A button's one-line caption shrinks (to 14 units at least) where its button narrows.
        if (n->get<platform::Button>())
            if (Node* caption = n->find("Text"))
                if (auto* t = caption->get<platform::Text>();
                    t && !t->wordWrap && !caption->get<textFitLine>()) {
                    auto* fit = caption->add<textFitLine>();
                    fit->largest = t->fontSize;
                    fit->smallest = kSmallestCaption;
                }
        const auto* rect = n->get<platform::RectTransform>();
        // Only what hangs from its parent's middle: offsets from an edge are margins.
        if (!rect || rect->anchorMin.x != 0.5f || rect->anchorMax.x != 0.5f) continue;
        // A picture, or anything square (an avatar's frame, a badge), keeps its shape.
        const bool square = rect->sizeDelta.x > 0 && rect->sizeDelta.x == rect->sizeDelta.y;
        kept_.push_back(
            {n->handle(), rect->anchoredPosition.x, rect->anchoredPosition.y, rect->sizeDelta.x,
             rect->sizeDelta.y, isPicture(*n) || square,
             n->parent() == node() && rect->anchorMin.y == 0.5f && rect->anchorMax.y == 0.5f});
    }
}

void narrowFit::placeHeader(bool under) {
    Node* n = header_.get();
    auto* rect = n ? n->get<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // Under the back button (24 units from the top, 60 tall), 8 below it.
    const Placement across{{0, 1}, {1, 1}, {0.5f, 1}, {0, -(24 + 60 + 8)}, {-48, 52}};
    const Placement& at = under ? across : headerAsBuilt_;
    at.applyTo(*rect);
    // A screen change slides the heading to its place: the new one.
    if (auto* slide = n->get<uiAnimator>()) {
        slide->targetPosX = at.pos.x;
        slide->targetPosY = at.pos.y;
    }
}

void narrowFit::update() {
    const auto* own = node()->get<platform::RectTransform>();
    const Vec2 unit = platform::canvasUnitOf(*node());
    if (!own || !(unit.x > 0) || !(designWidth > 0)) return;
    const float width = own->screenRect().width / unit.x;
    const float share = std::clamp(width / designWidth, 0.3f, 1.0f);
    if (share == applied_) return;
    // The rectangles as built, kept when the screen first shows (not while it is being built).
    if (!keptOnce_ && node()->children().empty()) return;
    if (!keptOnce_) keep();
    applied_ = share;
    for (const Kept& k : kept_) {
        Node* n = k.node.get();
        auto* rect = n ? n->get<platform::RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchoredPosition.x = k.x * share;
        // The screen's middle makes room for the heading moved under the back button.
        if (k.middle) rect->anchoredPosition.y = k.y - (header_ && share < 1 ? kHeaderRoom : 0);
        rect->sizeDelta.x = k.width * share;
        if (k.picture) rect->sizeDelta.y = k.height * share;
    }
    placeHeader(share < 1);
}

}  // namespace chessroom::ui
