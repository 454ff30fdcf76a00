// FullSearch: the strongest search this engine's board can drive, for programs that play
// against other engines (chessroom-uci's "Full" level). It reuses ChessEngine's board, move
// generation, make/take-back and evaluation, and adds what the game's levels do without:
// a transposition table, principal-variation search with null-move pruning and late-move
// reductions, killer and history ordering, mate scores, repetition and fifty-move awareness
// from the game's earlier positions, and limits by depth, nodes and time.
//
// One thread runs Run; Stop, PonderHit and Nodes may be called from any other thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/chess_engine.h"
#include "engine/played_game.h"
#include "engine/transposition_table.h"

namespace Mirelk::Chess::Engine {

// What one search may spend. Zero or negative values mean "no limit".
struct SearchLimits {
    int depth = 0;                         // iterations at most
    std::uint64_t nodes = 0;               // nodes at most (checked as the search goes)
    std::int64_t softMs = 0;               // the time aimed at: no iteration starts after half
    std::int64_t hardMs = 0;               // the search stops here, in the middle if need be
    bool ponder = false;                   // the clock starts only at PonderHit
    std::vector<std::string> searchMoves;  // root moves to consider; empty: every legal move
};

// One finished iteration, as the UCI "info" line shows it.
struct IterationReport {
    int depth = 0;
    int selDepth = 0;
    int score = 0;   // centipawns for the side to move, when mateIn is 0
    int mateIn = 0;  // moves to mate, negative when the side to move is mated
    std::uint64_t nodes = 0;
    std::int64_t milliseconds = 0;
    std::vector<std::string> pv;
};

struct SearchOutcome {
    std::optional<std::string> bestMove;    // empty on a finished position
    std::optional<std::string> ponderMove;  // the expected reply, when the line has one
    bool noLegalMove = false;               // mate or stalemate on the board
    bool mated = false;                     // no legal move and in check
};

inline constexpr int MATE_SCORE = 30000;
inline constexpr int MATE_BOUND_SCORE = MATE_SCORE - 200;  // beyond it a score is a mate
inline constexpr int FULL_SEARCH_MAX_DEPTH = 24;           // iterations; the board allows 31 plies

class FullSearch {
  public:
    explicit FullSearch(int hashMegabytes = 16);

    bool ResizeHash(int megabytes);
    void ClearHash();

    // The position to search next: the game's current position and its earlier positions.
    void SetPosition(const PlayedGame& game);

    // Searches the position within `limits` and calls `report` after each finished iteration.
    SearchOutcome Run(const SearchLimits& limits,
                      const std::function<void(const IterationReport&)>& report);

    // Counts the legal move sequences of `depth` plies; nullopt when stopped or when the
    // generator fails.
    std::optional<std::uint64_t> Perft(int depth);

    // Ends a running Run or Perft soon (within a few thousand nodes). The request stays until
    // ResetStop, so a Stop that comes before Run has begun still ends it.
    void Stop() { stop_.store(true); }
    // Clears a Stop; call it while no Run or Perft is running, before starting one.
    void ResetStop() { stop_.store(false); }
    // A ponder search becomes a normal one: its clock starts now.
    void PonderHit();
    std::uint64_t Nodes() const { return nodes_.load(std::memory_order_relaxed); }

  private:
    using Clock = std::chrono::steady_clock;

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
    void RewardQuiet(Move move, int depth);
    bool ShouldStop();
    std::int64_t ElapsedMs() const;
    bool HasPieces(int colour) const;
    IterationReport MakeReport(int depth, int score) const;
    std::uint64_t PerftCount(int depth);

    ChessEngine board_;
    TranspositionTable table_;
    std::string rootFen_ = START_FEN;
    std::vector<std::uint64_t> gameKeys_;  // earlier positions of the game, oldest first
    std::vector<std::uint64_t> keys_;      // gameKeys_, the root and the positions searched

    std::vector<Move> rootMoves_;
    Move pv_[MAX_PLY + 1][MAX_PLY + 1] = {};
    int pvLength_[MAX_PLY + 1] = {};
    Move killers_[MAX_PLY + 1][2] = {};
    int history_[2][SQUARE_NO][SQUARE_NO] = {};
    int selDepth_ = 0;

    SearchLimits limits_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> pondering_{false};
    std::atomic<std::int64_t> startNs_{0};
    std::atomic<std::uint64_t> nodes_{0};
    std::uint64_t nodeCount_ = 0;  // the searching thread's own count, published to nodes_
};

}  // namespace Mirelk::Chess::Engine
