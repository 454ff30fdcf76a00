/*
 * Streams the mixer's sound through one OpenAL source fed by a small ring of buffers. open fills
 * and queues them all before playback starts; pump, called regularly, takes back the played ones,
 * refills them from the mixer and queues them again. A non-null device_ marks the stream as open,
 * and pump and close do nothing without it.
 */
#include "platform/web/web_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "core/log.h"

namespace chessroom::platform::web {
namespace {

// Four buffers of 2048 stereo frames: about 190 ms queued at 44.1 kHz, enough to ride out
// a slow frame, short enough that a move's click follows the tap.
constexpr int kBufferCount = 4;
constexpr int kBufferFrames = 2048;

}  // namespace

WebAudioOutput::~WebAudioOutput() {
    close();
}

bool WebAudioOutput::open(window::AudioMixer& mixer) {
    // Closing first lets open be called again without leaking the earlier device.
    close();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        logLine("audio: the browser offers no audio; the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || !alcMakeContextCurrent(context)) {
        logLine("audio: cannot start the browser's audio; the game runs silent");
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    // The members are set only once device and context both work, so a failed open leaves the
    // object closed.
    device_ = device;
    context_ = context;
    mixer_ = &mixer;
    alGenSources(1, &source_);
    buffers_.resize(kBufferCount);
    alGenBuffers(kBufferCount, buffers_.data());
    // Two samples per stereo frame: 2048 * 2 = 4096 shorts, or 8192 bytes for each buffer.
    scratch_.assign(static_cast<std::size_t>(kBufferFrames) * 2, 0);
    for (unsigned buffer : buffers_) {
        mixer_->mix(scratch_.data(), kBufferFrames);
        alBufferData(buffer, AL_FORMAT_STEREO16, scratch_.data(),
                     static_cast<ALsizei>(scratch_.size() * sizeof(short)), mixer_->outputRate());
    }
    alSourceQueueBuffers(source_, kBufferCount, buffers_.data());
    alSourcePlay(source_);
    return true;
}

void WebAudioOutput::pump() {
    if (device_ == nullptr) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        // The oldest played buffer comes off the front and goes back on the end, which keeps the
        // sound in order.
        alSourceUnqueueBuffers(source_, 1, &buffer);
        mixer_->mix(scratch_.data(), kBufferFrames);
        alBufferData(buffer, AL_FORMAT_STEREO16, scratch_.data(),
                     static_cast<ALsizei>(scratch_.size() * sizeof(short)), mixer_->outputRate());
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);  // ran dry during a long frame
}

void WebAudioOutput::close() {
    if (device_ == nullptr) return;
    // The source goes before the buffers, because OpenAL refuses to delete a buffer still queued
    // on a source. The context is released before it is destroyed.
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    device_ = context_ = nullptr;
    mixer_ = nullptr;
}

}  // namespace chessroom::platform::web
