// A 64-bit fingerprint (FNV-1a) of everything a frame draws. When a frame's fingerprint
// equals the previous one the picture would be the same, so the renderer skips drawing and
// the host skips the swap: an idle board costs the update and this hash, not a render.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace chessroom::platform::window {

class FrameSignature {
  public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 1099511628211ull;
        }
    }
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "hash plain values only");
        bytes(&value, sizeof value);
    }
    void add(std::string_view text) {
        add(text.size());
        bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return hash_; }

  private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace chessroom::platform::window
