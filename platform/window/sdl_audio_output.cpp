#include "platform/window/sdl_audio_output.h"

#include <SDL.h>

#include "core/log.h"

namespace chessroom::platform::window {

SdlAudioOutput::~SdlAudioOutput() {
    close();
}

void SdlAudioOutput::callback(void* user, uint8_t* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->mix(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / 4);
}

bool SdlAudioOutput::open(AudioMixer& mixer) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("audio: no sound (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    ownsAudio_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        logLine(std::string("audio: no sound device (") + SDL_GetError() +
                "); the game runs silent");
        close();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "";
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
