// The static evaluation: material, piece-square tables, pawn structure, rook files and king
// safety, scored in hundredths of a pawn for the side to move.
//
// First the scratch fields (pawnRank, pieceMat, pawnMat) are filled from the piece sets, then
// the pawn, rook and king terms read them. Nothing survives a call that could change a score:
// the remembered pawn structures are exact functions of the pawn sets.
#include <bit>

#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {

// Fills pawnRank and sums the pawn terms, or finds both remembered for this pawn structure.
ChessEngine::PawnStructure& ChessEngine::EvaluatePawns() {
    const SquareSet whitePawns = pieceSquares[LIGHT][PAWN];
    const SquareSet blackPawns = pieceSquares[DARK][PAWN];
    const std::uint64_t mixed =
        (whitePawns * 0x9E3779B97F4A7C15ull) ^ (blackPawns * 0xC2B2AE3D27D4EB4Full);
    // The top bits of the products depend on every pawn; lower bits would ignore the pawns
    // on the high squares.
    constexpr int slotBits = std::countr_zero(static_cast<unsigned>(PAWN_STRUCTURE_SLOTS));
    PawnStructure& entry = pawnStructures[mixed >> (64 - slotBits)];
    if (entry.white == whitePawns && entry.black == blackPawns) {
        for (int f = 0; f < 10; ++f) {
            pawnRank[LIGHT][f] = entry.rank[LIGHT][f];
            pawnRank[DARK][f] = entry.rank[DARK][f];
        }
        return entry;
    }

    // pawnRank holds each side's rearmost pawn row per file + 1; 0 (white) and 7 (black) mean
    // no pawn, and the sentinel files 0 and 9 keep those values. White's rearmost pawn is its
    // highest square on the file, black's its lowest.
    pawnRank[LIGHT][0] = pawnRank[LIGHT][9] = 0;
    pawnRank[DARK][0] = pawnRank[DARK][9] = 7;
    for (int file = 0; file < 8; ++file) {
        const SquareSet w = whitePawns & fileSquares[file];
        const SquareSet b = blackPawns & fileSquares[file];
        pawnRank[LIGHT][file + 1] = w ? rowOf(63 - std::countl_zero(w)) : 0;
        pawnRank[DARK][file + 1] = b ? rowOf(std::countr_zero(b)) : 7;
    }
    entry.white = whitePawns;
    entry.black = blackPawns;
    int score[2] = {0, 0};
    for (SquareSet set = whitePawns; set;) score[LIGHT] += EvalLightPawn(PopLowest(set));
    for (SquareSet set = blackPawns; set;) score[DARK] += EvalDarkPawn(PopLowest(set));
    // At most 64 pawns of at most 100 + 6 * 20 each: well inside 16 bits.
    entry.score[LIGHT] = static_cast<std::int16_t>(score[LIGHT]);
    entry.score[DARK] = static_cast<std::int16_t>(score[DARK]);
    for (int f = 0; f < 10; ++f) {
        entry.rank[LIGHT][f] = static_cast<std::int8_t>(pawnRank[LIGHT][f]);
        entry.rank[DARK][f] = static_cast<std::int8_t>(pawnRank[DARK][f]);
    }
    entry.shelterKnown = 0;
    return entry;
}

int ChessEngine::Evaluate() {
    // The rearmost pawns (pawnRank) and the material.
    PawnStructure& pawns = EvaluatePawns();
    currentPawns = &pawns;
    for (int c = LIGHT; c <= DARK; ++c) {
        pawnMat[c] = pawnMaterial[c];
        pieceMat[c] = pieceMaterial[c];
    }

    // Material plus the positional terms (sums, so the order of the pieces is free).
    int score[2] = {pieceMat[LIGHT] + pawnMat[LIGHT] + pawns.score[LIGHT],
                    pieceMat[DARK] + pawnMat[DARK] + pawns.score[DARK]};
    // Per colour: tables read from that colour's view (black mirrored); a file without own
    // pawns is row 0 for white and row 7 for black in pawnRank; the seventh rank is row 1 for
    // white and row 6 for black.
    constexpr int noPawnRow[2] = {0, 7};
    constexpr int seventhRow[2] = {1, 6};
    for (int c = LIGHT; c <= DARK; ++c) {
        const SquareSet* own = pieceSquares[c];
        const int enemy = c ^ 1;
        const auto view = [c](int s) { return c == LIGHT ? s : flip[s]; };
        int& total = score[c];
        total += minorPieceSquareSum[c];  // knightPcSq and bishopPcSq of every minor piece
        for (SquareSet set = own[ROOK]; set;) {
            const int i = PopLowest(set);
            const int f = columnOf(i) + 1;
            if (pawnRank[c][f] == noPawnRow[c]) {
                total += pawnRank[enemy][f] == noPawnRow[enemy] ? ROOK_OPEN_FILE_BONUS
                                                                : ROOK_SEMI_OPEN_FILE_BONUS;
            }
            if (rowOf(i) == seventhRow[c]) total += ROOK_ON_SEVENTH_BONUS;
        }
        for (SquareSet set = own[KING]; set;) {
            const int i = PopLowest(set);
            if (pieceMat[enemy] <= ENDGAME_PIECE_MATERIAL) {
                total += kingEndgamePcSq[view(i)];
            } else {
                total += c == LIGHT ? EvalLightKing(i) : EvalDarkKing(i);
            }
        }
    }

    // From the side to move's view.
    return side == LIGHT ? score[LIGHT] - score[DARK] : score[DARK] - score[LIGHT];
}

int ChessEngine::EvalLightPawn(int square) const {
    const int r = rowOf(square);
    const int f = columnOf(square) + 1;
    const int* own = pawnRank[LIGHT];
    const int* enemy = pawnRank[DARK];
    int value = pawnPcSq[square];
    if (own[f] > r) value -= DOUBLED_PAWN_PENALTY;  // another white pawn behind it
    if (own[f - 1] == 0 && own[f + 1] == 0) {
        value -= ISOLATED_PAWN_PENALTY;
    } else if (own[f - 1] < r && own[f + 1] < r) {
        value -= BACKWARDS_PAWN_PENALTY;  // both neighbours' rearmost pawns are further up
    }
    if (enemy[f - 1] >= r && enemy[f] >= r && enemy[f + 1] >= r) {
        value += (7 - r) * PASSED_PAWN_BONUS;
    }
    return value;
}

int ChessEngine::EvalDarkPawn(int square) const {
    const int r = rowOf(square);
    const int f = columnOf(square) + 1;
    const int* own = pawnRank[DARK];
    const int* enemy = pawnRank[LIGHT];
    int value = pawnPcSq[flip[square]];
    if (own[f] < r) value -= DOUBLED_PAWN_PENALTY;
    if (own[f - 1] == 7 && own[f + 1] == 7) {
        value -= ISOLATED_PAWN_PENALTY;
    } else if (own[f - 1] > r && own[f + 1] > r) {
        value -= BACKWARDS_PAWN_PENALTY;
    }
    if (enemy[f - 1] <= r && enemy[f] <= r && enemy[f + 1] <= r) {
        value += r * PASSED_PAWN_BONUS;
    }
    return value;
}

namespace {

// One file of a king's pawn shield, in white's frame: `own` is the row of the king side's
// rearmost pawn on the file (0 for none) and `enemy` the row of the other side's (7 for none).
// Black's rows are mirrored (7 - row) before they come here.
int shieldFile(int own, int enemy) {
    int value = 0;
    if (own == 6) {
        // the pawn has not moved
    } else if (own == 5) {
        value -= 10;
    } else if (own != 0) {
        value -= 20;
    } else {
        value -= 25;
    }
    if (enemy == 7) {
        value -= 15;
    } else if (enemy == 5) {
        value -= 10;
    } else if (enemy == 4) {
        value -= 5;
    }
    return value;
}

}  // namespace

int ChessEngine::ShelterTerm(int column, bool dark) const {
    const auto shield = [&](int file) {
        return dark ? EvalDarkKingPawn(file) : EvalLightKingPawn(file);
    };
    if (column < 3) return shield(1) + shield(2) + shield(3) / 2;
    if (column > 4) return shield(8) + shield(7) + shield(6) / 2;
    // Files d and e: every open file at or beside the king costs 10. In pawnRank numbering
    // the king's file is column + 1, so its neighbours are column and column + 2.
    int value = 0;
    for (int i = column; i <= column + 2; ++i) {
        if (pawnRank[LIGHT][i] == 0 && pawnRank[DARK][i] == 7) value -= 10;
    }
    return value;
}

// The shelter of the structure Evaluate has just looked up, computed on first use.
int ChessEngine::KingShelter(int column, int c) {
    PawnStructure& pawns = *currentPawns;
    const auto bit = static_cast<std::uint16_t>(1u << (8 * c + column));
    if ((pawns.shelterKnown & bit) == 0) {
        pawns.shelter[c][column] = static_cast<std::int16_t>(ShelterTerm(column, c == DARK));
        pawns.shelterKnown = static_cast<std::uint16_t>(pawns.shelterKnown | bit);
    }
    return pawns.shelter[c][column];
}

// The shelter matters in proportion to the enemy's pieces (integer division toward 0).
int ChessEngine::EvalLightKing(int square) {
    const int value = kingPcSq[square] + KingShelter(columnOf(square), LIGHT);
    return value * pieceMat[DARK] / FULL_PIECE_MATERIAL;
}

int ChessEngine::EvalDarkKing(int square) {
    const int value = kingPcSq[flip[square]] + KingShelter(columnOf(square), DARK);
    return value * pieceMat[LIGHT] / FULL_PIECE_MATERIAL;
}

int ChessEngine::EvalLightKingPawn(int file) const {
    return shieldFile(pawnRank[LIGHT][file], pawnRank[DARK][file]);
}

int ChessEngine::EvalDarkKingPawn(int file) const {
    return shieldFile(7 - pawnRank[DARK][file], 7 - pawnRank[LIGHT][file]);
}

}  // namespace Mirelk::Chess::Engine
