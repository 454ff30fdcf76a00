#include "engine/transposition_table.h"

#include <new>

namespace Mirelk::Chess::Engine {

TranspositionTable::TranspositionTable(int megabytes) {
    if (!Resize(megabytes)) Resize(1);
}

bool TranspositionTable::Resize(int megabytes) {
    if (megabytes < 1) megabytes = 1;
    const std::uint64_t wanted =
        static_cast<std::uint64_t>(megabytes) * 1024 * 1024 / sizeof(TableEntry);
    std::uint64_t count = 1;
    while (count * 2 <= wanted) count *= 2;
    std::unique_ptr<TableEntry[]> fresh(new (std::nothrow) TableEntry[count]);
    if (!fresh) return false;
    entries_ = std::move(fresh);
    mask_ = count - 1;
    return true;
}

void TranspositionTable::Clear() {
    for (std::uint64_t i = 0; i <= mask_; ++i) entries_[i] = TableEntry{};
}

void TranspositionTable::Store(std::uint64_t key, Move move, int score, int depth, Bound bound) {
    TableEntry& entry = entries_[key & mask_];
    const bool sameKey = entry.key == key;
    if (!sameKey && entry.generation == generation_ && entry.depth > depth) return;
    if (sameKey && entry.depth > depth && bound != Bound::Exact) return;
    // Keep the move already known when this visit found none.
    if (sameKey && move.IsEmpty()) move = entry.move;
    entry.key = key;
    entry.move = move;
    entry.score = static_cast<std::int16_t>(score);
    entry.depth = static_cast<std::int8_t>(depth);
    entry.bound = bound;
    entry.generation = generation_;
}

}  // namespace Mirelk::Chess::Engine
