// A small additive/FM synthesiser for the sound effects and the music. Notes are mixed
// into a float buffer; a buffer marked as a loop wraps every note's tail round to its
// start, so a looping track joins end to start without a click.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr int kSampleRate = 44100;

enum class Timbre {
    Pad,    // soft, slowly breathing harmonics, detuned pair
    Piano,  // electric-piano FM tone, quick attack, long decay
    Bell,   // inharmonic FM bell
    Bass,   // round sine with a touch of second harmonic
    Brass,  // bright harmonics with a swell, for fanfares
    Pluck,  // short harp-like tone
};

struct Note {
    double start = 0;     // seconds
    double length = 0;    // seconds held (the release comes after)
    float frequency = 0;  // Hz
    float amplitude = 0.2f;
    float pan = 0;  // -1 left .. 1 right
    Timbre timbre = Timbre::Piano;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float midiFrequency(int note);

class MixBuffer {
  public:
    MixBuffer(double seconds, int channels, bool loop);

    void add(const Note& note);
    // Short noise burst through a resonant band-pass (clicks, knocks): centre frequency,
    // resonance 0..1, decay time constant in seconds.
    void noiseBurst(double start, float centre, float resonance, float decay, float amplitude,
                    std::uint32_t seed);
    // Feedback echo with the delay in seconds; on a loop the echoes wrap too. Notes added
    // before it are echoed, later ones are not.
    void echo(double delay, float feedback, float mix);
    // Scales to the given peak (0..1 of full scale) and converts to 16-bit PCM.
    AudioClip finish(float peak);

    std::size_t frames() const { return frames_; }

  private:
    void accumulate(std::size_t frame, float left, float right);

    // The waveform of a note, from the cache of recent ones or rendered afresh.
    const std::vector<float>& waveform(const Note& note, std::size_t held, std::size_t samples);
    void forgetWaveforms();

    using NoteKey = std::tuple<int, float, std::size_t, std::size_t>;  // timbre, Hz, held, length
    struct Rendered {
        std::vector<float> wave;
        std::uint64_t lastUse = 0;
    };
    // Renders are deterministic, so the cache changes only the time a track takes, never its
    // samples. Its bound keeps the long music's peak memory near that of the mix itself.
    static constexpr std::size_t kCacheBytes = std::size_t(6) << 20;

    std::size_t frames_;
    int channels_;
    bool loop_;
    std::vector<float> data_;  // interleaved
    std::map<NoteKey, Rendered> rendered_;
    std::size_t renderedBytes_ = 0;
    std::uint64_t uses_ = 0;
};

}  // namespace chessroom::assets
