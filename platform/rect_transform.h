// The rectangle of a UI node, anchored in its parent's rectangle.
//
// As in the scene data: anchorMin/anchorMax are fractions of the parent's rectangle; the
// node's pivot sits at anchoredPosition from the anchor reference point (the anchors
// interpolated by the pivot); sizeDelta is the size beyond the anchors' span. Units are
// canvas units (pixels / the canvas's scale factor). The node's local scale scales the
// rectangle about the pivot; rotation is ignored for layout and hits.
#pragma once

#include "platform/component.h"
#include "platform/math_types.h"

namespace chessroom::platform {

class Node;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom left
    bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public ComponentOf<RectTransform> {
  public:
    static constexpr const char* kTypeName = "RectTransform";
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Offsets of the corners from the anchors (derived from the values above).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax);
    // Stretches over the whole parent.
    void fillParent();

    // Size in canvas units for a parent of size `parentSize` (before the node's scale).
    Vec2 size(Vec2 parentSize) const;
    // Rectangle in screen pixels, from the canvas root down; each level applies its scale.
    Rect screenRect() const;
};

// The root of a UI tree: its rectangle is the screen.
class Canvas : public ComponentOf<Canvas> {
  public:
    static constexpr const char* kTypeName = "Canvas";
    float scaleFactor = 1;  // pixels per canvas unit
    int sortOrder = 0;      // canvases draw and take hits in increasing order
};

// Pixels per canvas unit inside a node (canvas scale factor times the scales below it).
Vec2 canvasUnitOf(const Node& node);

// A node's rectangle in pixels and the pixels per canvas unit that apply inside it.
struct RectFrame {
    Rect rect;
    Vec2 unit{1, 1};
};
// The frame of `node` placed in its parent's frame (ignored for a canvas or a root): one
// step of screenRect()/canvasUnitOf(), for walks down the tree that place every node.
RectFrame rectFrameIn(const Node& node, const RectFrame& parentFrame);

}  // namespace chessroom::platform
