// Force-included into every source of the browser build. Emscripten 3.1.6 ships libc++ 13,
// whose <charconv> has the integer std::to_chars only (a float argument picks the deleted
// bool overload). The shortest-form float and double overloads are supplied here, so the
// shared code compiles unchanged; a newer libc++ brings its own and this adds nothing.
#pragma once

#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <charconv>
#include <system_error>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include "platform/web/float_format.h"

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
    char* end = chessroom::platform::web::formatShortestFloat(first, last, value);
    return end ? to_chars_result{end, errc()} : to_chars_result{last, errc::value_too_large};
}

inline to_chars_result to_chars(char* first, char* last, double value) {
    char* end = chessroom::platform::web::formatShortestDouble(first, last, value);
    return end ? to_chars_result{end, errc()} : to_chars_result{last, errc::value_too_large};
}

}  // namespace std
#endif
#endif
