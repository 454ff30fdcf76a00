// Registers the board: surface, labels, frames, and their textures.
#include <string>

#include "assets/asset_registry.h"
#include "assets/board_meshes.h"
#include "assets/board_textures.h"

namespace chessroom::assets {

// Only stores callables under asset names; a mesh or image is built when its maker is called, not
// during registration.
void registerBoardAssets(AssetMakers& makers) {
    makers.meshes["Board/checkers"] = [] { return makeCheckersMesh(); };
    makers.meshes["Board/numbers"] = [] { return makeLabelsMesh(); };
    makers.images["Board/numbers"] = [] { return makeLabelAtlas(); };
    for (int i = 0; i < kBorderCount; ++i) {
        // `i` is captured by value because the stored maker outlives the loop. Names count from
        // one and indices from zero, so "Board/border1" builds border 0.
        makers.meshes["Board/border" + std::to_string(i + 1)] = [i] { return makeBorderMesh(i); };
    }
    for (int n = 1; n <= 3; ++n) {
        makers.images["CheckersTextures/checkers" + std::to_string(n)] = [n] {
            return makeCheckersTexture(n);
        };
    }
    for (const char* species : {"walnut", "maple", "oak", "cherry", "ebony", "mahogany"}) {
        const std::string name = species;
        makers.images["Wood/" + name] = [name] { return makeWoodTexture(name); };
    }
}

}  // namespace chessroom::assets
