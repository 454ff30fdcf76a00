// Making and taking back moves, and the attack and check tests that decide legality.
//
// Legality is lazy: the generators produce pseudo-legal moves and Make refuses a move that
// leaves the mover's king attacked. Make never leaves a partial change behind: castling is
// tested before anything is written, and the final own-check test undoes the move itself.
#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {
namespace {

// What castling to a destination square needs: the squares that must be empty, the two
// squares the king crosses or lands on (tested for attacks, in this order), and the rook's
// way.
struct CastleRoute {
    int to;
    int empty[3];
    int emptyCount;
    int attacked[2];
    int rookFrom;
    int rookTo;
};

constexpr CastleRoute kCastleRoutes[] = {
    {G1, {F1, G1, 0}, 2, {F1, G1}, H1, F1},
    {C1, {B1, C1, D1}, 3, {C1, D1}, A1, D1},
    {C8, {B8, C8, D8}, 3, {C8, D8}, A8, D8},
    {G8, {F8, G8, 0}, 2, {F8, G8}, H8, F8},
};

const CastleRoute* routeTo(int to) {
    for (const CastleRoute& route : kCastleRoutes) {
        if (route.to == to) return &route;
    }
    return nullptr;
}

}  // namespace

bool ChessEngine::Make(Move move) {
    const int from = move.from;
    const int to = move.to;
    // The undo stack has MAX_PLY records; the search never makes a move deeper than that.
    if (ply < 0 || ply >= MAX_PLY || from >= SQUARE_NO || to >= SQUARE_NO) return false;
    // Only the mover's own piece moves, a promotion names a piece, and en passant captures on
    // the board. Generated moves always pass; this guards moves built elsewhere.
    if (from == to || color[from] != side) return false;
    if ((move.bits & MOVE_PROMOTION) && (move.promote < KNIGHT || move.promote > QUEEN)) {
        return false;
    }
    if ((move.bits & MOVE_EN_PASSANT) && (side == LIGHT ? to + 8 >= SQUARE_NO : to < 8)) {
        return false;
    }

    // Castling: refuse, with nothing changed, as soon as one test fails.
    if (move.bits & MOVE_CASTLE) {
        if (InCheck(side)) return false;
        const CastleRoute* route = routeTo(to);
        if (route != nullptr) {
            for (int k = 0; k < route->emptyCount; ++k) {
                if (color[route->empty[k]] != EMPTY) return false;
            }
            if (Attacks(route->attacked[0], xside)) return false;
            if (Attacks(route->attacked[1], xside)) return false;
            // Only emptiness of the rook's home square is tested, not what stands there.
            if (color[route->rookFrom] == EMPTY) return false;
            MovePiece(route->rookFrom, route->rookTo);  // rookTo was tested empty
        }
    }

    // The undo record, taken before anything else changes.
    history[ply] = HistoryMove{move, piece[to], castle, ep, fifty};
    ++ply;

    // Castle rights, en-passant square (after every two-square advance) and clock.
    castle &= castleMask[from] & castleMask[to];
    if (move.bits & MOVE_PAWN_DOUBLE) {
        ep = side == LIGHT ? to + 8 : to - 8;
    } else {
        ep = -1;
    }
    fifty = (move.bits & (MOVE_CAPTURE | MOVE_PAWN)) ? 0 : fifty + 1;

    // The piece moves (and promotes).
    if (color[to] != EMPTY) ClearSquare(to);
    if (move.bits & MOVE_PROMOTION) {
        ClearSquare(from);
        PutPiece(to, side, move.promote);
    } else {
        MovePiece(from, to);
    }

    // En passant removes the pawn behind the destination.
    if (move.bits & MOVE_EN_PASSANT) {
        const int captured = side == LIGHT ? to + 8 : to - 8;
        ClearSquare(captured);
    }

    // Swap sides; a move that leaves the mover's own king attacked is undone.
    side ^= 1;
    xside ^= 1;
    if (InCheck(xside)) {
        TakeBack();
        return false;
    }
    return true;
}

void ChessEngine::TakeBack() {
    if (ply <= 0) return;  // nothing was made
    // Sides, ply and the saved counters.
    side ^= 1;
    xside ^= 1;
    --ply;
    const HistoryMove& record = history[ply];
    const Move m = record.move;
    castle = record.castle;
    ep = record.ep;
    fifty = record.fifty;

    // The piece goes home (a promoted piece as a pawn), the captured piece returns.
    if (m.bits & MOVE_PROMOTION) {
        ClearSquare(m.to);
        PutPiece(m.from, side, PAWN);
    } else {
        MovePiece(m.to, m.from);
    }
    if (record.capture != EMPTY) PutPiece(m.to, xside, record.capture);

    // The castling rook returns home. What Make moved is moved back as it is, so that even
    //    a FEN granting castling without the rook at home gets its own board back.
    if (m.bits & MOVE_CASTLE) {
        if (const CastleRoute* route = routeTo(m.to)) {
            MovePiece(route->rookTo, route->rookFrom);
        }
    }

    // The pawn taken en passant returns.
    if (m.bits & MOVE_EN_PASSANT) {
        const int captured = side == LIGHT ? m.to + 8 : m.to - 8;
        PutPiece(captured, xside, PAWN);
    }
}

bool ChessEngine::InCheck(int s) const {
    // The first king of colour s in square order; none means every move is illegal.
    if (s != LIGHT && s != DARK) return true;
    const SquareSet kings = pieceSquares[s][KING];
    if (kings == 0) return true;
    return Attacks(std::countr_zero(kings), s ^ 1);
}

// Walks outward from the square instead of from every piece of colour s: a piece attacks the
// square exactly when the square, walking the reversed step, reaches the piece with nothing
// in between. Every step set here is symmetric, so the answer equals the forward walk's. The
// reach masks skip the walks that cannot find an attacker.
bool ChessEngine::Attacks(int square, int s) const {
    if (square < 0 || square >= SQUARE_NO || (s != LIGHT && s != DARK)) return false;
    const SquareSet* own = pieceSquares[s];

    // Pawns: a white pawn on i takes i - 9 (not from file a) and i - 7 (not from file h);
    // a black pawn on i takes i + 7 (not from file a) and i + 9 (not from file h).
    if (pawnAttackers[s][square] & own[PAWN]) return true;
    if (knightReach[square] & own[KNIGHT]) return true;
    if (kingReach[square] & own[KING]) return true;

    const int origin = mailbox64[square];
    const auto rayHits = [&](int first, int last, SquareSet sliders) {
        for (int j = first; j <= last; ++j) {
            const int d = offset[BISHOP + (j & 4 ? 1 : 0)][j & 3];
            for (int n = mailbox[origin + d]; n != -1; n = mailbox[mailbox64[n] + d]) {
                if (color[n] != EMPTY) {
                    if (sliders & squareBit(n)) return true;
                    break;
                }
            }
        }
        return false;
    };
    const SquareSet diagonal = own[BISHOP] | own[QUEEN];
    if ((diagonalReach[square] & diagonal) && rayHits(0, 3, diagonal)) return true;
    const SquareSet straight = own[ROOK] | own[QUEEN];
    if ((straightReach[square] & straight) && rayHits(4, 7, straight)) return true;
    return false;
}

}  // namespace Mirelk::Chess::Engine
