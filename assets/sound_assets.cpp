// Registers the sound effects and the music.
#include "assets/asset_registry.h"
#include "assets/sound_clips.h"

namespace chessroom::assets {

// Maps clip names to maker functions without calling them, so registering renders no audio; the
// synthesis runs only when a stored maker is called.
void registerSoundAssets(AssetMakers& makers) {
    makers.clips["Sounds/buttonClick"] = makeButtonClick;
    makers.clips["Sounds/pieceMove"] = makePieceMove;
    makers.clips["Sounds/kingCheck"] = makeKingCheck;
    makers.clips["Sounds/promote"] = makePromote;
    makers.clips["Sounds/gameWin"] = makeGameWin;
    // Unlike the mono one-shots above, this maker returns a stereo clip flagged as looping.
    makers.clips["Musics/chess001"] = makeMusicChess001;
}

}  // namespace chessroom::assets
