// The catalogue: names the game uses exist, unknown names get visible defaults and one log
// line, assets are made once and deterministically, and the scene list is consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_catalog.h"
#include "core/log.h"

namespace chessroom::assets {
namespace {

// Drives a catalogue through lookups by name, preloading and releasing, and checks which results
// and log lines come back. Each test builds its own catalogue, so made assets and already reported
// names don't carry over from one test to the next. Lookups return references that are held while
// other calls run, and address comparisons show whether the object stayed the same. Where log
// lines are counted, the LogCapture has to exist before the calls it is to witness. The last tests
// read the scene list and compare its names and positions with the meshes and images it refers to.
TEST(AssetCatalog, KnowsEveryResourceNameTheGameLoads) {
    AssetCatalog cat;
    std::vector<std::string> images = {"CheckersTextures/checkers1",
                                       "CheckersTextures/checkers2",
                                       "CheckersTextures/checkers3",
                                       "tgHSMedals/medalGold",
                                       "tgHSMedals/medalSilver",
                                       "tgHSMedals/medalBronze",
                                       "Indicators/blue",
                                       "Indicators/green",
                                       "Indicators/red",
                                       "Indicators/checkLine",
                                       "Indicators/checkRing",
                                       "Particles/sparkle",
                                       "Board/numbers",
                                       "Shared/pieceShadow"};
    // The bound is inclusive: eleven avatars, 0 to 10.
    for (int i = 0; i <= 10; ++i) images.push_back("Avatars/" + std::to_string(i));
    for (const std::string& name : images) EXPECT_TRUE(cat.hasImage(name)) << name;
    for (const char* name : {"Musics/chess001", "Sounds/buttonClick", "Sounds/kingCheck",
                             "Sounds/promote", "Sounds/gameWin"}) {
        EXPECT_TRUE(cat.hasClip(name)) << name;
    }
    // Sets count from 1 in asset names, so this asks for 3 x 12 = 36 piece meshes and as many flat
    // images, for example "PiecePrefabs2/bN" and "Pieces2D/set2/bN".
    for (int set = 1; set <= 3; ++set) {
        for (const char* code :
             {"wR", "wN", "wB", "wQ", "wK", "wp", "bR", "bN", "bB", "bQ", "bK", "bp"}) {
            EXPECT_TRUE(cat.hasMesh("PiecePrefabs" + std::to_string(set) + "/" + code))
                << set << code;
            EXPECT_TRUE(cat.hasImage("Pieces2D/set" + std::to_string(set) + "/" + code))
                << set << code;
        }
    }
    for (int b = 1; b <= 4; ++b) EXPECT_TRUE(cat.hasMesh("Board/border" + std::to_string(b)));
}

// A lookup of an unknown name still returns something usable. The three unknown names, one image,
// one mesh and one clip, give one log line each.
TEST(AssetCatalog, UnknownNamesGiveVisibleDefaultsAndLogOnce) {
    AssetCatalog cat;
    LogCapture log;
    const Image& img = cat.image("Avatars/99");
    EXPECT_EQ(img.at(0, 0).r, 255);  // magenta check
    EXPECT_EQ(img.at(0, 0).g, 0);
    EXPECT_FALSE(cat.mesh("Nope/mesh").empty());
    EXPECT_EQ(cat.clip("Musics/chess002").sampleRate, 44100);
    // Handing out a default does not make the name known: the has-query still answers no after the
    // lookup above.
    EXPECT_FALSE(cat.hasImage("Avatars/99"));
    // Asks for the same unknown name again; the count of 3 below holds only if this repeat adds no
    // line.
    cat.image("Avatars/99");
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("Avatars/99"));
    EXPECT_TRUE(log.contains("Musics/chess002"));
}

// Two separate catalogues stand in for two runs. The comparisons are exact, without tolerance, so
// a generator that depends on unseeded randomness or on shared state that changes between calls
// would fail here.
TEST(AssetCatalog, MakesEachAssetOnceAndTheSameWayEveryRun) {
    AssetCatalog first, second;
    const Image& avatar = first.image("Avatars/3");
    EXPECT_EQ(&avatar, &first.image("Avatars/3"));  // cached, stable reference
    for (const char* name :
         {"Avatars/3", "CheckersTextures/checkers1", "Pieces2D/set2/bN", "Room/rug"}) {
        EXPECT_EQ(first.image(name).pixels, second.image(name).pixels) << name;
    }
    for (const char* name : {"PiecePrefabs1/wN", "PiecePrefabs3/bB", "Board/border1"}) {
        const Mesh& a = first.mesh(name);
        const Mesh& b = second.mesh(name);
        // Has to stop the test on a mismatch, since the loop below indexes both vertex lists with
        // the size of the first.
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << name;
        EXPECT_EQ(a.indices, b.indices) << name;
        for (std::size_t i = 0; i < a.vertices.size(); ++i) {
            // One position coordinate and one normal coordinate are sampled per vertex. ASSERT
            // ends the test at the first difference instead of reporting thousands.
            ASSERT_EQ(a.vertices[i].position.x, b.vertices[i].position.x) << name;
            ASSERT_EQ(a.vertices[i].normal.y, b.vertices[i].normal.y) << name;
        }
    }
    EXPECT_EQ(first.clip("Sounds/gameWin").samples, second.clip("Sounds/gameWin").samples);
    EXPECT_EQ(first.image("Avatars/3").name, "Avatars/3");
}

// One catalogue is preloaded and the other makes the same assets by plain lookup, which serves as
// the reference. "Room/rug" is listed twice on purpose: a duplicate in the request must neither
// log nor disturb the result.
TEST(AssetCatalog, PreloadOnHelperThreadsMakesWhatLookupsMake) {
    AssetCatalog preloaded, looked;
    const std::vector<std::string> images = {"Avatars/3", "CheckersTextures/checkers1", "Room/rug",
                                             "Wood/walnut", "Room/rug"};
    const std::vector<std::string> meshes = {"PiecePrefabs1/wN", "Board/border1", "Room/floor"};
    LogCapture log;
    // Meshes come first and images second. Both parameters take lists of names, so swapping them
    // would still compile.
    preloaded.preload(meshes, images);
    EXPECT_TRUE(log.lines().empty());
    for (const std::string& name : images) {
        const Image& a = preloaded.image(name);
        EXPECT_EQ(a.name, name);
        EXPECT_EQ(a.pixels, looked.image(name).pixels) << name;
    }
    for (const std::string& name : meshes) {
        EXPECT_EQ(preloaded.mesh(name).indices, looked.mesh(name).indices) << name;
    }
    // A second preload makes nothing again: references stay put.
    const Image* rug = &preloaded.image("Room/rug");
    // An empty mesh list is allowed. The pointer taken before this call is compared after it, so
    // replacing the stored image would show up.
    preloaded.preload({}, {"Room/rug"});
    EXPECT_EQ(rug, &preloaded.image("Room/rug"));
}

// The request holds two unknown names and one known one, so exactly two lines are expected. The
// unknown names don't keep the rest of the request from being accepted.
TEST(AssetCatalog, PreloadReportsUnknownNamesOnceAsLookupsDo) {
    AssetCatalog cat;
    LogCapture log;
    cat.preload({"Nope/mesh"}, {"Avatars/99", "Avatars/1"});
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.contains("Avatars/99"));
    EXPECT_TRUE(log.contains("Nope/mesh"));
    EXPECT_TRUE(cat.hasImage("Avatars/1"));
}

// Releasing empties the pixels but keeps the Image object, so references held elsewhere stay
// valid; the next lookup fills the same object again.
TEST(AssetCatalog, ReleasedPixelsComeBackInTheSameImageWhenAskedAgain) {
    AssetCatalog cat;
    const Image& rug = cat.image("Room/rug");
    // Must be a copy, not a reference: the release below empties the original, and the copy is
    // what the remade pixels are compared with.
    const std::vector<std::uint8_t> pixels = rug.pixels;
    ASSERT_FALSE(pixels.empty());
    cat.releaseImagePixels("Room/rug");
    cat.releaseImagePixels("Avatars/99");  // unknown: nothing happens
    // Has to be checked before the next lookup, because that lookup brings the pixels back.
    EXPECT_TRUE(rug.pixels.empty());
    EXPECT_EQ(&cat.image("Room/rug"), &rug);
    EXPECT_EQ(rug.pixels, pixels);
    EXPECT_EQ(rug.name, "Room/rug");
}

// The same contract for sounds: the clip's address survives the release, and its samples come back
// identical.
TEST(AssetCatalog, ReleasedSamplesComeBackInTheSameClipWhenAskedAgain) {
    AssetCatalog cat;
    const AudioClip& click = cat.clip("Sounds/buttonClick");
    const std::vector<std::int16_t> samples = click.samples;
    ASSERT_FALSE(samples.empty());
    cat.releaseClipSamples("Sounds/buttonClick");
    cat.releaseClipSamples("Sounds/nothing");  // unknown: nothing happens
    EXPECT_TRUE(click.samples.empty());
    EXPECT_EQ(&cat.clip("Sounds/buttonClick"), &click);
    EXPECT_EQ(click.samples, samples);
}

// For a mesh the release empties both vertices and indices. Code holding the reference must look
// the mesh up again before reading either.
TEST(AssetCatalog, ReleasedMeshDataComesBackInTheSameMeshWhenAskedAgain) {
    AssetCatalog cat;
    const Mesh& board = cat.mesh("Board/checkers");
    const std::vector<std::uint32_t> indices = board.indices;
    ASSERT_FALSE(indices.empty());
    cat.releaseMeshData("Board/checkers");
    EXPECT_TRUE(board.vertices.empty());
    EXPECT_TRUE(board.indices.empty());
    EXPECT_EQ(&cat.mesh("Board/checkers"), &board);
    EXPECT_EQ(board.indices, indices);
}

// Templates are addressed by a set from 0 and a part from 0 to 11, white in 0 to 5 and black in 6
// to 11. Mesh names count sets from 1: set 2, part 7 is PrefabKnightBlack with code bN and mesh
// "PiecePrefabs3/bN".
TEST(AssetCatalog, PieceTemplatesNameTheirPartsInSceneOrder) {
    AssetCatalog cat;
    const char* names[12] = {"PrefabRook",       "PrefabKnight",      "PrefabBishop",
                             "PrefabQueen",      "PrefabKing",        "PrefabPawn",
                             "PrefabRookBlack",  "PrefabKnightBlack", "PrefabBishopBlack",
                             "PrefabQueenBlack", "PrefabKingBlack",   "PrefabPawnBlack"};
    const char* codes[12] = {"wR", "wN", "wB", "wQ", "wK", "wp",
                             "bR", "bN", "bB", "bQ", "bK", "bp"};
    for (int set = 0; set < 3; ++set) {
        for (int i = 0; i < 12; ++i) {
            const PieceTemplate& t = cat.pieceTemplate(set, i);
            EXPECT_EQ(t.name, names[i]);
            EXPECT_EQ(t.code, codes[i]);
            EXPECT_EQ(t.innerMesh, "PiecePrefabs" + std::to_string(set + 1) + "/" + codes[i]);
            EXPECT_TRUE(cat.hasImage(t.innerMaterial.image)) << t.innerMaterial.image;
            EXPECT_TRUE(cat.hasImage(t.spriteMaterial.image)) << t.spriteMaterial.image;
            EXPECT_TRUE(cat.hasMesh(t.shadowMesh));
            EXPECT_TRUE(t.spriteMaterial.transparent && t.shadowMaterial.transparent);
        }
    }
    // Captured only from here on, so the two lines counted below come from the two out-of-range
    // requests.
    LogCapture log;
    // An index past the end or below zero falls back to a rook template and logs a line each time.
    EXPECT_EQ(cat.pieceTemplate(3, 0).name, "PrefabRook");
    EXPECT_EQ(cat.pieceTemplate(0, -1).name, "PrefabRook");
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AssetCatalog, RoomSceneListsParentsFirstAndOnlyKnownAssets) {
    AssetCatalog cat;
    // Seeded with the empty path, so items at the top level, whose parent is empty, pass the
    // parent check.
    std::set<std::string> paths{""};
    for (const SceneItem& item : cat.roomScene()) {
        SCOPED_TRACE(item.parent + "/" + item.name);
        // Looks the parent up before the item's own path is inserted, which is what makes the
        // order count: a parent listed later is not in the set yet.
        EXPECT_TRUE(paths.count(item.parent)) << "parent listed after its child";
        // Top-level items get no leading slash, so "Room" can match the parent text of its
        // children; "checkersParent" and "checkers" give "checkersParent/checkers".
        const std::string path = item.parent.empty() ? item.name : item.parent + "/" + item.name;
        EXPECT_TRUE(paths.insert(path).second) << "duplicate path";
        // Items without a mesh only group others or mark a place, so there is no mesh or image
        // name to check.
        if (item.mesh.empty()) continue;
        EXPECT_TRUE(cat.hasMesh(item.mesh)) << item.mesh;
        EXPECT_TRUE(cat.hasImage(item.material.image)) << item.material.image;
    }
    for (const char* path : {"Room",
                             "table1parent",
                             "table2parent",
                             "TableExtras",
                             "boardBorder1parent",
                             "boardBorder4parent",
                             "checkersParent/checkers",
                             "checkersParent/CanvasBoardNumbers",
                             "BoardPlaces/Place_a1",
                             "BoardPlaces/Place_h8",
                             "moveOutPlacesWhite/15",
                             "moveOutPlacesBlack/0",
                             "PiecesParent",
                             "PiecesOutParent",
                             "MoveIndicatorsParent",
                             "IndicatorBlueObj",
                             "IndicatorGreenObj",
                             "IndicatorRedObj",
                             "IndicatorCheckParent/IndicatorCheck",
                             "IndicatorCheckParent/Round1",
                             "IndicatorCheckParent/Round2",
                             "ParticlePromotion",
                             "PiecePrefabs3/PrefabPawnBlack/2dPiece",
                             "PiecePrefabs1/PrefabKing/innerMesh",
                             "PiecePrefabs2/PrefabQueen/piecesShadow"}) {
        EXPECT_TRUE(paths.count(path)) << path;
    }
}

}  // namespace
}  // namespace chessroom::assets

namespace chessroom::assets {
namespace {

// White sits at -z in the platform's left-handed world: a1 is the square at (-3.5, -3.5),
// the board surface maps that corner to the texture's bottom-left (dark) square, and the
// "a" label lies beside it on White's side.
TEST(AssetCatalog, BoardLayoutPutsA1DarkOnWhitesLeft) {
    AssetCatalog cat;
    const SceneItem* a1 = nullptr;
    for (const SceneItem& item : cat.roomScene()) {
        // Keeps the address of a list element, so the list must outlive this loop.
        if (item.parent == "BoardPlaces" && item.name == "Place_a1") a1 = &item;
    }
    ASSERT_NE(a1, nullptr);
    EXPECT_FLOAT_EQ(a1->transform.position.x, -3.5f);
    EXPECT_FLOAT_EQ(a1->transform.position.z, -3.5f);

    const Mesh& board = cat.mesh("Board/checkers");
    // Without this flag the checks in the loop would pass unnoticed on a mesh that has no vertex
    // in that corner.
    bool cornerFound = false;
    for (const Vertex& v : board.vertices) {
        // The a1 square is centred at -3.5 on both axes, so a vertex beyond -3.9 on both lies at
        // the outer corner of that square.
        if (v.position.x < -3.9f && v.position.z < -3.9f) {
            cornerFound = true;
            EXPECT_FLOAT_EQ(v.uv.x, 0.0f);
            EXPECT_FLOAT_EQ(v.uv.y, 1.0f);  // bottom row of the texture: rank 1
        }
    }
    EXPECT_TRUE(cornerFound);

    // The label quad nearest to a1 on White's side uses the first atlas cell ("a").
    const Mesh& labels = cat.mesh("Board/numbers");
    float bestDistance = 1e9f;
    Vec2 bestUv;
    for (const Vertex& v : labels.vertices) {
        // Measured in the board plane, ignoring height, from a point level with a1 in x and 0.74
        // further out than its centre, towards White (-3.5 - 0.74 = -4.24).
        const float d = std::hypot(v.position.x + 3.5f, v.position.z + 4.24f);
        if (d < bestDistance) {
            bestDistance = d;
            bestUv = v.uv;
        }
    }
    // Texture v grows downwards here, as the corner check above shows with 1 for the bottom row,
    // so small u and v mean the top-left of the atlas.
    EXPECT_LT(bestUv.x, 0.25f);
    EXPECT_LT(bestUv.y, 0.25f);
}

}  // namespace
}  // namespace chessroom::assets
