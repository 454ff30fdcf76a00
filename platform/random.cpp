/*
 * Draws all numbers from one 64-bit Mersenne Twister engine, so each draw advances the same
 * sequence and the order of calls affects later results.
 */
#include "platform/random.h"

#include <chrono>

namespace chessroom::platform {

Random::Random()
    : engine_(static_cast<uint64_t>(
          std::chrono::high_resolution_clock::now().time_since_epoch().count())) {}

float Random::range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // Uniform in [min, max]: a 24-bit lattice that includes both ends.
    uint64_t k = engine_() >> 40;  // 0 .. 2^24 - 1
    // The largest k, 16777215, equals the divisor, so t reaches exactly 1.
    float t = static_cast<float>(k) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::rangeInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(engine_);
}

float Random::value01() {
    return range(0.0f, 1.0f);
}

}  // namespace chessroom::platform
