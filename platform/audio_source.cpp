/*
 * Turns one component into one voice of the runtime's audio output. Each source, copies included,
 * takes its own voice number, and play, stop and volume changes pass that number on. Whether a
 * clip still sounds is worked out here from the real clock, not asked of the output.
 */
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/runtime.h"

namespace chessroom::platform {
namespace {

long nextVoice() {
    static long counter = 0;
    return ++counter;
}

}  // namespace

AudioSource::AudioSource() : voice_(nextVoice()) {}

// A copy is a new voice that is not playing.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      voice_(nextVoice()),
      volume_(other.volume_) {}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Runtime* rt = runtime();
    if (rt && isPlaying()) rt->audio().setVolume(voice_, volume_);
}

bool AudioSource::play() {
    Runtime* rt = runtime();
    if (!rt || clip.empty()) return false;
    std::optional<double> length = rt->audio().clipLength(clip);
    if (!length) {
        playing_ = false;
        return false;
    }
    rt->audio().play(voice_, clip, volume_, loop);
    playing_ = true;
    // A 2 second clip started at real time 10 counts as playing until 12, whatever the time scale;
    // a looping one ignores this.
    endsAt_ = rt->clock().realTime() + *length;
    return true;
}

void AudioSource::stop() {
    if (!playing_) return;
    playing_ = false;
    if (Runtime* rt = runtime()) rt->audio().stop(voice_);
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    if (loop) return true;
    Runtime* rt = runtime();
    return rt && rt->clock().realTime() < endsAt_;
}

void AudioSource::playOneShot(const std::string& oneShotClip, float volumeScale) {
    Runtime* rt = runtime();
    if (!rt || !rt->audio().clipLength(oneShotClip)) return;
    // Scale 0.5 on a source at volume 0.5 plays at 0.25; playing_ stays untouched.
    rt->audio().playOneShot(oneShotClip, std::clamp(volumeScale, 0.0f, 1.0f) * volume_);
}

void AudioSource::onEnable() {
    if (playOnEnable) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace chessroom::platform
