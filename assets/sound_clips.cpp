#include "assets/sound_clips.h"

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

}  // namespace chessroom::assets
