// Pictures of the board: the three square textures, the rank and file labels and the
// wood species used by the board frames, tables and furniture.
#pragma once

#include <string>

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr int kCheckersSize = 512;

// "CheckersTextures/checkers1".."3": texel row 0 is rank 8, column 0 is file a; a1 dark.
Image makeCheckersTexture(int number);

// Label atlas: a 4 x 4 grid of cells, "a".."h" in the first two rows, "1".."8" in the
// last two; white glyphs on transparent.
Image makeLabelAtlas();
inline constexpr int kLabelAtlasCells = 4;

// Wood species by name: "walnut", "maple", "oak", "cherry", "ebony", "mahogany".
// Unknown names give walnut.
Image makeWoodTexture(const std::string& species);

}  // namespace chessroom::assets
