// The rules object's costs on the road of one move: the 64-square dCanBeMoved sweep that marks
// a selected piece's targets, and the check / mate / stalemate tests after a completed move.
#include <benchmark/benchmark.h>

#include <string>

#include "rules/chess_manager.h"

namespace {

using chessroom::rules::ChessManager;

struct Typical {
    const char* name;
    const char* fen;
    const char* piece;   // the selected piece of the sweep
    const char* colour;  // the side tested for mate and stalemate
};

constexpr Typical kPositions[] = {
    {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "g1", "w"},
    {"middlegame", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 1", "d1", "w"},
    {"open_queen", "4k3/8/8/3Q4/8/8/8/4K3 w - - 0 1", "d5", "w"},
    // No legal move anywhere: the full 16 x 64 worst case.
    {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "h8", "b"},
    {"mate", "3R2k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "g8", "b"},
};

ChessManager positionOf(const Typical& p) {
    ChessManager chess;
    chess.startFEN = p.fen;
    chess.setStartPosition("");
    chess.c0_from_engine_become.assign(1, 'Q');  // g++ 12 -O3 warns falsely on = "Q"
    return chess;
}

void targetSweep(benchmark::State& state) {
    const Typical& p = kPositions[state.range(0)];
    ChessManager chess = positionOf(p);
    state.SetLabel(p.name);
    for (auto _ : state) {
        int targets = 0;
        for (char file = 'a'; file <= 'h'; ++file) {
            for (char rank = '1'; rank <= '8'; ++rank) {
                targets += chess.dCanBeMoved(p.piece, std::string{file, rank}) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(targets);
    }
}

// What the game runs once a move's animation has finished.
void afterMoveTests(benchmark::State& state) {
    const Typical& p = kPositions[state.range(0)];
    ChessManager chess = positionOf(p);
    state.SetLabel(p.name);
    for (auto _ : state) {
        const bool check = chess.isCheckToKing(p.colour);
        const bool mate = chess.isMateToKing(p.colour);
        const bool pate = chess.isPateToKing(p.colour);
        benchmark::DoNotOptimize(check);
        benchmark::DoNotOptimize(mate);
        benchmark::DoNotOptimize(pate);
    }
}

void isMateToKing(benchmark::State& state) {
    const Typical& p = kPositions[state.range(0)];
    ChessManager chess = positionOf(p);
    state.SetLabel(p.name);
    for (auto _ : state) benchmark::DoNotOptimize(chess.isMateToKing(p.colour));
}

void isPateToKing(benchmark::State& state) {
    const Typical& p = kPositions[state.range(0)];
    ChessManager chess = positionOf(p);
    state.SetLabel(p.name);
    for (auto _ : state) benchmark::DoNotOptimize(chess.isPateToKing(p.colour));
}

constexpr int kCount = static_cast<int>(sizeof kPositions / sizeof kPositions[0]);

BENCHMARK(targetSweep)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(isMateToKing)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(isPateToKing)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(afterMoveTests)->DenseRange(0, kCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace
