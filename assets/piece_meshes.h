// The 3D bodies of the chess pieces: three sets of six shapes. Kings to pawns are turned
// (lathe) profiles with their carved details (cross, crown, mitre slit, crenellations);
// knights are sculpted heads. All stand on y = 0, centred on the y axis.
#pragma once

#include <string>

#include "assets/asset_types.h"
#include "assets/mesh_builder.h"

namespace chessroom::assets {

enum class PieceShape { Rook, Knight, Bishop, Queen, King, Pawn };

inline constexpr int kPieceSets = 3;
inline constexpr int kLatheSegments = 48;

// Set 0: classic turned wood; 1: polished marble, slender with double beads; 2: modern
// minimal. White's knights look along +x (to White's right, their profile towards both
// players) and its bishops' slits -z, towards White; Black's pieces are the same turned by
// half a turn.
Mesh makePieceMesh(int set, PieceShape shape, bool black, const std::string& name);

// Piece letter of a shape ("R" "N" "B" "Q" "K" "p").
const char* pieceLetter(PieceShape shape);

// The parts, for the builders of the individual sets.
void addClassicPiece(MeshBuilder& mb, int set, PieceShape shape);
void addModernPiece(MeshBuilder& mb, PieceShape shape);
// Knight head above a base whose top is at `baseTop`, the muzzle along +x (turned for Black).
// `angular` gives the modern set's faceted head.
void addKnightHead(MeshBuilder& mb, float baseTop, float scale, bool angular);

}  // namespace chessroom::assets
