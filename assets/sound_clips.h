// The game's sounds, synthesised: button click, piece placed, check, promotion, win,
// and the background music "Musics/chess001".
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

AudioClip makeButtonClick();  // a soft wooden tick, 0.32 s with its ring-out
AudioClip makePieceMove();    // a felted piece set down on wood, 0.35 s
AudioClip makeKingCheck();    // two bell strokes falling a third, 1.6 s
AudioClip makePromote();      // a rising sparkle arpeggio, 1.5 s
AudioClip makeGameWin();      // a short brass fanfare ending on a chord, 2.8 s

// About 67 s of calm music at 72 beats per minute: pads over a twenty-bar progression in
// C major, a piano melody, bass and plucked arpeggios with a soft echo. Stereo, and a
// seamless loop: every tail that runs past the end is mixed into the beginning.
AudioClip makeMusicChess001();
inline constexpr double kMusicBeatsPerMinute = 72.0;
inline constexpr int kMusicBars = 20;

}  // namespace chessroom::assets
