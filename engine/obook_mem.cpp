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

short OBookMem::OBookGet(int ob_hashkey) {
    // Keys ascend, so the scan stops at the first key not smaller than the one sought.
    long long sum = 0;
    int start = 0;
    short result = 0;
    for (int i = 0; sum < ob_hashkey && i + 1 < OB_IDX_SIZE; i += 2) {
        sum += ob_idx[i];
        const int n = ob_idx[i + 1];
        if (sum == ob_hashkey && n > 0 && start + n <= OB_MOVES_SIZE) {
            std::uniform_int_distribution<int> pick(0, n - 1);
            result = ob_moves[start + pick(ob_random)];
        }
        start += n;
    }
    return result;
}

}  // namespace Mirelk::Chess::Engine
