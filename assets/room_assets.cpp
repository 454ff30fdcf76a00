// Registers the tables, the decorations and the room, with their pictures.
#include "assets/asset_registry.h"
#include "assets/room_meshes.h"
#include "assets/room_textures.h"
#include "assets/table_meshes.h"

namespace chessroom::assets {

// Fills the mesh and image tables with the makers of the tables, decorations and room. The
// functions are stored directly, with no wrapping lambda, because they need no arguments bound.
// Nothing is built here; a key such as "Room/floor" just leads to its maker.
void registerRoomAssets(AssetMakers& makers) {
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

    // A separate table from the meshes, so a surface and its picture can share a key, as
    // "Room/rug", "Room/ceiling" and "Extras/clockFace" do. Renaming one of the pair leaves the
    // other untouched.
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

}  // namespace chessroom::assets
