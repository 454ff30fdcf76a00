/*
 * Measures text, stacks child rows vertically and works out what enclosing groups do to a node.
 * Text heights wrap at the rectangle's width converted to canvas units. The group functions walk
 * from the node itself up to the root and count enabled GroupAlpha components only.
 */
#include "platform/widgets.h"

#include "platform/backend.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"

namespace chessroom::platform {
namespace {

TextMeasurer& measurerOf(const Component& c) {
    // Serves components that have no runtime, so measuring still gives a figure.
    static FixedTextMeasurer fallback;
    Runtime* rt = c.runtime();
    return rt ? rt->textMeasurer() : fallback;
}

// Width of the node's rectangle in canvas units (what the text wraps in).
float widthInCanvasUnits(const Component& c) {
    const Node* n = c.node();
    if (!n) return 0;
    const RectTransform* rt = n->get<RectTransform>();
    if (!rt) return 0;
    Vec2 unit = canvasUnitOf(*n);
    // A rectangle 300 wide on screen with a unit of 1.5 gives 200; a zero unit gives 0 instead of
    // a division by zero.
    return unit.x != 0 ? rt->screenRect().width / unit.x : 0;
}

}  // namespace

float Text::preferredHeight() const {
    return measurerOf(*this)
        .measureInFont(font, text_, fontSize, widthInCanvasUnits(*this), wordWrap)
        .y;
}

float Text::preferredWidth() const {
    return measurerOf(*this).measureInFont(font, text_, fontSize, 0, false).x;
}

void VerticalLayout::apply() {
    Node* n = node();
    if (!n) return;
    float cursor = paddingTop;
    bool first = true;
    for (Node* child : n->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = child->get<RectTransform>();
        if (!rt) continue;
        // Spacing goes between placed rows only; inactive children and those without a
        // RectTransform take no room.
        if (!first) cursor += spacing;
        first = false;
        float h = rt->sizeDelta.y;
        if (const LayoutElement* le = child->get<LayoutElement>()) {
            // A negative preferredHeight means unset and keeps the row's own height, while 0 is a
            // real height.
            if (le->preferredHeight >= 0) h = le->preferredHeight;
        }
        // Top-anchored rows, one under the other.
        rt->anchorMin.y = 1;
        rt->anchorMax.y = 1;
        rt->pivot.y = 1;
        rt->sizeDelta.y = h;
        // With paddingTop 10, spacing 5 and heights 40 and 30, the rows sit at -10 and -55 and the
        // cursor ends at 85.
        rt->anchoredPosition.y = -cursor;
        cursor += h;
    }
    if (fitHeight) {
        if (RectTransform* own = n->get<RectTransform>()) {
            // sizeDelta.y is the height itself only while both vertical anchors are equal; a
            // stretched rectangle is left alone.
            if (own->anchorMin.y == own->anchorMax.y) own->sizeDelta.y = cursor + paddingBottom;
        }
    }
}

float effectiveAlpha(const Node& node) {
    float a = 1;
    for (const Node* n = &node; n; n = n->parent()) {
        if (const GroupAlpha* g = n->get<GroupAlpha>()) {
            // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
            if (g->enabled()) a *= g->alpha;
        }
    }
    return a;
}

bool groupsAllowPointer(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (const GroupAlpha* g = n->get<GroupAlpha>()) {
            // One refusing group anywhere up the chain decides; an inner group cannot override it.
            if (g->enabled() && !g->blocksPointer) return false;
        }
    }
    return true;
}

bool groupsInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (const GroupAlpha* g = n->get<GroupAlpha>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

}  // namespace chessroom::platform
