// The engine against the plain engine of plain_engine.h over random game positions: the same
// generated lists (order, flags, scores), evaluations, node counts, history counters and
// answers. The engine's square sets, material sums, remembered pawn structures and sort
// shortcut must never change any of them.
#include "plain_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_support.h"

namespace Mirelk::Chess::Engine {
namespace {

using testing::PlainEngine;

// Game-like origins: the start, an open middle game with every kind of move (castling both
// ways, en passant, promotions near), and a pawn ending.
constexpr const char* kOrigins[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bqk2r/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQK2R w KQkq - 0 7",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "4k3/1P6/8/3pP3/8/8/6p1/4K3 w - d6 0 1",
};

// The walk's FEN with a full-move number past the book's reach.
std::string withoutBook(std::string fen) {
    fen.erase(fen.rfind(' '));
    return fen + " 20";
}

// CHESSROOM_ENGINE_SOAK=n multiplies the number of positions by n, for long runs by hand.
int soakFactor() {
    const char* text = std::getenv("CHESSROOM_ENGINE_SOAK");
    const int factor = text ? std::atoi(text) : 1;
    return factor >= 1 ? factor : 1;
}

std::vector<std::string> positions(int perOrigin, std::uint32_t seed) {
    perOrigin *= soakFactor();
    auto e = testing::makeEngine();
    testing::TestRandom random{seed};
    std::vector<std::string> out;
    for (const char* origin : kOrigins) {
        for (int k = 0; k < perOrigin; ++k) {
            const int plies = static_cast<int>(random.next() % 24);
            out.push_back(withoutBook(testing::randomWalk(*e, origin, plies, random)));
        }
    }
    return out;
}

// Board, side, counters and hash alike.
void expectSamePosition(const ChessEngine& e, const PlainEngine& plain, const std::string& where) {
    bool sameBoard = true;
    for (int s = 0; s < 64; ++s) {
        sameBoard &= e.color[s] == plain.color[s] && e.piece[s] == plain.piece[s];
    }
    EXPECT_TRUE(sameBoard) << where;
    EXPECT_TRUE(e.side == plain.side && e.xside == plain.xside && e.castle == plain.castle &&
                e.ep == plain.ep && e.fifty == plain.fifty && e.ply == plain.ply)
        << where;
    EXPECT_EQ(e.GetHashCode(), plain.GetHashCode()) << where;
}

void expectSameList(const ChessEngine& e, const PlainEngine& plain, const std::string& fen) {
    ASSERT_EQ(e.MoveEnd(0) - e.MoveBegin(0), plain.moveIndexList[1] - plain.moveIndexList[0])
        << fen;
    for (int i = e.MoveBegin(0); i < e.MoveEnd(0); ++i) {
        const ValuedMove& a = e.moveList[i];
        const ValuedMove& b = plain.moveList[i];
        EXPECT_TRUE(a.move == b.move && a.move.bits == b.move.bits && a.score == b.score)
            << fen << " entry " << i << ": " << a.move.ToString().value_or("-") << " vs "
            << b.move.ToString().value_or("-");
    }
}

TEST(PlainEngineAgreement, GenerationEvaluationAndLegalityOfEveryPosition) {
    auto e = testing::makeEngine();
    auto plain = std::make_unique<PlainEngine>();
    for (const std::string& fen : positions(40, 7u)) {
        ASSERT_TRUE(e->Initialize(fen)) << fen;
        plain->Initialize(fen);
        expectSamePosition(*e, *plain, fen);
        EXPECT_EQ(e->Evaluate(), plain->Evaluate()) << fen;
        EXPECT_EQ(e->InCheck(e->side), plain->InCheck(plain->side)) << fen;
        for (const bool all : {true, false}) {
            ASSERT_TRUE(all ? e->GeneratePlyMoves() : e->GeneratePlyCaptureMoves()) << fen;
            plain->Generate(all);
            expectSameList(*e, *plain, fen);
            // Every move is made, evaluated in the child and taken back alike.
            for (int i = e->MoveBegin(0); i < e->MoveEnd(0); ++i) {
                const Move m = e->moveList[i].move;
                const bool legal = e->Make(m);
                ASSERT_EQ(legal, plain->Make(m)) << fen << " " << m.ToString().value_or("-");
                expectSamePosition(*e, *plain, fen + " then " + m.ToString().value_or("-"));
                if (!legal) continue;
                EXPECT_EQ(e->Evaluate(), plain->Evaluate()) << fen << " then " << *m.ToString();
                e->TakeBack();
                plain->TakeBack();
                expectSamePosition(*e, *plain, fen + " back from " + *m.ToString());
            }
            EXPECT_EQ(testing::toFen(*e), fen);
        }
    }
}

struct SearchCase {
    int level;
    int perOrigin;
    std::uint32_t seed;
};

class PlainEngineSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(PlainEngineSearch, SameAnswerNodesAndHistoryCounters) {
    const SearchCase& c = GetParam();
    auto e = testing::makeEngine();
    auto plain = std::make_unique<PlainEngine>();
    for (const std::string& fen : positions(c.perOrigin, c.seed)) {
        const auto answer = e->GetNextMove(fen, std::nullopt, c.level);
        const auto expected = plain->GetNextMove(fen, "", c.level);
        ASSERT_FALSE(plain->failed) << fen;
        EXPECT_EQ(answer, expected) << fen;
        EXPECT_EQ(e->searchNodes, plain->nodes) << fen;
        bool sameHistory = true;
        for (int from = 0; from < 64; ++from) {
            for (int to = 0; to < 64; ++to) {
                sameHistory &= e->heuristicHistory[from][to] == plain->heuristicHistory[from][to];
            }
        }
        EXPECT_TRUE(sameHistory) << fen;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlainEngineSearch,
                         ::testing::Values(SearchCase{1, 12, 11u}, SearchCase{2, 12, 12u},
                                           SearchCase{3, 6, 13u}, SearchCase{4, 2, 14u}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// The repetition candidate is the root's first move played, so the search must reach the
// same answer with it as the plain engine does.
TEST(PlainEngineAgreement, RepetitionCandidateOfTheAnswer) {
    auto e = testing::makeEngine();
    auto plain = std::make_unique<PlainEngine>();
    for (const std::string& fen : positions(3, 21u)) {
        const auto first = e->GetNextMove(fen, std::nullopt, 2);
        if (!first) continue;
        const auto answer = e->GetNextMove(fen, std::string_view(*first), 3);
        EXPECT_EQ(answer, plain->GetNextMove(fen, *first, 3)) << fen << " candidate " << *first;
        EXPECT_EQ(e->searchNodes, plain->nodes) << fen;
    }
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
