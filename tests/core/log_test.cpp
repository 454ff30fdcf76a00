/*
 * Checks that nested captures stack: while the inner LogCapture lives it alone receives lines, and
 * its destruction hands later lines back to the outer.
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
    logLine("third");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(outer.contains("hir"));
    EXPECT_FALSE(outer.contains("second"));
}

}  // namespace chessroom
