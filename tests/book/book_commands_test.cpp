// The chessroom-uci book commands.
#include "tools/uci/book_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/book/book_test_support.h"

namespace Mirelk::Chess::Engine::booktest {
namespace {

// Sends book commands for a FEN position to runBookCommand and compares the text it writes with
// exact expected output. The helper also expects the command to be recognised, so a test that uses
// it checks both the return value and the text. Unrecognised commands must return false, and that
// case calls the function directly.
std::string run(ChessEngine& engine, const std::string& fen, const std::string& command) {
    std::ostringstream out;
    EXPECT_TRUE(chessroom::tools::runBookCommand(engine, fen, command, out));
    return out.str();
}

TEST(BookCommands, BookPrintsTheCandidatesOrNone) {
    auto engine = makeEngine();
    const std::string start(kStartFen);
    EXPECT_EQ(run(*engine, start, "book"), "g2g3 c2c4 d2d3 d2d4 e2e4 f2f4 g1f3\n");
    // The FEN names d3 as the en-passant square, as it stands right after d2d4; the square is part
    // of the book key.
    EXPECT_EQ(run(*engine, "rnbqkbnr/pppppppp/8/8/3P4/8/PPP1PPPP/RNBQKBNR b KQkq d3 0 1", "book"),
              "d7d6 b7b5 f7f5 g8f6 c7c5 c7c6 g7g6 d7d5 e7e6\n");
    EXPECT_EQ(run(*engine, "8/8/8/8/8/8/8/K6k w - - 0 1", "book"), "none\n");
    // A malformed FEN still counts as a handled command: the problem goes into the output, not the
    // return value.
    EXPECT_EQ(run(*engine, "8/8/8", "book").rfind("error: ", 0), 0u);
}

TEST(BookCommands, BookdumpListsEveryPositionWithItsFirstPath) {
    auto engine = makeEngine();
    const std::string dump = run(*engine, std::string(kStartFen), "bookdump");
    std::istringstream lines(dump);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_EQ(all.size(), static_cast<std::size_t>(OBookMem::OB_POSITIONS));
    // Each line is the path, a tab and the candidates. The start position has an empty path, so
    // its line begins with the tab.
    EXPECT_EQ(all[0], "\tg2g3 c2c4 d2d3 d2d4 e2e4 f2f4 g1f3");
    EXPECT_EQ(all[1], "g2g3\td7d5 g8f6 g7g6 e7e5 c7c5");
    // The newlines at both ends pin a whole line, so a longer path with the same ending cannot
    // match.
    EXPECT_NE(dump.find("\ne2e4 d7d5\te4d5\n"), std::string::npos);
    EXPECT_NE(dump.find("\ne2e4 e7e5 g1f3 b8c6\td2d4 c2c3 f1c4 b1c3 f1b5\n"), std::string::npos);
}

TEST(BookCommands, OtherCommandsAreLeftToTheCaller) {
    auto engine = makeEngine();
    std::ostringstream out;
    EXPECT_FALSE(chessroom::tools::runBookCommand(*engine, std::string(kStartFen), "go", out));
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace Mirelk::Chess::Engine::booktest
