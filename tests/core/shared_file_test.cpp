/*
 * Checks that file bytes are shared while someone holds them and read afresh afterwards, and that
 * a missing or empty file yields a null pointer.
 */
#include "core/shared_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace chessroom::core {
namespace {

std::filesystem::path writeFile(const std::string& name, const std::string& text) {
    const auto path = std::filesystem::path(::testing::TempDir()) / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(SharedFileBytes, ReadersOfOneFileShareOneCopyUntilTheLastLetsGo) {
    const auto path = writeFile("shared_file_test.bin", "first");
    SharedBytes a = sharedFileBytes(path.string());
    SharedBytes b = sharedFileBytes(path.string());
    // Stops the test here on null, because the lines below dereference the pointer.
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(std::string(a->begin(), a->end()), "first");

    // While held, the file is not read again; once every holder let go, it is.
    writeFile("shared_file_test.bin", "second");
    EXPECT_EQ(sharedFileBytes(path.string()).get(), a.get());
    // Both holders must let go; one remaining reference would keep "first" alive.
    a.reset();
    b.reset();
    SharedBytes again = sharedFileBytes(path.string());
    EXPECT_EQ(std::string(again->begin(), again->end()), "second");
}

TEST(SharedFileBytes, AMissingOrEmptyFileGivesNothing) {
    EXPECT_EQ(sharedFileBytes("/nonexistent/chessroom/font.ttf"), nullptr);
    EXPECT_EQ(sharedFileBytes(writeFile("shared_file_empty.bin", "").string()), nullptr);
}

}  // namespace
}  // namespace chessroom::core
