// Flat pictures of the pieces for the top view: the chess symbols of DejaVu Sans filled
// with the set's colours, with a contrasting halo so both colours read on both squares.
#pragma once

#include "assets/asset_types.h"
#include "assets/piece_meshes.h"

namespace chessroom::assets {

inline constexpr int kSpriteSize = 128;

// Fill, detail-line and halo colours of a set's sprites.
struct SpritePalette {
    Colour whiteBody, whiteLines, whiteHalo;
    Colour blackBody, blackLines, blackHalo;
};

const SpritePalette& spritePalette(int set);

Image makePieceSprite(int set, PieceShape shape, bool black);

// The soft round shadow under every piece: black with a radial alpha falloff.
Image makeShadowBlob(int size);

}  // namespace chessroom::assets
