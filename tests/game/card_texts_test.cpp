// The captured-material line of the player cards: the figures each side took, most valuable
// first, counted when three or more of a kind, and the lead of the side that is ahead.
#include "game/card_texts.h"

#include <gtest/gtest.h>

#include "rules/chess_manager.h"

namespace chessroom::game {
namespace {

struct LineCase {
    const char* name;
    Material material;
    const char* white;
    const char* black;
};

class CapturedLine : public testing::TestWithParam<LineCase> {};

TEST_P(CapturedLine, FiguresOfTheTakenColourAndTheLeader) {
    const LineCase& c = GetParam();
    EXPECT_EQ(capturedMaterialText(c.material, 'w'), c.white);
    EXPECT_EQ(capturedMaterialText(c.material, 'b'), c.black);
}

INSTANTIATE_TEST_SUITE_P(
    Materials, CapturedLine,
    testing::Values(LineCase{"nothing", {"", "", 0}, "", ""},
                    LineCase{"a_pawn_up", {"P", "", 1}, "\u265F +1", ""},
                    LineCase{"bishop_for_knight", {"N", "B", 0}, "\u265E", "\u2657"},
                    LineCase{"black_ahead", {"P", "QR", -13}, "\u265F", "\u2655\u2656 +13"},
                    LineCase{"two_spelled_three_counted",
                             {"RRPPP", "NNPP", 11},
                             "\u265C\u265C\u265F\u00D73 +11",
                             "\u2658\u2658\u2659\u2659"},
                    LineCase{"everything_taken",
                             {"QRRBBNNPPPPPPPP", "", 39},
                             "\u265B\u265C\u265C\u265D\u265D\u265E\u265E\u265F\u00D78 +39",
                             ""},
                    // A promotion leads without a capture.
                    LineCase{"promoted_lead", {"", "", 8}, "+8", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CapturedLine, FromAPlayedGame) {
    rules::ChessManager chess;
    chess.setStartPosition("e2e4d7d5e4d5d8d5b1c3d5a2a1a2");
    const Material m = materialOf(chess.curPositionList);
    EXPECT_EQ(capturedMaterialText(m, 'w'), "\u265B\u265F +8");
    EXPECT_EQ(capturedMaterialText(m, 'b'), "\u2659\u2659");
}

}  // namespace
}  // namespace chessroom::game
