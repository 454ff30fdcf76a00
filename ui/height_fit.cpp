/*
 * Fits a card into its parent panel on narrow layouts and gives the matching text cells of several
 * rows one common font size. Both updates write straight to the layout or text, and the card's
 * first height is kept so that it can grow back.
 */
#include "ui/height_fit.h"

#include <algorithm>

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"

namespace chessroom::ui {

using platform::Node;

void heightFit::update() {
    auto* rect = node()->get<platform::RectTransform>();
    const Node* panel = node()->parent();
    const auto* panelRect = panel ? panel->get<platform::RectTransform>() : nullptr;
    if (!rect || !panelRect) return;
    const platform::Vec2 unit = platform::canvasUnitOf(*panel);
    if (!(unit.x > 0) || !(unit.y > 0)) return;
    // Saved before the first write below; otherwise a shrunken height would become the new
    // reference.
    if (!kept_) {
        kept_ = true;
        builtHeight_ = rect->sizeDelta.y;
    }
    const platform::Rect area = panelRect->screenRect();
    const float width = area.width / unit.x, height = area.height / unit.y;
    if (width >= designWidth) {
        rect->sizeDelta.y = builtHeight_;
        return;
    }
    // The band in the panel's units, measured from its middle (the card hangs from it).
    const float top = height / 2 - topMargin, bottom = -height / 2 + bottomMargin;
    // With height 800 and margins 100 above and 60 below, the band runs from 300 to -340. A card
    // built 700 high becomes 640 and its y is clamped to -20.
    const float shown = std::min(builtHeight_, top - bottom);
    rect->sizeDelta.y = shown;
    const float y = rect->anchoredPosition.y;
    rect->anchoredPosition.y = std::clamp(y, bottom + shown / 2, top - shown / 2);
}

void sameSizeCells::update() {
    // Zero means that no size has been found yet.
    float smallest = 0;
    for (Node* row : node()->children())
        if (Node* n = row->find(cell))
            if (const auto* text = n->get<platform::Text>())
                smallest = smallest > 0 ? std::min(smallest, text->fontSize) : text->fontSize;
    for (Node* row : node()->children())
        if (Node* n = row->find(cell))
            if (auto* text = n->get<platform::Text>()) text->fontSize = smallest;
}

}  // namespace chessroom::ui
