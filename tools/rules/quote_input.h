// Outside text quoted in an answer line: at most 80 characters of it, so a huge word typed or
// piped in is never echoed back whole.
#pragma once

#include <string>
#include <string_view>

namespace chessroom::tools {

constexpr size_t kQuotedInputCharacters = 80;

// "'<text>'", or "'<first 80 characters>...' (N characters)" for a longer text.
inline std::string quoteInput(std::string_view text) {
    if (text.size() <= kQuotedInputCharacters) return "'" + std::string(text) + "'";
    return "'" + std::string(text.substr(0, kQuotedInputCharacters)) + "...' (" +
           std::to_string(text.size()) + " characters)";
}

}  // namespace chessroom::tools
