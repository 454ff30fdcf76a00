// The browser build's float formatting (its libc++ has no floating-point std::to_chars) gives
// exactly what std::to_chars gives here, so preferences and field texts read the same on
// every build.
#include "platform/web/float_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace chessroom::platform::web {
namespace {

// Each test turns a value into text through the formatter and, in most cases, through
// std::to_chars, and wants the same characters. The helpers come in pairs, one pair for float and
// one for double. A null end pointer becomes a readable placeholder, so a refused value shows up
// as a text mismatch. The values are fixed edge cases first, then random bit patterns that are
// also read back, then doubles, and last a buffer that is too small.
std::string ours(float v) {
    char buffer[64];
    char* end = formatShortestFloat(buffer, buffer + sizeof buffer, v);
    return end ? std::string(buffer, end) : "<too long>";
}

std::string standard(float v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // The text has no terminating zero, so the string is built from the range up to the returned
    // end.
    return std::string(buffer, result.ptr);
}

std::string oursDouble(double v) {
    char buffer[64];
    char* end = formatShortestDouble(buffer, buffer + sizeof buffer, v);
    return end ? std::string(buffer, end) : "<too long>";
}

std::string standardDouble(double v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

TEST(FloatFormat, MatchesStdToCharsOnTheValuesTheGameStores) {
    // The list straddles the switch between notations, where the shorter text wins and a tie goes
    // to fixed: 0.001 stays "0.001" (five characters, as is "1e-03"), while 0.0001 becomes
    // "1e-04". Negative zero must keep its sign.
    const float values[] = {0.0f,
                            -0.0f,
                            1.0f,
                            -1.0f,
                            0.5f,
                            0.1f,
                            0.75f,
                            2.5f,
                            100.0f,
                            1e6f,
                            1e7f,
                            123456.0f,
                            1234567.0f,
                            0.0001f,
                            0.001f,
                            1e-5f,
                            3.14159f,
                            1.0f / 3.0f,
                            16777216.0f,
                            1e20f,
                            1.5e-7f,
                            65.3f,
                            -273.15f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) EXPECT_EQ(ours(v), standard(v)) << standard(v);
    // NaN is held to a fixed text here instead of to the library's output.
    EXPECT_EQ(ours(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatFormat, MatchesStdToCharsAcrossTheRangeAndReadsBack) {
    // The fixed seed repeats the same sequence on each run, so a failing value comes up again.
    std::mt19937 random(19);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        // Random bits make each exponent equally likely, tiny and subnormal values included.
        // Picking evenly from the numeric range would give almost only huge numbers.
        const std::uint32_t b = bits(random);
        float v;
        std::memcpy(&v, &b, sizeof v);
        // Infinities and NaNs are skipped without being counted, so the loop still checks 20000
        // finite values.
        if (!std::isfinite(v)) continue;
        ++checked;
        const std::string text = ours(v);
        ASSERT_EQ(text, standard(v));
        // Reading back proves that no needed digit was dropped. This comparison takes -0 and 0 as
        // equal; the text comparison above tells them apart.
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
    }
}

TEST(FloatFormat, DoublesMatchStdToChars) {
    const double values[] = {0.1,       1.0 / 3.0, 1e300, 5e-324, 123456789.125,
                             -0.000123, 1e15,      1e16,  2.0};
    for (double v : values) EXPECT_EQ(oursDouble(v), standardDouble(v)) << standardDouble(v);
}

TEST(FloatFormat, ABufferTooShortIsRefused) {
    char buffer[4];
    // "0.125" needs five characters and the buffer has four, while "0.5" needs three.
    EXPECT_EQ(formatShortestFloat(buffer, buffer + sizeof buffer, 0.125f), nullptr);
    EXPECT_NE(formatShortestFloat(buffer, buffer + sizeof buffer, 0.5f), nullptr);
}

}  // namespace
}  // namespace chessroom::platform::web
