#include "assets/asset_catalog.h"

#include <string>

#include "assets/asset_registry.h"
#include "core/log.h"

namespace chessroom::assets {

AssetCatalog::AssetCatalog() {
    // The visible defaults for names that are not in the catalogue.
    missingMesh_ = makeMissingMesh();
    missingImage_ = makeMissingImage();
    missingClip_.name = "Shared/missing";
    missingClip_.samples.assign(4410, 0);
    // Every generator by name; nothing is made until it is asked for.
    AssetMakers makers;
    registerSharedAssets(makers);
    registerPieceAssets(makers);
    registerBoardAssets(makers);
    registerRoomAssets(makers);
    registerPictureAssets(makers);
    registerSoundAssets(makers);
    meshes_.makers = std::move(makers.meshes);
    images_.makers = std::move(makers.images);
    clips_.makers = std::move(makers.clips);
    pieceTemplates_ = makePieceTemplates();
    room_ = makeRoomScene();
}

AssetCatalog::~AssetCatalog() = default;

template <typename T>
const T& AssetCatalog::fetch(Shelf<T>& shelf, std::string_view name, std::string_view kind,
                             const T& fallback) {
    if (auto made = shelf.made.find(name); made != shelf.made.end()) return *made->second;
    auto maker = shelf.makers.find(name);
    if (maker == shelf.makers.end()) {
        if (shelf.reportedMissing.insert(std::string(name)).second) {
            logLine("assets: no " + std::string(kind) + " named \"" + std::string(name) +
                    "\"; showing the default. Check the name against assets/asset_catalog.h");
        }
        return fallback;
    }
    auto item = std::make_unique<T>(maker->second());
    item->name = std::string(name);
    const T& ref = *item;
    shelf.made.emplace(std::string(name), std::move(item));
    return ref;
}

const Mesh& AssetCatalog::mesh(std::string_view name) {
    return fetch(meshes_, name, "mesh", missingMesh_);
}
const Image& AssetCatalog::image(std::string_view name) {
    return fetch(images_, name, "image", missingImage_);
}
const AudioClip& AssetCatalog::clip(std::string_view name) {
    return fetch(clips_, name, "audio clip", missingClip_);
}

bool AssetCatalog::hasMesh(std::string_view name) const {
    return meshes_.makers.count(name) > 0;
}
bool AssetCatalog::hasImage(std::string_view name) const {
    return images_.makers.count(name) > 0;
}
bool AssetCatalog::hasClip(std::string_view name) const {
    return clips_.makers.count(name) > 0;
}

namespace {
template <typename Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& entry : map) names.push_back(entry.first);
    return names;
}
}  // namespace

std::vector<std::string> AssetCatalog::meshNames() const {
    return keysOf(meshes_.makers);
}
std::vector<std::string> AssetCatalog::imageNames() const {
    return keysOf(images_.makers);
}
std::vector<std::string> AssetCatalog::clipNames() const {
    return keysOf(clips_.makers);
}

const PieceTemplate& AssetCatalog::pieceTemplate(int set, int index) const {
    if (set < 0 || set >= kPieceSetCount || index < 0 || index >= kPieceTemplateCount) {
        logLine("assets: no piece template " + std::to_string(index) + " in set " +
                std::to_string(set) + "; using the first template of set 0");
        return pieceTemplates_[0];
    }
    return pieceTemplates_[std::size_t(set * kPieceTemplateCount + index)];
}

const std::vector<SceneItem>& AssetCatalog::roomScene() const {
    return room_;
}

void AssetCatalog::preloadFirstFrame() {
    // Everything the room shows: items whose whole chain of parents is active.
    std::map<std::string, bool, std::less<>> shown{{"", true}};
    for (const SceneItem& item : room_) {
        const std::string path = item.parent.empty() ? item.name : item.parent + "/" + item.name;
        const auto parent = shown.find(item.parent);
        const bool visible = item.active && parent != shown.end() && parent->second;
        shown[path] = visible;
        if (!visible || item.mesh.empty()) continue;
        mesh(item.mesh);
        image(item.material.image);
    }
    // The default piece set behind the menu, with its shadows.
    for (int index = 0; index < kPieceTemplateCount; ++index) {
        const PieceTemplate& t = pieceTemplate(0, index);
        mesh(t.innerMesh);
        image(t.innerMaterial.image);
    }
    mesh("Shared/pieceShadow");
    image("Shared/pieceShadow");
}

AssetCatalog& catalog() {
    static AssetCatalog instance;
    return instance;
}

const Mesh& mesh(std::string_view name) {
    return catalog().mesh(name);
}
const Image& image(std::string_view name) {
    return catalog().image(name);
}
const AudioClip& clip(std::string_view name) {
    return catalog().clip(name);
}

}  // namespace chessroom::assets
