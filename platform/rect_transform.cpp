/*
 * Turns anchors, pivot, size and scale into pixel rectangles. rectFrameIn does one step, placing a
 * node in a given parent frame; frameOf climbs to the nearest canvas or root and applies that step
 * on the way back down. Nothing is cached, so each query walks the ancestors again and sees their
 * current values.
 */
#include "platform/rect_transform.h"

#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::platform {
namespace {

Vec2 screenOf(const Node& n) {
    Runtime* rt = n.scene() ? n.scene()->runtime() : nullptr;
    return rt ? rt->screenSize() : Vec2{1280, 720};
}

RectFrame frameOf(const Node& n) {
    // The empty frame is a dummy: rectFrameIn ignores it in both of these cases.
    if (n.get<Canvas>() != nullptr || n.parent() == nullptr) return rectFrameIn(n, {});
    return rectFrameIn(n, frameOf(*n.parent()));
}

}  // namespace

RectFrame rectFrameIn(const Node& n, const RectFrame& parentFrame) {
    // A canvas takes precedence over a RectTransform on the same node, and its node's local scale
    // is not applied.
    if (const Canvas* c = n.get<Canvas>()) {
        Vec2 s = screenOf(n);
        return {{0, 0, s.x, s.y}, {c->scaleFactor, c->scaleFactor}};
    }
    RectFrame p = parentFrame;
    if (n.parent() == nullptr) {
        Vec2 s = screenOf(n);
        p = {{0, 0, s.x, s.y}, {1, 1}};
    }
    const RectTransform* rt = n.get<RectTransform>();
    if (!rt) return p;  // a plain node passes its parent's frame on
    Vec2 span = rt->anchorMax - rt->anchorMin;
    // With anchors 0 to 1, a parent 800 pixels wide, sizeDelta.x -20 and unit 2, the width is 800
    // - 40 = 760.
    Vec2 size{span.x * p.rect.width + rt->sizeDelta.x * p.unit.x,
              span.y * p.rect.height + rt->sizeDelta.y * p.unit.y};
    Vec2 anchorRef{p.rect.x + (rt->anchorMin.x + span.x * rt->pivot.x) * p.rect.width,
                   p.rect.y + (rt->anchorMin.y + span.y * rt->pivot.y) * p.rect.height};
    Vec2 pivotPos{anchorRef.x + rt->anchoredPosition.x * p.unit.x,
                  anchorRef.y + rt->anchoredPosition.y * p.unit.y};
    Vec3 s = n.localScale();
    RectFrame f;
    f.rect.width = size.x * s.x;
    f.rect.height = size.y * s.y;
    f.rect.x = pivotPos.x - f.rect.width * rt->pivot.x;
    f.rect.y = pivotPos.y - f.rect.height * rt->pivot.y;
    // A negative size (scale) still covers the area between its corners.
    if (f.rect.width < 0) {
        // An x of 100 with width -40 becomes x 60, width 40, which Rect::contains needs.
        f.rect.x += f.rect.width;
        f.rect.width = -f.rect.width;
    }
    if (f.rect.height < 0) {
        f.rect.y += f.rect.height;
        f.rect.height = -f.rect.height;
    }
    f.unit = {p.unit.x * s.x, p.unit.y * s.y};
    return f;
}

Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::setOffsets(Vec2 offMin, Vec2 offMax) {
    // Set first, because the position is derived from it: offsets 10 and -30 with pivot 0.5 give
    // sizeDelta -40 and position -10.
    sizeDelta = offMax - offMin;
    anchoredPosition = {offMin.x + sizeDelta.x * pivot.x, offMin.y + sizeDelta.y * pivot.y};
}

void RectTransform::fillParent() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

Vec2 RectTransform::size(Vec2 parentSize) const {
    Vec2 span = anchorMax - anchorMin;
    return {span.x * parentSize.x + sizeDelta.x, span.y * parentSize.y + sizeDelta.y};
}

Rect RectTransform::screenRect() const {
    if (!node()) return {};
    return frameOf(*node()).rect;
}

// Used by the widgets: pixels per canvas unit inside a node.
Vec2 canvasUnitOf(const Node& n) {
    return frameOf(n).unit;
}

}  // namespace chessroom::platform
