/*
 * Fits text to its widget's rectangle by trial: a candidate text or font size is put into the
 * widget, measured, and rejected until one fits. The free functions measure and cut a single line;
 * the component first shrinks the font and then leaves a single line to the cutting function. It
 * remembers both the full text and the text it last showed, so that it can tell its own result
 * from a new text.
 */
#include "ui/text_fit.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/node.h"
#include "platform/rect_transform.h"
#include "platform/runtime.h"
#include "platform/widgets.h"

namespace chessroom::ui {
namespace {

// Length of the start of `s` that ends before the last whole UTF-8 character.
std::size_t previousCharacterEnd(const std::string& s, std::size_t end) {
    if (end == 0) return 0;
    // Steps back over continuation bytes (10xxxxxx) to the character's first byte. For "aé", bytes
    // 61 C3 A9, an end of 3 gives 1, so the cut never leaves half a character.
    std::size_t p = end - 1;
    while (p > 0 && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80) --p;
    return p;
}

float measured(platform::Text& widget, const std::string& text) {
    // Measuring overwrites the widget's text, so a caller must set the final text afterwards.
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
    // The screen rectangle is divided by the size of a canvas unit: 300 wide at 1.5 per unit gives
    // 200.
    return unit.x > 0 ? rect->screenRect().width / unit.x : 0;
}

std::string setTextFitted(platform::Text& widget, const std::string& value) {
    const float width = textBoxWidth(widget);
    // A width of 0 means that there is no usable box, and the text is then shown whole rather than
    // cut to nothing.
    if (width <= 0 || measured(widget, value) <= width) {
        widget.setText(value);
        return value;
    }
    // Shorten from the end until the start with the ellipsis fits (names are short).
    std::size_t keep = value.size();
    // The ellipsis alone is the result when not even one character fits beside it.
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

float longestWordWidth(const platform::Text& widget) {
    static platform::FixedTextMeasurer fallback;
    platform::Runtime* rt = widget.runtime();
    platform::TextMeasurer& measurer = rt ? rt->textMeasurer() : fallback;
    float widest = 0;
    const std::string& s = widget.text();
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find_first_of(" \n", start);
        if (end == std::string::npos) end = s.size();
        // Two separators in a row give an empty word, which is skipped.
        if (end > start)
            widest = std::max(widest, measurer
                                          .measureInFont(widget.font, s.substr(start, end - start),
                                                         widget.fontSize, 0, false)
                                          .x);
        start = end + 1;
    }
    return widest;
}

void textFitLine::update() {
    auto* text = node()->get<platform::Text>();
    const auto* rect = node()->get<platform::RectTransform>();
    if (!text || !rect) return;
    const platform::Vec2 unit = platform::canvasUnitOf(*node());
    if (!(unit.x > 0 && unit.y > 0)) return;
    const platform::Rect r = rect->screenRect();
    const platform::Vec2 box{r.width / unit.x, r.height / unit.y};
    // The widget shows what this component last fitted until someone sets a new text.
    if (text->text() == shown_ && box.x == fittedBox_.x && box.y == fittedBox_.y) return;
    // A text that differs from the last one shown is a new source. When only the box changed, the
    // uncut source is kept, so a line cut in a narrow box can come back whole in a wider one.
    if (text->text() != shown_) source_ = text->text();
    fittedBox_ = box;
    text->wordWrap = wrap;
    // Every refit starts from the largest size again, so the font can grow back as well as shrink.
    text->fontSize = largest;
    text->setText(source_);
    auto fits = [&] {
        if (!wrap) return text->preferredWidth() <= box.x;
        // Height alone would not reveal a single word wider than the box.
        return longestWordWidth(*text) <= box.x && text->preferredHeight() <= box.y;
    };
    while (text->fontSize > smallest && box.x > 0 && !fits())
        text->fontSize = std::max(smallest, text->fontSize - 1);
    // Wrapped text is not cut, even if it still overflows at the smallest size.
    shown_ = wrap ? source_ : setTextFitted(*text, source_);
}

}  // namespace chessroom::ui
