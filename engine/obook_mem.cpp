#include "engine/obook_mem.h"

#include <algorithm>
#include <chrono>

#include "engine/obook_data.h"

namespace Mirelk::Chess::Engine {
namespace {

// The lower 32 bits of the local time counted in 100-nanosecond units.
std::uint32_t clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ticks) & 0xffffffffu);
}

}  // namespace

OBookMem::OBookMem() : ob_random(clockSeed()) {
    std::copy(std::begin(kOBookIdx), std::end(kOBookIdx), ob_idx);
    std::copy(std::begin(kOBookMoves), std::end(kOBookMoves), ob_moves);
}

std::span<const short> OBookMem::OBookCandidates(int ob_hashkey) const {
    // Keys ascend, so the scan stops at the first key not smaller than the one sought; a key
    // of 0 or below finds nothing. The sum is 64-bit so that no table, however damaged, can
    // overflow it, and a count that would leave ob_moves is treated as a miss.
    long long sum = 0;
    int start = 0;
    for (int i = 0; sum < ob_hashkey && i + 1 < OB_IDX_SIZE; i += 2) {
        sum += ob_idx[i];
        const int n = ob_idx[i + 1];
        if (sum == ob_hashkey) {
            if (n <= 0 || n > OB_MOVES_SIZE - start) return {};
            return {ob_moves + start, static_cast<std::size_t>(n)};
        }
        if (n < 0 || n > OB_MOVES_SIZE - start) return {};
        start += n;
    }
    return {};
}

short OBookMem::OBookGet(int ob_hashkey) {
    const std::span<const short> candidates = OBookCandidates(ob_hashkey);
    if (candidates.empty()) return 0;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<std::size_t>(pick(ob_random))];
}

}  // namespace Mirelk::Chess::Engine
