// The mixer's arithmetic, and the SDL output fed through the disk audio driver, which writes
// the mixed stream to a file byte for byte.
#include "platform/window/audio_mixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/log.h"
#include "platform/window/sdl_audio_output.h"

namespace chessroom::platform::window {
namespace {

// Checks the mixer by exact sample values: short clips are built in memory, started on a voice,
// mixed into a buffer and compared. Output is interleaved stereo, so the left sample of frame n is
// out[2 * n]. The last two tests go through the SDL output instead, one comparing the bytes it
// wrote with a second mixer given the same clip, the other checking a failed open. Both choose the
// driver through the environment, which must be set before open and is unset afterwards.
PcmClipPtr monoClip(std::vector<int16_t> samples, int rate = 44100) {
    auto clip = std::make_shared<PcmClip>();
    clip->samples = std::move(samples);
    clip->channels = 1;
    clip->sampleRate = rate;
    return clip;
}

std::vector<int16_t> mixFrames(AudioMixer& mixer, std::size_t frames) {
    // The filler value makes a sample that mix() left unwritten show up, where a zero would pass
    // for silence.
    std::vector<int16_t> out(frames * 2, 12345);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, OverlappingOneShotsAddUpAndThenFallSilent) {
    AudioMixer mixer(44100);
    ASSERT_TRUE(mixer.play(AudioMixer::kOneShot, monoClip({1000, 2000, 3000}), 1.0f, false));
    // 100 at half volume adds 50 to the first two frames, giving 1050 and 2050. Sharing kOneShot
    // does not make the clips replace each other, unlike a numbered voice.
    ASSERT_TRUE(mixer.play(AudioMixer::kOneShot, monoClip({100, 100}), 0.5f, false));
    const auto out = mixFrames(mixer, 4);
    // Left and right get the mono sample; the second clip at half volume.
    const std::vector<int16_t> expected{1050, 1050, 2050, 2050, 3000, 3000, 0, 0};
    EXPECT_EQ(out, expected);
    // Voices that ran out during the mix are freed by it, without a call to stop.
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixer, SumsClipInsteadOfWrapping) {
    AudioMixer mixer;
    mixer.play(AudioMixer::kOneShot, monoClip({30000, -30000}), 1, false);
    mixer.play(AudioMixer::kOneShot, monoClip({30000, -30000}), 1, false);
    const auto out = mixFrames(mixer, 2);
    // The sum is 60000, beyond 16 bits; wrapping would turn it into -5536, a loud click.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[2], -32768);
}

TEST(AudioMixer, MusicLoopsAtItsVolumeAndStopsOnRequest) {
    AudioMixer mixer;
    const long music = 7;
    mixer.play(music, monoClip({1000, 2000}), 0.5f, true);
    // Five frames of a two-sample loop at half volume: 500, 1000, 500, 1000, 500.
    auto out = mixFrames(mixer, 5);
    EXPECT_EQ(out[0], 500);
    EXPECT_EQ(out[2], 1000);
    EXPECT_EQ(out[4], 500);  // wrapped to the start
    EXPECT_EQ(out[8], 500);
    mixer.setVolume(music, 1.0f);
    out = mixFrames(mixer, 1);
    // Five frames leave the loop at its second sample. Getting 2000 shows that setVolume keeps the
    // position and applies from the next mix.
    EXPECT_EQ(out[0], 2000);
    EXPECT_TRUE(mixer.playing(music));
    mixer.stop(music);
    EXPECT_FALSE(mixer.playing(music));
    EXPECT_EQ(mixFrames(mixer, 1)[0], 0);
}

TEST(AudioMixer, StartingAVoiceAgainReplacesWhatItPlayed) {
    AudioMixer mixer;
    mixer.play(3, monoClip({1000, 1000, 1000}), 1, false);
    mixer.play(3, monoClip({10, 10, 10}), 1, false);
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_EQ(mixFrames(mixer, 1)[0], 10);
}

TEST(AudioMixer, ResamplesOtherRatesToTheOutputLength) {
    AudioMixer mixer(44100);
    // 22050 samples at 22050 Hz last one second, or 44100 output frames, so each sample covers two
    // of them.
    mixer.play(AudioMixer::kOneShot, monoClip(std::vector<int16_t>(22050, 100), 22050), 1, false);
    const auto out = mixFrames(mixer, 44100);
    // Near the end of the stretched clip; played without resampling it would have been silent
    // since frame 22050.
    EXPECT_EQ(out[2 * 44000], 100);
    EXPECT_EQ(mixer.activeVoices(), 0);  // half a second of 22.05 kHz lasts 44100 frames
}

TEST(AudioMixer, RejectsMalformedClipsAndBadVolumes) {
    AudioMixer mixer;
    EXPECT_FALSE(mixer.play(AudioMixer::kOneShot, nullptr, 1, false));
    EXPECT_FALSE(mixer.play(AudioMixer::kOneShot, monoClip({}), 1, false));
    auto odd = std::make_shared<PcmClip>();
    odd->channels = 2;
    odd->samples = {1, 2, 3};  // not a whole number of stereo frames
    EXPECT_FALSE(mixer.play(AudioMixer::kOneShot, odd, 1, false));
    mixer.play(AudioMixer::kOneShot, monoClip({1000}), std::nanf(""), false);
    // A NaN volume must come out as silence, so it is judged by the mixed sample.
    EXPECT_EQ(mixFrames(mixer, 1)[0], 0);
}

TEST(AudioMixer, KeepsAtMostMaxVoicesDroppingTheOldestOneShot) {
    AudioMixer mixer;
    // Nothing is mixed in between, so no clip can end by itself and only the limit keeps the count
    // down.
    for (int i = 0; i < AudioMixer::kMaxVoices + 5; ++i) {
        mixer.play(AudioMixer::kOneShot, monoClip({1, 1, 1}), 1, false);
    }
    EXPECT_EQ(mixer.activeVoices(), AudioMixer::kMaxVoices);
}

TEST(SdlAudioOutput, DiskDriverReceivesExactlyTheMixedStream) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("chessroom_disk_audio_" + std::to_string(getpid()));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    // Shorter than the 4096 frames compared below, so the silence after the clip is checked too.
    std::vector<int16_t> samples(3000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(i * 7 - 9000);
    // The clip is queued before the device starts, so the file begins with its first frame.
    AudioMixer live(44100), reference(44100);
    live.play(AudioMixer::kOneShot, monoClip(samples), 0.8f, false);
    // Same clip and volume as the live mixer, but mixed directly, so it gives the expected stream
    // without SDL.
    reference.play(AudioMixer::kOneShot, monoClip(samples), 0.8f, false);
    {
        SdlAudioOutput output;
        ASSERT_TRUE(output.open(live)) << "the disk audio driver did not open";
        EXPECT_EQ(output.driverName(), "disk");
        // 4096 stereo frames of two 16-bit samples, 16384 bytes.
        const std::size_t wanted = 4096 * 4;
        // The file grows while this thread waits, so it is polled for at most 200 * 10 ms, about
        // two seconds.
        for (int i = 0; i < 200 && (!std::filesystem::exists(file) ||
                                    std::filesystem::file_size(file) < wanted);
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // The device is closed before the file is read back and removed.
        output.close();
    }
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    // Stops the test here if the file is too short, since the memcpy below would read past its
    // end.
    ASSERT_GE(bytes.size(), 4096u * 4);
    const std::vector<int16_t> expected = mixFrames(reference, 4096);
    std::vector<int16_t> written(4096 * 2);
    std::memcpy(written.data(), bytes.data(), written.size() * 2);
    EXPECT_EQ(written, expected);
}

TEST(SdlAudioOutput, MissingDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    AudioMixer mixer;
    SdlAudioOutput output;
    // A device that cannot be opened is reported by the return value, so the caller can carry on
    // without sound.
    EXPECT_FALSE(output.open(mixer));
    EXPECT_FALSE(output.playing());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("silent"));
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace chessroom::platform::window
