// The full search's front: the threads of one search (Lazy SMP: every worker searches the same
// root and they meet in the shared transposition table), the answer of the main worker, and
// perft on the same board code.
#include "engine/full_search.h"

#include <algorithm>
#include <thread>

#include "engine/full_search_worker.h"

namespace Mirelk::Chess::Engine {

FullSearch::FullSearch(int hashMegabytes)
    : table_(hashMegabytes), shared_(std::make_unique<SharedSearch>()) {
    // Workers test the node limit against this sum over all threads, so it must be set before any
    // of them searches.
    shared_->totalNodes = [this] { return Nodes(); };
    SetThreads(1);
}

// Defined here because the unique_ptr members need the complete SearchWorker and SharedSearch
// types to delete them.
FullSearch::~FullSearch() = default;

bool FullSearch::ResizeHash(int megabytes) {
    return table_.Resize(megabytes);
}

void FullSearch::ClearHash() {
    table_.Clear();
    for (auto& worker : workers_) worker->ClearHistory();
}

void FullSearch::SetThreads(int count) {
    // Worker 0 is the main one, so the count never drops below 1 and shrinking pops from the back.
    // A new worker's index is its position in the vector.
    count = std::max(1, count);
    while (static_cast<int>(workers_.size()) > count) workers_.pop_back();
    while (static_cast<int>(workers_.size()) < count) {
        workers_.push_back(
            std::make_unique<SearchWorker>(*shared_, table_, static_cast<int>(workers_.size())));
    }
}

void FullSearch::SetPosition(const PlayedGame& game) {
    rootFen_ = game.Fen();
    gameKeys_ = game.EarlierKeys();
}

void FullSearch::Stop() {
    shared_->stop.store(true);
}

void FullSearch::ResetStop() {
    // Workers also set this flag when a node or time limit is reached, so it needs clearing after
    // such a search too. While it is set, Run returns its first root move unsearched.
    shared_->stop.store(false);
}

void FullSearch::PonderHit() {
    // The clock restarts before the flag drops; in the other order a worker could measure the
    // pondering time against hardMs and stop at once.
    shared_->startNs.store(SharedSearch::Clock::now().time_since_epoch().count());
    shared_->pondering.store(false);
}

std::uint64_t FullSearch::Nodes() const {
    std::uint64_t total = 0;
    // Workers publish their counters only now and then during a search, so the sum lags a little.
    for (const auto& worker : workers_) total += worker->Nodes();
    return total;
}

SearchOutcome FullSearch::Run(const SearchLimits& limits,
                              const std::function<void(const IterationReport&)>& report) {
    shared_->limits = &limits;
    shared_->pondering.store(limits.ponder);
    shared_->finished.store(false);
    shared_->startNs.store(SharedSearch::Clock::now().time_since_epoch().count());
    table_.NextGeneration();

    SearchOutcome outcome;
    SearchWorker& main = *workers_[0];
    const std::vector<Move> rootMoves = main.SetRoot(rootFen_, gameKeys_, limits.searchMoves);
    if (rootMoves.empty()) {
        outcome.noLegalMove = true;
        outcome.mated = main.InCheckAtRoot();
        return outcome;
    }
    for (auto& worker : workers_) worker->AgeHistory();

    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < workers_.size(); ++i) {
        SearchWorker& helper = *workers_[i];
        // SetRoot resets the helper's board, keys and counters; the main worker's move list then
        // carries over any searchMoves restriction.
        helper.SetRoot(rootFen_, gameKeys_, {});
        helper.UseRootMoves(rootMoves);
        helpers.emplace_back([&helper] {
            Move ignored;
            helper.Iterate(nullptr, ignored);
        });
    }
    Move ponder;
    const Move best = main.Iterate(report, ponder);
    // Ends the helpers without touching stop, which would outlast this Run.
    shared_->finished.store(true);
    for (std::thread& helper : helpers) helper.join();
    shared_->finished.store(false);

    outcome.bestMove = best.ToString();
    if (!ponder.IsEmpty()) outcome.ponderMove = ponder.ToString();
    return outcome;
}

std::uint64_t FullSearch::PerftCount(int depth) {
    if (depth == 0) return 1;
    if (shared_->stop.load(std::memory_order_relaxed) || !perftBoard_.GeneratePlyMoves()) return 0;
    std::uint64_t count = 0;
    const int ply = perftBoard_.ply;
    for (int i = perftBoard_.MoveBegin(ply); i < perftBoard_.MoveEnd(ply); ++i) {
        if (!perftBoard_.Make(perftBoard_.moveList[i].move)) continue;
        // The last ply counts legal moves without recursing: from the starting position, depth 2
        // adds 20 replies for each of 20 moves, 400 in all.
        count += depth == 1 ? 1 : PerftCount(depth - 1);
        perftBoard_.TakeBack();
    }
    return count;
}

std::optional<std::uint64_t> FullSearch::Perft(int depth) {
    perftBoard_.Initialize(rootFen_);
    const std::uint64_t count = PerftCount(depth);
    // A stopped or failed count is only partial, so it is discarded.
    if (shared_->stop.load() || perftBoard_.error != EngineError::None) return std::nullopt;
    return count;
}

}  // namespace Mirelk::Chess::Engine
