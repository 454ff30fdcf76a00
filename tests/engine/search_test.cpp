// GetNextMove: levels, mates, stalemate, the repetition candidate, errors and abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "core/log.h"
#include "engine_test_support.h"

namespace Mirelk::Chess::Engine {
namespace {

using testing::makeEngine;

// Full-move numbers above 5, so the book is not consulted.
constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 6";
constexpr const char* kBackRankMate = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10";
constexpr const char* kDefendedPawn = "4k3/8/3p4/4p3/8/8/4Q3/4K3 w - - 0 10";
constexpr const char* kMated = "R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 10";
constexpr const char* kStalemate = "k7/8/1Q6/8/8/8/8/7K b - - 0 10";

struct LevelCase {
    const char* name;
    const char* fen;
    int depth;
    const char* candidate;  // nullptr: no repetition candidate
    std::optional<std::string> answer;
};

class Levels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(Levels, AnswerIsFixedByPositionAndLevel) {
    const LevelCase& c = GetParam();
    auto e = makeEngine();
    std::optional<std::string_view> candidate;
    if (c.candidate) candidate = c.candidate;
    EXPECT_EQ(e->GetNextMove(c.fen, candidate, c.depth), c.answer);
    EXPECT_FALSE(e->thinking.load());
    EXPECT_EQ(e->ply, 0);
    // The same request again gives the same answer.
    EXPECT_EQ(e->GetNextMove(c.fen, candidate, c.depth), c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Levels,
    ::testing::Values(
        LevelCase{"StartLevel1", kStart, 1, nullptr, "d2d4"},
        LevelCase{"StartLevel2", kStart, 2, nullptr, "d2d4"},
        LevelCase{"StartLevel3", kStart, 3, nullptr, "d2d4"},
        LevelCase{"RookMateLevel1", kBackRankMate, 1, nullptr, "a1a7"},
        LevelCase{"RookMateLevel2", kBackRankMate, 2, nullptr, "a1a8"},
        LevelCase{"RookMateLevel3", kBackRankMate, 3, nullptr, "a1a8"},
        LevelCase{"RookMateLevel4", kBackRankMate, 4, nullptr, "a1a8"},
        LevelCase{"EasyTakesDefendedPawn", kDefendedPawn, 1, nullptr, "e2e5"},
        LevelCase{"NormalSeesTheRecapture", kDefendedPawn, 2, nullptr, "e1d2"},
        LevelCase{"Mated", kMated, 3, nullptr, std::nullopt},
        LevelCase{"Stalemate", kStalemate, 4, nullptr, std::nullopt},
        LevelCase{"DepthZeroIsEasy", kDefendedPawn, 0, nullptr, "e2e5"},
        LevelCase{"NegativeDepthIsEasy", kDefendedPawn, -7, nullptr, "e2e5"},
        LevelCase{"RepetitionCandidateAvoidsTheMate", kBackRankMate, 2, "a1a8", "a1a5"},
        LevelCase{"RepetitionCandidateFromStart", kStart, 3, "d2d4", "e2e4"},
        LevelCase{"ShortCandidateHasNoEffect", kBackRankMate, 2, "a1a", "a1a8"},
        LevelCase{"PromotionAnswer", "8/4P1k1/8/8/8/8/8/4K3 w - - 0 10", 3, nullptr, "e7e8q"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GetNextMove, ForcedMateEndsTheDeepening) {
    // Level 2 finds the mate in its second iteration (9999); levels 3 and 4 stop there too,
    // so all three search exactly the same nodes.
    auto e = makeEngine();
    ASSERT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), "a1a8");
    const std::uint64_t nodes = e->searchNodes;
    EXPECT_GT(nodes, 0u);
    for (const int level : {3, 4, 10}) {
        ASSERT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, level), "a1a8");
        EXPECT_EQ(e->searchNodes, nodes) << level;
    }
}

TEST(GetNextMove, OpeningBookAnswersDuringTheFirstFiveMoves) {
    auto e = makeEngine();
    e->obookmem.Seed(7);
    const std::vector<std::string> book = {"g2g3", "c2c4", "d2d3", "d2d4", "e2e4", "f2f4", "g1f3"};
    for (int request = 0; request < 20; ++request) {
        // The candidate names a book move: the book does not look at it.
        const auto answer = e->GetNextMove(testing::kStartFen, "e2e4", 4);
        ASSERT_TRUE(answer.has_value());
        EXPECT_NE(std::find(book.begin(), book.end(), *answer), book.end()) << *answer;
        EXPECT_EQ(e->searchNodes, 0u);
    }
    // Full-move 6: the same position is searched.
    EXPECT_EQ(e->GetNextMove(kStart, std::nullopt, 1), "d2d4");
}

TEST(GetNextMove, DepthAboveTheMaximumSearchesAtTheMaximum) {
    // A mate in six (king and queen against king would take too long); a simple position
    // where depth 10 finishes quickly: kings and one pawn each, blocked.
    constexpr const char* fen = "4k3/8/8/3p4/3P4/8/8/4K3 w - - 0 10";
    auto e = makeEngine();
    const auto at15 = e->GetNextMove(fen, std::nullopt, 15);
    const auto at10 = e->GetNextMove(fen, std::nullopt, 10);
    ASSERT_TRUE(at10.has_value());
    EXPECT_EQ(at15, at10);
}

TEST(GetNextMove, MalformedFenAnswersNullAndTheEngineStaysReady) {
    auto e = makeEngine();
    EXPECT_EQ(
        e->GetNextMove("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRRR w - - 0 9", std::nullopt, 2),
        std::nullopt);
    EXPECT_EQ(
        e->GetNextMove("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", std::nullopt, 2),
        std::nullopt);
    EXPECT_FALSE(e->thinking.load());
    EXPECT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), "a1a8");
}

TEST(GetNextMove, RequestWhileThinkingIsTurnedAway) {
    auto e = makeEngine();
    e->thinking.store(true);
    EXPECT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), std::nullopt);
    e->thinking.store(false);
}

TEST(GetNextMove, PawnOnItsLastRankIsLoggedAndAnsweredNull) {
    chessroom::LogCapture log;
    auto e = makeEngine();
    EXPECT_EQ(e->GetNextMove("P3k3/8/8/8/8/8/8/4K3 w - - 0 10", std::nullopt, 2), std::nullopt);
    EXPECT_TRUE(log.contains("Pawn on its last rank"));
    EXPECT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), "a1a8");
}

TEST(GetNextMove, MoveListOverflowIsLoggedAndTheEngineStaysReady) {
    chessroom::LogCapture log;
    auto e = makeEngine();
    // Rows of queens: the quiescence search stacks dozens of captures per ply and runs out of
    // the 1280 entries before the first root move is complete, so there is no move to answer.
    constexpr const char* fen = "qQqQqQqQ/QqQqQqQq/qQqQqQqQ/8/8/QqQqQqQq/qQqQqQqQ/K6k w - - 0 10";
    EXPECT_EQ(e->GetNextMove(fen, std::nullopt, 2), std::nullopt);
    EXPECT_TRUE(log.contains("Move list full"));
    EXPECT_EQ(e->error, EngineError::MoveListFull);
    EXPECT_FALSE(e->thinking.load());
    EXPECT_EQ(e->ply, 0);
    EXPECT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), "a1a8");
}

TEST(GetNextMove, AbortFromAnotherThreadEndsTheSearchWithTheBestMoveSoFar) {
    chessroom::LogCapture log;
    auto e = makeEngine();
    // Depth 10 from a rich middle game runs far longer than the abort delay.
    constexpr const char* fen =
        "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8";
    std::thread aborter([&] {
        while (!e->thinking.load()) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        e->AbortMove();
    });
    const auto answer = e->GetNextMove(fen, std::nullopt, 10);
    aborter.join();
    EXPECT_TRUE(answer.has_value());
    EXPECT_TRUE(log.contains("aborted"));
    EXPECT_FALSE(e->thinking.load());
    EXPECT_EQ(e->ply, 0);
    EXPECT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), "a1a8");
}

TEST(MoveText, AnswerTextAndCandidateParsing) {
    EXPECT_EQ(Move::Empty().ToString(), std::nullopt);
    EXPECT_EQ((Move{52, 36, 0, 24}).ToString(), "e2e4");
    EXPECT_EQ((Move{12, 4, 4, 48}).ToString(), "e7e8q");
    EXPECT_EQ((Move{12, 4, 1, 48}).ToString(), "e7e8n");
    EXPECT_EQ((Move{60, 62, 0, 2}).ToString(), "e1g1");
    const Move parsed = Move::ParseRegularCAN("e2e4q");
    EXPECT_EQ(parsed.from, 52);
    EXPECT_EQ(parsed.to, 36);
    EXPECT_EQ(parsed.promote, 0);
    EXPECT_TRUE(Move::ParseRegularCAN("e2e").IsEmpty());
    EXPECT_TRUE(Move::ParseRegularCAN("").IsEmpty());
    // Not validated, truncated to a byte: "a9" is -8 -> 248.
    EXPECT_EQ(Move::ParseRegularCAN("a9a1").from, 248);
    // Equality ignores the flags.
    EXPECT_EQ((Move{52, 36, 0, 24}), (Move{52, 36, 0, 0}));
    EXPECT_NE((Move{12, 4, 4, 48}), (Move{12, 4, 3, 48}));
}

}  // namespace
}  // namespace Mirelk::Chess::Engine

namespace Mirelk::Chess::Engine {
namespace {

// Mutated and truncated FENs, random bytes included: every request ends with an answer or
// null, never a fault (the sanitizers watch the reads), and the engine stays ready.
TEST(GetNextMove, SurvivesMangledFenText) {
    const std::string seeds[] = {
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 10",
        "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 9",
        "4k3/1P6/8/3pP3/8/8/6p1/4K3 b - e3 0 40",
    };
    const std::string alphabet = "pnbrqkPNBRQK12345678/ -wbKQkqa1h8e3e60\t9x";
    chessroom::LogCapture log;  // the refused positions are logged
    testing::TestRandom random{99u};
    auto e = makeEngine();
    for (int n = 0; n < 400; ++n) {
        std::string fen = seeds[n % 4];
        const int edits = 1 + static_cast<int>(random.next() % 4);
        for (int k = 0; k < edits && !fen.empty(); ++k) {
            const std::size_t at = random.next() % fen.size();
            switch (random.next() % 4) {
                case 0:
                    fen[at] = alphabet[random.next() % alphabet.size()];
                    break;
                case 1:
                    fen.erase(at, 1);
                    break;
                case 2:
                    fen.insert(at, 1, alphabet[random.next() % alphabet.size()]);
                    break;
                default:
                    fen[at] = static_cast<char>(random.next() & 0xff);
                    break;
            }
        }
        if (n % 7 == 0) fen.resize(random.next() % (fen.size() + 1));
        const int level = 1 + static_cast<int>(random.next() % 2);
        const auto answer = e->GetNextMove(fen, std::nullopt, level);
        if (answer) {
            EXPECT_GE(answer->size(), 4u) << fen;
        }
        EXPECT_FALSE(e->thinking.load()) << fen;
        EXPECT_EQ(e->ply, 0) << fen;
        if (e->ParseFEN(fen)) {
            EXPECT_GE(e->GetHashCode(), 0) << fen;
            e->Evaluate();
            e->Perft(2);
        }
    }
    EXPECT_EQ(e->GetNextMove(kBackRankMate, std::nullopt, 2), "a1a8");
}

}  // namespace
}  // namespace Mirelk::Chess::Engine
