// FEN intake and the position hash.
#include <gtest/gtest.h>

#include "engine/zobrist_keys.h"
#include "engine_test_support.h"

namespace Mirelk::Chess::Engine {
namespace {

using testing::kStartFen;
using testing::makeEngine;

TEST(ParseFen, StartPositionFillsEveryField) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN(kStartFen));
    for (int s = 0; s < 64; ++s) {
        // Index 0 is a8 and ranks run downwards, so 0 to 15 are Black's two ranks and 48 to 63
        // White's.
        const int expected = s < 16 ? DARK : s >= 48 ? LIGHT : EMPTY;
        EXPECT_EQ(e->color[s], expected) << s;
        EXPECT_EQ(e->piece[s] == EMPTY, expected == EMPTY) << s;
    }
    EXPECT_EQ(e->piece[E1], KING);
    EXPECT_EQ(e->piece[D8], QUEEN);
    EXPECT_EQ(e->piece[testing::sq("e2")], PAWN);
    EXPECT_EQ(e->side, LIGHT);
    EXPECT_EQ(e->xside, DARK);
    EXPECT_EQ(e->castle, 15);
    EXPECT_EQ(e->ep, -1);
    EXPECT_EQ(e->fifty, 0);
    EXPECT_EQ(e->moves, 1);
}

TEST(ParseFen, ReadsTheGameWritersTextWithTrailingSpace) {
    auto e = makeEngine();
    // The space after the move number is accepted, though a further field is refused. The square
    // e3 is column 4 plus 8 * 5, so 44.
    ASSERT_TRUE(e->ParseFEN("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 17 "));
    EXPECT_EQ(e->side, DARK);
    EXPECT_EQ(e->xside, LIGHT);
    EXPECT_EQ(e->ep, 44);
    EXPECT_EQ(e->moves, 17);
    ASSERT_TRUE(e->ParseFEN("8/8/8/8/8/8/8/K6k w - - 12 +40"));
    EXPECT_EQ(e->fifty, 12);
    EXPECT_EQ(e->moves, 40);
}

TEST(ParseFen, CastlingLettersInAnyOrder) {
    struct Case {
        const char* field;
        // K is 1, Q is 2, k is 4 and q is 8, summed in whatever order they come: Qk gives 2 + 4 =
        // 6. An unknown letter such as x adds nothing and does not fail the parse.
        int bits;
    } cases[] = {{"KQkq", 15}, {"qkQK", 15}, {"K", 1}, {"Qk", 6}, {"q", 8}, {"-", 0}, {"Kx", 1}};
    auto e = makeEngine();
    for (const Case& c : cases) {
        std::string fen = "r3k2r/8/8/8/8/8/8/R3K2R w ";
        fen.append(c.field).append(" - 0 1");
        ASSERT_TRUE(e->ParseFEN(fen)) << fen;
        EXPECT_EQ(e->castle, c.bits) << c.field;
    }
}

TEST(ParseFen, UnknownCharactersInThePlacementChangeNothing) {
    auto e = makeEngine();
    // Neither 0, x nor 9 uses up a square: with 9 counted as a gap the placement would run past 64
    // squares and be refused.
    ASSERT_TRUE(e->ParseFEN("k0x9/8/8/8/8/8/8/7K w - - 0 1"));
    EXPECT_EQ(e->piece[A8], KING);
    EXPECT_EQ(e->color[A8], DARK);
    EXPECT_EQ(e->color[B8], EMPTY);
    // "/" does not align to the next rank: the squares run on from b8, so 8 * 6 + 7 later
    // the king lands on a1.
    EXPECT_EQ(e->piece[A1], KING);
    EXPECT_EQ(e->color[A1], LIGHT);
    // A short placement leaves the rest empty; an unknown side letter keeps the old side.
    ASSERT_TRUE(e->ParseFEN("k7/8/8 x - - 0 1"));
    // LIGHT comes from the w of the previous parse on this engine, so the two parses must stay in
    // this order.
    EXPECT_EQ(e->side, LIGHT);
    EXPECT_EQ(e->color[H1], EMPTY);
}

TEST(ParseFen, MalformedTextIsRefusedWithAReason) {
    struct Case {
        const char* fen;
        EngineError why;
    } cases[] = {
        {"", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e", EngineError::FenTruncated},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRK w - - 0 1",
         EngineError::FenPlacementOverflow},
        {"8/8/8/8/8/8/8/8/ w - - 0 1", EngineError::FenPlacementOverflow},
        {"88888888888888888888p w - - 0 1", EngineError::FenPlacementOverflow},
        {"8/8/8/8/8/8/8/K6k w - - x 1", EngineError::FenBadNumber},
        {"8/8/8/8/8/8/8/K6k w - -  1", EngineError::FenBadNumber},
        {"8/8/8/8/8/8/8/K6k w - - 0 1 2", EngineError::FenBadNumber},
        {"8/8/8/8/8/8/8/K6k w - - 0 99999999999", EngineError::FenBadNumber},
        {"8/8/8/8/8/8/8/K6k w - - 0 ", EngineError::FenBadNumber},
    };
    auto e = makeEngine();
    // One engine takes the cases in turn, so each refusal must set its own reason over the last
    // one. Absent fields count as truncated; anything after the 64th square, even a slash, as
    // overflow; an empty, non-numeric or too large clock or move number as a bad number.
    for (const Case& c : cases) {
        EXPECT_FALSE(e->ParseFEN(c.fen)) << c.fen;
        EXPECT_EQ(e->error, c.why) << c.fen;
    }
}

TEST(HashKeys, TableHoldsSignExtendedValuesWithTheFixedRows) {
    EXPECT_EQ(zobristKeys[0], -2111900683);
    EXPECT_EQ(zobristKeys[1], 519304448);
    EXPECT_EQ(zobristKeys[768], -1295684460);
    EXPECT_EQ(zobristKeys[770], 1821642494);
    EXPECT_EQ(zobristKeys[781], -610286023);
    for (const std::int64_t key : zobristKeys) {
        // Each key must equal its low 32 bits widened with sign. Folding such a key leaves the top
        // bit clear: a negative one has an upper half of all ones, which inverts the low half.
        EXPECT_EQ(key, static_cast<std::int64_t>(static_cast<std::int32_t>(key)));
    }
}

TEST(PositionHash, EnPassantSquareEntersTheHash) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"));
    const int without = e->GetHashCode();
    ASSERT_TRUE(e->ParseFEN("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"));
    const int with = e->GetHashCode();
    EXPECT_NE(with, without);
    // The fold (lower half XOR upper half) is linear in XOR, so the two hashes differ by
    // exactly the fold of the e3 key.
    const auto key = static_cast<std::uint64_t>(zobristKeys[ZOBRIST_EP_RANK3 + 4]);
    // The + 4 picks the e file, counting from a as 0. Terms common to both positions cancel, which
    // leaves this key alone.
    EXPECT_EQ(static_cast<std::uint32_t>(with) ^ static_cast<std::uint32_t>(without),
              static_cast<std::uint32_t>(key) ^ static_cast<std::uint32_t>(key >> 32));
}

TEST(PositionHash, DistinguishesSideCastleBitsAndEnPassantFile) {
    const char* fens[] = {
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1", "r3k2r/8/8/3pP3/8/8/8/R3K2R b KQkq d6 0 1",
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQk d6 0 1",  "r3k2r/8/8/3pP3/8/8/8/R3K2R w Kkq d6 0 1",
        "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq f6 0 1", "r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq - 0 1",
    };
    auto e = makeEngine();
    std::vector<int> hashes;
    for (const char* fen : fens) {
        ASSERT_TRUE(e->ParseFEN(fen));
        hashes.push_back(e->GetHashCode());
        EXPECT_GE(hashes.back(), 0);
    }
    // The later FENs each differ from the first in one field, and all 15 pairs are compared. The
    // f6 entry has no pawn on f5 to capture, yet its file still has to change the hash.
    for (std::size_t a = 0; a < hashes.size(); ++a) {
        for (std::size_t b = a + 1; b < hashes.size(); ++b) EXPECT_NE(hashes[a], hashes[b]);
    }
    // Neither clock nor move number takes part.
    ASSERT_TRUE(e->ParseFEN("r3k2r/8/8/3pP3/8/8/8/R3K2R w KQkq d6 37 90"));
    EXPECT_EQ(e->GetHashCode(), hashes[0]);
}

TEST(PositionHash, NeverNegativeAcrossARandomWalk) {
    auto e = makeEngine();
    ASSERT_TRUE(e->ParseFEN(testing::kStartFen));
    unsigned state = 12345;
    for (int step = 0; step < 2000; ++step) {
        EXPECT_GE(e->GetHashCode(), 0);
        // Twenty plies deep, or when generation fails, the walk unwinds to the parsed position and
        // uses up this step; the random state carries on.
        if (e->ply >= 20 || !e->GeneratePlyMoves()) {
            while (e->ply > 0) e->TakeBack();
            continue;
        }
        const int count = e->MoveEnd(e->ply) - e->MoveBegin(e->ply);
        bool made = false;
        for (int tries = 0; tries < count && !made; ++tries) {
            state = state * 1103515245u + 12345u;
            // Generated moves may be illegal, so Make can refuse a pick and another is drawn, at
            // most count times and with repeats possible. With count 0 the loop body is not
            // entered, so the modulo does not divide by zero.
            made = e->Make(e->moveList[e->MoveBegin(e->ply) + (state >> 16) % count].move);
        }
        if (!made) {
            while (e->ply > 0) e->TakeBack();
        }
    }
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
