// The program's icon: a white knight on a corner of the board, on a rounded wooden tile. Drawn
// at build time for the desktop menu and for the web page's home-screen icon.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

// A square RGBA icon of `size` pixels (16 to 1024; other sizes are clamped).
Image makeAppIcon(int size);

}  // namespace chessroom::assets
