#include "assets/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chessroom::assets {
namespace {

constexpr double kTau = 6.283185307179586;

// One cycle of a waveform, looked up with a 32-bit fixed-point phase (a full turn is
// 2^32, so phases wrap for free) and linear interpolation.
class Wavetable {
  public:
    template <typename F>
    explicit Wavetable(F cycle) {
        for (std::size_t i = 0; i <= kSize; ++i) table_[i] = float(cycle(kTau * double(i) / kSize));
    }
    float operator()(std::uint32_t phase) const {
        const std::uint32_t i = phase >> (32 - kBits);
        const float f =
            float(phase & ((1u << (32 - kBits)) - 1)) * (1.0f / float(1u << (32 - kBits)));
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }

  private:
    static constexpr int kBits = 12;
    static constexpr std::size_t kSize = std::size_t(1) << kBits;
    std::array<float, kSize + 1> table_{};
};

const Wavetable& sineWave() {
    static const Wavetable w([](double a) { return std::sin(a); });
    return w;
}
// Harmonic mixes of the steady timbres, so each costs one lookup per oscillator.
const Wavetable& padWave() {
    static const Wavetable w([](double a) {
        return 0.5 * std::sin(a) + 0.11 * std::sin(2 * a) + 0.1 * std::sin(3 * a) +
               0.05 * std::sin(4 * a);
    });
    return w;
}
const Wavetable& brassWave() {
    static const Wavetable w([](double a) {
        double v = 0;
        for (int h = 1; h <= 6; ++h) v += std::sin(h * a) / h;
        return 0.6 * v;
    });
    return w;
}
const Wavetable& bassWave() {
    static const Wavetable w(
        [](double a) { return std::sin(a) + 0.2 * std::sin(2 * a) + 0.05 * std::sin(3 * a); });
    return w;
}

// Phase step per sample of a frequency, in 2^32 per turn.
std::uint32_t phaseStep(double frequency) {
    return std::uint32_t(std::llround(frequency / kSampleRate * 4294967296.0) & 0xffffffffLL);
}
// A phase offset of `turns` (a fraction of a cycle, any sign) in 2^32 per turn.
std::uint32_t turnsToPhase(float turns) {
    return std::uint32_t(std::int64_t(double(turns) * 4294967296.0));
}

struct Shape {
    double attack, decay, sustain, release;  // seconds, seconds, level, seconds
};

Shape shapeOf(Timbre t) {
    switch (t) {
        case Timbre::Pad:
            return {1.2, 0.5, 0.85, 2.2};
        case Timbre::Piano:
            return {0.005, 1.6, 0.25, 0.9};
        case Timbre::Bell:
            return {0.002, 2.2, 0.0, 1.2};
        case Timbre::Bass:
            return {0.02, 0.8, 0.6, 0.5};
        case Timbre::Brass:
            return {0.06, 0.3, 0.8, 0.35};
        case Timbre::Pluck:
            return {0.002, 0.5, 0.0, 0.3};
    }
    return {0.01, 0.5, 0.5, 0.5};
}

// Envelope level at time t after the start, for a note held `held` seconds.
float envelope(const Shape& s, double t, double held) {
    auto level = [&](double u) {
        if (u < s.attack) return u / s.attack;
        const double d = u - s.attack;
        return s.sustain + (1 - s.sustain) * std::exp(-d / std::max(s.decay, 1e-3) * 2.5);
    };
    if (t < held) return float(level(t));
    const double r = t - held;
    // Release: the held level fades out smoothly (cosine), reaching exactly 0.
    if (r >= s.release) return 0.0f;
    return float(level(held) * 0.5 * (1 + std::cos(3.141592653589793 * r / s.release)));
}

// Slowly changing part of a timbre at time t (FM depth, brightness, breathing); computed
// once per block of samples because it costs an exponential.
float modulation(Timbre timbre, double t) {
    switch (timbre) {
        case Timbre::Pad:
            return 0.8f + 0.2f * float(std::sin(t * 0.23 * kTau));
        case Timbre::Piano:
            return float(std::exp(-t * 3.0));
        case Timbre::Bell:
            return float(std::exp(-t * 2.0));
        case Timbre::Pluck:
            return float(std::exp(-t * 8.0));
        default:
            return 1.0f;
    }
}

// The oscillators of one note: up to three partials with their own phases.
struct Oscillators {
    std::uint32_t phase[3] = {0, 0, 0};
    std::uint32_t step[3] = {0, 0, 0};

    Oscillators(Timbre timbre, float f) {
        const double ratios[3] = {
            1.0, timbre == Timbre::Pad ? 1.004 : (timbre == Timbre::Bell ? 3.5 : 2.0),
            timbre == Timbre::Bell ? 2.76 : 3.0};
        for (int k = 0; k < 3; ++k) step[k] = phaseStep(f * ratios[k]);
    }
    void advance() {
        for (int k = 0; k < 3; ++k) phase[k] += step[k];
    }
};

// Fills `out` with the note's raw waveform times envelope. The timbre is chosen once,
// outside the sample loop; slowly moving values (envelope, modulation) are evaluated per
// block of 64 samples and interpolated.
template <typename Sample>
void renderBlocks(std::vector<float>& out, const Shape& shape, Timbre timbre, double held,
                  Sample sample) {
    constexpr std::size_t kBlock = 64;
    const std::size_t count = out.size();
    for (std::size_t b = 0; b < count; b += kBlock) {
        const double t0 = double(b) / kSampleRate, t1 = double(b + kBlock) / kSampleRate;
        const float e0 = envelope(shape, t0, held), e1 = envelope(shape, t1, held);
        const float m0 = modulation(timbre, t0), m1 = modulation(timbre, t1);
        const std::size_t end = std::min(count, b + kBlock);
        for (std::size_t i = b; i < end; ++i) {
            const float k = float(i - b) * (1.0f / kBlock);
            out[i] = sample(m0 + (m1 - m0) * k) * (e0 + (e1 - e0) * k);
        }
    }
}

void renderVoice(std::vector<float>& out, const Shape& shape, Timbre timbre, double held, float f) {
    Oscillators o(timbre, f);
    const Wavetable& sn = sineWave();
    const Wavetable& pad = padWave();
    const Wavetable& brass = brassWave();
    const Wavetable& bass = bassWave();
    auto step = [&o](float v) {
        o.advance();
        return v;
    };
    switch (timbre) {
        case Timbre::Pad:
            renderBlocks(out, shape, timbre, held, [&](float mod) {
                return step(mod * (pad(o.phase[0]) + pad(o.phase[1])));
            });
            break;
        case Timbre::Piano:
            // Phase modulation by the carrier itself: bright at the strike, mellow later.
            renderBlocks(out, shape, timbre, held, [&](float mod) {
                return step(sn(o.phase[0] + turnsToPhase(0.175f * mod * sn(o.phase[0]))) * 0.8f +
                            0.15f * sn(o.phase[1]));
            });
            break;
        case Timbre::Bell:
            renderBlocks(out, shape, timbre, held, [&](float mod) {
                return step(sn(o.phase[0] + turnsToPhase(0.3f * mod * sn(o.phase[1]))) * 0.7f +
                            0.2f * sn(o.phase[2]) * mod);
            });
            break;
        case Timbre::Bass:
            renderBlocks(out, shape, timbre, held, [&](float) { return step(bass(o.phase[0])); });
            break;
        case Timbre::Brass:
            renderBlocks(out, shape, timbre, held, [&](float) { return step(brass(o.phase[0])); });
            break;
        case Timbre::Pluck:
            renderBlocks(out, shape, timbre, held, [&](float mod) {
                return step(sn(o.phase[0]) * 0.7f +
                            mod * (0.3f * sn(o.phase[1]) + 0.2f * sn(o.phase[2])));
            });
            break;
    }
}

}  // namespace

float midiFrequency(int note) {
    return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f);
}

MixBuffer::MixBuffer(double seconds, int channels, bool loop)
    : frames_(std::size_t(std::max(seconds, 0.0) * kSampleRate)),
      channels_(std::clamp(channels, 1, 2)),
      loop_(loop),
      data_(frames_ * std::size_t(channels_), 0.0f) {}

void MixBuffer::accumulate(std::size_t frame, float left, float right) {
    if (frames_ == 0) return;
    if (frame >= frames_) {
        if (!loop_) return;
        frame %= frames_;
    }
    if (channels_ == 1) {
        data_[frame] += 0.5f * (left + right);
    } else {
        data_[frame * 2] += left;
        data_[frame * 2 + 1] += right;
    }
}

const std::vector<float>& MixBuffer::waveform(const Note& n, std::size_t held,
                                              std::size_t samples) {
    const NoteKey key{int(n.timbre), n.frequency, held, samples};
    ++uses_;
    if (auto cached = rendered_.find(key); cached != rendered_.end()) {
        cached->second.lastUse = uses_;
        return cached->second.wave;
    }
    // Make room by dropping the least recently used renders (the chords of earlier bars).
    const std::size_t bytes = samples * sizeof(float);
    while (!rendered_.empty() && renderedBytes_ + bytes > kCacheBytes) {
        auto oldest = std::min_element(
            rendered_.begin(), rendered_.end(),
            [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        renderedBytes_ -= oldest->second.wave.size() * sizeof(float);
        rendered_.erase(oldest);
    }
    Rendered fresh{std::vector<float>(samples), uses_};
    renderVoice(fresh.wave, shapeOf(n.timbre), n.timbre, n.length, n.frequency);
    renderedBytes_ += bytes;
    return rendered_.emplace(key, std::move(fresh)).first->second.wave;
}

void MixBuffer::forgetWaveforms() {
    rendered_.clear();
    renderedBytes_ = 0;
}

void MixBuffer::add(const Note& n) {
    const Shape shape = shapeOf(n.timbre);
    const auto first = std::size_t(std::max(n.start, 0.0) * kSampleRate);
    // Every note starts at phase 0, so equal notes have equal waveforms: a track that
    // repeats its chords renders each distinct note once (while it is in the cache).
    const auto samples = std::size_t((n.length + shape.release) * kSampleRate);
    const std::vector<float>& wave = waveform(n, std::size_t(n.length * kSampleRate), samples);
    // Equal-power pan.
    const float angle = (std::clamp(n.pan, -1.0f, 1.0f) + 1) * 0.25f * 3.14159265f;
    const float gl = std::cos(angle) * n.amplitude, gr = std::sin(angle) * n.amplitude;
    for (std::size_t i = 0; i < wave.size(); ++i) accumulate(first + i, wave[i] * gl, wave[i] * gr);
}

void MixBuffer::noiseBurst(double start, float centre, float resonance, float decay,
                           float amplitude, std::uint32_t seed) {
    // State-variable band-pass over white noise from a fixed LCG: deterministic.
    const float f = 2 * std::sin(3.14159265f * std::min(centre, 0.45f * kSampleRate) / kSampleRate);
    const float q = 1 - std::clamp(resonance, 0.0f, 0.98f);
    float low = 0, band = 0;
    std::uint32_t state = seed * 2654435761u + 1;
    const auto first = std::size_t(std::max(start, 0.0) * kSampleRate);
    const auto count = std::size_t(decay * 8 * kSampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        const float white = float(state >> 8) / float(1 << 24) * 2 - 1;
        const float env = std::exp(-float(i) / (decay * kSampleRate));
        low += f * band;
        const float high = white - low - q * band;
        band += f * high;
        accumulate(first + i, band * env * amplitude, band * env * amplitude);
    }
}

void MixBuffer::echo(double delay, float feedback, float mix) {
    const auto d = std::size_t(delay * kSampleRate);
    if (d == 0 || d >= frames_) return;
    forgetWaveforms();
    const std::size_t ch = std::size_t(channels_);
    // Each frame's echo is made of the dry signal and the echo d frames earlier, so two delay
    // lines of d frames hold all the history it needs: frame step k reads what step k - d left
    // in slot k % d, then puts its own there. On a loop the first lap only primes the lines,
    // so the echoes of the end are already there at the start (the steady state of a track
    // that repeats); the last lap adds the echo to the track, frame by frame, once the dry
    // signal is in the line.
    std::vector<float> dryLine(d * ch, 0.0f), wetLine(d * ch, 0.0f);
    const int laps = loop_ ? 2 : 1;
    std::size_t step = 0;
    for (int lap = 0; lap < laps; ++lap) {
        const bool last = lap == laps - 1;
        for (std::size_t i = 0; i < frames_; ++i, ++step) {
            const std::size_t slot = (step % d) * ch;
            // Without a loop nothing echoes before the first delay has passed.
            const bool silent = i < d && !loop_;
            float wet[2] = {0.0f, 0.0f};
            for (std::size_t c = 0; c < ch && !silent; ++c) {
                // In stereo the echoes alternate sides.
                const std::size_t other = ch == 2 ? 1 - c : c;
                // The loop's first delay reads the end of the track, not yet in the line.
                const float dry = step < d ? data_[((i + frames_ - d) % frames_) * ch + other]
                                           : dryLine[slot + other];
                wet[c] = dry * 0.6f + wetLine[slot + other] * feedback;
            }
            for (std::size_t c = 0; c < ch; ++c) {
                dryLine[slot + c] = data_[i * ch + c];
                wetLine[slot + c] = wet[c];
                if (last) data_[i * ch + c] += wet[c] * mix;
            }
        }
    }
}

AudioClip MixBuffer::finish(float peak) {
    forgetWaveforms();
    AudioClip clip;
    clip.sampleRate = kSampleRate;
    clip.channels = channels_;
    clip.loops = loop_;
    float maxAbs = 1e-6f;
    for (float v : data_) maxAbs = std::max(maxAbs, std::abs(v));
    const float gain = std::clamp(peak, 0.0f, 1.0f) * 32767.0f / maxAbs;
    clip.samples.resize(data_.size());
    for (std::size_t i = 0; i < data_.size(); ++i) {
        clip.samples[i] =
            std::int16_t(std::lround(std::clamp(data_[i] * gain, -32767.0f, 32767.0f)));
    }
    return clip;
}

}  // namespace chessroom::assets
