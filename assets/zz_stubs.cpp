/*
 * Defines the picture and sound registration functions with empty bodies.
 */
#include "assets/asset_registry.h"
namespace chessroom::assets {
void registerPictureAssets(AssetMakers&) {}
void registerSoundAssets(AssetMakers&) {}
}  // namespace chessroom::assets
