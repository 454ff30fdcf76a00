// The plain white texture and the visible defaults shown for unknown names.
#include "assets/asset_registry.h"
#include "assets/image_canvas.h"
#include "assets/mesh_builder.h"

namespace chessroom::assets {

Mesh makeMissingMesh() {
    MeshBuilder mb("Shared/missing");
    mb.setColour({255, 0, 255, 255});
    mb.box({0, 0.25f, 0}, {0.25f, 0.25f, 0.25f});
    return mb.finish();
}

Image makeMissingImage() {
    // Magenta and black checks: impossible to mistake for a real texture.
    Image img = makeImage(16, 16, rgb(255, 0, 255));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (((x / 4) + (y / 4)) % 2 == 0) continue;
            setPixel(img, x, y, {0, 0, 0, 255});
        }
    }
    img.name = "Shared/missing";
    return img;
}

void registerSharedAssets(AssetMakers& makers) {
    makers.images["Shared/white"] = [] { return makeImage(4, 4, {1, 1, 1, 1}); };
    makers.images["Shared/missing"] = [] { return makeMissingImage(); };
}

}  // namespace chessroom::assets
