// Square names, square codes and the small text helpers the rules routines are written with.
//
// A square name is file letter + rank digit ("e2"); a square code is rank digit + file digit
// ("25"). The conversions do not validate: an out-of-range input gives an out-of-range output,
// which the board tests read as a square off the board. The helpers never read past the end
// of their input.
#include <string>
#include <utility>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

// Largest value parseInt accumulates; longer digit runs saturate instead of overflowing.
constexpr int kParseIntLimit = 100000000;

// Passes of c0_ReplaceAll beyond which a replacement is taken to be growing without end.
constexpr int kReplaceAllMaxPasses = 10000;

// Replaces every non-overlapping occurrence, left to right, in one pass. Returns whether any
// occurrence was found.
bool replaceOnePass(std::string& text, const std::string& find, const std::string& replacement) {
    std::string out;
    std::string::size_type start = 0;
    bool found = false;
    for (auto at = text.find(find); at != std::string::npos; at = text.find(find, start)) {
        out.append(text, start, at - start);
        out += replacement;
        start = at + find.size();
        found = true;
    }
    if (!found) return false;
    out.append(text, start, std::string::npos);
    text = std::move(out);
    return true;
}

}  // namespace

std::string ChessManager::c0_convE2(int c0_vertikali, int c0_horizontali) {
    return fromCharCode(c0_horizontali + 96) + std::to_string(c0_vertikali);
}

std::string ChessManager::c0_conv52(int c0_vertikali, int c0_horizontali) {
    return std::to_string(c0_vertikali) + std::to_string(c0_horizontali);
}

std::string ChessManager::c0_convH888(const std::string& c0_at8) {
    const std::string rank = c0_at8.size() > 1 ? c0_at8.substr(1, 1) : "";
    return std::to_string(parseInt(rank)) + std::to_string(charCodeAt(c0_at8, 0) - 96);
}

std::string ChessManager::c0_convE777(const std::string& c0_verthoriz) {
    const std::string file = c0_verthoriz.size() > 1 ? c0_verthoriz.substr(1, 1) : "";
    return fromCharCode(parseInt(file) + 96) + c0_verthoriz.substr(0, 1);
}

int ChessManager::charCodeAt(const std::string& str, int at) {
    if (at < 0 || static_cast<std::string::size_type>(at) >= str.size()) return 0;
    return static_cast<unsigned char>(str[static_cast<std::string::size_type>(at)]);
}

std::string ChessManager::fromCharCode(int cd) {
    // Texts are UTF-8; codes beyond ASCII are encoded so that the result stays valid text.
    std::string out;
    if (cd < 0 || cd > 0x10FFFF) return out;
    const auto code = static_cast<unsigned>(cd);
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

int ChessManager::parseInt(const std::string& nstr) {
    int value = 0;
    for (const char c : nstr) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value >= kParseIntLimit) return kParseIntLimit;
    }
    return value;
}

std::string ChessManager::c0_ReplaceAll(const std::string& Source, const std::string& stringToFind,
                                        const std::string& stringToReplace) {
    std::string text = Source;
    if (stringToFind.empty()) return text;
    // A replacement that contains the search text would never let the search text vanish:
    // one pass is all that can be done for it.
    if (stringToReplace.find(stringToFind) != std::string::npos) {
        replaceOnePass(text, stringToFind, stringToReplace);
        return text;
    }
    for (int pass = 0; pass < kReplaceAllMaxPasses; ++pass) {
        if (!replaceOnePass(text, stringToFind, stringToReplace)) break;
    }
    return text;
}

}  // namespace chessroom::rules
