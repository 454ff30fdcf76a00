// Pseudo-legal move generation onto the shared move stack, with ordering scores.
//
// The order of generation is part of the engine's behaviour: the sort of the search is not
// stable, so for equally scored moves it decides which one is tried (and played) first.
#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {

bool ChessEngine::BeginPly() {
    // moveIndexList[ply + 1] must exist; the search never generates beyond ply 30.
    if (ply < 0 || ply >= MAX_PLY - 1) return Fail(EngineError::PlyLimit);
    moveIndexList[ply + 1] = moveIndexList[ply];
    return true;
}

void ChessEngine::AddPlyMove(int from, int to, int bits) {
    // A pawn reaching its last rank becomes the four promotions.
    if ((bits & MOVE_PAWN) && (side == LIGHT ? to <= H8 : to >= A1)) {
        AddPlyPromotionMove(from, to, bits);
        return;
    }
    // The stack is checked before it is written; a full stack ends the search.
    const int k = moveIndexList[ply + 1];
    if (k >= MAX_MOV) {
        Fail(EngineError::MoveListFull);
        return;
    }
    moveIndexList[ply + 1] = k + 1;
    ValuedMove& entry = moveList[k];
    entry.move = Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), 0,
                      static_cast<std::uint8_t>(bits)};
    // Captures first, most valuable victim then least valuable attacker; quiet moves
    //    (and en passant, which lands on an empty square) by their history counter. Castling
    //    is never a capture: while the rook's neighbour still stands on its destination the
    //    move is scored like a quiet one (Make refuses it anyway).
    if (color[to] != EMPTY && !(bits & MOVE_CASTLE)) {
        entry.score = 1000000 + 10 * piece[to] - piece[from];
    } else {
        entry.score = heuristicHistory[from][to];
    }
}

void ChessEngine::AddPlyPromotionMove(int from, int to, int bits) {
    for (int promote = KNIGHT; promote <= QUEEN; ++promote) {
        const int k = moveIndexList[ply + 1];
        if (k >= MAX_MOV) {
            Fail(EngineError::MoveListFull);
            return;
        }
        moveIndexList[ply + 1] = k + 1;
        moveList[k].move = Move{static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                static_cast<std::uint8_t>(promote),
                                static_cast<std::uint8_t>(bits | MOVE_PROMOTION)};
        // The captured piece does not count for a promotion.
        moveList[k].score = 1000000 + 10 * promote;
    }
}

// Both generators in one pass: kAllMoves adds quiet moves, castling and two-square pawn
// advances; without it only captures, en passant and pawn advances onto the last rank.
template <bool kAllMoves>
bool ChessEngine::GenerateMoves() {
    if (!BeginPly()) return false;
    error = EngineError::None;
    for (std::uint64_t own = occupancy[side]; own != 0;) {
        const int i = PopLowest(own);
        const int p = piece[i];
        const int column = columnOf(i);
        if (p == PAWN) {
            // A pawn on its own last rank has no square ahead: refuse the position rather
            // than step off the board.
            if (side == LIGHT ? i <= H8 : i >= A1) {
                Fail(EngineError::PawnOnLastRank);
                continue;
            }
            if (side == LIGHT) {
                if (column != 0 && color[i - 9] == DARK)
                    AddPlyMove(i, i - 9, MOVE_PAWN | MOVE_CAPTURE);
                if (column != 7 && color[i - 7] == DARK)
                    AddPlyMove(i, i - 7, MOVE_PAWN | MOVE_CAPTURE);
                if (color[i - 8] == EMPTY && (kAllMoves || i <= 15)) {
                    AddPlyMove(i, i - 8, MOVE_PAWN);
                    if (kAllMoves && i >= 48 && color[i - 16] == EMPTY)
                        AddPlyMove(i, i - 16, MOVE_PAWN | MOVE_PAWN_DOUBLE);
                }
            } else {
                if (column != 0 && color[i + 7] == LIGHT)
                    AddPlyMove(i, i + 7, MOVE_PAWN | MOVE_CAPTURE);
                if (column != 7 && color[i + 9] == LIGHT)
                    AddPlyMove(i, i + 9, MOVE_PAWN | MOVE_CAPTURE);
                if (color[i + 8] == EMPTY && (kAllMoves || i >= 48)) {
                    AddPlyMove(i, i + 8, MOVE_PAWN);
                    if (kAllMoves && i <= 15 && color[i + 16] == EMPTY)
                        AddPlyMove(i, i + 16, MOVE_PAWN | MOVE_PAWN_DOUBLE);
                }
            }
            continue;
        }
        if (p < KNIGHT || p > KING) continue;  // a colour without a piece generates nothing
        if (p == KNIGHT || p == KING) {
            // Their steps, in direction order, land on ascending squares (-17, -15, ... 17 for
            // the knight, -9, -8, ... 9 for the king), so walking the reachable squares from
            // the lowest gives the direction order.
            const SquareSet reach = p == KNIGHT ? knightReach[i] : kingReach[i];
            for (SquareSet targets = reach & (kAllMoves ? ~occupancy[side] : occupancy[xside]);
                 targets != 0;) {
                const int n = PopLowest(targets);
                AddPlyMove(i, n, color[n] == EMPTY ? 0 : 1);
            }
            continue;
        }
        if constexpr (!kAllMoves) {
            // Captures only: skip a slider that reaches no enemy; its capture in each direction
            // is the first occupied square on the ray, if that is an enemy.
            const SquareSet reach =
                (p == BISHOP ? 0 : straightReach[i]) | (p == ROOK ? 0 : diagonalReach[i]);
            if ((reach & occupancy[xside]) == 0) continue;
            const SquareSet occupied = occupancy[LIGHT] | occupancy[DARK];
            for (int j = 0; j < offsets[p]; ++j) {
                const SquareSet blockers = rays[pieceRay[p][j]][i] & occupied;
                if (blockers == 0) continue;
                const int n = firstOnRay(offset[p][j], blockers);
                if (color[n] == xside) AddPlyMove(i, n, 1);
            }
            continue;
        }
        for (int j = 0; j < offsets[p]; ++j) {
            for (int n = i;;) {
                n = mailbox[mailbox64[n] + offset[p][j]];
                if (n == -1) break;
                if (color[n] != EMPTY) {
                    if (color[n] == xside) AddPlyMove(i, n, 1);
                    break;
                }
                AddPlyMove(i, n, 0);
            }
        }
    }

    // Castling from the castle bits alone; Make tests the squares.
    if (kAllMoves) {
        if (side == LIGHT) {
            if (castle & CASTLE_WHITE_KING) AddPlyMove(E1, G1, 2);
            if (castle & CASTLE_WHITE_QUEEN) AddPlyMove(E1, C1, 2);
        } else {
            if (castle & CASTLE_BLACK_KING) AddPlyMove(E8, G8, 2);
            if (castle & CASTLE_BLACK_QUEEN) AddPlyMove(E8, C8, 2);
        }
    }

    // En passant. After a two-square advance the target is empty and the advanced pawn stands
    // just beyond it; a FEN naming any other square (off the board, occupied, or with no enemy
    // pawn to take) gives no move, so a capture can never conjure or lose a piece.
    const int passed = side == LIGHT ? ep + 8 : ep - 8;
    if (ep >= 0 && ep < SQUARE_NO && color[ep] == EMPTY && passed >= 0 && passed < SQUARE_NO &&
        color[passed] == xside && piece[passed] == PAWN) {
        const int column = columnOf(ep);
        const int mover = side;
        const auto pawnOfMoverAt = [this, mover](int s) {
            return s >= 0 && s < SQUARE_NO && color[s] == mover && piece[s] == PAWN;
        };
        if (side == LIGHT) {
            if (column != 0 && pawnOfMoverAt(ep + 7)) AddPlyMove(ep + 7, ep, 21);
            if (column != 7 && pawnOfMoverAt(ep + 9)) AddPlyMove(ep + 9, ep, 21);
        } else {
            if (column != 0 && pawnOfMoverAt(ep - 9)) AddPlyMove(ep - 9, ep, 21);
            if (column != 7 && pawnOfMoverAt(ep - 7)) AddPlyMove(ep - 7, ep, 21);
        }
    }
    return error == EngineError::None;
}

bool ChessEngine::GeneratePlyMoves() {
    return GenerateMoves<true>();
}

bool ChessEngine::GeneratePlyCaptureMoves() {
    return GenerateMoves<false>();
}

// Counts leaves with the same generator, Make and TakeBack as the search.
void ChessEngine::PerftCount(int depth, std::uint64_t& count) {
    if (depth == 0) {
        ++count;
        return;
    }
    if (!GeneratePlyMoves()) return;
    for (int i = moveIndexList[ply]; i < moveIndexList[ply + 1]; ++i) {
        if (!Make(moveList[i].move)) continue;
        PerftCount(depth - 1, count);
        TakeBack();
        if (Failed()) return;
    }
}

std::optional<std::uint64_t> ChessEngine::Perft(int depth) {
    if (depth < 0 || ply < 0 || ply + depth > MAX_PLY - 2) return std::nullopt;
    error = EngineError::None;
    std::uint64_t count = 0;
    PerftCount(depth, count);
    if (Failed()) return std::nullopt;
    return count;
}

}  // namespace Mirelk::Chess::Engine
