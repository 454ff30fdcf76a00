// SearchWorker: one thread of the full search. Each worker has its own board, evaluation and
// move-ordering memory and runs its own iterative deepening over the same root; the workers
// share only the transposition table and the SharedSearch state (Lazy SMP), so what one of them
// finds guides the others. Worker 0 is the main one: it watches the clock and the limits,
// reports its iterations and gives the answer; the helpers stop when it is done.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/chess_engine.h"
#include "engine/full_evaluation.h"
#include "engine/transposition_table.h"

namespace Mirelk::Chess::Engine {

struct SearchLimits;
struct IterationReport;

// What every worker of one search reads: the limits, the clock and the stop requests.
struct SharedSearch {
    using Clock = std::chrono::steady_clock;

    const SearchLimits* limits = nullptr;
    std::atomic<bool> stop{false};      // Stop from outside: the request stays until reset
    std::atomic<bool> finished{false};  // the main worker is done: the helpers end too
    std::atomic<bool> pondering{false};
    std::atomic<std::int64_t> startNs{0};
    std::function<std::uint64_t()> totalNodes;

    std::int64_t ElapsedMs() const {
        const std::int64_t now = Clock::now().time_since_epoch().count();
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(now - startNs))
            .count();
    }
};

class SearchWorker {
  public:
    SearchWorker(SharedSearch& shared, TranspositionTable& table, int index);

    // The root: its FEN and the keys of the game's earlier positions. Answers the legal root
    // moves, narrowed to `searchMoves` when any of them is legal.
    std::vector<Move> SetRoot(const std::string& fen, const std::vector<std::uint64_t>& gameKeys,
                              const std::vector<std::string>& searchMoves);
    // Uses these root moves (the main worker's, so every worker searches the same ones).
    void UseRootMoves(const std::vector<Move>& moves) { rootMoves_ = moves; }
    bool InCheckAtRoot() const { return board_.InCheck(board_.side); }

    // Iterative deepening until the limits or a stop. The main worker calls `report` after each
    // finished iteration; `ponder` gets the expected reply. Answers the best root move.
    Move Iterate(const std::function<void(const IterationReport&)>& report, Move& ponder);

    void ClearHistory();
    void AgeHistory();
    std::uint64_t Nodes() const { return nodes_.load(std::memory_order_relaxed); }

  private:
    int RootSearch(int alpha, int beta, int depth);
    int Search(int alpha, int beta, int depth, bool allowNull);
    int Quiesce(int alpha, int beta);
    bool IsRepetitionOrFifty() const;
    void OrderMoves(int begin, int end, Move ttMove);
    void PickNext(int at, int end);
    bool MakeAndPush(Move move);
    void TakeBackAndPop();
    void MakeNull(int& savedEp, int& savedFifty);
    void TakeBackNull(int savedEp, int savedFifty);
    void UpdatePv(Move move);
    void RewardQuiet(Move move, int depth, const Move* tried, int triedCount);
    bool ShouldStop();
    bool Stopped() const;
    bool HasPieces(int colour) const;
    IterationReport MakeReport(int depth, int score) const;

    SharedSearch& shared_;
    TranspositionTable& table_;
    const int index_;
    ChessEngine board_;
    FullEvaluation eval_;
    std::vector<std::uint64_t> keys_;  // the game's earlier positions, the root and the line

    std::vector<Move> rootMoves_;
    Move pv_[MAX_PLY + 1][MAX_PLY + 1] = {};
    int pvLength_[MAX_PLY + 1] = {};
    Move killers_[MAX_PLY + 1][2] = {};
    int history_[2][SQUARE_NO][SQUARE_NO] = {};
    int staticEvals_[MAX_PLY + 1] = {};
    int selDepth_ = 0;
    int completedDepth_ = 0;

    std::atomic<std::uint64_t> nodes_{0};
    std::uint64_t nodeCount_ = 0;  // this thread's own count, published to nodes_
};

}  // namespace Mirelk::Chess::Engine
