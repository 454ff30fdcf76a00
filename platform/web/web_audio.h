// Plays an AudioMixer through the browser's audio (emscripten's OpenAL over Web Audio).
// The page has one thread, so there is no audio callback: every frame tops up a short queue
// of buffers from the mixer. Without audio (none in the browser, or the page not yet touched
// where the browser waits for a gesture) the game stays silent; sound is never a failure.
#pragma once

#include <vector>

#include "platform/window/audio_mixer.h"

namespace chessroom::platform::web {

class WebAudioOutput {
  public:
    WebAudioOutput() = default;
    ~WebAudioOutput();
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    // Opens the default device and starts streaming from `mixer`, which must outlive this.
    bool open(window::AudioMixer& mixer);
    void close();
    // Refills the buffers that finished playing; restarts the stream after an underrun.
    void pump();
    bool playing() const { return device_ != nullptr; }

  private:
    window::AudioMixer* mixer_ = nullptr;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned source_ = 0;
    std::vector<unsigned> buffers_;
    std::vector<short> scratch_;
};

}  // namespace chessroom::platform::web
