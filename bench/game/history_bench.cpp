// The history of a long game: the half-move clock the end of every move counts (a replay of the
// moves without checks), and the replay with every record checked that a saved game passes at
// start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "game/game_history.h"
#include "rules/chess_manager.h"

namespace {

// The moves of `plies` plies: the knights going out and back.
std::string knightShuffle(int plies) {
    static const char* kCycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string moves;
    for (int i = 0; i < plies; ++i) moves += kCycle[i % 4];
    return moves;
}

void BM_HalfMoveClock(benchmark::State& state) {
    chessroom::rules::ChessManager chess;
    chess.setStartPosition(knightShuffle(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(chessroom::game::halfMoveClockOf(chess));
}
BENCHMARK(BM_HalfMoveClock)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ReplaySavedGame(benchmark::State& state) {
    const std::string moves = knightShuffle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const chessroom::game::ReplayedGame game = chessroom::game::replayGame("", moves);
        benchmark::DoNotOptimize(game.plies);
    }
}
BENCHMARK(BM_ReplaySavedGame)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
