// Display widgets of the UI model: text, image, group alpha and layout element. State only;
// the window renderer draws them.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"
#include "platform/render_components.h"

namespace chessroom::platform {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Base of the widgets that can take pointer hits.
class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;  // takes pointer hits (and so hides them from the board)

  protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

class Text : public ComponentOf<Text, Graphic> {
  public:
    static constexpr const char* kTypeName = "Text";
    float fontSize = 14;
    TextAlign align = TextAlign::UpperLeft;
    bool wordWrap = true;
    std::string font;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Height of the text laid out in this node's rectangle width (canvas units), measured by
    // the runtime's text measurer (fixed metrics headless).
    float preferredHeight() const;
    float preferredWidth() const;

  private:
    std::string text_;
};

// A sprite or a plain coloured rectangle; fillAmount 0..1 for filled bars.
class Image : public ComponentOf<Image, Graphic> {
  public:
    static constexpr const char* kTypeName = "Image";
    TexturePtr sprite;
    bool filled = false;
    float fillAmount = 1;
};

// Alpha of a subtree, and whether it is interactive.
class GroupAlpha : public ComponentOf<GroupAlpha> {
  public:
    static constexpr const char* kTypeName = "GroupAlpha";
    float alpha = 1;
    bool interactable = true;   // controls below react
    bool blocksPointer = true;  // graphics below take hits
};

// The layout height a parent layout gives this node; < 0: none.
class LayoutElement : public ComponentOf<LayoutElement> {
  public:
    static constexpr const char* kTypeName = "LayoutElement";
    float preferredHeight = -1;
    float preferredWidth = -1;
};

// Stacks the active children top to bottom: each child's height is its LayoutElement's
// preferred height (or its own height), and this node's height becomes the sum plus padding
// and spacing when fitHeight is set. Applied in the late part of every frame.
class VerticalLayout : public ComponentOf<VerticalLayout> {
  public:
    static constexpr const char* kTypeName = "VerticalLayout";
    float paddingTop = 0;
    float paddingBottom = 0;
    float spacing = 0;
    bool fitHeight = true;
    void apply();
};

// Alpha of a node as drawn: the product of the GroupAlpha values on it and its ancestors.
float effectiveAlpha(const Node& node);
// Whether pointer hits and controls are allowed below every GroupAlpha up the tree.
bool groupsAllowPointer(const Node& node);
bool groupsInteractable(const Node& node);

}  // namespace chessroom::platform
