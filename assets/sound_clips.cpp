#include "assets/sound_clips.h"

#include <array>

#include "assets/synth.h"

namespace chessroom::assets {

AudioClip makeButtonClick() {
    MixBuffer mix(0.32, 1, false);
    mix.noiseBurst(0, 3200, 0.7f, 0.004f, 0.5f, 7);
    mix.add({0, 0.008, 1760, 0.35f, 0, Timbre::Pluck});
    mix.add({0, 0.01, 880, 0.2f, 0, Timbre::Pluck});
    return mix.finish(0.6f);
}

AudioClip makePieceMove() {
    MixBuffer mix(0.35, 1, false);
    mix.noiseBurst(0, 900, 0.85f, 0.012f, 0.6f, 11);
    mix.add({0, 0.015, 190, 0.6f, 0, Timbre::Pluck});
    mix.add({0, 0.01, 470, 0.25f, 0, Timbre::Pluck});
    return mix.finish(0.6f);
}

AudioClip makeKingCheck() {
    MixBuffer mix(1.6, 1, false);
    mix.add({0, 0.05, midiFrequency(83), 0.5f, 0, Timbre::Bell});       // B5
    mix.add({0.16, 0.05, midiFrequency(79), 0.55f, 0, Timbre::Bell});   // G5
    mix.add({0.16, 0.25, midiFrequency(55), 0.15f, 0, Timbre::Brass});  // a low warning note
    return mix.finish(0.8f);
}

AudioClip makePromote() {
    MixBuffer mix(1.5, 1, false);
    const int notes[] = {72, 76, 79, 84, 88, 91};
    for (int i = 0; i < 6; ++i) {
        mix.add({0.06 * i, 0.05, midiFrequency(notes[i]), 0.3f, 0,
                 i < 4 ? Timbre::Pluck : Timbre::Bell});
    }
    mix.add({0.36, 0.3, midiFrequency(96), 0.15f, 0, Timbre::Bell});
    mix.echo(0.09, 0.35f, 0.4f);
    return mix.finish(0.75f);
}

AudioClip makeGameWin() {
    MixBuffer mix(2.8, 1, false);
    // G4 C5 E5 G5 ... then the C major chord held, with a bell on top.
    const int run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i)
        mix.add({0.16 * i, 0.11, midiFrequency(run[i]), 0.25f, 0, Timbre::Brass});
    mix.add({0.48, 0.36, midiFrequency(79), 0.28f, 0, Timbre::Brass});
    for (int n : {60, 64, 67, 72}) mix.add({0.96, 1.0, midiFrequency(n), 0.16f, 0, Timbre::Brass});
    mix.add({0.96, 0.2, midiFrequency(84), 0.2f, 0, Timbre::Bell});
    mix.add({0.96, 1.0, midiFrequency(36), 0.25f, 0, Timbre::Bass});
    mix.echo(0.12, 0.25f, 0.3f);
    return mix.finish(0.8f);
}

// "Musics/chess001": the background music, written out as data (chords, melody) and
// rendered by the synthesiser into a seamless stereo loop.
namespace {

struct Chord {
    int root;                  // bass note (MIDI)
    std::array<int, 4> tones;  // pad voicing (MIDI)
};

// Cmaj7 Am7 Fmaj7 G6 | Cmaj7 Em7 Fmaj7 Gsus4 | Am7 Em7 Fmaj7 Cmaj7 | Dm7 G7 Em7 Am7 |
// Fmaj7 Em7 Dm7 G7 -> back to Cmaj7 at the top of the loop.
constexpr Chord kCmaj7{36, {55, 60, 64, 71}}, kAm7{45, {57, 60, 64, 67}},
    kFmaj7{41, {53, 57, 60, 64}}, kG6{43, {55, 59, 62, 64}}, kEm7{40, {52, 55, 59, 62}},
    kGsus4{43, {55, 60, 62, 67}}, kG7{43, {53, 55, 59, 62}}, kDm7{38, {53, 57, 60, 62}};
constexpr std::array<Chord, kMusicBars> kProgression = {
    kCmaj7, kAm7,   kFmaj7, kG6, kCmaj7, kEm7, kFmaj7, kGsus4, kAm7, kEm7,
    kFmaj7, kCmaj7, kDm7,   kG7, kEm7,   kAm7, kFmaj7, kEm7,   kDm7, kG7};

struct MelodyNote {
    int bar;
    float beat;
    float beats;
    int note;
};

constexpr MelodyNote kMelody[] = {
    {0, 0, 1.5f, 76},     {0, 1.5f, 0.5f, 74}, {0, 2, 2, 72},    {1, 0, 1, 69},
    {1, 1, 1, 72},        {1, 2, 2, 76},       {2, 0, 1.5f, 77}, {2, 1.5f, 0.5f, 76},
    {2, 2, 1, 74},        {2, 3, 1, 72},       {3, 0, 3, 74},    {3, 3, 1, 71},
    {4, 0, 1, 72},        {4, 1, 1, 76},       {4, 2, 1, 79},    {4, 3, 1, 76},
    {5, 0, 2, 74},        {5, 2, 1, 71},       {5, 3, 1, 67},    {6, 0, 1.5f, 69},
    {6, 1.5f, 0.5f, 72},  {6, 2, 2, 77},       {7, 0, 2, 74},    {7, 2, 1, 71},
    {8, 0, 2, 76},        {8, 2, 1, 79},       {8, 3, 1, 76},    {9, 0, 3, 74},
    {9, 3, 1, 71},        {10, 0, 1, 72},      {10, 1, 1, 74},   {10, 2, 2, 76},
    {11, 0, 4, 72},       {12, 0, 1, 74},      {12, 1, 1, 77},   {12, 2, 1, 81},
    {12, 3, 1, 77},       {13, 0, 2, 79},      {13, 2, 2, 74},   {14, 0, 1.5f, 76},
    {14, 1.5f, 0.5f, 74}, {14, 2, 2, 71},      {15, 0, 3, 72},   {15, 3, 1, 69},
    {16, 0, 2, 69},       {16, 2, 2, 72},      {17, 0, 2, 71},   {17, 2, 2, 67},
    {18, 0, 2, 69},       {18, 2, 1, 72},      {18, 3, 1, 74},   {19, 0, 2, 71},
    {19, 2, 2, 74}};

}  // namespace

AudioClip makeMusicChess001() {
    const double beat = 60.0 / kMusicBeatsPerMinute, bar = 4 * beat;
    MixBuffer mix(bar * kMusicBars, 2, true);
    for (int b = 0; b < kMusicBars; ++b) {
        const Chord& chord = kProgression[std::size_t(b)];
        const double t = b * bar;
        // Pads: the chord held for the bar, voices spread across the stereo field.
        for (std::size_t v = 0; v < chord.tones.size(); ++v) {
            mix.add({t, bar - 0.3, midiFrequency(chord.tones[v]), 0.055f, -0.6f + 0.4f * float(v),
                     Timbre::Pad});
        }
        // Bass: root on beats 1 and 3, the fifth leading on in every other bar.
        mix.add({t, beat * 1.8, midiFrequency(chord.root), 0.2f, 0, Timbre::Bass});
        const int second = b % 2 == 1 ? chord.root + 7 : chord.root;
        mix.add({t + 2 * beat, beat * 1.8, midiFrequency(second), 0.17f, 0, Timbre::Bass});
        // Plucked arpeggio in eighths from the second half on, quieter on the off-beats.
        if (b >= 8) {
            for (int e = 0; e < 8; ++e) {
                const int tone = chord.tones[std::size_t((e * 3 + b) % 4)] + 12;
                mix.add({t + e * beat / 2, beat / 3, midiFrequency(tone), e % 2 ? 0.035f : 0.05f,
                         e % 2 ? 0.5f : -0.5f, Timbre::Pluck});
            }
        } else if (b % 2 == 0) {
            mix.add({t, 0.1, midiFrequency(chord.tones[3] + 12), 0.05f, 0.4f, Timbre::Bell});
        }
    }
    // Melody on the electric piano, a little right of centre.
    for (const MelodyNote& n : kMelody) {
        mix.add({n.bar * bar + n.beat * beat, n.beats * beat * 0.9, midiFrequency(n.note), 0.15f,
                 0.15f, Timbre::Piano});
    }
    mix.echo(beat * 0.75, 0.32f, 0.35f);
    return mix.finish(0.7f);
}

}  // namespace chessroom::assets
