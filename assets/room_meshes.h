// The furnished room around the table: floor, walls, ceiling, a window with a view, a
// bookcase with books, a rug, an armchair, a plant, a pendant lamp and a picture.
// The room spans x, z in -kRoomHalf..kRoomHalf, from the floor (kFloorHeight) to the
// ceiling; the window is in the +z wall (behind Black), the bookcase against -x.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr float kRoomHalf = 36.0f;
inline constexpr float kCeilingHeight = 31.5f;

Mesh makeFloor();         // "Room/floor": planks, uv 1 tile = 12 units
Mesh makeWalls();         // "Room/walls": four walls facing inwards
Mesh makeCeiling();       // "Room/ceiling"
Mesh makeSkirting();      // "Room/skirting": painted boards along the walls
Mesh makeWindowFrame();   // "Room/windowFrame": frame, cross bars and sill
Mesh makeWindowView();    // "Room/windowView": the glass showing the outside (unlit)
Mesh makeShelf();         // "Room/shelf": bookcase carcass
Mesh makeBooks();         // "Room/books": books on the shelves (vertex colours)
Mesh makeRug();           // "Room/rug"
Mesh makeArmchair();      // "Room/armchair" (at the origin, seat facing -z)
Mesh makePlantPot();      // "Room/plantPot"
Mesh makePlantLeaves();   // "Room/plantLeaves"
Mesh makePendant();       // "Room/pendant": lamp over the table, hanging from the ceiling
Mesh makePictureFrame();  // "Room/pictureFrame": gilt frame, facing -x
Mesh makePicture();       // "Room/picture": the canvas inside the frame

}  // namespace chessroom::assets
