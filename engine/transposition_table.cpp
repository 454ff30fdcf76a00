// The entry's data word: move (32 bits), score (16), depth (8), bound (2) and generation (6).
#include "engine/transposition_table.h"

#include <new>

namespace Mirelk::Chess::Engine {
namespace {

// Signed fields pass through the unsigned type of their own width, since sign extension would
// otherwise set the bits of the fields above: a score of -5 becomes 0xFFFB in bits 32 to 47.
// Values must fit their field, or their high bits are lost.
std::uint64_t Pack(Move move, int score, int depth, Bound bound, std::uint8_t generation) {
    const std::uint64_t moveBits = std::uint64_t{move.from} | std::uint64_t{move.to} << 8 |
                                   std::uint64_t{move.promote} << 16 |
                                   std::uint64_t{move.bits} << 24;
    return moveBits | std::uint64_t{static_cast<std::uint16_t>(score)} << 32 |
           std::uint64_t{static_cast<std::uint8_t>(depth)} << 48 |
           std::uint64_t{static_cast<std::uint8_t>(bound)} << 56 | std::uint64_t{generation} << 58;
}

TableEntry Unpack(std::uint64_t data) {
    TableEntry entry;
    entry.move = Move{static_cast<std::uint8_t>(data), static_cast<std::uint8_t>(data >> 8),
                      static_cast<std::uint8_t>(data >> 16), static_cast<std::uint8_t>(data >> 24)};
    entry.score = static_cast<std::int16_t>(static_cast<std::uint16_t>(data >> 32));
    entry.depth = static_cast<std::int8_t>(static_cast<std::uint8_t>(data >> 48));
    entry.bound = static_cast<Bound>((data >> 56) & 3);
    return entry;
}

std::uint8_t GenerationOf(std::uint64_t data) {
    return static_cast<std::uint8_t>(data >> 58);
}

}  // namespace

TranspositionTable::TranspositionTable(int megabytes) {
    if (!Resize(megabytes)) Resize(1);
}

bool TranspositionTable::Resize(int megabytes) {
    if (megabytes < 1) megabytes = 1;
    const std::uint64_t wanted =
        static_cast<std::uint64_t>(megabytes) * 1024 * 1024 / sizeof(Bucket);
    // A power of two lets `key & mask_` pick the bucket. With 32-byte buckets, 3 megabytes have
    // room for 98304, so the count is 65536 and the mask 65535.
    std::uint64_t count = 1;
    while (count * 2 <= wanted) count *= 2;
    std::unique_ptr<Bucket[]> fresh(new (std::nothrow) Bucket[count]);
    if (!fresh) return false;
    // The old array is released only once the new one exists, so both take memory for a moment.
    // The exchange is not synchronised: no other thread may be using the table.
    buckets_ = std::move(fresh);
    mask_ = count - 1;
    return true;
}

void TranspositionTable::Clear() {
    for (std::uint64_t i = 0; i <= mask_; ++i) {
        for (Slot& slot : buckets_[i].slots) {
            // A zero data word unpacks to Bound::None, so Probe reports the slot as missing even
            // for key 0, which its check matches.
            slot.check.store(0, std::memory_order_relaxed);
            slot.data.store(0, std::memory_order_relaxed);
        }
    }
}

bool TranspositionTable::Probe(std::uint64_t key, TableEntry& entry) const {
    const Bucket& bucket = buckets_[key & mask_];
    for (const Slot& slot : bucket.slots) {
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        // If two writes for one key mix, the words give key ^ d1 ^ d2, which equals the key only
        // when both data words are the same; relaxed loads are therefore enough.
        if ((slot.check.load(std::memory_order_relaxed) ^ data) != key) continue;
        entry = Unpack(data);
        if (entry.bound == Bound::None) return false;
        return true;
    }
    return false;
}

void TranspositionTable::Store(std::uint64_t key, Move move, int score, int depth, Bound bound) {
    Bucket& bucket = buckets_[key & mask_];
    Slot* target = nullptr;
    // Higher than any worth computed below, so the first slot examined becomes the target unless
    // the second one serves better.
    int leastWorth = 1 << 30;
    for (Slot& slot : bucket.slots) {
        const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
        if ((slot.check.load(std::memory_order_relaxed) ^ data) == key) {
            const TableEntry old = Unpack(data);
            // A shallower bound does not replace a deeper one of the same search.
            if (old.depth > depth + 2 && bound != Bound::Exact &&
                GenerationOf(data) == generation_) {
                // An old depth of 10 blocks an inexact bound of depth 7 (10 > 9), but not one of
                // depth 8 (10 > 10 fails).
                return;
            }
            // A result without a move keeps the one already known for this position.
            if (move.IsEmpty()) move = old.move;
            target = &slot;
            break;
        }
        // Entries of earlier searches count as much shallower than this search's.
        const int age = (generation_ - GenerationOf(data)) & 63;
        // The age survives the wrap of the generation: 2 against 62 gives (2 - 62) & 63 = 4. Depth
        // 12 from two searches ago is worth 12 - 16 = -4, less than a current entry of depth 0.
        const int worth = Unpack(data).depth - 8 * age;
        if (worth < leastWorth) {
            leastWorth = worth;
            target = &slot;
        }
    }
    const std::uint64_t data = Pack(move, score, depth, bound, generation_);
    target->check.store(key ^ data, std::memory_order_relaxed);
    target->data.store(data, std::memory_order_relaxed);
}

}  // namespace Mirelk::Chess::Engine
