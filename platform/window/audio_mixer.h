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
    static constexpr int kMaxEffects = 24;  // the oldest effect is dropped beyond this

    explicit AudioMixer(int outputRate = 44100);

    int outputRate() const { return outputRate_; }

    // Starts a one-shot effect at volume 0..1 (clamped). Returns false for an empty or
    // malformed clip (nothing plays).
    bool playEffect(const PcmClipPtr& clip, float volume);
    // Replaces the music; an empty clip stops it. Music loops when `loop` is set.
    bool playMusic(const PcmClipPtr& clip, float volume, bool loop);
    void setMusicVolume(float volume);
    void stopMusic();
    void stopAll();
    void setMasterVolume(float volume);

    int activeEffects() const;
    bool musicPlaying() const;

    // Fills `frames` stereo frames (2 x frames samples). Silence where nothing plays.
    void mix(int16_t* out, std::size_t frames);

  private:
    struct Voice {
        PcmClipPtr clip;
        float volume = 1;
        bool loop = false;
        // Read position in clip frames, 32.32 fixed point, and the step per output frame.
        uint64_t position = 0;
        uint64_t step = 0;
        bool finished = false;
    };
    Voice makeVoice(const PcmClipPtr& clip, float volume, bool loop) const;
    // Adds one voice into the float accumulator; marks it finished at the clip's end.
    static void accumulate(Voice& voice, float gain, float* acc, std::size_t frames);

    const int outputRate_;
    mutable std::mutex mutex_;  // mix() runs on the audio thread, the rest on the main thread
    std::vector<Voice> effects_;
    Voice music_;
    bool hasMusic_ = false;
    float masterVolume_ = 1;
    std::vector<float> accumulator_;
};

bool validClip(const PcmClip& clip);

}  // namespace chessroom::platform::window
