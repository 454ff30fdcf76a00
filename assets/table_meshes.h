// The two tables and the decorations standing on them. The table tops are at y = 0 and
// the floor at kFloorHeight; the decorations stand on y = 0.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr float kFloorHeight = -13.5f;
inline constexpr float kRoundTableRadius = 11.8f;
inline constexpr float kSquareTableHalf = 11.5f;

Mesh makeRoundTableTop();    // "Tables/table1top": cherry disc with a rounded edge
Mesh makeRoundTableBase();   // "Tables/table1base": turned pedestal on a flared foot
Mesh makeSquareTableTop();   // "Tables/table2top": thick walnut slab with a moulded edge
Mesh makeSquareTableBase();  // "Tables/table2base": turned legs and apron

Mesh makeVase();            // "Extras/vase"
Mesh makeFlowers();         // "Extras/flowers": stems, leaves and blossoms (vertex colours)
Mesh makeChessClock();      // "Extras/clock": the case with its two buttons
Mesh makeChessClockFace();  // "Extras/clockFace": the two dials (front, facing -z)
Mesh makeTableLamp();       // "Extras/lamp": base and stem
Mesh makeTableLampShade();  // "Extras/lampShade"

}  // namespace chessroom::assets
