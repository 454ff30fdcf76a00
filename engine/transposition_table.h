// TranspositionTable: what the full search learnt about positions it has seen, keyed by the
// 64-bit position key: a depth, a bounded score and the best move. One entry per slot; a slot is
// overwritten by a search at least as deep, or by any search of a newer generation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/move.h"

namespace Mirelk::Chess::Engine {

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
    std::uint64_t key = 0;
    Move move;
    std::int16_t score = 0;
    std::int8_t depth = 0;
    Bound bound = Bound::None;
    std::uint8_t generation = 0;
};

class TranspositionTable {
  public:
    // A table of about `megabytes` (rounded down to a power of two entries).
    explicit TranspositionTable(int megabytes);

    // Reallocates to about `megabytes`, clearing it. False (the table unchanged) when the memory
    // is not there.
    bool Resize(int megabytes);
    void Clear();
    // A new search: older entries give way to the new ones.
    void NextGeneration() { ++generation_; }

    // The entry of that key, or null.
    const TableEntry* Probe(std::uint64_t key) const {
        const TableEntry& entry = entries_[key & mask_];
        return entry.bound != Bound::None && entry.key == key ? &entry : nullptr;
    }
    void Store(std::uint64_t key, Move move, int score, int depth, Bound bound);

    std::size_t Size() const { return mask_ + 1; }

  private:
    std::unique_ptr<TableEntry[]> entries_;
    std::uint64_t mask_ = 0;
    std::uint8_t generation_ = 0;
};

}  // namespace Mirelk::Chess::Engine
