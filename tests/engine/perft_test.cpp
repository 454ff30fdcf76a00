// Perft counts from the engine's own generator, Make and TakeBack against the published
// values of the standard perft suite.
#include <gtest/gtest.h>

#include <memory>

#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {
namespace {

struct PerftCase {
    const char* name;
    const char* fen;
    int depth;
    std::uint64_t nodes;
};

// Depths are chosen so the whole table runs in seconds under the sanitizers.
constexpr PerftCase kPerftCases[] = {
    {"start1", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, 20},
    {"start2", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2, 400},
    {"start3", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
    {"start4", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 4, 197281},
    {"start5", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 5, 4865609},
    {"kiwipete3", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 3, 97862},
    {"kiwipete4", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4,
     4085603},
    {"position3", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
    {"position4", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 4, 422333},
    {"position4mirrored", "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 4,
     422333},
    {"position5", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, 2103487},
    {"position6", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3,
     89890},
};

class PerftTest : public ::testing::TestWithParam<PerftCase> {};

TEST_P(PerftTest, CountsMatchTheKnownValues) {
    const PerftCase& c = GetParam();
    auto engine = std::make_unique<ChessEngine>(false);
    ASSERT_TRUE(engine->ParseFEN(c.fen));
    const int hashBefore = engine->GetHashCode();
    EXPECT_EQ(engine->Perft(c.depth), c.nodes);
    // Make and TakeBack pair up: the position is the parsed one again.
    EXPECT_EQ(engine->ply, 0);
    EXPECT_EQ(engine->GetHashCode(), hashBefore);
}

INSTANTIATE_TEST_SUITE_P(StandardSuite, PerftTest, ::testing::ValuesIn(kPerftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PerftLimits, RefusesDepthsBeyondTheStack) {
    auto engine = std::make_unique<ChessEngine>(false);
    ASSERT_TRUE(engine->ParseFEN("8/8/8/8/8/8/8/K6k w - - 0 1"));
    EXPECT_EQ(engine->Perft(0), 1u);
    EXPECT_EQ(engine->Perft(-1), std::nullopt);
    EXPECT_EQ(engine->Perft(31), std::nullopt);
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
