// Uniform pseudo-random numbers: seeded from the clock, or from a given seed for tests.
#pragma once

#include <cstdint>
#include <random>

namespace chessroom::platform {

class Random {
  public:
    Random();  // seeded from the clock
    explicit Random(uint64_t seed) : engine_(seed) {}
    void seed(uint64_t seed) { engine_.seed(seed); }

    // Uniform in [min, max] (both included, as the computer's answer delay uses it).
    float range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int rangeInt(int min, int maxExclusive);
    float value01();  // [0, 1]

  private:
    std::mt19937_64 engine_;
};

}  // namespace chessroom::platform
