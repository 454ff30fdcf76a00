// The review of a long game: opening it (the moves in algebraic notation, the end position)
// and one step (the position replayed, the board change the pieces glide through).
#include <benchmark/benchmark.h>

#include <string>

#include "game/game_review.h"
#include "rules/chess_manager.h"

namespace {

// A game of `plies` plies: the knights going out and back.
chessroom::rules::ChessManager knightShuffle(int plies) {
    static const char* kCycle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string moves;
    for (int i = 0; i < plies; ++i) moves += kCycle[i % 4];
    chessroom::rules::ChessManager chess;
    chess.setStartPosition(moves);
    return chess;
}

void BM_OpenReview(benchmark::State& state) {
    const chessroom::rules::ChessManager chess = knightShuffle(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        chessroom::game::GameReview review(chess);
        benchmark::DoNotOptimize(review.plyCount());
    }
}
BENCHMARK(BM_OpenReview)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_ReviewStep(benchmark::State& state) {
    const int plies = static_cast<int>(state.range(0));
    chessroom::game::GameReview review(knightShuffle(plies));
    std::string shown = review.positionList();
    int ply = plies;
    for (auto _ : state) {
        ply = ply == plies ? plies - 1 : plies;
        review.show(ply);
        const chessroom::game::BoardChange change = chessroom::game::boardChange(
            chessroom::game::piecesOfPositionList(shown),
            chessroom::game::piecesOfPositionList(review.positionList()));
        shown = review.positionList();
        benchmark::DoNotOptimize(change.slides.size());
    }
}
BENCHMARK(BM_ReviewStep)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
