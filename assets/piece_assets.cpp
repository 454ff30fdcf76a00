// Registers the pieces: meshes of the three sets, their textures, the top-view sprites,
// the shadow, and the 36 templates that tie them together for the scene.
#include <array>
#include <string>

#include "assets/asset_registry.h"
#include "assets/image_canvas.h"
#include "assets/mesh_builder.h"
#include "assets/piece_meshes.h"
#include "assets/piece_sprites.h"
#include "assets/texture_noise.h"

namespace chessroom::assets {

// Builds the piece meshes, registers makers for the piece meshes, sprites, shadow and textures,
// and lists the templates that refer to them. A set number, shape and colour are turned into a
// two-letter code, and that code into the asset keys. registerPieceAssets stores makers under
// those keys, while makePieceTemplates writes the same keys into its templates as plain strings.
// The two are linked by spelling alone, so a key changed in one must be changed in the other.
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
    // Set 2 has its own builder. Any other number goes to addClassicPiece, which also receives the
    // set. The half turn has to be in place before either call: addBishop, for instance, reads the
    // builder's current transform, composes its domes onto it and then restores it.
    if (set == 2) {
        addModernPiece(mb, shape);
    } else {
        addClassicPiece(mb, set, shape);
    }
    return mb.finish();
}

namespace {

// Template order of the scene: rook, knight, bishop, queen, king, pawn; White then Black.
constexpr std::array<PieceShape, 6> kTemplateShapes = {PieceShape::Rook,   PieceShape::Knight,
                                                       PieceShape::Bishop, PieceShape::Queen,
                                                       PieceShape::King,   PieceShape::Pawn};
// Parallel to kTemplateShapes: the same index picks the shape and its name, so both arrays must be
// reordered together.
constexpr std::array<const char*, 6> kTemplateNames = {
    "PrefabRook", "PrefabKnight", "PrefabBishop", "PrefabQueen", "PrefabKing", "PrefabPawn"};

// Colour first, then the shape's letter: "wN" is a white knight, "bp" a black pawn. The
// std::string around the first part is needed because two C strings cannot be joined with +.
std::string pieceCode(PieceShape shape, bool black) {
    return std::string(black ? "b" : "w") + pieceLetter(shape);
}

// Texture and highlight of each set and colour (index set * 2 + black).
struct PieceFinish {
    // Key of a texture registered in registerPieceAssets below.
    const char* image;
    Colour colour;
    float specular;
    float shininess;
};
// Two rows per set, white before black: black marble is set 1, so 1 * 2 + 1 = 3. A further set
// needs two more rows, or makePieceTemplates would read past the end.
constexpr PieceFinish kFinishes[6] = {{"PieceTextures/woodLight", {1, 1, 1, 1}, 0.35f, 28},
                                      {"PieceTextures/woodDark", {1, 1, 1, 1}, 0.4f, 28},
                                      {"PieceTextures/marbleWhite", {1, 1, 1, 1}, 0.75f, 80},
                                      {"PieceTextures/marbleBlack", {1, 1, 1, 1}, 0.8f, 80},
                                      {"PieceTextures/satinWhite", {1, 1, 1, 1}, 0.5f, 40},
                                      {"PieceTextures/satinBlack", {1, 1, 1, 1}, 0.55f, 40}};

// Turned wood: the grain runs up the piece (the lathe's v), so the tile is the wood
// pattern turned by a quarter.
Image turnedWood(const WoodStyle& style, int seed) {
    // Swapping the arguments makes the quarter turn: the pixel at u = 0.2, v = 0.7 takes the
    // pattern's value at (0.7, 0.2).
    return shadeImage(256, 256,
                      [&](float u, float v, int, int) { return woodAt(v, u, style, seed); });
}

}  // namespace

void registerPieceAssets(AssetMakers& makers) {
    for (int set = 0; set < kPieceSetCount; ++set) {
        for (int black = 0; black < 2; ++black) {
            for (PieceShape shape : kTemplateShapes) {
                const std::string code = pieceCode(shape, black != 0);
                // Sets count from 0 in the code but from 1 in the keys, so the black queen of set
                // 2 is "PiecePrefabs3/bQ" here and "Pieces2D/set3/bQ" among the images.
                const std::string meshName = "PiecePrefabs" + std::to_string(set + 1) + "/" + code;
                // Captured by value, since set, black, shape and meshName are all out of scope
                // when the maker is called later.
                makers.meshes[meshName] = [=] {
                    return makePieceMesh(set, shape, black != 0, meshName);
                };
                makers.images["Pieces2D/set" + std::to_string(set + 1) + "/" + code] = [=] {
                    return makePieceSprite(set, shape, black != 0);
                };
            }
        }
    }
    // A quad of side 1 centred on the origin, so the scale in a template's transform is directly
    // the shadow's width.
    makers.meshes["Shared/pieceShadow"] = [] {
        MeshBuilder mb("Shared/pieceShadow");
        mb.flatQuad(-0.5f, -0.5f, 0.5f, 0.5f, 0);
        return mb.finish();
    };
    makers.meshes["Shared/spriteQuad"] = [] {
        MeshBuilder mb("Shared/spriteQuad");
        mb.flatQuad(-0.5f, -0.5f, 0.5f, 0.5f, 0);
        return mb.finish();
    };
    makers.images["Shared/pieceShadow"] = [] { return makeShadowBlob(128); };

    // The texture keys from here on must match the image names in kFinishes exactly.
    makers.images["PieceTextures/woodLight"] = [] {
        return turnedWood({rgb(236, 208, 164), rgb(210, 170, 118), 14, 0.3f, 0.25f}, 101);
    };
    makers.images["PieceTextures/woodDark"] = [] {
        return turnedWood({rgb(92, 52, 32), rgb(52, 28, 16), 16, 0.35f, 0.35f}, 202);
    };
    makers.images["PieceTextures/marbleWhite"] = [] {
        return marbleImage(
            256, {rgb(240, 238, 232), rgb(150, 150, 158), rgb(222, 218, 210), 1, 3, 2.4f, 7}, 303);
    };
    makers.images["PieceTextures/marbleBlack"] = [] {
        return marbleImage(
            256, {rgb(28, 44, 38), rgb(120, 150, 136), rgb(14, 24, 22), 1, 3, 2.6f, 9}, 404);
    };
    makers.images["PieceTextures/satinWhite"] = [] {
        return speckleImage(128, rgb(240, 236, 226), 0.03f, 505);
    };
    makers.images["PieceTextures/satinBlack"] = [] {
        return speckleImage(128, rgb(52, 54, 60), 0.06f, 606);
    };
}

// Lists the templates set by set, so a template's position is set * kPieceTemplateCount + index.
std::vector<PieceTemplate> makePieceTemplates() {
    std::vector<PieceTemplate> templates;
    for (int set = 0; set < kPieceSetCount; ++set) {
        for (int index = 0; index < kPieceTemplateCount; ++index) {
            // Indices 0 to 5 are White's and 6 to 11 Black's, with index % 6 giving the shape.
            // Index 8 is black and 8 % 6 = 2, which makes it "PrefabBishopBlack" with code "bB".
            const bool black = index >= 6;
            const PieceShape shape = kTemplateShapes[std::size_t(index % 6)];
            const std::string code = pieceCode(shape, black);
            const PieceFinish& finish = kFinishes[set * 2 + (black ? 1 : 0)];
            PieceTemplate t;
            // The set is not part of the name, so the same name comes back in each set; the mesh
            // and sprite keys tell them apart.
            t.name = std::string(kTemplateNames[std::size_t(index % 6)]) + (black ? "Black" : "");
            t.code = code;
            t.innerMesh = "PiecePrefabs" + std::to_string(set + 1) + "/" + code;
            t.innerMaterial.image = finish.image;
            t.innerMaterial.colour = finish.colour;
            t.innerMaterial.specular = finish.specular;
            t.innerMaterial.shininess = finish.shininess;
            t.shadowMesh = "Shared/pieceShadow";
            t.shadowMaterial = {"Shared/pieceShadow", {1, 1, 1, 1}, 0, 1, true, true, false};
            // Just above the surface; wider for the broad-based pieces.
            const float shadow = shape == PieceShape::Pawn ? 0.75f : 0.9f;
            t.shadowTransform = {{0, 0.004f, 0}, {}, {shadow, 1, shadow}};
            t.spriteMesh = "Shared/spriteQuad";
            t.spriteMaterial = {"Pieces2D/set" + std::to_string(set + 1) + "/" + code,
                                {1, 1, 1, 1},
                                0,
                                1,
                                true,
                                true,
                                false};
            // At 0.02 the sprite lies above the shadow's 0.004, which keeps the two flat quads
            // from sharing a plane.
            t.spriteTransform = {{0, 0.02f, 0}, {}, {0.94f, 1, 0.94f}};
            templates.push_back(std::move(t));
        }
    }
    return templates;
}

}  // namespace chessroom::assets
