// Synthesised sounds: sensible formats and levels; the music is long and loops cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "assets/asset_catalog.h"
#include "assets/synth.h"

namespace chessroom::assets {
namespace {

int peakOf(const AudioClip& c) {
    int peak = 0;
    for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(GeneratedSounds, EffectsAreShortAudibleAndNeverClip) {
    AssetCatalog cat;
    for (const char* name : {"Sounds/buttonClick", "Sounds/pieceMove", "Sounds/kingCheck",
                             "Sounds/promote", "Sounds/gameWin"}) {
        SCOPED_TRACE(name);
        const AudioClip& c = cat.clip(name);
        EXPECT_TRUE(c.sampleRate == 44100 || c.sampleRate == 48000);
        EXPECT_EQ(c.channels, 1);
        EXPECT_GT(c.seconds(), 0.05);
        EXPECT_LT(c.seconds(), 4.0);
        EXPECT_FALSE(c.loops);
        const int peak = peakOf(c);
        EXPECT_GT(peak, 8000);
        EXPECT_LT(peak, 32767);
        // Effects end in silence, so they stop without a click.
        EXPECT_LT(std::abs(int(c.samples.back())), 200);
    }
}

TEST(GeneratedSounds, MusicIsAMinuteLongStereoLoopWithoutAClickAtTheJoin) {
    AssetCatalog cat;
    const AudioClip& m = cat.clip("Musics/chess001");
    ASSERT_EQ(m.channels, 2);
    EXPECT_EQ(m.sampleRate, 44100);
    EXPECT_TRUE(m.loops);
    EXPECT_GE(m.seconds(), 60.0);
    EXPECT_LT(peakOf(m), 32767);
    // The join (last frame to first) must look like any other step of the signal: compare
    // it with the largest step between neighbouring frames inside the track.
    const std::size_t frames = m.frames();
    for (int ch = 0; ch < 2; ++ch) {
        int largestStep = 0;
        for (std::size_t i = 1; i < frames; ++i) {
            largestStep = std::max(largestStep,
                                   std::abs(m.samples[i * 2 + ch] - m.samples[(i - 1) * 2 + ch]));
        }
        const int join = std::abs(m.samples[ch] - m.samples[(frames - 1) * 2 + ch]);
        EXPECT_LE(join, largestStep / 2) << "channel " << ch;
        EXPECT_LT(join, 1500) << "channel " << ch;
    }
    // Not silent anywhere for long: every 5 s window has sound.
    for (std::size_t start = 0; start + 5 * 44100 < frames; start += 5 * 44100) {
        int windowPeak = 0;
        for (std::size_t i = start; i < start + 5 * 44100; ++i)
            windowPeak = std::max(windowPeak, std::abs(int(m.samples[i * 2])));
        EXPECT_GT(windowPeak, 3000) << "at " << start / 44100 << " s";
    }
}

// The loudest sample of one channel between two times, in seconds.
int channelPeak(const AudioClip& c, int channel, double from, double to) {
    int peak = 0;
    for (auto i = std::size_t(from * c.sampleRate); i < std::size_t(to * c.sampleRate); ++i)
        peak = std::max(peak, std::abs(int(c.samples[i * 2 + std::size_t(channel)])));
    return peak;
}

// A short pluck hard left at `start` in a second of stereo, echoed every 0.3 s.
AudioClip echoedPluck(bool loop, double start) {
    MixBuffer mix(1.0, 2, loop);
    mix.add({start, 0.02, 440.0f, 0.5f, -1.0f, Timbre::Pluck});
    mix.echo(0.3, 0.5f, 1.0f);
    return mix.finish(0.8f);
}

// The pluck's echo comes a delay later on the right, the echo of that on the left again. On
// a loop the echoes of the end come round to the start.
TEST(GeneratedSounds, EchoesAlternateSidesAfterTheDelayAndWrapOnALoop) {
    constexpr int kLeft = 0, kRight = 1;
    const AudioClip once = echoedPluck(false, 0.05);
    EXPECT_EQ(channelPeak(once, kRight, 0.0, 0.35), 0);
    EXPECT_GT(channelPeak(once, kRight, 0.35, 0.45), 3000);
    EXPECT_GT(channelPeak(once, kLeft, 0.65, 0.75), 1000);

    // 0.8 s + 0.3 s: on the right 0.1 s into the next lap, then on the left at 0.4 s.
    const AudioClip round = echoedPluck(true, 0.8);
    EXPECT_GT(channelPeak(round, kRight, 0.1, 0.2), 3000);
    EXPECT_GT(channelPeak(round, kLeft, 0.4, 0.5), 1000);
}

}  // namespace
}  // namespace chessroom::assets
