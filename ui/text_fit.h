// Fitting a line of text into its box: a text that would run out of its rectangle is cut at
// a character boundary and ends in an ellipsis, so a long name never overflows a card.
#pragma once

#include <string>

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

}  // namespace chessroom::ui
