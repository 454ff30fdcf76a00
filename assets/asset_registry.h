// How the generator modules hand their assets to the catalogue: each registers a maker
// per name; the catalogue calls a maker the first time its name is asked for.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr int kPieceSetCount = 3;
inline constexpr int kPieceTemplateCount = 12;

struct AssetMakers {
    std::map<std::string, std::function<Mesh()>, std::less<>> meshes;
    std::map<std::string, std::function<Image()>, std::less<>> images;
    std::map<std::string, std::function<AudioClip()>, std::less<>> clips;
};

void registerSharedAssets(AssetMakers& makers);   // white, missing
void registerPieceAssets(AssetMakers& makers);    // piece meshes, sprites, shadow, piece textures
void registerBoardAssets(AssetMakers& makers);    // checkers, labels, borders, wood textures
void registerRoomAssets(AssetMakers& makers);     // tables, decorations, the room
void registerPictureAssets(AssetMakers& makers);  // avatars, medals, indicators, particles
void registerSoundAssets(AssetMakers& makers);    // effects and music

// The 36 piece templates, set-major (set * 12 + template index).
std::vector<PieceTemplate> makePieceTemplates();
// The placed objects of the room, board and tables.
std::vector<SceneItem> makeRoomScene();

Mesh makeMissingMesh();
Image makeMissingImage();

}  // namespace chessroom::assets
