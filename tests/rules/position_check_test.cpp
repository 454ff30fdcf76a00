// The playable-position check of FEN texts that come from outside the game.
#include "rules/position_check.h"

#include <gtest/gtest.h>

#include <string>

namespace chessroom::rules {
namespace {

TEST(PositionCheck, AcceptsPositionsThatAriseInPlay) {
    const char* const playable[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ",
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/8/4K3",  // a missing side field means white, as the reader takes it
        "4k3/4Q3/8/8/8/8/8/4K3 b - - 0 1",  // black to move may be in check
        // Eight pawns promoted to queens: nine queens, no pawn.
        "4k3/8/8/8/QQQQQQQQ/Q7/8/4K3 b - - 0 1",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR  w  KQkq  -  0  1",
        "4k3/8/8/8/8/8/8/4KB1r b - - 0 1",  // the rook's line is blocked
    };
    for (const char* fen : playable) EXPECT_EQ(positionProblem(fen), "") << fen;
}

TEST(PositionCheck, NamesWhatMakesAPositionImpossible) {
    const struct {
        const char* fen;
        const char* problem;
    } cases[] = {
        {"", "the FEN text is empty"},
        // The reader would find no placement before the first space and make an empty board.
        {"  rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "the FEN text starts with a space; it starts with the placement"},
        {"8/8/8/8/8/8/8/8 w - - 0 1", "white has 0 kings; each side has exactly one king"},
        {"4k3/8/8/8/8/8/8/8 w - - 0 1", "white has 0 kings; each side has exactly one king"},
        {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "white has 2 kings; each side has exactly one king"},
        {"3kk3/8/8/8/8/8/8/4K3 w - - 0 1", "black has 2 kings; each side has exactly one king"},
        {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", "the kings stand on neighbouring squares"},
        {"8/8/8/8/8/8/8/3kK3 b - - 0 1", "the kings stand on neighbouring squares"},
        {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1",
         "a white pawn stands on a1; pawns never stand on the first or last rank"},
        {"4k2p/8/8/8/8/8/8/4K3 w - - 0 1",
         "a black pawn stands on h8; pawns never stand on the first or last rank"},
        {"4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1",
         "black is in check with white to move; the side not to move is never in check"},
        {"4k3/8/8/8/8/8/3p4/4K3 b - - 0 1",
         "white is in check with black to move; the side not to move is never in check"},
        {"4k3/8/8/8/8/3n4/8/4K3 b - - 0 1",
         "white is in check with black to move; the side not to move is never in check"},
        {"4k3/8/8/b7/8/8/8/4K3 b - - 0 1",
         "white is in check with black to move; the side not to move is never in check"},
        {"4k3/8/8/8/8/8/8/r3K3 b - - 0 1",
         "white is in check with black to move; the side not to move is never in check"},
        // 24 queens: more than 16 pieces.
        {"QQQQQQQQ/QQQQQQQQ/QQQQQQQQ/8/8/8/8/k3K3 w - - 0 1",
         "white has 25 pieces; a side has at most 16"},
        {"4k3/8/8/8/8/PPPPPPPP/P7/4K3 w - - 0 1", "white has 9 pawns; a side has at most 8"},
        // Eight pawns and a second queen: the queen needs a ninth pawn.
        {"4k3/8/8/8/8/PPPPPPPP/8/3QKQ2 w - - 0 1",
         "white has 8 pawns and 1 pieces beyond the starting set; every extra piece is a "
         "promoted pawn, so together they are at most 8"},
        {"4k3/pppppppp/nnn5/8/8/8/8/4K3 w - - 0 1",
         "black has 8 pawns and 1 pieces beyond the starting set; every extra piece is a "
         "promoted pawn, so together they are at most 8"},
        // A ninth rank: the reader would drop the rank that holds the white king.
        {"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1",
         "the placement has more than 8 ranks; a board has exactly 8"},
        {"4k3/8/8/8/8/8/4K3 w - - 0 1",
         "the placement has 7 ranks; a board has exactly 8, "
         "separated by \"/\""},
        {"4k3/8/8/8/8/8/8/4K2 w - - 0 1", "rank 1 has 7 squares; every rank has exactly 8"},
        {"4k3/7/8/8/8/8/8/4K3 w - - 0 1", "rank 7 has 7 squares; every rank has exactly 8"},
        {"4k3/8/8/8/8/8/8/4K3Q w - - 0 1",
         "rank 1 has more than 8 squares; every rank has exactly 8"},
        {"4k3/8/8/8/8/8/8/4K9 w - - 0 1",
         "the placement holds a character that is neither a piece letter (PNBRQK, pnbrqk), a "
         "digit 1 to 8 nor \"/\""},
        {"4k3/8/8/8/8/8/8/4K3 x - - 0 1", "the side to move is neither \"w\" nor \"b\""},
        {"4k3/8/8/8/8/8/8/4K3 white - - 0 1", "the side to move is neither \"w\" nor \"b\""},
    };
    for (const auto& c : cases) EXPECT_EQ(positionProblem(c.fen), c.problem) << c.fen;
}

TEST(PositionCheck, ThousandQueensOnOneRankIsNotCutToABoard) {
    const std::string fen = "4k3/8/8/8/8/8/" + std::string(1000, 'Q') + "/4K3 w - - 0 1";
    EXPECT_EQ(positionProblem(fen), "rank 2 has more than 8 squares; every rank has exactly 8");
}

TEST(PositionCheck, NeverQuotesItsInput) {
    const std::string word(100000, 'x');
    const std::string problem = positionProblem(word);
    EXPECT_FALSE(problem.empty());
    EXPECT_LT(problem.size(), 200u);
}

}  // namespace
}  // namespace chessroom::rules
