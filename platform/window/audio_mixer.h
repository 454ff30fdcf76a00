// Mixes PCM clips held in memory into an interleaved stereo 16-bit stream: any number of
// overlapping one-shot effects plus one music voice with its own volume. Pure computation,
// no SDL: the audio output feeds it from its callback, tests feed it directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace chessroom::platform::window {

// A clip's samples, interleaved when stereo. Shared so that a playing voice keeps its clip
// alive even if the owner drops it meanwhile.
struct PcmClip {
    std::vector<int16_t> samples;
    int channels = 1;  // 1 or 2
    int sampleRate = 44100;
    std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};
using PcmClipPtr = std::shared_ptr<const PcmClip>;

class AudioMixer {
  public:
    static constexpr int kMaxVoices = 32;  // beyond this the oldest one-shot is dropped
    static constexpr long kOneShot = -1;

    explicit AudioMixer(int outputRate = 44100);

    int outputRate() const { return outputRate_; }

    // Starts `clip` at volume 0..1 (clamped). A voice id >= 0 is one audio source: starting
    // it again replaces what it played. kOneShot voices overlap freely. Returns false for an
    // empty or malformed clip (nothing plays, the voice stops).
    bool play(long voice, const PcmClipPtr& clip, float volume, bool loop);
    void setVolume(long voice, float volume);
    void stop(long voice);
    void stopAll();
    void setMasterVolume(float volume);

    bool playing(long voice) const;
    int activeVoices() const;

    // Fills `frames` stereo frames (2 x frames samples). Silence where nothing plays.
    void mix(int16_t* out, std::size_t frames);

  private:
    struct Voice {
        long id = kOneShot;
        PcmClipPtr clip;
        float volume = 1;
        bool loop = false;
        // Read position in clip frames, 32.32 fixed point, and the step per output frame.
        uint64_t position = 0;
        uint64_t step = 0;
        bool finished = false;
    };
    // Adds one voice into the float accumulator; marks it finished at the clip's end.
    static void accumulate(Voice& voice, float gain, float* acc, std::size_t frames);

    const int outputRate_;
    mutable std::mutex mutex_;  // mix() runs on the audio thread, the rest on the main thread
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
    std::vector<float> accumulator_;
};

bool validClip(const PcmClip& clip);

}  // namespace chessroom::platform::window
