// The catalogue of generated assets: every mesh, image and sound of the game, looked up by
// name, made on first use and cached for the rest of the run.
//
// Names (stable; the scene and the game refer to them):
//
// Meshes
//   "PiecePrefabs<n>/<code>"   n = 1..3 (piece set), code = "wR" "wN" "wB" "wQ" "wK" "wp"
//                              "bR" "bN" "bB" "bQ" "bK" "bp". Base at y = 0; knights of
//                              White look along +x, of Black along -x (each to its
//                              owner's right), so both players see them in profile.
//   "Shared/pieceShadow"       flat 1 x 1 quad on the XZ plane, facing +y (scale it)
//   "Shared/spriteQuad"        flat 1 x 1 quad facing +y; the image's top edge at +z
//   "Board/checkers"           the 8 x 8 playing surface at y = 0, uv (0,0) at a8 corner
//                              (x = -4, z = +4), u along +x, v along -z
//   "Board/numbers"            label quads a-h and 1-8 just outside the squares, y = 0.003
//   "Board/border1".."4"       the four frames, from the table top up to their height
//   "Tables/table1top", "Tables/table1base", "Tables/table2top", "Tables/table2base"
//   "Extras/vase", "Extras/flowers", "Extras/clock", "Extras/clockFace", "Extras/lamp",
//   "Extras/lampShade"
//   "Room/floor", "Room/walls", "Room/ceiling", "Room/skirting", "Room/windowFrame",
//   "Room/windowView", "Room/shelf", "Room/books", "Room/rug", "Room/armchair",
//   "Room/plantPot", "Room/plantLeaves", "Room/pendant", "Room/pictureFrame", "Room/picture"
//   "Indicators/disc"          flat 1 x 1 quad for the move indicators and check rings
//   "Indicators/checkLine"     flat quad from x = 0 to 1, z = -0.5..0.5: scale x to length
//   "Particles/sparkle"        two crossed upright quads (both sides) for the sparkle sprite
//
// Images
//   "Shared/white", "Shared/missing", "Shared/pieceShadow"
//   "PieceTextures/woodLight", "PieceTextures/woodDark", "PieceTextures/marbleWhite",
//   "PieceTextures/marbleBlack", "PieceTextures/satinWhite", "PieceTextures/satinBlack"
//   "Pieces2D/set<n>/<code>"   n = 1..3, codes as for the meshes: the top-view sprites
//   "CheckersTextures/checkers1" (walnut and maple), "checkers2" (green and cream
//   tournament), "checkers3" (marble)
//   "Board/numbers"            white glyphs on transparent; tint with the label colour
//   "Wood/walnut", "Wood/maple", "Wood/oak", "Wood/cherry", "Wood/ebony", "Wood/mahogany"
//   "Room/floorPlanks", "Room/wallpaper", "Room/ceiling", "Room/rug", "Room/windowView",
//   "Room/fabric", "Room/picture", "Extras/clockFace", "Extras/ceramic"
//   "Avatars/0" .. "Avatars/10"
//   "tgHSMedals/medalGold", "tgHSMedals/medalSilver", "tgHSMedals/medalBronze"
//   "Indicators/blue", "Indicators/green", "Indicators/red", "Indicators/checkLine",
//   "Indicators/checkRing", "Particles/sparkle"
//
// Audio clips
//   "Sounds/buttonClick", "Sounds/kingCheck", "Sounds/promote", "Sounds/gameWin",
//   "Sounds/pieceMove", "Musics/chess001" (stereo, loops seamlessly, 66.7 s)
//
// A name that is not in the catalogue is logged once and answered with a visible default
// ("Shared/missing" checkerboard, a small cube, a short silence); nothing throws.
// Single-threaded, like the rest of the game: call it from the main thread (preload() runs
// generators on helper threads of its own, and returns when they are done; AssetPreloading
// in asset_preloading.h does the same in the background while frames go on).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "assets/asset_types.h"

namespace chessroom::assets {

class AssetCatalog {
  public:
    AssetCatalog();
    ~AssetCatalog();
    AssetCatalog(const AssetCatalog&) = delete;
    AssetCatalog& operator=(const AssetCatalog&) = delete;

    const Mesh& mesh(std::string_view name);
    const Image& image(std::string_view name);
    const AudioClip& clip(std::string_view name);

    bool hasMesh(std::string_view name) const;
    bool hasImage(std::string_view name) const;
    bool hasClip(std::string_view name) const;

    std::vector<std::string> meshNames() const;
    std::vector<std::string> imageNames() const;
    std::vector<std::string> clipNames() const;

    // Templates of piece set `set` (0..2) and template index 0..11 (see PieceTemplate).
    // Out-of-range arguments log and give set 0 / index 0.
    const PieceTemplate& pieceTemplate(int set, int index) const;

    // Everything that stands in the room: the room itself, both tables, the decorations,
    // the board (surface, labels, borders, square markers, places beside the board).
    // Parents come before their children. Names used by the game are given in
    // room_scene.h.
    const std::vector<SceneItem>& roomScene() const;

    // Makes the assets the first frame shows (menu room, current board), so the cost is
    // paid at start-up rather than in the middle of an animation.
    void preloadFirstFrame();
    // Makes the named meshes and images that are not made yet, on up to kPreloadThreads
    // threads (the generators are pure functions of their name); the catalogue itself is
    // only changed on the calling thread. Unknown names are reported as a lookup would.
    void preload(const std::vector<std::string>& meshNames,
                 const std::vector<std::string>& imageNames);
    static constexpr unsigned kPreloadThreads = 8;
    // Frees the pixels of a made image whose only reader has its own copy (the renderer's
    // texture); the next image(name) makes them again, in the same Image object, so
    // references stay valid. Unknown or unmade names are ignored.
    void releaseImagePixels(std::string_view name);
    // The same for a clip's samples (the mixer keeps its own copy of every clip it plays).
    void releaseClipSamples(std::string_view name);
    // And for a mesh's vertices and indices (the renderer keeps buffers of its own).
    void releaseMeshData(std::string_view name);

  private:
    // Makes assets on helper threads and puts them on the shelves on this thread.
    friend class AssetPreloading;

    template <typename T>
    struct Shelf {
        std::map<std::string, std::function<T()>, std::less<>> makers;
        std::map<std::string, std::unique_ptr<T>, std::less<>> made;
        std::set<std::string, std::less<>> reportedMissing;
        std::set<std::string, std::less<>> released;  // made, contents freed
    };
    template <typename T>
    const T& fetch(Shelf<T>& shelf, std::string_view name, std::string_view kind,
                   const T& fallback);

    Shelf<Mesh> meshes_;
    Shelf<Image> images_;
    Shelf<AudioClip> clips_;
    Mesh missingMesh_;
    Image missingImage_;
    AudioClip missingClip_;
    std::vector<PieceTemplate> pieceTemplates_;
    std::vector<SceneItem> room_;
};

// The catalogue of the running program.
AssetCatalog& catalog();

// Shorthands for catalog().mesh(name) and friends.
const Mesh& mesh(std::string_view name);
const Image& image(std::string_view name);
const AudioClip& clip(std::string_view name);

}  // namespace chessroom::assets
