// Cross-check of the book against an independent move generator: every candidate must be
// among the legal moves Debian's stockfish lists ("go perft 1") for the position, reached by
// the same moves. Stockfish only serves as a black-box oracle; the test is skipped without it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/book/book_test_support.h"

namespace Mirelk::Chess::Engine::booktest {
namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";

// Stockfish's legal moves (from + to, promotions folded) for each path, in order.
std::vector<std::set<std::string>> stockfishLegalMoves(const std::vector<std::string>& paths) {
    const auto script = std::filesystem::temp_directory_path() /
                        ("chessroom_book_oracle_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (const std::string& path : paths)
            out << "position startpos" << (path.empty() ? "" : " moves " + path)
                << "\ngo perft 1\n";
        out << "quit\n";
    }
    std::vector<std::set<std::string>> result;
    const std::string run = std::string(kStockfish) + " < '" + script.string() + "' 2>/dev/null";
    if (FILE* pipe = popen(run.c_str(), "r")) {
        std::set<std::string> current;
        char line[256];
        while (std::fgets(line, sizeof line, pipe) != nullptr) {
            const std::string text(line);
            if (text.rfind("Nodes searched", 0) == 0) {
                result.push_back(current);
                current.clear();
            } else if (text.size() > 6 && text[4] != ' ' && text.find(':') != std::string::npos &&
                       ParseSquarePair(text.substr(0, 4))) {
                current.insert(text.substr(0, 4));
            }
        }
        pclose(pipe);
    }
    std::filesystem::remove(script);
    return result;
}

TEST(BookOracle, EveryCandidateIsLegalForStockfishToo) {
    if (!std::filesystem::exists(kStockfish))
        GTEST_SKIP() << kStockfish << " is not installed (apt-get install stockfish)";
    auto engine = makeEngine();
    const BookWalk walk = WalkBook(*engine, engine->obookmem);
    std::vector<std::string> paths;
    for (const BookPosition& p : walk.positions) paths.push_back(p.path);
    const std::vector<std::set<std::string>> oracle = stockfishLegalMoves(paths);
    ASSERT_EQ(oracle.size(), walk.positions.size()) << "stockfish did not answer every position";
    EXPECT_EQ(oracle.front().size(), 20u) << "the start position has 20 legal moves";
    for (std::size_t i = 0; i < oracle.size(); ++i)
        for (const short packed : walk.positions[i].candidates)
            EXPECT_TRUE(oracle[i].count(BookMoveText(packed)))
                << BookMoveText(packed) << " after '" << walk.positions[i].path << "'";
}

}  // namespace
}  // namespace Mirelk::Chess::Engine::booktest
