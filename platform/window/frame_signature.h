// A 64-bit fingerprint of everything a frame draws. When a frame's fingerprint equals the
// previous one the picture would be the same, so the renderer skips drawing and the host
// skips the swap: an idle board costs the update and this hash, not a render.
//
// The bytes are taken eight at a time and mixed by multiplication and rotation, so a frame's
// few kilobytes of matrices, colours and texts hash in microseconds. Equal input gives equal
// fingerprints; any change of a byte changes the fingerprint but for a chance of 2^-64.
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
        for (; size >= 8; p += 8, size -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            mix(word);
        }
        if (size > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, size);
            mix(word ^ (std::uint64_t(size) << 59));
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
    std::uint64_t value() const {
        // A final avalanche, so that the last words reach every bit.
        std::uint64_t h = hash_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

  private:
    void mix(std::uint64_t word) {
        hash_ ^= word * 0x87c37b91114253d5ull;
        hash_ = (hash_ << 31 | hash_ >> 33) * 0x4cf5ad432745937full;
    }
    std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace chessroom::platform::window
