// Generation order and scores, Make's legality tests, TakeBack, the attack tests.
#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace Mirelk::Chess::Engine {
namespace {

using testing::findMove;
using testing::makeEngine;
using testing::plyMoves;
using testing::sq;

// Everything Make must leave untouched when it refuses a move.
struct Snapshot {
    explicit Snapshot(const ChessEngine& e)
        : side(e.side), castle(e.castle), ep(e.ep), fifty(e.fifty), ply(e.ply) {
        for (int s = 0; s < 64; ++s) {
            color[s] = e.color[s];
            piece[s] = e.piece[s];
        }
    }
    // The defaulted comparison goes through both arrays element by element. A new field must also
    // be copied in the constructor, or it compares indeterminate values.
    bool operator==(const Snapshot&) const = default;
    int color[64];
    int piece[64];
    int side, castle, ep, fifty, ply;
};

TEST(GeneratePlyMoves, StartPositionOrderFlagsAndScores) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN(testing::kStartFen));
    ASSERT_TRUE(e->GeneratePlyMoves());
    // Each entry is move/bits:score. Pawn moves carry 16 and a two-square advance adds 8, hence
    // 24; quiet moves score 0. Both castles are listed from the castling rights although pieces
    // stand between king and rook, and Make has to refuse them.
    const std::vector<std::string> expected = {
        "a2a3/16:0", "a2a4/24:0", "b2b3/16:0", "b2b4/24:0", "c2c3/16:0", "c2c4/24:0",
        "d2d3/16:0", "d2d4/24:0", "e2e3/16:0", "e2e4/24:0", "f2f3/16:0", "f2f4/24:0",
        "g2g3/16:0", "g2g4/24:0", "h2h3/16:0", "h2h4/24:0", "b1a3/0:0",  "b1c3/0:0",
        "g1f3/0:0",  "g1h3/0:0",  "e1g1/2:0",  "e1c1/2:0"};
    EXPECT_EQ(plyMoves(*e, true), expected);
    const Snapshot before(*e);
    EXPECT_FALSE(e->Make(findMove(*e, "e1g1")));
    EXPECT_FALSE(e->Make(findMove(*e, "e1c1")));
    EXPECT_EQ(Snapshot(*e), before);
}

TEST(GeneratePlyMoves, PromotionsCaptureFirstThenAdvanceInPieceOrder) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("r6k/1P6/8/8/8/8/8/7K w - - 0 1"));
    ASSERT_TRUE(e->GeneratePlyMoves());
    const std::vector<std::string> moves = plyMoves(*e, true);
    const std::vector<std::string> promotions(moves.begin(), moves.begin() + 8);
    // A promotion scores 1000000 plus 10, 20, 30 or 40 for knight to queen. Taking the rook on a8
    // adds nothing: b7a8q and b7b8q both get 1000040, and the capture shows in the bits, 49
    // against 48.
    EXPECT_EQ(promotions,
              (std::vector<std::string>{"b7a8n/49:1000010", "b7a8b/49:1000020", "b7a8r/49:1000030",
                                        "b7a8q/49:1000040", "b7b8n/48:1000010", "b7b8b/48:1000020",
                                        "b7b8r/48:1000030", "b7b8q/48:1000040"}));
}

TEST(GeneratePlyMoves, CaptureScoresAreVictimThenAttacker) {
    auto e = makeEngine();
    // Pawn e4 takes queen d5, queen a1 takes pawn a7, king h1 takes rook h2.
    ASSERT_TRUE(e->ParseFEN("7k/p7/8/3q4/4P3/8/7r/Q6K w - - 0 1"));
    ASSERT_TRUE(e->GeneratePlyMoves());
    const std::vector<std::string> moves = plyMoves(*e, true);
    const auto has = [&](const std::string& m) {
        return std::find(moves.begin(), moves.end(), m) != moves.end();
    };
    // The score is 1000000 plus ten times the victim minus the attacker, with pawn 0, knight 1 and
    // so on up to king 5. Pawn takes queen adds 40 - 0, queen takes pawn 0 - 4 and king takes rook
    // 30 - 5.
    EXPECT_TRUE(has("e4d5/17:1000040"));
    EXPECT_TRUE(has("a1a7/1:999996"));
    EXPECT_TRUE(has("h1h2/1:1000025"));
}

TEST(GeneratePlyCaptureMoves, OnlyCapturesEnPassantAndPromotingAdvances) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("4k3/1P6/8/3pP3/8/2n5/3P4/R3K2R w KQ d6 0 1"));
    ASSERT_TRUE(e->GeneratePlyCaptureMoves());
    // The rooks have only quiet moves here and castling is quiet too, so none appear. The order
    // puts b7 before d2, as in the square indices, and the en-passant capture after the ordinary
    // moves.
    EXPECT_EQ(plyMoves(*e),
              (std::vector<std::string>{"b7b8n", "b7b8b", "b7b8r", "b7b8q", "d2c3", "e5d6"}));
}

TEST(EnPassant, CaptureRemovesAndTakeBackRestoresThePassedPawn) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1"));
    ASSERT_EQ(e->ep, 19);
    ASSERT_TRUE(e->GeneratePlyMoves());
    const Move capture = findMove(*e, "e5d6");
    // 21 is 16 for a pawn move, 1 for a capture and 4 for en passant.
    ASSERT_EQ(capture.bits, 21);
    const Snapshot before(*e);
    ASSERT_TRUE(e->Make(capture));
    // The captured pawn stands on d5 (27), one rank behind the target d6 (19), so Make has to
    // clear a square other than the destination and TakeBack has to refill it.
    EXPECT_EQ(e->color[27], EMPTY);
    EXPECT_EQ(e->piece[sq("d6")], PAWN);
    EXPECT_EQ(e->fifty, 0);
    e->TakeBack();
    EXPECT_EQ(Snapshot(*e), before);
    EXPECT_EQ(e->color[27], DARK);
    EXPECT_EQ(e->piece[27], PAWN);
}

TEST(Make, TwoSquareAdvanceSetsTheSquareBehindAndClockCounts) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("4k3/3p4/8/8/8/8/4P3/4K1N1 w - - 7 1"));
    ASSERT_TRUE(e->GeneratePlyMoves());
    ASSERT_TRUE(e->Make(findMove(*e, "g1f3")));
    EXPECT_EQ(e->fifty, 8);
    EXPECT_EQ(e->ep, -1);
    // Moves are generated again after Make because findMove searches only the list of the current
    // ply.
    ASSERT_TRUE(e->GeneratePlyMoves());
    ASSERT_TRUE(e->Make(findMove(*e, "d7d5")));
    EXPECT_EQ(e->ep, sq("d6"));
    EXPECT_EQ(e->fifty, 0);
    e->TakeBack();
    e->TakeBack();
    EXPECT_EQ(e->fifty, 7);
}

TEST(Make, MoveIntoCheckIsRefusedWithNothingChanged) {
    auto e = makeEngine();
    // The e2 bishop is pinned by the e8 rook.
    ASSERT_TRUE(e->ParseFEN("4r1k1/8/8/8/8/8/4B3/4K3 w - - 3 1"));
    ASSERT_TRUE(e->GeneratePlyMoves());
    const Snapshot before(*e);
    // The generator lists e2d3 in spite of the pin; that it exposes the king is found in Make.
    EXPECT_FALSE(e->Make(findMove(*e, "e2d3")));
    EXPECT_EQ(Snapshot(*e), before);
}

struct CastleCase {
    const char* name;
    const char* fen;
    const char* move;
    bool legal;
};

class Castling : public ::testing::TestWithParam<CastleCase> {};

TEST_P(Castling, LegalityAndTakeBack) {
    const CastleCase& c = GetParam();
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN(c.fen));
    ASSERT_TRUE(e->GeneratePlyMoves());
    const Move move = findMove(*e, c.move);
    // A castle missing from the list must fail here rather than pass for a refused one, as
    // findMove gives the empty move when nothing matches.
    ASSERT_EQ(move.bits, MOVE_CASTLE);
    const Snapshot before(*e);
    ASSERT_EQ(e->Make(move), c.legal);
    if (c.legal) {
        const int rookTo = move.to == G1 ? F1 : move.to == C1 ? D1 : move.to == C8 ? D8 : F8;
        EXPECT_EQ(e->piece[move.to], KING);
        EXPECT_EQ(e->piece[rookTo], ROOK);
        e->TakeBack();
    }
    EXPECT_EQ(Snapshot(*e), before);
}

// The castling right alone gets the move listed, even with no rook on h1 or no king on e1, and
// Make then refuses it. The king's start, crossing and landing squares must be free of attack; b1
// must be empty but may be attacked, since only the rook passes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Castling,
    ::testing::Values(
        CastleCase{"WhiteKingSide", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true},
        CastleCase{"WhiteQueenSide", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true},
        CastleCase{"BlackKingSide", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", true},
        CastleCase{"BlackQueenSide", "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", true},
        CastleCase{"InCheck", "r3k2r/8/8/8/8/8/4r3/R3K2R w KQ - 0 1", "e1g1", false},
        CastleCase{"CrossesAttackedSquare", "r3k2r/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", "e1g1", false},
        CastleCase{"LandsOnAttackedSquare", "r3k2r/8/8/8/8/8/2r5/R3K2R w KQ - 0 1", "e1c1", false},
        CastleCase{"B1Occupied", "r3k2r/8/8/8/8/8/8/RN2K2R w KQ - 0 1", "e1c1", false},
        CastleCase{"B8Occupied", "rn2k2r/8/8/8/8/8/8/R3K2R b kq - 0 1", "e8c8", false},
        CastleCase{"B1AttackedIsFine", "r3k2r/8/8/8/8/8/1r6/R3K2R w Q - 0 1", "e1c1", true},
        CastleCase{"RookHomeEmpty", "r3k3/8/8/8/8/8/8/R3K3 w K - 0 1", "e1g1", false},
        CastleCase{"KingHomeEmpty", "r3k3/8/8/8/8/8/8/R2K3R w K - 0 1", "e1g1", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Make, CastleBitsFollowTheTouchedSquares) {
    struct Case {
        const char* fen;
        const char* move;
        // Bits are cleared for both the square left and the square entered. From 15, h1h5 drops 1;
        // a1a8 drops 2 for a1 and 8 for a8, leaving 5; e8d8 drops 4 and 8, leaving 3.
        int castle;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h5", 14},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a8", 5},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8d8", 3},
    };
    auto e = makeEngine();
    for (const Case& c : cases) {
        ASSERT_TRUE(e->ParseFEN(c.fen));
        ASSERT_TRUE(e->GeneratePlyMoves());
        ASSERT_TRUE(e->Make(findMove(*e, c.move))) << c.move;
        EXPECT_EQ(e->castle, c.castle) << c.move;
        e->TakeBack();
        EXPECT_EQ(e->castle, 15);
    }
}

TEST(Make, PromotionAndItsTakeBack) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("r6k/1P6/8/8/8/8/8/7K w - - 0 1"));
    ASSERT_TRUE(e->GeneratePlyMoves());
    const Snapshot before(*e);
    ASSERT_TRUE(e->Make(findMove(*e, "b7a8q")));
    EXPECT_EQ(e->piece[A8], QUEEN);
    EXPECT_EQ(e->color[A8], LIGHT);
    e->TakeBack();
    // Both squares must come back: the white pawn on b7, not a queen, and the black rook on a8.
    EXPECT_EQ(Snapshot(*e), before);
}

TEST(InCheck, ColourWithoutKingIsAlwaysInCheck) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("4k3/8/8/8/8/8/4P3/8 w - - 0 1"));
    EXPECT_TRUE(e->InCheck(LIGHT));
    EXPECT_FALSE(e->InCheck(DARK));
    ASSERT_TRUE(e->GeneratePlyMoves());
    // With White in check wherever its pawn goes, Make refuses e2e3 and e2e4, so no node is
    // counted.
    EXPECT_EQ(e->Perft(1), 0u);
}

// The second argument is the attacking colour, and the answer does not depend on whose turn it is:
// Black's pawn is tested with White to move.
TEST(Attacks, ReachesEmptyAndOccupiedSquaresButNotThroughPieces) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("4k3/8/8/3p4/8/1B6/8/R3K2N w - - 0 1"));
    EXPECT_TRUE(e->Attacks(sq("d5"), LIGHT));   // bishop b3 onto the occupied d5
    EXPECT_FALSE(e->Attacks(sq("e6"), LIGHT));  // ... but not through it
    EXPECT_TRUE(e->Attacks(sq("a8"), LIGHT));   // rook a1 up the open file
    EXPECT_TRUE(e->Attacks(sq("g3"), LIGHT));   // knight h1
    EXPECT_TRUE(e->Attacks(sq("c4"), DARK));    // pawn d5 takes towards rank 1
    EXPECT_FALSE(e->Attacks(sq("d4"), DARK));   // ... never straight ahead
    EXPECT_TRUE(e->Attacks(sq("d1"), LIGHT));   // king e1 (and rook a1)
    EXPECT_FALSE(e->Attacks(sq("h8"), LIGHT));
}

TEST(GeneratePlyMoves, MoveListOverflowIsReportedBeforeAnyWriteBeyondIt) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1"));
    // Stack the same position's moves ply after ply until the 1280 entries run out.
    bool failed = false;
    // Thirty plies are enough once a position gives 43 moves, as 30 * 43 = 1290.
    for (int p = 0; p < 30 && !failed; ++p) {
        failed = !e->GeneratePlyMoves();
        // Starting the next ply's list where this one ends stacks the lists without making a move.
        if (!failed) e->moveIndexList[p + 1] = e->MoveEnd(p), ++e->ply;
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(e->error, EngineError::MoveListFull);
    // The failing ply ends exactly at the limit: the list is filled to its last entry and no
    // further.
    EXPECT_EQ(e->MoveEnd(e->ply), MAX_MOV);
}

TEST(GeneratePlyMoves, PawnOnItsLastRankIsRefused) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("P3k3/8/8/8/8/8/8/4K3 w - - 0 1"));
    // ParseFEN accepts such a pawn, so the refusal comes at generation and callers must check the
    // result.
    EXPECT_FALSE(e->GeneratePlyMoves());
    EXPECT_EQ(e->error, EngineError::PawnOnLastRank);
    ASSERT_TRUE(e->ParseFEN("4k3/8/8/8/8/8/8/p3K3 b - - 0 1"));
    EXPECT_FALSE(e->GeneratePlyCaptureMoves());
}

}  // namespace
}  // namespace Mirelk::Chess::Engine

namespace Mirelk::Chess::Engine {
namespace {

TEST(Castling, TakeBackRestoresWhateverStoodOnTheRookSquare) {
    auto e = makeEngine();
    // The castle bit is granted, but a black knight stands on h1.
    ASSERT_TRUE(e->ParseFEN("4k3/8/8/8/8/8/8/4K2n w K - 0 1"));
    ASSERT_TRUE(e->GeneratePlyMoves());
    const Snapshot before(*e);
    const Move castle = findMove(*e, "e1g1");
    // Whether Make accepts this castle is left open; either way h1 has to hold the black knight
    // afterwards, not a white rook.
    if (e->Make(castle)) e->TakeBack();
    EXPECT_EQ(Snapshot(*e), before);
    EXPECT_EQ(e->piece[H1], KNIGHT);
    EXPECT_EQ(e->color[H1], DARK);
}

TEST(EnPassant, SquareWithoutAPassedPawnGivesNoCapture) {
    auto e = makeEngine();
    // d6 named, but nothing stands on d5 (first) or d6 itself is occupied (second).
    for (const char* fen :
         {"4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", "4k3/8/3n4/3pP3/8/8/8/4K3 w - d6 0 1"}) {
        ASSERT_TRUE(e->ParseFEN(fen));
        ASSERT_TRUE(e->GeneratePlyMoves());
        // The search is for bits 21 and not for e5d6, because in the second position the pawn may
        // take the d6 knight as an ordinary capture with bits 17.
        for (const std::string& m : plyMoves(*e, true))
            EXPECT_EQ(m.find("/21"), std::string::npos) << m;
    }
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
