// The request entry and the search: iterative deepening over a negamax alpha-beta search
// with a principal-variation table, history heuristic, a one-ply check extension and a
// capture-only quiescence search.
//
// A failing node (abort, move stack full) records the reason in `error` and returns at once;
// every caller takes its move back and returns too before touching pv, so the answer is the
// best root move that was complete when the failure happened, as if the search had been cut
// there.
#include <utility>

#include "core/log.h"
#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {
namespace {

constexpr int INFINITE_SCORE = 10000;
constexpr int MATE_BOUND = 9000;       // a root score beyond it is a forced mate
constexpr int PV_BONUS = 10000000;     // puts the previous iteration's move first
constexpr int LEAF_PLY = MAX_PLY - 1;  // Search and QuiescentSearch stop here

}  // namespace

std::optional<std::string> ChessEngine::GetNextMove(
    std::string_view fen, std::optional<std::string_view> repetitionMoveCandidate, int depth) {
    // One request at a time.
    if (thinking.load()) return std::nullopt;

    // A malformed FEN answers null; no search starts.
    searchNodes = 0;
    if (!Initialize(fen)) return std::nullopt;

    // The book answers during the opening, without a legality test.
    if (moves <= Settings_Default_OpeningBookMaxMoveNo) {
        const int m = obookmem.OBookGet(GetHashCode());
        if (m >= 1) {
            Move bookMove;
            bookMove.from = static_cast<std::uint8_t>(m / 256);
            bookMove.to = static_cast<std::uint8_t>(m % 256);
            return bookMove.ToString();
        }
    }

    // The repetition candidate: a root move the search scores as a draw.
    repMove = Move::ParseRegularCAN(repetitionMoveCandidate.value_or(std::string_view{}));

    // Search. An error keeps what the search had found; thinking is false afterwards.
    thinking.store(true);
    int d = depth;
    if (d < 1) d = 1;
    if (d > Settings_Default_ChessEngineMaxDepth) d = Settings_Default_ChessEngineMaxDepth;
    Think(d);
    thinking.store(false);
    // Every node takes its move back before it returns, also on failure, so the board is
    // the parsed position again here.
    if (Failed()) chessroom::logLine(describe(error));

    // The answer.
    return pv[0][0].ToString();
}

void ChessEngine::AbortMove() {
    thinking.store(false);
}

void ChessEngine::Think(int depth) {
    // Easy mode follows the requested depth, not the iteration.
    const bool easyMode = depth == 1;
    for (int i = 1; i <= depth; ++i) {
        followPV = true;
        const int x = Search(-INFINITE_SCORE, INFINITE_SCORE, i, easyMode);
        if (Failed()) return;
        if (x > MATE_BOUND || x < -MATE_BOUND) return;
    }
}

void ChessEngine::UpdatePV(Move move) {
    pv[ply][ply] = move;
    for (int j = ply + 1; j < pvLength[ply + 1]; ++j) pv[ply][j] = pv[ply + 1][j];
    pvLength[ply] = pvLength[ply + 1];
}

int ChessEngine::Search(int alpha, int beta, int depth, bool easyMode) {
    // An abort (thinking cleared from another thread) ends the search here.
    if (!thinking.load(std::memory_order_acquire)) {
        Fail(EngineError::Aborted);
        return 0;
    }
    // Leaves go to the quiescence search.
    if (depth == 0) return QuiescentSearch(alpha, beta, easyMode);
    ++searchNodes;

    // The repetition candidate scores as a draw; the ply limit evaluates.
    pvLength[ply] = ply;
    if (ply == 1 && history[0].move == repMove) return 0;
    if (ply >= LEAF_PLY) return Evaluate();

    // Check extension; the moves, previous best line first, then by score.
    const int c = InCheck(side) ? 1 : 0;
    if (!GeneratePlyMoves()) return 0;
    if (followPV) SortPV();
    const int begin = moveIndexList[ply];
    const int end = moveIndexList[ply + 1];
    QuickSortMoveList(begin, end - 1);

    // Only a strictly better score replaces the best move: among equals the first stays.
    bool anyLegal = false;
    for (int i = begin; i < end; ++i) {
        const Move move = moveList[i].move;
        if (!Make(move)) continue;
        const int x = -Search(-beta, -alpha, depth + c - 1, easyMode);
        TakeBack();
        if (Failed()) return 0;
        anyLegal = true;
        if (x > alpha) {
            heuristicHistory[move.from][move.to] += depth + c;
            if (x >= beta) return beta;
            alpha = x;
            UpdatePV(move);
        }
    }

    // Mate or stalemate; the fifty-move rule.
    if (!anyLegal) return c ? -INFINITE_SCORE + ply : 0;
    if (fifty >= 100) return 0;
    return alpha;
}

int ChessEngine::QuiescentSearch(int alpha, int beta, bool easyMode) {
    ++searchNodes;
    if (!thinking.load(std::memory_order_acquire)) {
        Fail(EngineError::Aborted);
        return 0;
    }
    pvLength[ply] = ply;
    if (easyMode) return Evaluate();

    // The static score stands in for the quiet moves (stand pat).
    int x = Evaluate();
    if (ply >= LEAF_PLY) return x;
    if (x >= beta) return beta;
    if (x > alpha) alpha = x;

    if (!GeneratePlyCaptureMoves()) return 0;
    if (followPV) SortPV();
    const int begin = moveIndexList[ply];
    const int end = moveIndexList[ply + 1];
    QuickSortMoveList(begin, end - 1);

    for (int i = begin; i < end; ++i) {
        const Move move = moveList[i].move;
        if (!Make(move)) continue;
        x = -QuiescentSearch(-beta, -alpha, false);
        TakeBack();
        if (Failed()) return 0;
        if (x > alpha) {
            if (x >= beta) return beta;
            alpha = x;
            UpdatePV(move);
        }
    }
    return alpha;
}

void ChessEngine::SortPV() {
    followPV = false;
    for (int i = moveIndexList[ply]; i < moveIndexList[ply + 1]; ++i) {
        if (moveList[i].move == pv[0][ply]) {
            followPV = true;
            moveList[i].score += PV_BONUS;
            return;
        }
    }
}

// True when the scores of from..to never rise. The partition leaves such a range exactly as
// it is (its pivot is the maximum, so nothing moves), so sorting may stop there.
bool ChessEngine::NonIncreasing(int from, int to) const {
    for (int k = from; k < to; ++k) {
        if (moveList[k].score < moveList[k + 1].score) return false;
    }
    return true;
}

void ChessEngine::QuickSortMoveList(int from, int to) {
    // Recurses on the left part and loops on the right one. The exact partition below fixes
    // the order of equal scores, which decides between equally valued moves.
    while (from < to) {
        if (NonIncreasing(from, to)) return;
        const int p = PartitionMoveList(from, to);
        QuickSortMoveList(from, p - 1);
        from = p + 1;
    }
}

int ChessEngine::PartitionMoveList(int from, int to) {
    const int pivot = moveList[from].score;
    int i = from + 1;
    int j = to;
    while (i <= j) {
        while (i <= j && moveList[i].score > pivot) ++i;
        while (i <= j && moveList[j].score <= pivot) --j;
        if (i < j) {
            std::swap(moveList[i], moveList[j]);
            ++i;
            --j;
        }
    }
    std::swap(moveList[from], moveList[j]);
    return j;
}

}  // namespace Mirelk::Chess::Engine
