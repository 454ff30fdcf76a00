// The placed objects of the game scene that the assets provide, as a list the scene
// builder instantiates (AssetCatalog::roomScene()). Names of groups the game looks up:
//
//   "Room"                              walls, floor, furniture (static)
//   "table1parent", "table2parent"      the two tables (children "table<n>top", "table<n>base");
//                                       table 2 active (the default table)
//   "TableExtras"                       the decorations on the table
//   "boardBorder1parent".."4"           the frames (child "boardBorder<n>"); border 4 active
//   "checkersParent"                    at the default board height - 0.001, children
//                                       "checkers" (the squares) and "CanvasBoardNumbers"
//   "BoardPlaces"                       at the default board height, children
//   "Place_a1".."Place_h8" "moveOutPlacesWhite", "moveOutPlacesBlack"   children "0".."15", beside
//   the board "PiecesParent", "PiecesOutParent", "MoveIndicatorsParent"   empty parents
//   "IndicatorBlueObj", "IndicatorGreenObj", "IndicatorRedObj"  inactive indicator templates
//   "IndicatorCheckParent"              inactive; children "IndicatorCheck", "Round1", "Round2"
//   "ParticlePromotion"                 inactive template: a burst of sparkle sprites
//   "PiecePrefabs1".."3"                inactive groups of the 12 piece templates, each with
//                                       "innerMesh", "piecesShadow" and "2dPiece"
#pragma once

#include <vector>

#include "assets/asset_types.h"

namespace chessroom::assets {

// Default selections the list is laid out for (the game re-applies its own).
inline constexpr int kDefaultTable = 1;
inline constexpr int kDefaultBorder = 3;
inline constexpr int kDefaultCheckers = 1;

// Centre of a square, file and rank 0..7, at height y.
Vec3 squareCentre(int file, int rank, float y);
// Place i (0..15) beside the board for the captured pieces of White or of Black.
Vec3 outPlace(bool white, int i);

}  // namespace chessroom::assets
