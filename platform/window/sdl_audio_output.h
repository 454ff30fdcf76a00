// Plays an AudioMixer through SDL's audio device. Without a usable device (no sound card,
// no driver) it stays silent and says so in one log line: sound is never a reason to fail.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/audio_mixer.h"

namespace chessroom::platform::window {

class SdlAudioOutput {
  public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the default device at 44.1 kHz stereo 16-bit and starts pulling from `mixer`,
    // which must outlive this output. Returns true when sound plays, false when silent.
    bool open(AudioMixer& mixer);
    void close();
    bool playing() const { return device_ != 0; }
    const std::string& driverName() const { return driver_; }

  private:
    static void callback(void* user, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    bool ownsAudio_ = false;
    std::string driver_;
};

}  // namespace chessroom::platform::window
