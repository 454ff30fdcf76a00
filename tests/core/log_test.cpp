/*
 * Exercises log capture and log escaping: captures nest, with a logged line going only to the
 * innermost live one, and control bytes come out as visible text while tabs and UTF-8 letters pass
 * unchanged.
 */
#include "core/log.h"

#include <gtest/gtest.h>

namespace chessroom {

TEST(LogCapture, CollectsLinesAndRestoresPreviousSinkWhenNested) {
    LogCapture outer;
    logLine("first");
    {
        LogCapture inner;
        logLine("second");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"second"});
    }
    // The inner capture ended with its block, so this line must land in outer again.
    logLine("third");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"first", "third"}));
    // A match inside a line is enough: "hir" is part of "third".
    EXPECT_TRUE(outer.contains("hir"));
    EXPECT_FALSE(outer.contains("second"));
}

TEST(LogEscapes, ControlCharactersFromOutsideCannotReachATerminal) {
    const struct {
        std::string raw, written;
    } cases[] = {
        {"plain text, tabs\tand J\xC3\xBCrgen", "plain text, tabs\tand J\xC3\xBCrgen"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"two\nlines\r", "two\\nlines\\r"},
        {std::string("nul\0del\x7f", 8), "nul\\x00del\\x7f"},
        {"c1 csi \xC2\x9B"
         "31m",
         "c1 csi \\xc2\\x9b31m"},
        {"a back\\slash", "a back\\\\slash"},
        {"\xC2", "\xC2"},  // a cut sequence stays as it is
    };
    for (const auto& c : cases) EXPECT_EQ(escapedForLog(c.raw), c.written) << c.raw;
}

}  // namespace chessroom
