#include "app/loading_work.h"

#include <map>
#include <set>
#include <string>

#include "assets/asset_catalog.h"
#include "assets/asset_registry.h"

namespace chessroom::app {

std::shared_ptr<ui::LoadingWork> makeAssetLoadingWork() {
    auto work = std::make_shared<ui::LoadingWork>();
    assets::AssetCatalog& cat = assets::catalog();
    std::set<std::string> meshes, images;
    // Everything the room shows: items whose whole chain of parents is active.
    std::map<std::string, bool> shown{{"", true}};
    for (const assets::SceneItem& item : cat.roomScene()) {
        const std::string path = item.parent.empty() ? item.name : item.parent + "/" + item.name;
        const auto parent = shown.find(item.parent);
        const bool visible = item.active && parent != shown.end() && parent->second;
        shown[path] = visible;
        if (!visible || item.mesh.empty()) continue;
        meshes.insert(item.mesh);
        images.insert(item.material.image);
    }
    // The default piece set behind the menu, with its shadows.
    for (int index = 0; index < assets::kPieceTemplateCount; ++index) {
        const assets::PieceTemplate& t = cat.pieceTemplate(0, index);
        meshes.insert(t.innerMesh);
        images.insert(t.innerMaterial.image);
    }
    meshes.insert("Shared/pieceShadow");
    images.insert("Shared/pieceShadow");
    for (const std::string& name : meshes) work->add([name] { assets::catalog().mesh(name); });
    for (const std::string& name : images) work->add([name] { assets::catalog().image(name); });
    return work;
}

}  // namespace chessroom::app
