/*
 * Emits a 44-byte header field by field and then the samples, through two helpers that put the low
 * byte first, so the output does not depend on the host's byte order.
 */
#include "tools/assetdump/wav_writer.h"

#include <cstdint>
#include <fstream>

namespace chessroom::tools {
namespace {

void put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
}
void put16(std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
}

}  // namespace

bool writeWav(const std::string& path, const assets::AudioClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = std::uint32_t(clip.samples.size() * 2);
    const auto channels = std::uint16_t(clip.channels);
    out.write("RIFF", 4);
    // This size leaves out the 8 bytes before it: 4 for WAVE, 24 for the fmt chunk and 8 for the
    // data header make 36.
    put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, std::uint32_t(clip.sampleRate));
    put32(out, std::uint32_t(clip.sampleRate) * channels * 2);
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, dataBytes);
    for (std::int16_t s : clip.samples) put16(out, std::uint16_t(s));
    return bool(out);
}

}  // namespace chessroom::tools
