// Static evaluation: material, tables, pawn structure, rook files, king safety.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace Mirelk::Chess::Engine {
namespace {

struct EvalCase {
    const char* name;
    const char* fen;
    int score;
};

class Evaluation : public ::testing::TestWithParam<EvalCase> {};

TEST_P(Evaluation, ScoresForTheSideToMove) {
    auto e = testing::makeEngine();
    ASSERT_TRUE(e->ParseFEN(GetParam().fen));
    EXPECT_EQ(e->Evaluate(), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Evaluation,
    ::testing::Values(
        EvalCase{"StartPosition", testing::kStartFen, 0},
        EvalCase{"AfterE4BlackToMove",
                 "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", -48},
        EvalCase{"AfterE4WhiteToMove", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1",
                 48},
        EvalCase{"PawnE2Endgame", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", 60},
        EvalCase{"PawnE7Endgame", "4k3/4P3/8/8/8/8/8/4K3 w - - 0 1", 220},
        EvalCase{"PawnE2EndgameBlackToMove", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", -60},
        EvalCase{"RookOnOpenSeventh", "4k3/R7/8/8/8/8/8/4K3 w - - 0 1", 535},
        EvalCase{"DoubledIsolatedPassedPawns", "4k3/8/8/8/8/P7/P7/4K3 w - - 0 1", 211},
        EvalCase{"MirroredPawnsForBlack", "4k3/p7/p7/8/8/8/8/4K3 b - - 0 1", 211},
        EvalCase{"SemiOpenFileRook", "4k3/p7/8/8/8/8/8/R3K3 w - - 0 1", 410},
        // Opponent piece material exactly 1200 (queen and knight): the white king reads the
        // endgame table (30); black: 1200 - 10 (knight g1) + 30 (king).
        EvalCase{"EndgameTableAt1200", "3qk3/8/8/8/8/8/8/4K1n1 w - - 0 1", -1190},
        // (two rooks and a bishop): the middle-game king, e1 with open d, e and f files,
        // -30 * 1300 / 3100 = -12; black: 1300 + 15 + 15 (open files) - 10 + 30.
        EvalCase{"MiddleGameKingAt1300", "rr2k3/8/8/8/8/8/8/4K1b1 w - - 0 1", -1362},
        // Castled kings: white's g-pawn on g3 costs 10 in the shield, 30 * 1400 / 3100 = 13;
        // black's intact shield 40 * 1400 / 3100 = 18; f2 and h2 are backward (-8 each), g3
        // stands on +2; both a-file rooks +15.
        EvalCase{"CastledKingsWithShields", "r2q2k1/5ppp/8/8/8/6P1/5P1P/R2Q2K1 w - - 0 20", -19}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Evaluation, LeavesThePositionAlone) {
    auto e = testing::makeEngine();
    ASSERT_TRUE(
        e->ParseFEN("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"));
    const int hash = e->GetHashCode();
    const int first = e->Evaluate();
    EXPECT_EQ(e->Evaluate(), first);
    EXPECT_EQ(e->GetHashCode(), hash);
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
