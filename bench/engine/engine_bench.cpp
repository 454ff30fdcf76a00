// Engine benchmarks: the time GetNextMove takes per level on a fixed suite of middle games and
// endgames (median and worst position), search nodes per second, perft and evaluation.
//
// The search runs on the game's main thread and holds up a frame, so the worst position at
// level 4 is the figure that matters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <vector>

#include "engine/bench_positions.h"
#include "engine/chess_engine.h"

namespace {

namespace E = Mirelk::Chess::Engine;
using chessroom::bench::BenchPosition;

std::vector<BenchPosition> suite() {
    std::vector<BenchPosition> all(std::begin(chessroom::bench::kMiddlegames),
                                   std::end(chessroom::bench::kMiddlegames));
    all.insert(all.end(), std::begin(chessroom::bench::kEndgames),
               std::end(chessroom::bench::kEndgames));
    return all;
}

// One iteration answers every position of the suite once at the level given as argument.
// Each position keeps its fastest time over the iterations; the counters are the median and
// the worst of those, in milliseconds, and the search's nodes per second.
void BM_GetNextMoveSuite(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::vector<BenchPosition> positions = suite();
    auto engine = std::make_unique<E::ChessEngine>(false);
    std::vector<double> best(positions.size(), std::numeric_limits<double>::infinity());
    std::uint64_t nodes = 0;
    double seconds = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < positions.size(); ++k) {
            const auto start = std::chrono::steady_clock::now();
            auto answer = engine->GetNextMove(positions[k].fen, std::nullopt, level);
            const auto end = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(answer);
            const double elapsed = std::chrono::duration<double>(end - start).count();
            best[k] = std::min(best[k], elapsed * 1000.0);
            nodes += engine->searchNodes;
            seconds += elapsed;
        }
    }
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    const auto worst = std::max_element(best.begin(), best.end()) - best.begin();
    state.counters["positions"] = static_cast<double>(positions.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["worst_ms"] = sorted.back();
    state.counters["nodes_per_s"] = seconds > 0 ? static_cast<double>(nodes) / seconds : 0;
    state.SetLabel(std::string("worst: ") + positions[static_cast<std::size_t>(worst)].name);
}
BENCHMARK(BM_GetNextMoveSuite)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

// Nodes per second of the search at level 4 on the two heaviest middle games of the suite.
void BM_SearchNodes(benchmark::State& state) {
    auto engine = std::make_unique<E::ChessEngine>(false);
    const char* fens[] = {chessroom::bench::kMiddlegames[0].fen,
                          chessroom::bench::kMiddlegames[16].fen};
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        for (const char* fen : fens) {
            benchmark::DoNotOptimize(engine->GetNextMove(fen, std::nullopt, 4));
            nodes += engine->searchNodes;
        }
    }
    state.counters["nodes"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchNodes)->Unit(benchmark::kMillisecond);

// Move generation with make and take-back: perft 4 of the start position (197281 leaves).
void BM_PerftStart4(benchmark::State& state) {
    auto engine = std::make_unique<E::ChessEngine>(false);
    engine->ParseFEN("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    std::uint64_t leaves = 0;
    for (auto _ : state) leaves += engine->Perft(4).value_or(0);
    state.counters["leaves"] =
        benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftStart4)->Unit(benchmark::kMillisecond);

// One static evaluation of a rich middle game.
void BM_Evaluate(benchmark::State& state) {
    auto engine = std::make_unique<E::ChessEngine>(false);
    engine->ParseFEN(chessroom::bench::kMiddlegames[0].fen);
    for (auto _ : state) benchmark::DoNotOptimize(engine->Evaluate());
}
BENCHMARK(BM_Evaluate);

}  // namespace
