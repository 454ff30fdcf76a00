// The work the loading screen does while the logo shows and its bar fills: making the assets
// the game's first frame shows and plays (the room, the board, the default piece set, the
// sounds and the music), on helper threads where the machine has processors to spare, else
// a slice of each frame on the main thread. The bar reports the share taken in.
#pragma once

#include <memory>

#include "assets/asset_preloading.h"
#include "ui/loading_screen.h"

namespace chessroom::app {

// What the game scene's first frame needs from the catalogue.
assets::AssetPreloading::Names firstFrameAssetNames();

// The loading work on `helperThreads` helpers (the default: what the processors this process
// may use afford); it starts making the assets at once.
std::shared_ptr<ui::LoadingWork> makeAssetLoadingWork(
    unsigned helperThreads = assets::AssetPreloading::helpersFor(assets::usableProcessors()));

}  // namespace chessroom::app
