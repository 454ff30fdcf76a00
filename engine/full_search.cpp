// The full search: iterative deepening with aspiration windows over a principal-variation
// alpha-beta search, a transposition table, null-move pruning, late-move reductions, check
// extensions and a capture quiescence search.
//
// Scores are for the side to move. A mate in n plies from the root scores MATE_SCORE - n; the
// table stores mate scores relative to the node, so they stay true wherever they are read.
// A stopped search returns 0 from every node; its callers see stop_ and discard that value.
#include "engine/full_search.h"

#include <algorithm>
#include <cstdlib>

namespace Mirelk::Chess::Engine {
namespace {

constexpr int INFINITE = 31000;
// The board's per-ply arrays end at ply 31; nodes from here on are leaves.
constexpr int LEAF_PLY = MAX_PLY - 2;
constexpr int TT_MOVE_ORDER = 1 << 30;
constexpr int CAPTURE_ORDER = 1000000;  // the generator's base for captures and promotions
constexpr int KILLER_ORDER = 900000;
constexpr int HISTORY_CAP = 800000;
constexpr int ASPIRATION = 40;
constexpr int PIECE_VALUES[7] = {100, 300, 300, 500, 900, 0, 0};

int ToTable(int score, int ply) {
    if (score >= MATE_BOUND_SCORE) return score + ply;
    if (score <= -MATE_BOUND_SCORE) return score - ply;
    return score;
}

int FromTable(int score, int ply) {
    if (score >= MATE_BOUND_SCORE) return score - ply;
    if (score <= -MATE_BOUND_SCORE) return score + ply;
    return score;
}

bool IsQuiet(Move move) {
    return (move.bits & (MOVE_CAPTURE | MOVE_PROMOTION | MOVE_EN_PASSANT)) == 0;
}

}  // namespace

FullSearch::FullSearch(int hashMegabytes) : table_(hashMegabytes) {
    board_.Initialize(START_FEN);
}

bool FullSearch::ResizeHash(int megabytes) {
    return table_.Resize(megabytes);
}

void FullSearch::ClearHash() {
    table_.Clear();
    for (auto& side : history_)
        for (auto& row : side)
            for (int& value : row) value = 0;
}

void FullSearch::SetPosition(const PlayedGame& game) {
    rootFen_ = game.Fen();
    gameKeys_ = game.EarlierKeys();
}

void FullSearch::PonderHit() {
    startNs_.store(Clock::now().time_since_epoch().count());
    pondering_.store(false);
}

std::int64_t FullSearch::ElapsedMs() const {
    const std::int64_t now = Clock::now().time_since_epoch().count();
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(now - startNs_))
        .count();
}

bool FullSearch::ShouldStop() {
    if (stop_.load(std::memory_order_relaxed)) return true;
    if ((nodeCount_ & 1023) != 0) return false;
    nodes_.store(nodeCount_, std::memory_order_relaxed);
    if (limits_.nodes > 0 && nodeCount_ >= limits_.nodes) stop_.store(true);
    if (limits_.hardMs > 0 && !pondering_.load() && ElapsedMs() >= limits_.hardMs)
        stop_.store(true);
    return stop_.load(std::memory_order_relaxed);
}

bool FullSearch::HasPieces(int colour) const {
    for (int s = 0; s < SQUARE_NO; ++s) {
        const int p = board_.piece[s];
        if (board_.color[s] == colour && p >= KNIGHT && p <= QUEEN) return true;
    }
    return false;
}

bool FullSearch::MakeAndPush(Move move) {
    if (!board_.Make(move)) return false;
    keys_.push_back(PositionKey(board_));
    return true;
}

void FullSearch::TakeBackAndPop() {
    board_.TakeBack();
    keys_.pop_back();
}

// The side to move passes. The board has no null move of its own: the ply goes up without an
// undo record (nothing reads one for a null ply), and the clock restarts so that repetition
// tests never look back across the pass.
void FullSearch::MakeNull(int& savedEp, int& savedFifty) {
    savedEp = board_.ep;
    savedFifty = board_.fifty;
    board_.moveIndexList[board_.ply + 1] = board_.moveIndexList[board_.ply];
    board_.ep = -1;
    board_.fifty = 0;
    board_.side ^= 1;
    board_.xside ^= 1;
    ++board_.ply;
    keys_.push_back(PositionKey(board_));
}

void FullSearch::TakeBackNull(int savedEp, int savedFifty) {
    --board_.ply;
    board_.side ^= 1;
    board_.xside ^= 1;
    board_.ep = savedEp;
    board_.fifty = savedFifty;
    keys_.pop_back();
}

// A position seen before since the last capture or pawn move counts as a draw: the side that
// could win does better than to let the other side repeat it.
bool FullSearch::IsRepetitionOrFifty() const {
    if (board_.fifty >= 100) return true;
    const std::size_t last = keys_.size() - 1;
    const std::uint64_t key = keys_[last];
    const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(board_.fifty), last);
    for (std::size_t distance = 4; distance <= back; distance += 2) {
        if (keys_[last - distance] == key) return true;
    }
    return false;
}

void FullSearch::OrderMoves(int begin, int end, Move ttMove) {
    const int ply = board_.ply;
    const int mover = board_.side;
    for (int i = begin; i < end; ++i) {
        ValuedMove& entry = board_.moveList[i];
        const Move move = entry.move;
        if (!ttMove.IsEmpty() && move == ttMove) {
            entry.score = TT_MOVE_ORDER;
        } else if (entry.score >= CAPTURE_ORDER && !(move.bits & MOVE_CASTLE)) {
            // Captures and promotions keep the generator's victim-then-attacker order.
        } else if (move.bits & MOVE_EN_PASSANT) {
            entry.score = CAPTURE_ORDER;
        } else if (move == killers_[ply][0]) {
            entry.score = KILLER_ORDER;
        } else if (move == killers_[ply][1]) {
            entry.score = KILLER_ORDER - 1;
        } else {
            entry.score = history_[mover][move.from][move.to];
        }
    }
}

// Brings the best-ordered move of at..end to `at` (a selection sort done as the loop goes, so
// a cut-off leaves the rest unsorted).
void FullSearch::PickNext(int at, int end) {
    int best = at;
    for (int i = at + 1; i < end; ++i) {
        if (board_.moveList[i].score > board_.moveList[best].score) best = i;
    }
    if (best != at) std::swap(board_.moveList[at], board_.moveList[best]);
}

void FullSearch::UpdatePv(Move move) {
    const int ply = board_.ply;
    pv_[ply][ply] = move;
    for (int j = ply + 1; j < pvLength_[ply + 1]; ++j) pv_[ply][j] = pv_[ply + 1][j];
    pvLength_[ply] = std::max(pvLength_[ply + 1], ply + 1);
}

void FullSearch::RewardQuiet(Move move, int depth) {
    const int ply = board_.ply;
    if (!(move == killers_[ply][0])) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = move;
    }
    int& counter = history_[board_.side][move.from][move.to];
    counter = std::min(counter + depth * depth, HISTORY_CAP);
}

int FullSearch::Quiesce(int alpha, int beta) {
    const int ply = board_.ply;
    pvLength_[ply] = ply;
    if (ShouldStop()) return 0;
    ++nodeCount_;
    selDepth_ = std::max(selDepth_, ply);

    const int standPat = board_.Evaluate();
    if (ply >= LEAF_PLY) return standPat;
    if (standPat >= beta) return standPat;
    if (standPat > alpha) alpha = standPat;

    if (!board_.GeneratePlyCaptureMoves()) return standPat;
    const int begin = board_.MoveBegin(ply);
    const int end = board_.MoveEnd(ply);
    int best = standPat;
    for (int i = begin; i < end; ++i) {
        PickNext(i, end);
        const Move move = board_.moveList[i].move;
        // A capture that cannot lift the score to alpha even unanswered is not tried.
        if (!(move.bits & MOVE_PROMOTION) &&
            standPat + PIECE_VALUES[board_.piece[move.to] == EMPTY ? PAWN : board_.piece[move.to]] +
                    200 <=
                alpha) {
            continue;
        }
        if (!board_.Make(move)) continue;
        const int score = -Quiesce(-beta, -alpha);
        board_.TakeBack();
        if (stop_.load(std::memory_order_relaxed)) return 0;
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                UpdatePv(move);
                if (score >= beta) break;
            }
        }
    }
    return best;
}

int FullSearch::Search(int alpha, int beta, int depth, bool allowNull) {
    const int ply = board_.ply;
    pvLength_[ply] = ply;
    if (ShouldStop()) return 0;
    if (IsRepetitionOrFifty()) return 0;
    // No line from here can beat a mate already found nearer the root.
    alpha = std::max(alpha, -MATE_SCORE + ply);
    beta = std::min(beta, MATE_SCORE - ply - 1);
    if (alpha >= beta) return alpha;

    const bool inCheck = board_.InCheck(board_.side);
    if (inCheck) ++depth;
    if (depth <= 0) return Quiesce(alpha, beta);
    if (ply >= LEAF_PLY) return board_.Evaluate();
    ++nodeCount_;
    selDepth_ = std::max(selDepth_, ply);

    const bool pvNode = beta - alpha > 1;
    const std::uint64_t key = keys_.back();
    const TableEntry* entry = table_.Probe(key);
    const Move ttMove = entry != nullptr ? entry->move : Move::Empty();
    if (entry != nullptr && !pvNode && entry->depth >= depth) {
        const int score = FromTable(entry->score, ply);
        if (entry->bound == Bound::Exact) return score;
        if (entry->bound == Bound::Lower && score >= beta) return score;
        if (entry->bound == Bound::Upper && score <= alpha) return score;
    }

    const int staticEval = inCheck ? -INFINITE : board_.Evaluate();
    // Far above beta near the leaves: the opponent will not allow this line.
    if (!pvNode && !inCheck && depth <= 3 && staticEval - 120 * depth >= beta &&
        beta < MATE_BOUND_SCORE) {
        return staticEval;
    }
    // A pass that still holds beta: the position is good enough to cut without a search.
    if (!pvNode && !inCheck && allowNull && depth >= 3 && staticEval >= beta &&
        HasPieces(board_.side)) {
        int savedEp = 0;
        int savedFifty = 0;
        MakeNull(savedEp, savedFifty);
        const int reduction = 3 + depth / 6;
        const int score = -Search(-beta, -beta + 1, depth - 1 - reduction, false);
        TakeBackNull(savedEp, savedFifty);
        if (stop_.load(std::memory_order_relaxed)) return 0;
        if (score >= beta) return score >= MATE_BOUND_SCORE ? beta : score;
    }

    if (!board_.GeneratePlyMoves()) return board_.Evaluate();
    const int begin = board_.MoveBegin(ply);
    const int end = board_.MoveEnd(ply);
    OrderMoves(begin, end, ttMove);

    const int alphaAtStart = alpha;
    int best = -INFINITE;
    Move bestMove = Move::Empty();
    int legal = 0;
    // Quiet moves that cannot reach alpha near the leaves are skipped after the first move.
    const bool futile = !pvNode && !inCheck && depth <= 2 && staticEval + 150 * depth <= alpha &&
                        alpha > -MATE_BOUND_SCORE;
    for (int i = begin; i < end; ++i) {
        PickNext(i, end);
        const Move move = board_.moveList[i].move;
        const bool quiet = IsQuiet(move);
        const int order = board_.moveList[i].score;
        if (!MakeAndPush(move)) continue;
        ++legal;
        const bool givesCheck = board_.InCheck(board_.side);
        if (futile && quiet && legal > 1 && !givesCheck) {
            TakeBackAndPop();
            continue;
        }
        int score;
        if (legal == 1) {
            score = -Search(-beta, -alpha, depth - 1, true);
        } else {
            int reduction = 0;
            if (depth >= 3 && legal > 3 && quiet && !inCheck && !givesCheck &&
                order < KILLER_ORDER - 1) {
                reduction = legal > 10 && depth >= 6 ? 2 : 1;
                if (pvNode) reduction = 1;
            }
            score = -Search(-alpha - 1, -alpha, depth - 1 - reduction, true);
            if (score > alpha && reduction > 0) {
                score = -Search(-alpha - 1, -alpha, depth - 1, true);
            }
            if (score > alpha && score < beta) score = -Search(-beta, -alpha, depth - 1, true);
        }
        TakeBackAndPop();
        if (stop_.load(std::memory_order_relaxed)) return 0;
        if (score > best) {
            best = score;
            bestMove = move;
            if (score > alpha) {
                alpha = score;
                UpdatePv(move);
                if (score >= beta) {
                    if (quiet) RewardQuiet(move, depth);
                    break;
                }
            }
        }
    }
    if (legal == 0) return inCheck ? -MATE_SCORE + ply : 0;

    const Bound bound = best >= beta          ? Bound::Lower
                        : best > alphaAtStart ? Bound::Exact
                                              : Bound::Upper;
    table_.Store(key, bestMove, ToTable(best, ply), depth, bound);
    return best;
}

int FullSearch::RootSearch(int alpha, int beta, int depth) {
    pvLength_[0] = 0;
    int best = -INFINITE;
    for (std::size_t i = 0; i < rootMoves_.size(); ++i) {
        const Move move = rootMoves_[i];
        MakeAndPush(move);
        int score;
        if (i == 0) {
            score = -Search(-beta, -alpha, depth - 1, true);
        } else {
            score = -Search(-alpha - 1, -alpha, depth - 1, true);
            if (score > alpha && score < beta) score = -Search(-beta, -alpha, depth - 1, true);
        }
        TakeBackAndPop();
        if (stop_.load(std::memory_order_relaxed)) break;
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                UpdatePv(move);
                // The best move so far leads the next iteration.
                std::rotate(rootMoves_.begin(), rootMoves_.begin() + static_cast<long>(i),
                            rootMoves_.begin() + static_cast<long>(i) + 1);
                if (score >= beta) break;
            }
        }
    }
    if (best > -INFINITE && !rootMoves_.empty()) {
        table_.Store(keys_.back(), rootMoves_[0], ToTable(best, 0), depth,
                     best >= beta ? Bound::Lower : Bound::Exact);
    }
    return best;
}

IterationReport FullSearch::MakeReport(int depth, int score) const {
    IterationReport report;
    report.depth = depth;
    report.selDepth = std::max(selDepth_, depth);
    report.nodes = nodeCount_;
    report.milliseconds = ElapsedMs();
    if (score >= MATE_BOUND_SCORE) {
        report.mateIn = (MATE_SCORE - score + 1) / 2;
    } else if (score <= -MATE_BOUND_SCORE) {
        report.mateIn = -((MATE_SCORE + score + 1) / 2);
    } else {
        report.score = score;
    }
    for (int j = 0; j < pvLength_[0]; ++j) {
        if (const std::optional<std::string> text = pv_[0][j].ToString())
            report.pv.push_back(*text);
    }
    return report;
}

SearchOutcome FullSearch::Run(const SearchLimits& limits,
                              const std::function<void(const IterationReport&)>& report) {
    limits_ = limits;
    pondering_.store(limits.ponder);
    startNs_.store(Clock::now().time_since_epoch().count());
    nodeCount_ = 0;
    nodes_.store(0);
    selDepth_ = 0;
    table_.NextGeneration();
    for (auto& pair : killers_) pair[0] = pair[1] = Move::Empty();
    for (auto& side : history_)
        for (auto& row : side)
            for (int& value : row) value /= 8;

    board_.Initialize(rootFen_);
    keys_ = gameKeys_;
    keys_.push_back(PositionKey(board_));

    // The legal root moves, narrowed to the ones asked for when any of them is legal.
    SearchOutcome outcome;
    rootMoves_.clear();
    std::vector<Move> asked;
    if (board_.GeneratePlyMoves()) {
        OrderMoves(board_.MoveBegin(0), board_.MoveEnd(0), Move::Empty());
        std::stable_sort(
            board_.moveList + board_.MoveBegin(0), board_.moveList + board_.MoveEnd(0),
            [](const ValuedMove& a, const ValuedMove& b) { return a.score > b.score; });
        for (int i = board_.MoveBegin(0); i < board_.MoveEnd(0); ++i) {
            const Move move = board_.moveList[i].move;
            if (!board_.Make(move)) continue;
            board_.TakeBack();
            rootMoves_.push_back(move);
            const std::string text = move.ToString().value_or("");
            if (std::find(limits.searchMoves.begin(), limits.searchMoves.end(), text) !=
                limits.searchMoves.end()) {
                asked.push_back(move);
            }
        }
    }
    if (rootMoves_.empty()) {
        outcome.noLegalMove = true;
        outcome.mated = board_.InCheck(board_.side);
        return outcome;
    }
    if (!asked.empty()) rootMoves_ = asked;

    const int maxDepth =
        limits.depth > 0 ? std::min(limits.depth, FULL_SEARCH_MAX_DEPTH) : FULL_SEARCH_MAX_DEPTH;
    Move best = rootMoves_[0];
    Move ponder = Move::Empty();
    int score = 0;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        int alpha = -INFINITE;
        int beta = INFINITE;
        if (depth >= 5 && std::abs(score) < MATE_BOUND_SCORE) {
            alpha = score - ASPIRATION;
            beta = score + ASPIRATION;
        }
        int found = 0;
        for (int widen = 1;; widen *= 4) {
            found = RootSearch(alpha, beta, depth);
            if (stop_.load()) break;
            if (found <= alpha) {
                alpha = std::max(-INFINITE, alpha - ASPIRATION * widen * 4);
            } else if (found >= beta) {
                beta = std::min(INFINITE, beta + ASPIRATION * widen * 4);
            } else {
                break;
            }
        }
        // A stopped iteration still counts when its first (previous best) move was searched and
        // some move beat it: rootMoves_[0] is then a completely searched better move.
        if (stop_.load()) {
            if (pvLength_[0] > 0 && depth > 1 && found > score) best = rootMoves_[0];
            break;
        }
        score = found;
        best = rootMoves_[0];
        ponder = pvLength_[0] > 1 ? pv_[0][1] : Move::Empty();
        nodes_.store(nodeCount_);
        if (report) report(MakeReport(depth, score));
        if (limits.softMs > 0 && !pondering_.load() && ElapsedMs() * 2 >= limits.softMs) break;
        // A forced mate found with room to spare is not searched again.
        if (std::abs(score) >= MATE_BOUND_SCORE && depth >= 2 * (MATE_SCORE - std::abs(score)) + 2)
            break;
        if (rootMoves_.size() == 1 && limits.softMs > 0 && !pondering_.load()) break;
    }
    outcome.bestMove = best.ToString();
    if (!ponder.IsEmpty()) outcome.ponderMove = ponder.ToString();
    nodes_.store(nodeCount_);
    return outcome;
}

std::uint64_t FullSearch::PerftCount(int depth) {
    if (depth == 0) return 1;
    if (stop_.load(std::memory_order_relaxed) || !board_.GeneratePlyMoves()) return 0;
    std::uint64_t count = 0;
    const int ply = board_.ply;
    for (int i = board_.MoveBegin(ply); i < board_.MoveEnd(ply); ++i) {
        if (!board_.Make(board_.moveList[i].move)) continue;
        count += depth == 1 ? 1 : PerftCount(depth - 1);
        board_.TakeBack();
    }
    return count;
}

std::optional<std::uint64_t> FullSearch::Perft(int depth) {
    board_.Initialize(rootFen_);
    const std::uint64_t count = PerftCount(depth);
    if (stop_.load() || board_.error != EngineError::None) return std::nullopt;
    return count;
}

}  // namespace Mirelk::Chess::Engine
