// Pictures of the room: floor planks, wallpaper, ceiling plaster, the rug, the view
// through the window, upholstery, the painting, the chess clock's dials and the glaze
// of the vase.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

Image makeFloorPlanks();  // 512, tiles; planks run along u
Image makeWallpaper();    // 256, tiles; soft stripes with a small motif
Image makeCeilingPlaster();
Image makeRugImage();         // 512 x 512: borders, field and medallion
Image makeWindowViewImage();  // 256: sky, hills and trees
Image makeFabric();           // 128, tiles; woven upholstery
Image makePaintingImage();    // 256: a small landscape in oils
Image makeClockFaceImage();   // 512 x 256: two dials side by side
Image makeCeramicGlaze();     // 128, tiles

}  // namespace chessroom::assets
