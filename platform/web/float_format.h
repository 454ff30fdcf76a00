// The shortest text that reads back as the same float, in the form std::to_chars(first,
// last, value) gives: plain digits or scientific notation, whichever is shorter (plain on a
// tie), "inf", "-inf" and "nan" as they are. For standard libraries without floating-point
// to_chars (the browser build's libc++); compiled natively too, so tests compare the two.
#pragma once

#include <cstddef>

namespace chessroom::platform::web {

// Writes into [first, last). Returns the end of the text, or nullptr when it does not fit
// (nothing useful is then in the buffer).
char* formatShortestFloat(char* first, char* last, float value);
char* formatShortestDouble(char* first, char* last, double value);

}  // namespace chessroom::platform::web
