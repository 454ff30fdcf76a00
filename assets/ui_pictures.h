// Small pictures of the interface and the board effects: high-score medals, move
// indicators, the check line and rings, and the promotion sparkle.
#pragma once

#include "assets/asset_types.h"

namespace chessroom::assets {

enum class MedalKind { Gold, Silver, Bronze };
Image makeMedal(MedalKind kind);  // 128 x 128: ribbon, rim, star and rank number

enum class IndicatorKind { Blue, Green, Red };
// 128 x 128, transparent: blue = selection ring, green = target dot with halo,
// red = last-move corner brackets.
Image makeIndicator(IndicatorKind kind);

Image makeCheckLine();  // 256 x 32: a glowing red line, soft at both ends
Image makeCheckRing();  // 128 x 128: a red ring with a glow
Image makeSparkle();    // 64 x 64: a four-pointed white-gold star with a halo

Mesh makeIndicatorDisc();  // flat 1 x 1 quad facing +y, centred
Mesh makeCheckLineQuad();  // flat quad x 0..1, z -0.5..0.5
Mesh makeSparkleMesh();    // two crossed upright quads, both sides, 1 x 1

}  // namespace chessroom::assets
