// The full search's evaluation and static exchange evaluation.
//
// Square s is row rowOf(s) (0 is rank 8) and column columnOf(s); a colour's "rank" below is
// counted from its own side (0 its first rank, 7 the last), so one table serves both colours.
#include "engine/full_evaluation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

namespace Mirelk::Chess::Engine {
namespace {

// A middle-game and an endgame value.
struct Score {
    int mg = 0;
    int eg = 0;
    constexpr Score& operator+=(Score o) {
        mg += o.mg;
        eg += o.eg;
        return *this;
    }
    constexpr Score& operator-=(Score o) {
        mg -= o.mg;
        eg -= o.eg;
        return *this;
    }
};
// The factor may be negative: mobility below the typical count turns a bonus into a penalty.
constexpr Score operator*(Score s, int k) {
    return {s.mg * k, s.eg * k};
}

// Indexed by piece code from PAWN to KING, like the other six-entry tables. MakeTables folds these
// values into the piece-square table, and Evaluate reads the endgame half again when it judges
// endings without pawns.
constexpr Score MATERIAL[6] = {{82, 100}, {330, 300}, {345, 315}, {460, 540}, {1000, 980}, {0, 0}};
// One side's full set weighs 2 + 2 + 4 + 4 = 12, so both sides together reach FULL_PHASE.
constexpr int PHASE_WEIGHT[6] = {0, 1, 1, 2, 4, 0};
constexpr int FULL_PHASE = 24;

constexpr Score BISHOP_PAIR{30, 50};
constexpr Score ROOK_OPEN_FILE{25, 10};
constexpr Score ROOK_SEMI_OPEN_FILE{12, 6};
constexpr Score DOUBLED_PAWN{-12, -25};
constexpr Score ISOLATED_PAWN{-10, -15};
constexpr Score CONNECTED_PAWN{5, 8};
// Penalties are stored as negative scores, so they are added like the bonuses.
constexpr Score ATTACKED_BY_PAWN{-18, -12};
constexpr Score TEMPO{12, 4};
// Indexed by RankOf, the pawn's rank from its own side.
constexpr Score PASSED_PAWN[8] = {{0, 0},   {5, 12},   {8, 18},   {15, 35},
                                  {30, 60}, {55, 100}, {90, 160}, {0, 0}};
// Mobility per square beyond a typical count, by piece.
constexpr Score MOBILITY_STEP[6] = {{0, 0}, {4, 4}, {5, 5}, {2, 4}, {1, 2}, {0, 0}};
constexpr int MOBILITY_TYPICAL[6] = {0, 4, 6, 6, 12, 0};
// Weight of an attack on a square next to the enemy king, by attacking piece.
constexpr int KING_ATTACK_WEIGHT[6] = {0, 2, 2, 3, 5, 0};

// White's e1 is on row 7 and black's e8 on row 0; both give rank 0.
constexpr int RankOf(int colour, int square) {
    return colour == LIGHT ? 7 - rowOf(square) : rowOf(square);
}

constexpr int CentreCloseness(int square) {
    const int file = columnOf(square);
    const int row = rowOf(square);
    return std::min(file, 7 - file) + std::min(row, 7 - row);  // 0 corner .. 6 centre
}

// The piece-square terms from the mover's own side: rank 0 is its first rank.
constexpr Score PieceSquare(int piece, int rank, int file, int closeness) {
    const bool centreFile = file == 3 || file == 4;
    switch (piece) {
        case PAWN: {
            // A pawn on e4 (rank 3) gets 2 * 3 + 12 = 18 here, while one on a2 gets 0 - 4 = -4.
            int mg = (rank - 1) * 3 - (file == 0 || file == 7 ? 4 : 0);
            if (centreFile) mg += rank >= 3 ? 12 : rank == 2 ? 6 : 0;
            return {mg, (rank - 1) * 8};
        }
        case KNIGHT:
            return {5 * closeness - 18 - (rank == 0 ? 5 : 0), 4 * closeness - 14};
        case BISHOP:
            return {3 * closeness - 8, 2 * closeness - 6};
        case ROOK:
            return {(rank == 6 ? 10 : 0) + (file >= 2 && file <= 5 ? 3 : 0), rank == 6 ? 6 : 0};
        case QUEEN:
            return {closeness - 3, 3 * closeness - 9};
        default: {
            constexpr int home[8] = {20, 30, 10, 0, 0, 10, 30, 20};
            constexpr int second[8] = {10, 15, 0, -10, -10, 0, 15, 10};
            // Beyond its second rank the king loses 20 per rank in the middle game, while the
            // endgame value rises towards the centre, from -25 in a corner to 23.
            const int mg = rank == 0 ? home[file] : rank == 1 ? second[file] : -20 * rank;
            return {mg, 8 * closeness - 25};
        }
    }
}

struct Tables {
    Score pieceSquare[2][6][64];
    SquareSet passedSpan[2][64];  // the squares ahead on the pawn's file and both neighbours
    SquareSet fileAhead[2][64];
    SquareSet adjacentFiles[8];
};

// Evaluated at compile time. Both colours go through RankOf, so mirrored squares get equal values.
constexpr Tables MakeTables() {
    Tables t{};
    for (int c = LIGHT; c <= DARK; ++c) {
        for (int s = 0; s < 64; ++s) {
            for (int p = PAWN; p <= KING; ++p) {
                const Score value = PieceSquare(p, RankOf(c, s), columnOf(s), CentreCloseness(s));
                // Material is included, so one lookup per piece gives both its worth and its
                // placement.
                t.pieceSquare[c][p][s] = {MATERIAL[p].mg + value.mg, MATERIAL[p].eg + value.eg};
            }
            for (int o = 0; o < 64; ++o) {
                // White advances towards row 0, black towards row 7. The square's own row is
                // excluded, so for a white pawn on e4 the span is the 12 squares from d5 to f8.
                const bool ahead = c == LIGHT ? rowOf(o) < rowOf(s) : rowOf(o) > rowOf(s);
                if (!ahead) continue;
                const int gap = columnOf(o) - columnOf(s);
                if (gap >= -1 && gap <= 1) t.passedSpan[c][s] |= squareBit(o);
                if (gap == 0) t.fileAhead[c][s] |= squareBit(o);
            }
        }
    }
    for (int f = 0; f < 8; ++f) {
        if (f > 0) t.adjacentFiles[f] |= fileSquares[f - 1];
        if (f < 7) t.adjacentFiles[f] |= fileSquares[f + 1];
    }
    return t;
}

constexpr Tables kTables = MakeTables();

constexpr SquareSet FILE_A = fileSquares[0];
constexpr SquareSet FILE_H = fileSquares[7];

SquareSet PawnAttacks(int colour, SquareSet pawns) {
    // White pawns take towards lower squares (s - 9, s - 7), black ones towards higher.
    if (colour == LIGHT) return ((pawns & ~FILE_A) >> 9) | ((pawns & ~FILE_H) >> 7);
    // The edge files are masked before the shift because a step off the board would wrap to the
    // other side: without the mask a white pawn on a2 (48) would attack 39, which is h4.
    return ((pawns & ~FILE_A) << 7) | ((pawns & ~FILE_H) << 9);
}

// Walks the rays of the king-step directions `dirs` (indices into rays: -11, -10, -9, -1, 1,
// 9, 10, 11); the first four point to lower squares, so their nearest blocker is the highest.
SquareSet RayAttacks(int square, SquareSet occupied, const int (&dirs)[4]) {
    SquareSet attacks = 0;
    for (const int d : dirs) {
        const SquareSet ray = rays[d][square];
        const SquareSet blockers = ray & occupied;
        if (blockers == 0) {
            attacks |= ray;
            continue;
        }
        const int first = d < 4 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
        // Cutting away the blocker's own ray leaves the squares up to it. The blocker stays in the
        // set whatever its colour, as long as a ray does not contain its starting square, so
        // callers must remove own pieces themselves.
        attacks |= ray & ~rays[d][first];
    }
    return attacks;
}

// The number of squares in a set, without the library call the generic target makes of it.
int Count(SquareSet set) {
    // Adds neighbouring bits into pairs, pairs into groups of four, then into bytes; the
    // multiplication gathers all byte sums in the top byte, where the maximum of 64 fits.
    set = set - ((set >> 1) & 0x5555555555555555ull);
    set = (set & 0x3333333333333333ull) + ((set >> 2) & 0x3333333333333333ull);
    set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((set * 0x0101010101010101ull) >> 56);
}

int Distance(int a, int b) {
    // The number of king steps between two squares on an empty board.
    return std::max(std::abs(columnOf(a) - columnOf(b)), std::abs(rowOf(a) - rowOf(b)));
}

int PopLowest(SquareSet& set) {
    // The set must not be empty: countr_zero would give 64, which is no square.
    const int s = std::countr_zero(set);
    set &= set - 1;
    return s;
}

// A scale of its own for exchanges, separate from MATERIAL. The king's value outweighs all the
// others, and the extra entry after KING is worth nothing.
constexpr int SEE_VALUE[7] = {100, 320, 330, 500, 950, 20000, 0};

}  // namespace

SquareSet DiagonalAttacks(int square, SquareSet occupied) {
    static constexpr int kDiagonal[4] = {0, 2, 5, 7};
    return RayAttacks(square, occupied, kDiagonal);
}

SquareSet StraightAttacks(int square, SquareSet occupied) {
    static constexpr int kStraight[4] = {1, 3, 4, 6};
    return RayAttacks(square, occupied, kStraight);
}

SquareSet AttackersTo(const ChessEngine& board, int square, SquareSet occupied) {
    // Attackers of both colours are returned. The sliders see the occupancy passed in, not the
    // board's, so a caller can lift pieces off and uncover those behind. Lifted pieces still stand
    // in the board's sets, so the caller must mask the result with its occupancy.
    const auto both = [&board](int p) { return board.Pieces(LIGHT, p) | board.Pieces(DARK, p); };
    const SquareSet queens = both(QUEEN);
    return (pawnAttackers[LIGHT][square] & board.Pieces(LIGHT, PAWN)) |
           (pawnAttackers[DARK][square] & board.Pieces(DARK, PAWN)) |
           (knightReach[square] & both(KNIGHT)) | (kingReach[square] & both(KING)) |
           (DiagonalAttacks(square, occupied) & (both(BISHOP) | queens)) |
           (StraightAttacks(square, occupied) & (both(ROOK) | queens));
}

// Plays out the captures on the target square, each side using its least valuable attacker, and
// returns the balance for the mover. gain[d] is the balance for the side making capture d if the
// exchange ended there. A queen taking a pawn guarded by a pawn gives gain[0] = 100 and gain[1] =
// 950 - 100 = 850, which folds back to -850.
int StaticExchange(const ChessEngine& board, Move move) {
    const int from = move.from;
    const int to = move.to;
    SquareSet occupied = board.Occupied(LIGHT) | board.Occupied(DARK);
    int gain[40];
    int depth = 0;
    // An en passant target square is empty, so the captured pawn has to be counted explicitly.
    gain[0] = (move.bits & MOVE_EN_PASSANT) ? SEE_VALUE[PAWN] : SEE_VALUE[board.piece[to]];
    int onSquare = board.piece[from];
    if (move.bits & MOVE_PROMOTION) {
        // The pawn is traded for the new piece, and that piece is what the opponent can now win.
        gain[0] += SEE_VALUE[move.promote] - SEE_VALUE[PAWN];
        onSquare = move.promote;
    }
    occupied &= ~squareBit(from);
    // The pawn taken en passant stands one row behind the target: for white moving to e6 (20) it
    // is on e5 (28). Removing it can open lines to the target square.
    if (move.bits & MOVE_EN_PASSANT) occupied &= ~squareBit(board.side == LIGHT ? to + 8 : to - 8);
    int colour = board.side ^ 1;
    SquareSet attackers = AttackersTo(board, to, occupied) & occupied;
    // Keeps every index written below the size of gain.
    while (depth < 38) {
        SquareSet own = attackers & board.Occupied(colour);
        if (own == 0) break;
        int piece = PAWN;
        SquareSet least = 0;
        // Piece codes rise with value, so the first non-empty set holds the cheapest attacker.
        for (; piece <= KING; ++piece) {
            least = own & board.Pieces(colour, piece);
            if (least != 0) break;
        }
        // A king may only take when nothing defends the square any more.
        if (piece == KING && (attackers & board.Occupied(colour ^ 1)) != 0) break;
        ++depth;
        gain[depth] = SEE_VALUE[onSquare] - gain[depth - 1];
        // The side to capture loses whether it declines or takes. Further captures could change
        // the size of the result but not its sign, so the sequence ends here.
        if (std::max(-gain[depth - 1], gain[depth]) < 0) break;
        // Isolates the lowest bit, so only one of several equal attackers is spent.
        occupied &= ~(least & (~least + 1));
        // Recomputed after each capture because a slider lined up behind the piece just used may
        // now reach the square.
        attackers = AttackersTo(board, to, occupied) & occupied;
        onSquare = piece;
        colour ^= 1;
    }
    while (depth > 0) {
        // Folding back from the last capture, each side chooses the better of stopping and taking.
        gain[depth - 1] = -std::max(-gain[depth - 1], gain[depth]);
        --depth;
    }
    return gain[0];
}

FullEvaluation::FullEvaluation() : pawnTable_(std::make_unique<PawnEntry[]>(PAWN_SLOTS)) {}

// Only terms that depend on the pawns alone may be remembered here. Passed pawns are kept as sets
// because their bonus also depends on kings and blockers. A later call may overwrite the returned
// entry.
const FullEvaluation::PawnEntry& FullEvaluation::Pawns(const ChessEngine& board) {
    const SquareSet white = board.Pieces(LIGHT, PAWN);
    const SquareSet black = board.Pieces(DARK, PAWN);
    const std::uint64_t mixed = (white * 0x9E3779B97F4A7C15ull) ^ (black * 0xC2B2AE3D27D4EB4Full);
    // PAWN_SLOTS must be a power of two greater than one for this count to be the index width.
    constexpr int slotBits = std::countr_zero(static_cast<unsigned>(PAWN_SLOTS));
    PawnEntry& entry = pawnTable_[mixed >> (64 - slotBits)];
    // Both full pawn sets are compared, so two structures that share a slot are never confused.
    if (entry.white == white && entry.black == black) return entry;
    entry.white = white;
    entry.black = black;
    Score total[2];
    for (int c = LIGHT; c <= DARK; ++c) {
        const SquareSet own = c == LIGHT ? white : black;
        const SquareSet enemy = c == LIGHT ? black : white;
        entry.passed[c] = 0;
        for (SquareSet set = own; set;) {
            const int s = PopLowest(set);
            const int file = columnOf(s);
            // The rear pawn pays, so a pair on one file is charged once.
            if (kTables.fileAhead[c][s] & own) total[c] += DOUBLED_PAWN;
            if ((kTables.adjacentFiles[file] & own) == 0) total[c] += ISOLATED_PAWN;
            const SquareSet beside =
                (file > 0 ? squareBit(s - 1) : 0) | (file < 7 ? squareBit(s + 1) : 0);
            if ((beside & own) || (pawnAttackers[c][s] & own)) {
                // The factor grows with the rank: 1 on rank 1, 2 on rank 3, 4 on rank 6.
                total[c] += CONNECTED_PAWN * (1 + RankOf(c, s) / 2);
            }
            // Of doubled pawns only the front one can count as passed.
            if ((kTables.passedSpan[c][s] & enemy) == 0 && (kTables.fileAhead[c][s] & own) == 0)
                entry.passed[c] |= squareBit(s);
        }
    }
    // Stored from white's view, so an entry serves either side to move.
    entry.middle = total[LIGHT].mg - total[DARK].mg;
    entry.end = total[LIGHT].eg - total[DARK].eg;
    return entry;
}

int FullEvaluation::Evaluate(const ChessEngine& board) {
    const PawnEntry& pawns = Pawns(board);
    Score score[2];
    int phase = 0;
    const SquareSet occupied = board.Occupied(LIGHT) | board.Occupied(DARK);
    SquareSet pawnAttacks[2];
    int kingSquare[2];
    for (int c = LIGHT; c <= DARK; ++c) {
        // Both colours are prepared before the main loop, since each side's terms read the other's
        // pawn attacks and king square.
        pawnAttacks[c] = PawnAttacks(c, board.Pieces(c, PAWN));
        const SquareSet king = board.Pieces(c, KING);
        // Without a king the home square stands in, so the tables are not indexed with 64.
        kingSquare[c] = king ? std::countr_zero(king) : (c == LIGHT ? E1 : E8);
    }

    for (int c = LIGHT; c <= DARK; ++c) {
        const int enemy = c ^ 1;
        const SquareSet ownPawns = board.Pieces(c, PAWN);
        const SquareSet enemyPawns = board.Pieces(enemy, PAWN);
        const SquareSet safe = ~board.Occupied(c) & ~pawnAttacks[enemy];
        const SquareSet enemyKingZone = kingReach[kingSquare[enemy]];
        int attackUnits = 0;
        int attackers = 0;
        Score& total = score[c];
        for (int p = PAWN; p <= KING; ++p) {
            for (SquareSet set = board.Pieces(c, p); set;) {
                const int s = PopLowest(set);
                total += kTables.pieceSquare[c][p][s];
                phase += PHASE_WEIGHT[p];
                if (p == PAWN || p == KING) continue;
                SquareSet attacks =
                    p == KNIGHT   ? knightReach[s]
                    : p == BISHOP ? DiagonalAttacks(s, occupied)
                    : p == ROOK   ? StraightAttacks(s, occupied)
                                  : DiagonalAttacks(s, occupied) | StraightAttacks(s, occupied);
                const int mobility = Count(attacks & safe);
                // A knight with 2 safe squares gets (2 - 4) * 4 = -8 in the middle game.
                total += MOBILITY_STEP[p] * (mobility - MOBILITY_TYPICAL[p]);
                // Counts guarded and occupied squares too, unlike mobility.
                if (const SquareSet hits = attacks & enemyKingZone) {
                    ++attackers;
                    attackUnits += KING_ATTACK_WEIGHT[p] * Count(hits);
                }
                if (pawnAttacks[enemy] & squareBit(s)) total += ATTACKED_BY_PAWN;
                if (p == ROOK) {
                    const SquareSet file = fileSquares[columnOf(s)];
                    if ((file & ownPawns) == 0)
                        total += (file & enemyPawns) == 0 ? ROOK_OPEN_FILE : ROOK_SEMI_OPEN_FILE;
                }
            }
        }
        if (Count(board.Pieces(c, BISHOP)) >= 2) total += BISHOP_PAIR;
        // An attack by two pieces or more on the enemy king's surroundings, growing fast.
        if (attackers >= 2 && board.Pieces(c, QUEEN) != 0) {
            // A queen hitting three squares and a knight hitting two give 15 + 4 = 19 units, so
            // 361 * 3 / 8 = 135. The cap is reached at 40 units.
            score[enemy].mg -= std::min(600, attackUnits * attackUnits * 3 / 8);
        }

        // The shelter of this side's king: its own pawns just in front, on its file and both
        // neighbours.
        const int king = kingSquare[c];
        if (RankOf(c, king) <= 1) {
            const int kingFile = columnOf(king);
            for (int f = std::max(0, kingFile - 1); f <= std::min(7, kingFile + 1); ++f) {
                const SquareSet shield = ownPawns & fileSquares[f] & kTables.passedSpan[c][king];
                int nearest = 8;
                for (SquareSet set = shield; set;)
                    nearest = std::min(nearest, RankOf(c, PopLowest(set)));
                // With the king on g1, pawns on f2 and g3 and none on the h-file cost 0 + 8 + 22.
                // A king on its second rank has no rank 1 pawn ahead, so it pays at least 8 per
                // file.
                total.mg -= nearest == 1 ? 0 : nearest == 2 ? 8 : 22;
                if (((ownPawns | enemyPawns) & fileSquares[f]) == 0) total.mg -= 12;
            }
        } else {
            total.mg -= 30;
        }

        // Passed pawns: more the further they are, less when blocked, and in the endgame more
        // when the enemy king is far from the square ahead and the own king near it.
        for (SquareSet set = pawns.passed[c]; set;) {
            const int s = PopLowest(set);
            const int rank = RankOf(c, s);
            Score bonus = PASSED_PAWN[rank];
            // Needs a pawn short of its last rank; otherwise the square would leave the board.
            const int ahead = c == LIGHT ? s - 8 : s + 8;
            if (occupied & squareBit(ahead)) bonus = {bonus.mg / 2, bonus.eg * 2 / 3};
            // Added after the blocker's reduction, so it is not cut. On rank 5, with the enemy
            // king 4 steps away and the own king 1, it adds (20 - 2) * 3 = 54; up to rank 2 it
            // adds nothing.
            bonus.eg += (5 * Distance(kingSquare[enemy], ahead) - 2 * Distance(king, ahead)) *
                        std::max(0, rank - 2);
            total += bonus;
        }
    }

    int mg = score[LIGHT].mg - score[DARK].mg + pawns.middle;
    int eg = score[LIGHT].eg - score[DARK].eg + pawns.end;
    const int mover = board.side;
    mg += mover == LIGHT ? TEMPO.mg : -TEMPO.mg;
    eg += mover == LIGHT ? TEMPO.eg : -TEMPO.eg;

    // Endings the stronger side cannot win without pawns: less than a rook more.
    const int strong = eg > 0 ? LIGHT : DARK;
    if (board.Pieces(strong, PAWN) == 0) {
        int pieces[2] = {0, 0};
        for (int c = LIGHT; c <= DARK; ++c) {
            for (int p = KNIGHT; p <= QUEEN; ++p)
                pieces[c] += MATERIAL[p].eg * Count(board.Pieces(c, p));
        }
        // A lone bishop (315) is scaled down, while a lone rook (540) just keeps its full score.
        if (pieces[strong] - pieces[strong ^ 1] < MATERIAL[ROOK].eg) eg /= 8;
    }
    // Bishops of opposite colours alone: drawish.
    const SquareSet wb = board.Pieces(LIGHT, BISHOP);
    const SquareSet bb = board.Pieces(DARK, BISHOP);
    // Must test phase before it is capped below; 2 is the weight of the two bishops, so no other
    // piece but kings and pawns remains.
    if (Count(wb) == 1 && Count(bb) == 1 && phase == 2) {
        constexpr SquareSet kDark = 0xAA55AA55AA55AA55ull;
        // Only the difference counts, so it does not matter which shade the mask selects.
        if (((wb & kDark) != 0) != ((bb & kDark) != 0)) eg /= 2;
    }

    // Promotions can push the sum past 24, which would make the endgame weight negative.
    phase = std::min(phase, FULL_PHASE);
    // With mg 40, eg 10 and phase 18 this is (720 + 60) / 24 = 32. Division truncates toward 0, so
    // swapping the sides changes only the sign.
    const int blended = (mg * phase + eg * (FULL_PHASE - phase)) / FULL_PHASE;
    return mover == LIGHT ? blended : -blended;
}

}  // namespace Mirelk::Chess::Engine
