// FullEvaluation: the static evaluation of the full search (the game's levels keep
// ChessEngine::Evaluate). Every term has a middle-game and an endgame value, blended by the
// material left on the board: material, piece-square terms, mobility, king safety (attacks on
// the king's surroundings and its pawn shelter), pawn structure with passed pawns, the bishop
// pair, rooks on open files, pieces attacked by pawns, and the scaling of endings that cannot
// be won. Also the static exchange evaluation of a capture, and the attack sets both share.
//
// One object per search thread: it remembers the pawn terms of the pawn structures it has
// seen, which are exact functions of the two pawn sets.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {

// The squares a bishop (diagonal) or rook (straight) on `square` attacks, given the occupied
// squares.
SquareSet DiagonalAttacks(int square, SquareSet occupied);
SquareSet StraightAttacks(int square, SquareSet occupied);

// The pieces of both colours that attack `square` with the given occupied squares.
SquareSet AttackersTo(const ChessEngine& board, int square, SquareSet occupied);

// What the side making `move` wins (in centipawns, pawn 100) when both sides go on capturing on
// its destination with their least valuable piece for as long as that pays.
int StaticExchange(const ChessEngine& board, Move move);

class FullEvaluation {
  public:
    FullEvaluation();

    // The score of the board for the side to move, in centipawns.
    int Evaluate(const ChessEngine& board);

  private:
    struct PawnEntry {
        SquareSet white = ~SquareSet{0};
        SquareSet black = ~SquareSet{0};
        int middle = 0;  // white's pawn terms less black's
        int end = 0;
        SquareSet passed[2] = {0, 0};
    };
    static constexpr int PAWN_SLOTS = 16384;  // a power of two

    const PawnEntry& Pawns(const ChessEngine& board);

    std::unique_ptr<PawnEntry[]> pawnTable_;
};

}  // namespace Mirelk::Chess::Engine
