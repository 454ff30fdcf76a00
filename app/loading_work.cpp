#include "app/loading_work.h"

#include <map>
#include <string>

#include "assets/asset_catalog.h"
#include "assets/asset_registry.h"

namespace chessroom::app {
namespace {

// The assets being made in the background; each frame takes in what is ready.
class AssetLoadingWork : public ui::LoadingWork {
  public:
    explicit AssetLoadingWork(unsigned helperThreads)
        : preloading_(assets::catalog(), firstFrameAssetNames(), helperThreads) {}

    bool finished() const override { return preloading_.finished(); }
    float progress() const override {
        const std::size_t total = preloading_.total();
        return total == 0 ? 1.0f
                          : static_cast<float>(preloading_.takenIn()) / static_cast<float>(total);
    }
    void runFor(std::chrono::duration<double> budget) override { preloading_.takeIn(budget); }

  private:
    assets::AssetPreloading preloading_;
};

}  // namespace

assets::AssetPreloading::Names firstFrameAssetNames() {
    assets::AssetCatalog& cat = assets::catalog();
    assets::AssetPreloading::Names names;
    // Everything the room shows: items whose whole chain of parents is active.
    std::map<std::string, bool> shown{{"", true}};
    for (const assets::SceneItem& item : cat.roomScene()) {
        const std::string path = item.parent.empty() ? item.name : item.parent + "/" + item.name;
        const auto parent = shown.find(item.parent);
        const bool visible = item.active && parent != shown.end() && parent->second;
        shown[path] = visible;
        if (!visible || item.mesh.empty()) continue;
        names.meshes.push_back(item.mesh);
        names.images.push_back(item.material.image);
    }
    // The default piece set behind the menu, with its shadows.
    for (int index = 0; index < assets::kPieceTemplateCount; ++index) {
        const assets::PieceTemplate& t = cat.pieceTemplate(0, index);
        names.meshes.push_back(t.innerMesh);
        names.images.push_back(t.innerMaterial.image);
    }
    names.meshes.push_back("Shared/pieceShadow");
    names.images.push_back("Shared/pieceShadow");
    // The music starts with the main menu: made here, its first frame need not wait for it.
    names.clips.push_back("Musics/chess001");
    return names;
}

std::shared_ptr<ui::LoadingWork> makeAssetLoadingWork(unsigned helperThreads) {
    return std::make_shared<AssetLoadingWork>(helperThreads);
}

}  // namespace chessroom::app
