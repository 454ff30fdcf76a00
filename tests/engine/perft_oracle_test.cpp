// Perft of the engine's generator against Stockfish's on random positions. Stockfish is a
// test-only oracle; the test is skipped where it is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine_test_support.h"

namespace Mirelk::Chess::Engine {
namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";
constexpr int kDepth = 3;

// Runs every "go perft" of the script in one Stockfish process and returns the node counts.
std::vector<std::uint64_t> stockfishPerft(const std::vector<std::string>& fens) {
    std::string name = "engine_perft_";
    name.append(std::to_string(::getpid())).append(".txt");
    const auto script = std::filesystem::temp_directory_path() / name;
    {
        std::ofstream out(script);
        for (const std::string& fen : fens) {
            out << "position fen " << fen << "\ngo perft " << kDepth << "\n";
        }
        // A later "go" waits for the previous one, so the last count is complete before quit.
        out << "position startpos\ngo perft 1\nquit\n";
    }
    std::vector<std::uint64_t> counts;
    std::string command = kStockfish;
    command.append(" < ").append(script.string()).append(" 2>/dev/null");
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[512];
        const std::string tag = "Nodes searched: ";
        while (std::fgets(line, sizeof line, pipe)) {
            const std::string text(line);
            if (text.rfind(tag, 0) == 0) counts.push_back(std::stoull(text.substr(tag.size())));
        }
        ::pclose(pipe);
    }
    std::filesystem::remove(script);
    if (!counts.empty()) counts.pop_back();  // the closing start position
    return counts;
}

TEST(PerftOracle, MatchesStockfishOnRandomPositions) {
    if (!std::filesystem::exists(kStockfish)) GTEST_SKIP() << "stockfish not installed";
    const char* origins[] = {
        testing::kStartFen,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
    };
    auto e = testing::makeEngine();
    testing::TestRandom random{20261223u};
    std::vector<std::string> fens;
    for (int n = 0; n < 300; ++n) {
        const char* origin = origins[n % 5];
        fens.push_back(
            testing::randomWalk(*e, origin, 4 + static_cast<int>(random.next() % 26), random));
    }
    const std::vector<std::uint64_t> expected = stockfishPerft(fens);
    ASSERT_EQ(expected.size(), fens.size()) << "stockfish gave too few answers";
    for (std::size_t n = 0; n < fens.size(); ++n) {
        ASSERT_TRUE(e->ParseFEN(fens[n]));
        e->ply = 0;
        EXPECT_EQ(e->Perft(kDepth), expected[n]) << fens[n];
    }
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
