// Reading and writing PGN text and single algebraic moves. Every written move is found by
// trying the pieces against the legality test, so these figures are dominated by that test.
#include <benchmark/benchmark.h>

#include <string>

#include "rules/chess_manager.h"

namespace {

using chessroom::rules::ChessManager;

// The Opera game: 33 plies with captures, checks, queen-side castling and mate.
constexpr const char* kOperaMoves =
    "e2e4e7e5g1f3d7d6d2d4c8g4d4e5g4f3d1f3d6e5f1c4g8f6f3b3d8e7b1c3c7c6c1g5b7b5c3b5c6b5c4b5b8d7"
    "e1c1[0]a8d8d1d7d8d7h1d1e7e6b5d7f6d7b3b8d7b8d1d8";

constexpr const char* kOperaPgn =
    "[Event \"Paris\"]\n[Site \"Paris FRA\"]\n[Date \"1858.??.??\"]\n[Result \"1-0\"]\n\n"
    "1.e4 e5 2.Nf3 d6 3.d4 Bg4 {This is a weak move already.} 4.dxe5 Bxf3 5.Qxf3 dxe5 6.Bc4\n"
    "Nf6 7.Qb3 Qe7 8.Nc3 c6 9.Bg5 {Black is in zugzwang here. See http://example.org/x} b5\n"
    "10.Nxb5 cxb5 11.Bxb5+ Nbd7 12.O-O-O Rd8 13.Rxd7 Rxd7 14.Rd1 Qe6 15.Bxd7+\n"
    "Nxd7 16.Qb8+ Nxb8 17.Rd8# 1-0\n";

void BM_ReadOperaGamePgn(benchmark::State& state) {
    ChessManager chess;
    chess.setStartPosition("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(chess.getMovesFromPGN(kOperaPgn));
    }
    state.SetItemsProcessed(state.iterations() * 33);
}
BENCHMARK(BM_ReadOperaGamePgn);

void BM_WriteOperaGamePgn(benchmark::State& state) {
    ChessManager chess;
    chess.setStartPosition("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(chess.putToPGN(kOperaMoves));
    }
    state.SetItemsProcessed(state.iterations() * 33);
}
BENCHMARK(BM_WriteOperaGamePgn);

void BM_ReadOneMoveInTheStartPosition(benchmark::State& state) {
    ChessManager chess;
    chess.setStartPosition("");
    for (auto _ : state) {
        benchmark::DoNotOptimize(chess.getMovesFromPGN("1. Nf3"));
    }
}
BENCHMARK(BM_ReadOneMoveInTheStartPosition);

}  // namespace
