// The opening book: a constant table from position hash to candidate moves.
//
// ob_idx holds OB_POSITIONS pairs (key step, candidate count) in ascending key order: the
// key of position k is the sum of the steps of positions 0..k. ob_moves holds the
// candidates of all positions concatenated in the same order, each packed as
// from-square * 256 + to-square (engine square indices, castling as the king's move).
// Keys are position hashes, so they lie in 1..2147483647; a table padded at its end holds
// pairs (0, 0) there, which no lookup can match because their key repeats the last one.
#pragma once

#include <cstdint>
#include <random>
#include <span>

namespace Mirelk::Chess::Engine {

class OBookMem {
  public:
    static constexpr int OB_IDX_SIZE = 3428;
    static constexpr int OB_POSITIONS = OB_IDX_SIZE / 2;
    static constexpr int OB_MOVES_SIZE = 2755;

    // Seeds ob_random from the local clock and copies the constant tables.
    OBookMem();

    // A packed candidate of the position with that key, or 0 when the key is not in the book.
    // Every candidate is equally likely; one random number is drawn per hit, none on a miss.
    short OBookGet(int ob_hashkey);

    // The candidates of the position with that key in stored order; empty when the key is not
    // in the book. Draws nothing.
    std::span<const short> OBookCandidates(int ob_hashkey) const;

    // Reseeds the candidate choice, so tests and a --seed option get a repeatable game.
    void Seed(std::uint32_t seed) { ob_random.seed(seed); }

    std::mt19937 ob_random;
    int ob_idx[OB_IDX_SIZE];
    short ob_moves[OB_MOVES_SIZE];
};

// The two squares of a packed book move.
constexpr int BookMoveFrom(short packed) {
    return packed / 256;
}
constexpr int BookMoveTo(short packed) {
    return packed % 256;
}
constexpr short PackBookMove(int from, int to) {
    return static_cast<short>(from * 256 + to);
}

}  // namespace Mirelk::Chess::Engine
