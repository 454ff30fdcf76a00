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
    if (color[from] != side) return false;
    if ((move.bits & MOVE_PROMOTION) && (move.promote < KNIGHT || move.promote > QUEEN)) {
        return false;
    }
    if ((move.bits & MOVE_EN_PASSANT) && (side == LIGHT ? to + 8 >= SQUARE_NO : to < 8)) {
        return false;
    }

    // 1. Castling: refuse, with nothing changed, as soon as one test fails.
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
            color[route->rookTo] = color[route->rookFrom];
            piece[route->rookTo] = piece[route->rookFrom];
            color[route->rookFrom] = EMPTY;
            piece[route->rookFrom] = EMPTY;
        }
    }

    // 2. The undo record, taken before anything else changes.
    history[ply] = HistoryMove{move, piece[to], castle, ep, fifty};
    ++ply;

    // 3.-5. Castle rights, en-passant square (after every two-square advance) and clock.
    castle &= castleMask[from] & castleMask[to];
    if (move.bits & MOVE_PAWN_DOUBLE) {
        ep = side == LIGHT ? to + 8 : to - 8;
    } else {
        ep = -1;
    }
    fifty = (move.bits & (MOVE_CAPTURE | MOVE_PAWN)) ? 0 : fifty + 1;

    // 6. The piece moves (and promotes).
    color[to] = side;
    piece[to] = (move.bits & MOVE_PROMOTION) ? move.promote : piece[from];
    color[from] = EMPTY;
    piece[from] = EMPTY;

    // 7. En passant removes the pawn behind the destination.
    if (move.bits & MOVE_EN_PASSANT) {
        const int captured = side == LIGHT ? to + 8 : to - 8;
        color[captured] = EMPTY;
        piece[captured] = EMPTY;
    }

    // 8.-9. Swap sides; a move that leaves the mover's own king attacked is undone.
    side ^= 1;
    xside ^= 1;
    if (InCheck(xside)) {
        TakeBack();
        return false;
    }
    return true;
}

void ChessEngine::TakeBack() {
    // 1. Sides, ply and the saved counters.
    side ^= 1;
    xside ^= 1;
    --ply;
    const HistoryMove& record = history[ply];
    const Move m = record.move;
    castle = record.castle;
    ep = record.ep;
    fifty = record.fifty;

    // 2.-3. The piece goes home (a promoted piece as a pawn), the captured piece returns.
    color[m.from] = side;
    piece[m.from] = (m.bits & MOVE_PROMOTION) ? PAWN : piece[m.to];
    if (record.capture == EMPTY) {
        color[m.to] = EMPTY;
        piece[m.to] = EMPTY;
    } else {
        color[m.to] = xside;
        piece[m.to] = record.capture;
    }

    // 4. The castling rook returns home.
    if (m.bits & MOVE_CASTLE) {
        if (const CastleRoute* route = routeTo(m.to)) {
            color[route->rookFrom] = side;
            piece[route->rookFrom] = ROOK;
            color[route->rookTo] = EMPTY;
            piece[route->rookTo] = EMPTY;
        }
    }

    // 5. The pawn taken en passant returns.
    if (m.bits & MOVE_EN_PASSANT) {
        const int captured = side == LIGHT ? m.to + 8 : m.to - 8;
        color[captured] = xside;
        piece[captured] = PAWN;
    }
}

bool ChessEngine::InCheck(int s) const {
    for (int i = 0; i < SQUARE_NO; ++i) {
        if (piece[i] == KING && color[i] == s) return Attacks(i, s ^ 1);
    }
    return true;  // no king: every move of that colour is illegal
}

// Walks outward from the square instead of from every piece of colour s: a piece attacks the
// square exactly when the square, walking the reversed step, reaches the piece with nothing
// in between. Every step set here is symmetric, so the answer equals the forward walk's.
bool ChessEngine::Attacks(int square, int s) const {
    if (square < 0 || square >= SQUARE_NO) return false;
    const int column = columnOf(square);
    const auto holds = [this, s](int at, int kind) {
        return at >= 0 && at < SQUARE_NO && color[at] == s && piece[at] == kind;
    };

    // Pawns: a white pawn on i takes i - 9 (not from file a) and i - 7 (not from file h);
    // a black pawn on i takes i + 7 (not from file a) and i + 9 (not from file h).
    if (s == LIGHT) {
        if (column != 7 && holds(square + 9, PAWN)) return true;
        if (column != 0 && holds(square + 7, PAWN)) return true;
    } else {
        if (column != 7 && holds(square - 7, PAWN)) return true;
        if (column != 0 && holds(square - 9, PAWN)) return true;
    }

    const int origin = mailbox64[square];
    for (int j = 0; j < 8; ++j) {
        const int n = mailbox[origin + offset[KNIGHT][j]];
        if (n != -1 && color[n] == s && piece[n] == KNIGHT) return true;
    }
    for (int j = 0; j < 8; ++j) {
        const int d = offset[KING][j];
        int n = mailbox[origin + d];
        if (n == -1) continue;
        if (color[n] == s && piece[n] == KING) return true;
        // Diagonal steps (odd border offsets 9, 11) are bishop lines, the others rook lines.
        const int slider = (d == -11 || d == -9 || d == 9 || d == 11) ? BISHOP : ROOK;
        for (;;) {
            if (color[n] != EMPTY) {
                if (color[n] == s && (piece[n] == slider || piece[n] == QUEEN)) return true;
                break;
            }
            n = mailbox[mailbox64[n] + d];
            if (n == -1) break;
        }
    }
    return false;
}

}  // namespace Mirelk::Chess::Engine
