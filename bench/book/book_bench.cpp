// The cost of an opening book lookup: a linear scan over the key steps, so the position with
// the smallest key is the cheapest hit, the largest the dearest, and a key above all of them
// the dearest miss. GetNextMove adds the FEN intake and the hash.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/book/book_walk.h"
#include "engine/chess_engine.h"

namespace {

using Mirelk::Chess::Engine::ChessEngine;
using Mirelk::Chess::Engine::OBookMem;

// The key of position `index` in the table (0 = smallest).
int keyAt(const OBookMem& book, int index) {
    long long key = 0;
    for (int i = 0; i <= index; ++i) key += book.ob_idx[2 * i];
    return static_cast<int>(key);
}

void BM_OBookGetFirstKey(benchmark::State& state) {
    OBookMem book;
    book.Seed(1);
    const int key = keyAt(book, 0);
    for (auto _ : state) benchmark::DoNotOptimize(book.OBookGet(key));
}
BENCHMARK(BM_OBookGetFirstKey);

void BM_OBookGetLastKey(benchmark::State& state) {
    OBookMem book;
    book.Seed(1);
    const int key = keyAt(book, OBookMem::OB_POSITIONS - 1);
    for (auto _ : state) benchmark::DoNotOptimize(book.OBookGet(key));
}
BENCHMARK(BM_OBookGetLastKey);

void BM_OBookGetMissAboveAllKeys(benchmark::State& state) {
    OBookMem book;
    const int key = keyAt(book, OBookMem::OB_POSITIONS - 1) + 1;
    for (auto _ : state) benchmark::DoNotOptimize(book.OBookGet(key));
}
BENCHMARK(BM_OBookGetMissAboveAllKeys);

void BM_GetNextMoveFromBookAtStart(benchmark::State& state) {
    auto engine = std::make_unique<ChessEngine>(false);
    engine->obookmem.Seed(1);
    const std::string fen(Mirelk::Chess::Engine::kStartFen);
    for (auto _ : state) benchmark::DoNotOptimize(engine->GetNextMove(fen, std::nullopt, 4));
}
BENCHMARK(BM_GetNextMoveFromBookAtStart);

}  // namespace
