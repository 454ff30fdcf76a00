/*
 * Lets SDL's audio thread pull samples straight from an AudioMixer. open() drops any earlier
 * device, checks that sound is plausible, starts the subsystem, opens the device and unpauses it.
 * device_ and ownsAudio_ record how far that got, so close() undoes just those steps and can be
 * called repeatedly.
 */
#include "platform/window/sdl_audio_output.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "core/log.h"

namespace chessroom::platform::window {
namespace {

// Whether this machine could have a sound device at all: a sound card, or a PulseAudio /
// PipeWire server. Without either, ALSA would only print pages of errors before failing.
bool soundPossible() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/snd", ec)) return true;
    if (std::getenv("PULSE_SERVER") != nullptr) return true;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    return runtimeDir != nullptr &&
           (std::filesystem::exists(std::filesystem::path(runtimeDir) / "pulse" / "native", ec) ||
            std::filesystem::exists(std::filesystem::path(runtimeDir) / "pipewire-0", ec));
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
    close();
}

// Runs on SDL's audio thread. A stereo frame of 16-bit samples is 4 bytes, so a 4096-byte buffer
// asks mix() for 1024 frames.
void SdlAudioOutput::callback(void* user, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->mix(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / 4);
}

bool SdlAudioOutput::open(AudioMixer& mixer) {
    close();
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    // A driver named explicitly bypasses the probe; an empty value counts as unset.
    if ((chosen == nullptr || *chosen == '\0') && !soundPossible()) {
        logLine("audio: no sound card or sound server here; the game runs silent");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no sound (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    // Set before the device is opened, so that close() on the failure path below balances
    // SDL_InitSubSystem.
    ownsAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The final 0 allows no format changes: SDL converts if the hardware differs, and the
    // callback's division by 4 stays right.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        logLine(std::string("audio: no sound device (") + SDL_GetError() +
                "); the game runs silent");
        close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
    // SDL opens devices paused; the callback gets no calls for samples until this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (ownsAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudio_ = false;
}

}  // namespace chessroom::platform::window
