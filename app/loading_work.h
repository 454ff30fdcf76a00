// The work the loading screen does while its bar fills: making the assets the game's first
// frame shows (the room, the board, the default piece set), one asset per step, so that the
// bar reports how far the generation has come.
#pragma once

#include <memory>

#include "ui/loading_screen.h"

namespace chessroom::app {

std::shared_ptr<ui::LoadingWork> makeAssetLoadingWork();

}  // namespace chessroom::app
