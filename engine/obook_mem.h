// The opening book: a constant table from position hash to candidate moves.
//
// ob_idx holds OB_POSITIONS pairs (key step, candidate count) in ascending key order: the
// key of position k is the sum of the steps of positions 0..k. ob_moves holds the
// candidates of all positions concatenated in the same order, each packed as
// from-square * 256 + to-square (engine square indices, castling as the king's move).
#pragma once

#include <cstdint>
#include <random>

namespace Mirelk::Chess::Engine {

class OBookMem {
public:
    static constexpr int OB_IDX_SIZE = 3428;
    static constexpr int OB_MOVES_SIZE = 2755;

    // Seeds ob_random from the local clock and copies the constant tables.
    OBookMem();

    // A packed candidate of the position with that key, or 0 when the key is not in the book.
    // Draws one random number per hit, none on a miss.
    short OBookGet(int ob_hashkey);

    // Reseeds the candidate choice, so tests and a --seed option get a repeatable game.
    void Seed(std::uint32_t seed) { ob_random.seed(seed); }

    std::mt19937 ob_random;
    int ob_idx[OB_IDX_SIZE];
    short ob_moves[OB_MOVES_SIZE];
};

}  // namespace Mirelk::Chess::Engine
