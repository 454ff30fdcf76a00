// An audio source on a node: one voice of the audio output.
#pragma once

#include <string>

#include "platform/component.h"

namespace chessroom::platform {

class AudioSource : public ComponentOf<AudioSource> {
  public:
    static constexpr const char* kTypeName = "AudioSource";
    std::string clip;  // resource path of the clip
    bool loop = false;
    bool playOnEnable = false;

    AudioSource();
    AudioSource(const AudioSource& other);

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1; a playing voice follows
    // Starts `clip`; false when the clip does not exist (the source stays silent).
    bool play();
    void stop();
    // Playing and not yet at the end of a non-looping clip (real clock).
    bool isPlaying() const;
    // Plays a clip once on top of this source, at volume x this source's volume.
    void playOneShot(const std::string& oneShotClip, float volumeScale = 1);

    void onEnable() override;
    void onDisable() override;

  private:
    long voice_;
    float volume_ = 1;
    bool playing_ = false;
    double endsAt_ = 0;  // real time
};

}  // namespace chessroom::platform
