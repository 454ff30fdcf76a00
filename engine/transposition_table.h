// TranspositionTable: what the full search learnt about positions it has seen, keyed by the
// 64-bit position key: a depth, a bounded score and the best move. The table is shared by every
// search thread without a lock: each entry is two 64-bit words (the key mixed with the data, and
// the data), so an entry torn by two threads writing at once no longer matches its key and is
// read as missing. Slots come in buckets of two; a new entry takes the slot of its own key, else
// the one of least worth: shallow, or left by an earlier search.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/move.h"

namespace Mirelk::Chess::Engine {

enum class Bound : std::uint8_t { None, Upper, Lower, Exact };

struct TableEntry {
    Move move;
    std::int16_t score = 0;
    std::int8_t depth = 0;
    Bound bound = Bound::None;
};

class TranspositionTable {
  public:
    // A table of about `megabytes` (rounded down to a power of two buckets).
    explicit TranspositionTable(int megabytes);

    // Reallocates to about `megabytes`, clearing it. False (the table unchanged) when the memory
    // is not there.
    bool Resize(int megabytes);
    void Clear();
    // A new search: older entries give way to the new ones.
    void NextGeneration() { generation_ = static_cast<std::uint8_t>((generation_ + 1) & 63); }

    // The entry of that key, or false.
    bool Probe(std::uint64_t key, TableEntry& entry) const;
    void Store(std::uint64_t key, Move move, int score, int depth, Bound bound);
    // Starts loading the key's bucket into the cache, for a Probe soon after.
    void Prefetch(std::uint64_t key) const { __builtin_prefetch(&buckets_[key & mask_]); }

    std::size_t Size() const { return 2 * (mask_ + 1); }

  private:
    struct Slot {
        std::atomic<std::uint64_t> check{0};  // key ^ data
        std::atomic<std::uint64_t> data{0};
    };
    struct Bucket {
        Slot slots[2];
    };

    std::unique_ptr<Bucket[]> buckets_;
    std::uint64_t mask_ = 0;
    std::uint8_t generation_ = 0;
};

}  // namespace Mirelk::Chess::Engine
