#include "ui/text_fit.h"

#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/widgets.h"

namespace chessroom::ui {
namespace {

// Length of the start of `s` that ends before the last whole UTF-8 character.
std::size_t previousCharacterEnd(const std::string& s, std::size_t end) {
    if (end == 0) return 0;
    std::size_t p = end - 1;
    while (p > 0 && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80) --p;
    return p;
}

float measured(platform::Text& widget, const std::string& text) {
    widget.setText(text);
    return widget.preferredWidth();
}

}  // namespace

std::size_t utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

float textBoxWidth(const platform::Text& widget) {
    const platform::Node* n = widget.node();
    const auto* rect = n ? n->get<platform::RectTransform>() : nullptr;
    if (!rect) return 0;
    const platform::Vec2 unit = platform::canvasUnitOf(*n);
    return unit.x > 0 ? rect->screenRect().width / unit.x : 0;
}

std::string setTextFitted(platform::Text& widget, const std::string& value) {
    const float width = textBoxWidth(widget);
    if (width <= 0 || measured(widget, value) <= width) {
        widget.setText(value);
        return value;
    }
    // Shorten from the end until the start with the ellipsis fits (names are short).
    std::size_t keep = value.size();
    std::string shown = kEllipsis;
    while (keep > 0) {
        keep = previousCharacterEnd(value, keep);
        std::string candidate = value.substr(0, keep);
        while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
        candidate += kEllipsis;
        if (measured(widget, candidate) <= width) {
            shown = candidate;
            break;
        }
    }
    widget.setText(shown);
    return shown;
}

}  // namespace chessroom::ui
