/*
 * Mixes playing clips of one or two channels into interleaved stereo 16-bit samples. play() adds a
 * voice with a fixed-point step through its clip; mix() lets accumulate() advance each voice and
 * add it to a shared float buffer, then drops finished voices and rounds the sums. The public
 * methods guard the voices and the master volume with one mutex, and accumulate() relies on its
 * caller holding it.
 */
#include "platform/window/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace chessroom::platform::window {
namespace {

float clampVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// 1.0 in the 32.32 fixed-point format of position and step: whole clip frames in the upper half,
// the fraction in the lower.
constexpr uint64_t kOne = uint64_t{1} << 32;

}  // namespace

bool validClip(const PcmClip& clip) {
    return (clip.channels == 1 || clip.channels == 2) && clip.sampleRate >= 1000 &&
           clip.sampleRate <= 192000 && clip.frames() > 0 &&
           clip.samples.size() % clip.channels == 0;
}

AudioMixer::AudioMixer(int outputRate) : outputRate_(std::clamp(outputRate, 8000, 192000)) {}

bool AudioMixer::play(long voice, const PcmClipPtr& clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    // A voice with its own id is replaced, not doubled. The old one goes before the clip is
    // checked, so a play() that returns false has still silenced it. One-shots share one id and
    // may overlap.
    if (voice != kOneShot) {
        std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
    }
    if (!clip || !validClip(*clip)) return false;
    if (voices_.size() >= static_cast<std::size_t>(kMaxVoices)) {
        // New voices go to the back, so the first one-shot found is the oldest. Only when there is
        // none does the oldest other voice give way.
        auto oldest = std::find_if(voices_.begin(), voices_.end(),
                                   [](const Voice& v) { return v.id == kOneShot; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    Voice v;
    v.id = voice;
    v.clip = clip;
    v.volume = clampVolume(volume);
    v.loop = loop;
    // The step is exact for equal rates, so a clip at the output rate mixes sample for sample.
    v.step = (static_cast<uint64_t>(clip->sampleRate) << 32) / static_cast<uint64_t>(outputRate_);
    voices_.push_back(std::move(v));
    return true;
}

void AudioMixer::setVolume(long voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.id == voice && voice != kOneShot) v.volume = clampVolume(volume);
    }
}

void AudioMixer::stop(long voice) {
    if (voice == kOneShot) return;
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::setMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = clampVolume(volume);
}

bool AudioMixer::playing(long voice) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [voice](const Voice& v) { return v.id == voice; });
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::accumulate(Voice& voice, float gain, float* acc, std::size_t frames) {
    const PcmClip& clip = *voice.clip;
    const uint64_t length = static_cast<uint64_t>(clip.frames());
    const int16_t* s = clip.samples.data();
    for (std::size_t i = 0; i < frames; ++i) {
        uint64_t index = voice.position >> 32;
        if (index >= length) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // Subtracting the length keeps the overshoot: in a 100-frame loop, 100.5 becomes 0.5,
            // so the loop stays in time.
            voice.position -= length << 32;
            index = voice.position >> 32;
        }
        // Linear interpolation between this frame and the next; the fraction is 0 when the
        // rates match, which keeps equal-rate mixing exact.
        const float frac = static_cast<float>(voice.position & (kOne - 1)) / 4294967296.0f;
        uint64_t next = index + 1;
        // The last frame blends into the first when looping and into itself otherwise, where no
        // frame follows.
        if (next >= length) next = voice.loop ? 0 : index;
        float left, right;
        if (clip.channels == 1) {
            left = right = s[index] + (s[next] - s[index]) * frac;
        } else {
            left = s[2 * index] + (s[2 * next] - s[2 * index]) * frac;
            right = s[2 * index + 1] + (s[2 * next + 1] - s[2 * index + 1]) * frac;
        }
        acc[2 * i] += left * gain;
        acc[2 * i + 1] += right * gain;
        // A 22050 Hz clip at 44100 Hz output has a step of 0.5, so every second output frame falls
        // halfway between two clip frames.
        voice.position += voice.step;
        if (!voice.loop && (voice.position >> 32) >= length) {
            voice.finished = true;  // ended exactly at this frame: gone before the next mix
            return;
        }
    }
}

void AudioMixer::mix(int16_t* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    accumulator_.assign(frames * 2, 0.0f);
    for (Voice& v : voices_) accumulate(v, v.volume * masterVolume_, accumulator_.data(), frames);
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // Limiting comes after the summing: 30000 plus 10000 ends at 32767 instead of wrapping
        // round.
        out[i] = static_cast<int16_t>(std::clamp(std::lround(accumulator_[i]), -32768L, 32767L));
    }
}

}  // namespace chessroom::platform::window
