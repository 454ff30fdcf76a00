#include "platform/web/float_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace chessroom::platform::web {
namespace {

// The fewest significant digits (in "%.*e" form) that read back as `value`, printf rounding.
template <typename T>
std::string shortestScientific(T value) {
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buffer[64];
    for (int precision = 0; precision < maxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(buffer, nullptr))
                                                  : static_cast<T>(std::strtod(buffer, nullptr));
        if (back == value) break;
    }
    return buffer;
}

// Builds both forms from the digits and decimal exponent and keeps the shorter one.
std::string plainOrScientific(const std::string& scientific, double value) {
    const bool negative = scientific[0] == '-';
    const std::size_t ePos = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < ePos; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    const int exponent = std::atoi(scientific.c_str() + ePos + 1);

    // Scientific as to_chars writes it: at least two exponent digits, an explicit sign.
    std::string sci = negative ? "-" : "";
    sci += digits[0];
    if (digits.size() > 1) sci += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    sci += exponentText;

    std::string plain = negative ? "-" : "";
    const int count = static_cast<int>(digits.size());
    if (exponent < 0) {
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number: written with all its digits, as the exact binary value has them
        // (7479500472320, not 7479500500000).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
        plain += whole;
    } else {
        plain += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
                 digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return plain.size() <= sci.size() ? plain : sci;
}

template <typename T>
char* format(char* first, char* last, T value) {
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        text = value < 0 ? "-inf" : "inf";
    } else if (value == 0) {
        text = std::signbit(value) ? "-0" : "0";
    } else {
        text = plainOrScientific(shortestScientific(value), static_cast<double>(value));
    }
    if (last - first < static_cast<std::ptrdiff_t>(text.size())) return nullptr;
    std::memcpy(first, text.data(), text.size());
    return first + text.size();
}

}  // namespace

char* formatShortestFloat(char* first, char* last, float value) {
    return format(first, last, value);
}

char* formatShortestDouble(char* first, char* last, double value) {
    return format(first, last, value);
}

}  // namespace chessroom::platform::web
