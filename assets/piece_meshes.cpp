#include "assets/piece_meshes.h"

namespace chessroom::assets {

const char* pieceLetter(PieceShape shape) {
    switch (shape) {
        case PieceShape::Rook:
            return "R";
        case PieceShape::Knight:
            return "N";
        case PieceShape::Bishop:
            return "B";
        case PieceShape::Queen:
            return "Q";
        case PieceShape::King:
            return "K";
        case PieceShape::Pawn:
            return "p";
    }
    return "p";
}

Mesh makePieceMesh(int set, PieceShape shape, bool black, const std::string& name) {
    MeshBuilder mb(name);
    // The shapes are built facing +z (White's way); Black's get a half turn about y (no
    // mirroring, winding kept).
    if (black) mb.setTransform(rotationY(180));
    if (set == 2) {
        addModernPiece(mb, shape);
    } else {
        addClassicPiece(mb, set, shape);
    }
    return mb.finish();
}

}  // namespace chessroom::assets
