// A set of layers 0..31, as cameras and picking use them.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace chessroom::platform {

struct LayerMask {
    uint32_t bits = 0;

    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {0}; }
    static constexpr LayerMask of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers) {
            if (l >= 0 && l < 32) m.bits |= 1u << l;
        }
        return m;
    }
    // From a signed value as scene data stores it (-1 = every layer).
    static constexpr LayerMask fromValue(int32_t value) { return {static_cast<uint32_t>(value)}; }

    constexpr bool contains(int layer) const {
        return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0;
    }
    constexpr LayerMask without(int layer) const {
        return (layer >= 0 && layer < 32) ? LayerMask{bits & ~(1u << layer)} : *this;
    }
    constexpr LayerMask with(int layer) const {
        return (layer >= 0 && layer < 32) ? LayerMask{bits | (1u << layer)} : *this;
    }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

}  // namespace chessroom::platform
