// FullSearch: the strongest search this engine's board can drive, for programs that play
// against other engines (chessroom-uci's "Full" level). It reuses ChessEngine's board, move
// generation, make/take-back and evaluation, and adds what the game's levels do without:
// a transposition table, principal-variation search with null-move pruning and late-move
// reductions, killer and history ordering, mate scores, repetition and fifty-move awareness
// from the game's earlier positions, and limits by depth, nodes and time.
//
// One thread runs Run (which runs the helper threads of Lazy SMP, full_search_worker.h); Stop,
// PonderHit and Nodes may be called from any other thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
                                           // (four fifths after the best move changed)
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

class SearchWorker;
struct SharedSearch;

class FullSearch {
  public:
    explicit FullSearch(int hashMegabytes = 16);
    ~FullSearch();

    bool ResizeHash(int megabytes);
    void ClearHash();
    // The threads a search runs on (at least 1); they share the transposition table.
    void SetThreads(int count);
    int Threads() const { return static_cast<int>(workers_.size()); }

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
    void Stop();
    // Clears a Stop; call it while no Run or Perft is running, before starting one.
    void ResetStop();
    // A ponder search becomes a normal one: its clock starts now.
    void PonderHit();
    std::uint64_t Nodes() const;

  private:
    std::uint64_t PerftCount(int depth);

    TranspositionTable table_;
    std::unique_ptr<SharedSearch> shared_;
    std::vector<std::unique_ptr<SearchWorker>> workers_;
    std::string rootFen_ = START_FEN;
    std::vector<std::uint64_t> gameKeys_;  // earlier positions of the game, oldest first
    ChessEngine perftBoard_;
};

}  // namespace Mirelk::Chess::Engine
