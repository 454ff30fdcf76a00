// The full search's evaluation and static exchange evaluation (the game's levels use neither).
#include "engine/full_evaluation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/played_game.h"

namespace Mirelk::Chess::Engine {
namespace {

// The same position with the colours exchanged: ranks mirrored, letters' case swapped, the
// other side to move, castling and en passant mirrored too.
std::string ColourFlipped(const std::string& fen) {
    std::string placement = fen.substr(0, fen.find(' '));
    std::string rest = fen.substr(fen.find(' ') + 1);
    std::string ranks[8];
    int r = 0;
    for (const char ch : placement) {
        if (ch == '/') {
            ++r;
            continue;
        }
        ranks[r].push_back(std::isalpha(static_cast<unsigned char>(ch))
                               ? static_cast<char>(std::isupper(static_cast<unsigned char>(ch))
                                                       ? std::tolower(ch)
                                                       : std::toupper(ch))
                               : ch);
    }
    std::string flipped;
    for (int i = 7; i >= 0; --i) flipped += ranks[i] + (i > 0 ? "/" : "");
    const char side = rest[0] == 'w' ? 'b' : 'w';
    std::string castle = rest.substr(2, rest.find(' ', 2) - 2);
    std::string swapped;
    for (const char ch : std::string("KQkq")) {
        const char mirror = std::isupper(static_cast<unsigned char>(ch))
                                ? static_cast<char>(std::tolower(ch))
                                : static_cast<char>(std::toupper(ch));
        if (castle.find(mirror) != std::string::npos) swapped.push_back(ch);
    }
    if (swapped.empty()) swapped = "-";
    return flipped + " " + side + " " + swapped + " - 0 1";
}

int Score(const std::string& fen) {
    auto board = std::make_unique<ChessEngine>(false);
    EXPECT_TRUE(board->Initialize(fen)) << fen;
    FullEvaluation eval;
    return eval.Evaluate(*board);
}

TEST(FullEvaluation, ScoresAreTheSameWithTheColoursExchanged) {
    const char* fens[] = {
        START_FEN,
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10",
        "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 20",
        "8/p4pk1/1p4p1/8/8/1P4P1/P4PK1/8 w - - 0 35",
        "8/2k5/8/3pP3/8/8/5K2/8 b - - 0 45",
        "6k1/8/8/8/3B4/8/2N5/4K3 w - - 0 50",
        "r1bqk2r/pp1nbppp/2n1p3/2ppP3/3P1P2/2P2N2/PP1N2PP/R1BQKB1R w KQkq - 0 8",
        "4k3/1P6/8/8/8/8/6p1/4K3 b - - 0 60",
    };
    for (const char* fen : fens) {
        const std::string flipped = ColourFlipped(fen);
        EXPECT_EQ(Score(fen), Score(flipped)) << fen << " / " << flipped;
    }
}

TEST(FullEvaluation, KnowsMaterialPassedPawnsAndDeadEndings) {
    // A knight more is worth most of a knight, for either side to move.
    EXPECT_GT(Score("4k3/pppppppp/8/8/8/8/PPPPPPPP/RN2K3 w Q - 0 1") -
                  Score("4k3/pppppppp/8/8/8/8/PPPPPPPP/R3K3 w Q - 0 1"),
              250);
    // A passed pawn on the seventh is worth far more than one on the second.
    EXPECT_GT(Score("4k3/P7/8/8/8/8/8/4K3 w - - 0 1"),
              Score("4k3/8/8/8/8/8/P7/4K3 w - - 0 1") + 100);
    // A lone minor piece more cannot win: scored near a draw.
    EXPECT_LT(std::abs(Score("4k3/8/8/8/8/8/8/2B1K3 w - - 0 1")), 60);
    EXPECT_GT(Score("4k3/8/8/8/8/8/8/R3K3 w - - 0 1"), 400);
}

struct ExchangeCase {
    const char* fen;
    const char* move;
    int value;
};

TEST(StaticExchange, CountsEachSideTakingBackWithItsLeastValuablePiece) {
    const ExchangeCase cases[] = {
        // Undefended rook.
        {"4k3/8/8/3r4/8/8/8/3RK3 w - - 0 1", "d1d5", 500},
        // A pawn takes a knight defended by a pawn: a knight for a pawn.
        {"4k3/8/4p3/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 220},
        // A queen takes a pawn defended by a pawn.
        {"4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", "d1d5", -850},
        // Rooks doubled behind each other: the second one wins the exchange through the first.
        {"3r3k/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 500},
        // ... unless the king takes back last.
        {"3rk3/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 0},
        // Defended rook taken by a rook: even.
        {"3rk3/3r4/8/8/8/8/8/3RK3 w - - 0 1", "d1d7", 0},
        // The king may not take back on a square still covered.
        {"4k3/3r4/8/8/8/8/3R4/3RK3 w - - 0 1", "d2d7", 500},
        // En passant.
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 100},
    };
    for (const ExchangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.fen) + " " + c.move);
        auto board = std::make_unique<ChessEngine>(false);
        ASSERT_TRUE(board->Initialize(c.fen));
        const Move move = FindLegalMove(*board, c.move);
        ASSERT_FALSE(move.IsEmpty());
        EXPECT_EQ(StaticExchange(*board, move), c.value);
    }
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
