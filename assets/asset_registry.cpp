// The names of the catalogue: each generator module's assets registered by name, plus
// the plain white texture and the visible defaults for unknown names.
#include "assets/asset_registry.h"

#include <string>

#include "assets/avatar_images.h"
#include "assets/board_meshes.h"
#include "assets/board_textures.h"
#include "assets/image_canvas.h"
#include "assets/mesh_builder.h"
#include "assets/room_meshes.h"
#include "assets/room_textures.h"
#include "assets/sound_clips.h"
#include "assets/table_meshes.h"
#include "assets/ui_pictures.h"

namespace chessroom::assets {

// The magenta goes in as vertex colour, which multiplies the material's texel and colour, so the
// cube needs no texture of its own.
Mesh makeMissingMesh() {
    MeshBuilder mb("Shared/missing");
    mb.setColour({255, 0, 255, 255});
    mb.box({0, 0.25f, 0}, {0.25f, 0.25f, 0.25f});
    return mb.finish();
}

Image makeMissingImage() {
    // Magenta and black checks: impossible to mistake for a real texture.
    Image img = makeImage(16, 16, rgb(255, 0, 255));
    // The checks are 4 pixels wide: (5, 6) gives 1 + 1 = 2, even, and stays magenta, while (5, 2)
    // gives 1 + 0 = 1, odd, and turns black. Four checks per side is an even count, so the pattern
    // carries on unbroken when the texture repeats.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (((x / 4) + (y / 4)) % 2 == 0) continue;
            setPixel(img, x, y, {0, 0, 0, 255});
        }
    }
    // makeImage is given no name, so it is filled in here by hand, matching the key used in
    // registerSharedAssets.
    img.name = "Shared/missing";
    return img;
}

// Adds the two general images. The piece shadow also has a "Shared/" name but belongs to
// registerPieceAssets.
void registerSharedAssets(AssetMakers& makers) {
    // White texels leave the material and vertex colours unchanged when multiplied, which is what
    // makes this the image for plain-coloured surfaces.
    makers.images["Shared/white"] = [] { return makeImage(4, 4, {1, 1, 1, 1}); };
    makers.images["Shared/missing"] = [] { return makeMissingImage(); };
}

void registerBoardAssets(AssetMakers& makers) {
    makers.meshes["Board/checkers"] = [] { return makeCheckersMesh(); };
    makers.meshes["Board/numbers"] = [] { return makeLabelsMesh(); };
    makers.images["Board/numbers"] = [] { return makeLabelAtlas(); };
    // Names count from 1 but makeBorderMesh counts from 0, so "Board/border1" calls
    // makeBorderMesh(0). The index is captured by value because the maker runs long after this
    // loop variable is gone.
    for (int i = 0; i < kBorderCount; ++i) {
        makers.meshes["Board/border" + std::to_string(i + 1)] = [i] { return makeBorderMesh(i); };
    }
    // Unlike the borders, n goes to the generator unshifted: "checkers1" calls
    // makeCheckersTexture(1).
    for (int n = 1; n <= 3; ++n) {
        makers.images["CheckersTextures/checkers" + std::to_string(n)] = [n] {
            return makeCheckersTexture(n);
        };
    }
    // The word serves both as the end of the key and as the argument of makeWoodTexture, so a new
    // species must be one that function knows. Each closure keeps its own copy of the string.
    for (const char* species : {"walnut", "maple", "oak", "cherry", "ebony", "mahogany"}) {
        const std::string name = species;
        makers.images["Wood/" + name] = [name] { return makeWoodTexture(name); };
    }
}

void registerRoomAssets(AssetMakers& makers) {
    // These generators take no arguments, so the functions are stored directly and nothing is
    // built yet. Assigning through [] replaces an earlier maker of the same name without notice.
    auto& m = makers.meshes;
    m["Tables/table1top"] = makeRoundTableTop;
    m["Tables/table1base"] = makeRoundTableBase;
    m["Tables/table2top"] = makeSquareTableTop;
    m["Tables/table2base"] = makeSquareTableBase;
    m["Extras/vase"] = makeVase;
    m["Extras/flowers"] = makeFlowers;
    m["Extras/clock"] = makeChessClock;
    m["Extras/clockFace"] = makeChessClockFace;
    m["Extras/lamp"] = makeTableLamp;
    m["Extras/lampShade"] = makeTableLampShade;
    m["Room/floor"] = makeFloor;
    m["Room/walls"] = makeWalls;
    m["Room/ceiling"] = makeCeiling;
    m["Room/skirting"] = makeSkirting;
    m["Room/windowFrame"] = makeWindowFrame;
    m["Room/windowView"] = makeWindowView;
    m["Room/shelf"] = makeShelf;
    m["Room/books"] = makeBooks;
    m["Room/rug"] = makeRug;
    m["Room/armchair"] = makeArmchair;
    m["Room/plantPot"] = makePlantPot;
    m["Room/plantLeaves"] = makePlantLeaves;
    m["Room/pendant"] = makePendant;
    m["Room/pictureFrame"] = makePictureFrame;
    m["Room/picture"] = makePicture;

    // Images live in their own map, so "Room/rug" can name both a mesh and an image: makeRug
    // builds the first, makeRugImage the second.
    auto& i = makers.images;
    i["Room/floorPlanks"] = makeFloorPlanks;
    i["Room/wallpaper"] = makeWallpaper;
    i["Room/ceiling"] = makeCeilingPlaster;
    i["Room/rug"] = makeRugImage;
    i["Room/windowView"] = makeWindowViewImage;
    i["Room/fabric"] = makeFabric;
    i["Room/picture"] = makePaintingImage;
    i["Extras/clockFace"] = makeClockFaceImage;
    i["Extras/ceramic"] = makeCeramicGlaze;
}

void registerPictureAssets(AssetMakers& makers) {
    // Keys run from 0 to kAvatarCount - 1 and equal the index given to makeAvatar; the last one
    // yields the pawn emblem instead of a face.
    for (int i = 0; i < kAvatarCount; ++i) {
        makers.images["Avatars/" + std::to_string(i)] = [i] { return makeAvatar(i); };
    }
    makers.images["tgHSMedals/medalGold"] = [] { return makeMedal(MedalKind::Gold); };
    makers.images["tgHSMedals/medalSilver"] = [] { return makeMedal(MedalKind::Silver); };
    makers.images["tgHSMedals/medalBronze"] = [] { return makeMedal(MedalKind::Bronze); };
    makers.images["Indicators/blue"] = [] { return makeIndicator(IndicatorKind::Blue); };
    makers.images["Indicators/green"] = [] { return makeIndicator(IndicatorKind::Green); };
    makers.images["Indicators/red"] = [] { return makeIndicator(IndicatorKind::Red); };
    makers.images["Indicators/checkLine"] = makeCheckLine;
    makers.images["Indicators/checkRing"] = makeCheckRing;
    makers.images["Particles/sparkle"] = makeSparkle;
    makers.meshes["Indicators/disc"] = makeIndicatorDisc;
    makers.meshes["Indicators/checkLine"] = makeCheckLineQuad;
    makers.meshes["Particles/sparkle"] = makeSparkleMesh;
}

void registerSoundAssets(AssetMakers& makers) {
    // Storing the functions costs next to nothing; the long music clip in particular is generated
    // when its maker is called.
    makers.clips["Sounds/buttonClick"] = makeButtonClick;
    makers.clips["Sounds/pieceMove"] = makePieceMove;
    makers.clips["Sounds/kingCheck"] = makeKingCheck;
    makers.clips["Sounds/promote"] = makePromote;
    makers.clips["Sounds/gameWin"] = makeGameWin;
    makers.clips["Musics/chess001"] = makeMusicChess001;
}

}  // namespace chessroom::assets
