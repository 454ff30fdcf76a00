// Fitting a line of text into its box: a text that would run out of its rectangle is cut at
// a character boundary and ends in an ellipsis, so a long name never overflows a card.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math_types.h"

namespace chessroom::platform {
class Text;
}

namespace chessroom::ui {

inline constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

// Number of UTF-8 characters (not bytes) of `text`.
std::size_t utf8Length(const std::string& text);

// Width of the text widget's rectangle in canvas units (0 when it has none).
float textBoxWidth(const platform::Text& widget);

// `value` as it fits on one line of `widget` (its font size, its rectangle's width): the
// whole text when it fits, else its longest start (whole UTF-8 characters) followed by an
// ellipsis. Sets the widget's text and answers it.
std::string setTextFitted(platform::Text& widget, const std::string& value);

// The width of the widest word of the widget's text in its font (canvas units): a wrapping
// text cannot break it.
float longestWordWidth(const platform::Text& widget);

// Keeps the text of its node's Text widget inside the widget's rectangle on every screen:
// the font shrinks from `largest` down to `smallest` (canvas units) until the text fits.
// One line (`wrap` false): a line that does not fit even then ends in an ellipsis. Wrapped:
// every word fits the width and the lines the height. Refits when the text (set by anyone)
// or the rectangle changes.
class textFitLine : public platform::ComponentOf<textFitLine> {
  public:
    static constexpr const char* kTypeName = "textFitLine";
    float largest = 38;
    float smallest = 24;
    bool wrap = false;

    void update() override;

  private:
    std::string source_, shown_;
    platform::Vec2 fittedBox_{-1, -1};
};

}  // namespace chessroom::ui
