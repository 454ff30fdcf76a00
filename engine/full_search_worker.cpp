// The full search of one thread: iterative deepening with aspiration windows over a
// principal-variation alpha-beta search with a shared transposition table, check extensions,
// reverse futility pruning, razoring, null-move pruning, late-move reductions and pruning,
// futility pruning, static-exchange ordering and pruning of captures, killer moves and history
// with maluses, and a capture quiescence search.
//
// Scores are for the side to move. A mate in n plies from the root scores MATE_SCORE - n; the
// table stores mate scores relative to the node, so they stay true wherever they are read.
// A stopped search returns 0 from every node; its callers see the stop and discard that value.
#include "engine/full_search_worker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/full_search.h"
#include "engine/played_game.h"

namespace Mirelk::Chess::Engine {
namespace {

constexpr int INFINITE = 31000;
// The board's per-ply arrays end at ply 31; nodes from here on are leaves.
constexpr int LEAF_PLY = MAX_PLY - 2;
constexpr int TT_MOVE_ORDER = 1 << 30;
constexpr int CAPTURE_ORDER = 1000000;  // the generator's base for captures and promotions
constexpr int KILLER_ORDER = 900000;
constexpr int BAD_CAPTURE_ORDER = -200000;
constexpr int HISTORY_MAX = 16384;
constexpr int ASPIRATION = 25;
constexpr int PIECE_VALUES[7] = {100, 320, 330, 500, 950, 0, 0};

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

// Late-move reductions by depth and move number: about ln(depth) ln(moves) / 2.
const auto kReductions = [] {
    std::array<std::array<int, 64>, MAX_PLY + 1> table{};
    for (int d = 1; d <= MAX_PLY; ++d) {
        for (int m = 1; m < 64; ++m) {
            table[d][m] = static_cast<int>(0.75 + std::log(d) * std::log(m) / 2.25);
        }
    }
    return table;
}();

}  // namespace

SearchWorker::SearchWorker(SharedSearch& shared, TranspositionTable& table, int index)
    : shared_(shared), table_(table), index_(index) {
    board_.Initialize(START_FEN);
}

void SearchWorker::ClearHistory() {
    for (auto& side : history_)
        for (auto& row : side)
            for (int& value : row) value = 0;
}

void SearchWorker::AgeHistory() {
    for (auto& side : history_)
        for (auto& row : side)
            for (int& value : row) value /= 8;
}

bool SearchWorker::Stopped() const {
    return shared_.stop.load(std::memory_order_relaxed) ||
           shared_.finished.load(std::memory_order_relaxed);
}

bool SearchWorker::ShouldStop() {
    if (Stopped()) return true;
    // A small node limit (a limited strength) is held to the node; the clock is read less often.
    const std::uint64_t nodeLimit = shared_.limits->nodes;
    if (index_ == 0 && completedDepth_ > 0 && nodeLimit > 0 && nodeCount_ >= nodeLimit) {
        shared_.stop.store(true);
        return true;
    }
    if ((nodeCount_ & 1023) != 0) return false;
    nodes_.store(nodeCount_, std::memory_order_relaxed);
    // Only the main worker watches the limits, and only once it has a move of its own.
    if (index_ != 0 || completedDepth_ == 0) return false;
    const SearchLimits& limits = *shared_.limits;
    if (limits.nodes > 0 && shared_.totalNodes() >= limits.nodes) shared_.stop.store(true);
    if (limits.hardMs > 0 && !shared_.pondering.load() && shared_.ElapsedMs() >= limits.hardMs)
        shared_.stop.store(true);
    return shared_.stop.load(std::memory_order_relaxed);
}

bool SearchWorker::HasPieces(int colour) const {
    return (board_.Pieces(colour, KNIGHT) | board_.Pieces(colour, BISHOP) |
            board_.Pieces(colour, ROOK) | board_.Pieces(colour, QUEEN)) != 0;
}

bool SearchWorker::MakeAndPush(Move move) {
    if (!board_.Make(move)) return false;
    keys_.push_back(PositionKey(board_));
    table_.Prefetch(keys_.back());
    return true;
}

void SearchWorker::TakeBackAndPop() {
    board_.TakeBack();
    keys_.pop_back();
}

// The side to move passes. The board has no null move of its own: the ply goes up without an
// undo record (nothing reads one for a null ply), and the clock restarts so that repetition
// tests never look back across the pass.
void SearchWorker::MakeNull(int& savedEp, int& savedFifty) {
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

void SearchWorker::TakeBackNull(int savedEp, int savedFifty) {
    --board_.ply;
    board_.side ^= 1;
    board_.xside ^= 1;
    board_.ep = savedEp;
    board_.fifty = savedFifty;
    keys_.pop_back();
}

// A position seen before since the last capture or pawn move counts as a draw: the side that
// could win does better than to let the other side repeat it.
bool SearchWorker::IsRepetitionOrFifty() const {
    if (board_.fifty >= 100) return true;
    const std::size_t last = keys_.size() - 1;
    const std::uint64_t key = keys_[last];
    const std::size_t back = std::min<std::size_t>(static_cast<std::size_t>(board_.fifty), last);
    for (std::size_t distance = 4; distance <= back; distance += 2) {
        if (keys_[last - distance] == key) return true;
    }
    return false;
}

// The table's move first, then captures that do not lose material (most valuable victim, least
// valuable attacker), killers, quiet moves by history, and last the captures that lose.
void SearchWorker::OrderMoves(int begin, int end, Move ttMove) {
    const int ply = board_.ply;
    const int mover = board_.side;
    for (int i = begin; i < end; ++i) {
        ValuedMove& entry = board_.moveList[i];
        const Move move = entry.move;
        if (!ttMove.IsEmpty() && move == ttMove) {
            entry.score = TT_MOVE_ORDER;
        } else if (entry.score >= CAPTURE_ORDER && !(move.bits & MOVE_CASTLE)) {
            const int victim = board_.piece[move.to];
            const bool risky = !(move.bits & MOVE_PROMOTION) && victim != EMPTY &&
                               PIECE_VALUES[board_.piece[move.from]] > PIECE_VALUES[victim];
            if (risky) {
                const int exchange = StaticExchange(board_, move);
                if (exchange < 0) entry.score = BAD_CAPTURE_ORDER + exchange;
            }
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
void SearchWorker::PickNext(int at, int end) {
    int best = at;
    for (int i = at + 1; i < end; ++i) {
        if (board_.moveList[i].score > board_.moveList[best].score) best = i;
    }
    if (best != at) std::swap(board_.moveList[at], board_.moveList[best]);
}

void SearchWorker::UpdatePv(Move move) {
    const int ply = board_.ply;
    pv_[ply][ply] = move;
    for (int j = ply + 1; j < pvLength_[ply + 1]; ++j) pv_[ply][j] = pv_[ply + 1][j];
    pvLength_[ply] = std::max(pvLength_[ply + 1], ply + 1);
}

// The quiet move that cut off gains history and becomes a killer; the quiet moves tried before
// it lose as much.
void SearchWorker::RewardQuiet(Move move, int depth, const Move* tried, int triedCount) {
    const int ply = board_.ply;
    if (!(move == killers_[ply][0])) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = move;
    }
    const int bonus = std::min(depth * depth, 400);
    const auto update = [this](Move m, int delta) {
        int& counter = history_[board_.side][m.from][m.to];
        counter += delta - counter * std::abs(delta) / HISTORY_MAX;
    };
    update(move, bonus);
    for (int i = 0; i < triedCount; ++i) {
        if (!(tried[i] == move)) update(tried[i], -bonus);
    }
}

int SearchWorker::Quiesce(int alpha, int beta) {
    const int ply = board_.ply;
    pvLength_[ply] = ply;
    if (ShouldStop()) return 0;
    ++nodeCount_;
    selDepth_ = std::max(selDepth_, ply);

    const int standPat = eval_.Evaluate(board_);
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
        if (!(move.bits & MOVE_PROMOTION)) {
            // A capture that cannot lift the score to alpha even unanswered is not tried, nor
            // one that loses material in the exchange.
            const int victim = board_.piece[move.to] == EMPTY ? PAWN : board_.piece[move.to];
            if (standPat + PIECE_VALUES[victim] + 200 <= alpha) continue;
            if (PIECE_VALUES[board_.piece[move.from]] > PIECE_VALUES[victim] &&
                StaticExchange(board_, move) < 0) {
                continue;
            }
        }
        if (!board_.Make(move)) continue;
        const int score = -Quiesce(-beta, -alpha);
        board_.TakeBack();
        if (Stopped()) return 0;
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

int SearchWorker::Search(int alpha, int beta, int depth, bool allowNull) {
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
    if (ply >= LEAF_PLY) return eval_.Evaluate(board_);
    ++nodeCount_;
    selDepth_ = std::max(selDepth_, ply);

    const bool pvNode = beta - alpha > 1;
    const std::uint64_t key = keys_.back();
    TableEntry entry;
    const bool hit = table_.Probe(key, entry);
    const Move ttMove = hit ? entry.move : Move::Empty();
    if (hit && !pvNode && entry.depth >= depth) {
        const int score = FromTable(entry.score, ply);
        if (entry.bound == Bound::Exact) return score;
        if (entry.bound == Bound::Lower && score >= beta) return score;
        if (entry.bound == Bound::Upper && score <= alpha) return score;
    }

    const int staticEval = inCheck ? -INFINITE : eval_.Evaluate(board_);
    staticEvals_[ply] = staticEval;
    const bool improving = !inCheck && ply >= 2 && staticEval > staticEvals_[ply - 2];
    if (!pvNode && !inCheck && std::abs(beta) < MATE_BOUND_SCORE) {
        // Far above beta near the leaves: the opponent will not allow this line.
        if (depth <= 6 && staticEval - (80 * depth - (improving ? 40 : 0)) >= beta)
            return staticEval;
        // Far below alpha: only captures could help, and the quiescence search sees those.
        if (depth <= 2 && staticEval + 250 + 150 * depth <= alpha) {
            const int score = Quiesce(alpha, alpha + 1);
            if (score <= alpha) return score;
        }
        // A pass that still holds beta: the position is good enough to cut without a search.
        if (allowNull && depth >= 2 && staticEval >= beta && HasPieces(board_.side)) {
            int savedEp = 0;
            int savedFifty = 0;
            MakeNull(savedEp, savedFifty);
            const int reduction = 3 + depth / 4 + std::min(2, (staticEval - beta) / 200);
            const int score = -Search(-beta, -beta + 1, depth - 1 - reduction, false);
            TakeBackNull(savedEp, savedFifty);
            if (Stopped()) return 0;
            if (score >= beta) return score >= MATE_BOUND_SCORE ? beta : score;
        }
    }
    // A node the table knows no move for is searched a little less deep.
    if (ttMove.IsEmpty() && depth >= 4) --depth;

    if (!board_.GeneratePlyMoves()) return eval_.Evaluate(board_);
    const int begin = board_.MoveBegin(ply);
    const int end = board_.MoveEnd(ply);
    OrderMoves(begin, end, ttMove);

    const int alphaAtStart = alpha;
    int best = -INFINITE;
    Move bestMove = Move::Empty();
    int legal = 0;
    Move quietsTried[64];
    int quietCount = 0;
    const int lateMoveLimit = (3 + depth * depth) / (improving ? 1 : 2);
    for (int i = begin; i < end; ++i) {
        PickNext(i, end);
        const Move move = board_.moveList[i].move;
        const bool quiet = IsQuiet(move);
        const int order = board_.moveList[i].score;
        // Late quiet moves and losing captures near the leaves are not tried once a move that
        // does not lose to a mate is in hand.
        if (!pvNode && !inCheck && legal > 0 && best > -MATE_BOUND_SCORE) {
            if (quiet && depth <= 5 && quietCount >= lateMoveLimit) continue;
            if (!quiet && depth <= 4 && order < BAD_CAPTURE_ORDER &&
                order - BAD_CAPTURE_ORDER < -80 * depth) {
                continue;
            }
        }
        if (!MakeAndPush(move)) continue;
        ++legal;
        const bool givesCheck = board_.InCheck(board_.side);
        if (quiet && !pvNode && !inCheck && !givesCheck && legal > 1 && depth <= 5 &&
            best > -MATE_BOUND_SCORE && staticEval + 100 + 80 * depth <= alpha) {
            TakeBackAndPop();
            continue;
        }
        if (quiet && quietCount < 64) quietsTried[quietCount++] = move;
        int score;
        if (legal == 1) {
            score = -Search(-beta, -alpha, depth - 1, true);
        } else {
            int reduction = 0;
            if (depth >= 3 && (quiet || order < 0) && !inCheck) {
                reduction = kReductions[std::min(depth, MAX_PLY)][std::min(legal, 63)];
                if (pvNode) --reduction;
                if (!improving) ++reduction;
                if (givesCheck) --reduction;
                if (order >= KILLER_ORDER - 1) --reduction;
                if (quiet) reduction -= history_[board_.xside][move.from][move.to] / 6000;
                reduction = std::clamp(reduction, 0, depth - 2);
            }
            score = -Search(-alpha - 1, -alpha, depth - 1 - reduction, true);
            if (score > alpha && reduction > 0) {
                score = -Search(-alpha - 1, -alpha, depth - 1, true);
            }
            if (score > alpha && score < beta) score = -Search(-beta, -alpha, depth - 1, true);
        }
        TakeBackAndPop();
        if (Stopped()) return 0;
        if (score > best) {
            best = score;
            bestMove = move;
            if (score > alpha) {
                alpha = score;
                UpdatePv(move);
                if (score >= beta) {
                    if (quiet) RewardQuiet(move, depth, quietsTried, quietCount);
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

int SearchWorker::RootSearch(int alpha, int beta, int depth) {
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
        if (Stopped()) break;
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

IterationReport SearchWorker::MakeReport(int depth, int score) const {
    IterationReport report;
    report.depth = depth;
    report.selDepth = std::max(selDepth_, depth);
    report.nodes = shared_.totalNodes();
    report.milliseconds = shared_.ElapsedMs();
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

std::vector<Move> SearchWorker::SetRoot(const std::string& fen,
                                        const std::vector<std::uint64_t>& gameKeys,
                                        const std::vector<std::string>& searchMoves) {
    board_.Initialize(fen);
    keys_ = gameKeys;
    keys_.push_back(PositionKey(board_));
    nodeCount_ = 0;
    nodes_.store(0);
    selDepth_ = 0;
    completedDepth_ = 0;
    for (auto& pair : killers_) pair[0] = pair[1] = Move::Empty();

    std::vector<Move> moves;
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
            moves.push_back(move);
            const std::string text = move.ToString().value_or("");
            if (std::find(searchMoves.begin(), searchMoves.end(), text) != searchMoves.end())
                asked.push_back(move);
        }
    }
    if (!asked.empty()) moves = asked;
    rootMoves_ = moves;
    return moves;
}

Move SearchWorker::Iterate(const std::function<void(const IterationReport&)>& report,
                           Move& ponder) {
    const SearchLimits& limits = *shared_.limits;
    const bool main = index_ == 0;
    const int maxDepth =
        limits.depth > 0 ? std::min(limits.depth, FULL_SEARCH_MAX_DEPTH) : FULL_SEARCH_MAX_DEPTH;
    Move best = rootMoves_[0];
    ponder = Move::Empty();
    int score = 0;
    // Helpers start one iteration apart, so that the threads spread over two depths.
    for (int depth = main ? 1 : 1 + (index_ & 1); depth <= maxDepth; ++depth) {
        int delta = ASPIRATION;
        int alpha = -INFINITE;
        int beta = INFINITE;
        if (depth >= 5 && std::abs(score) < MATE_BOUND_SCORE) {
            alpha = score - delta;
            beta = score + delta;
        }
        int found = 0;
        for (;;) {
            found = RootSearch(alpha, beta, depth);
            if (Stopped()) break;
            if (found <= alpha) {
                beta = (alpha + beta) / 2;
                alpha = std::max(-INFINITE, found - delta);
            } else if (found >= beta) {
                beta = std::min(INFINITE, found + delta);
            } else {
                break;
            }
            delta += delta;
            if (delta > 600) {
                alpha = -INFINITE;
                beta = INFINITE;
            }
        }
        // A stopped iteration still counts when its first (previous best) move was searched and
        // some move beat it: rootMoves_[0] is then a completely searched better move.
        if (Stopped()) {
            if (pvLength_[0] > 0 && depth > 1 && found > score) best = rootMoves_[0];
            break;
        }
        const bool unsettled = !(rootMoves_[0] == best) || found < score - 30;
        score = found;
        best = rootMoves_[0];
        ponder = pvLength_[0] > 1 ? pv_[0][1] : Move::Empty();
        completedDepth_ = depth;
        nodes_.store(nodeCount_);
        if (!main) continue;
        if (report) report(MakeReport(depth, score));
        const bool timed = limits.softMs > 0 && !shared_.pondering.load();
        // No iteration starts after half the time aimed at, or after four fifths of it while the
        // best move has just changed or the score has just dropped.
        if (timed && shared_.ElapsedMs() * (unsettled ? 5 : 8) >= limits.softMs * 4) break;
        // A forced mate found with room to spare is not searched again.
        if (std::abs(score) >= MATE_BOUND_SCORE && depth >= 2 * (MATE_SCORE - std::abs(score)) + 2)
            break;
        if (rootMoves_.size() == 1 && timed) break;
    }
    nodes_.store(nodeCount_);
    return best;
}

}  // namespace Mirelk::Chess::Engine
