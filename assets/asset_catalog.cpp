/*
 * Keeps meshes, images and clips on three shelves, each pairing the makers by name with the
 * objects made so far. The constructor fills the makers, which are only read from then on. A
 * lookup goes through fetch, which returns the shelved object, refills one whose contents were
 * released, or runs the maker. Preloading runs makers on several threads into separate slots and
 * shelves the results on the calling thread, because the maps have no lock.
 */
#include "assets/asset_catalog.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#if defined(__linux__)
#include <sched.h>
#endif

#include "assets/asset_preloading.h"
#include "assets/asset_registry.h"
#include "core/log.h"

namespace chessroom::assets {

AssetCatalog::AssetCatalog() {
    // The visible defaults for names that are not in the catalogue.
    missingMesh_ = makeMissingMesh();
    missingImage_ = makeMissingImage();
    missingClip_.name = "Shared/missing";
    // 4410 zero samples at the default 44100 Hz, mono, are a tenth of a second of silence.
    missingClip_.samples.assign(4410, 0);
    // Every generator by name; nothing is made until it is asked for.
    AssetMakers makers;
    registerSharedAssets(makers);
    registerPieceAssets(makers);
    registerBoardAssets(makers);
    registerRoomAssets(makers);
    registerPictureAssets(makers);
    registerSoundAssets(makers);
    // After these moves the makers must stay as they are: preload() calls them from helper
    // threads, and AssetPreloading keeps pointers to them.
    meshes_.makers = std::move(makers.meshes);
    images_.makers = std::move(makers.images);
    clips_.makers = std::move(makers.clips);
    // Templates and scene items refer to meshes and images by name, so building both lists here
    // runs none of the registered makers.
    pieceTemplates_ = makePieceTemplates();
    room_ = makeRoomScene();
}

AssetCatalog::~AssetCatalog() = default;

// Callers keep the returned reference, so an object must not move or leave its shelf once made.
// The unique_ptr keeps its address fixed while the map grows.
template <typename T>
const T& AssetCatalog::fetch(Shelf<T>& shelf, std::string_view name, std::string_view kind,
                             const T& fallback) {
    if (auto made = shelf.made.find(name); made != shelf.made.end()) {
        if (auto freed = shelf.released.find(name); freed != shelf.released.end()) {
            // Made again in place: whoever holds the reference sees the contents again.
            *made->second = shelf.makers.find(name)->second();
            made->second->name = std::string(name);
            // Cleared only after the maker has returned, so if it throws the name still counts as
            // released and the next lookup tries again.
            shelf.released.erase(freed);
        }
        return *made->second;
    }
    auto maker = shelf.makers.find(name);
    if (maker == shelf.makers.end()) {
        // insert().second is true only the first time, so a name looked up every frame logs one
        // line. Each shelf has its own set: a name unknown as both mesh and image is logged once
        // for each.
        if (shelf.reportedMissing.insert(std::string(name)).second) {
            logLine("assets: no " + std::string(kind) + " named \"" + std::string(name) +
                    "\"; showing the default. Check the name against assets/asset_catalog.h");
        }
        return fallback;
    }
    auto item = std::make_unique<T>(maker->second());
    item->name = std::string(name);
    // Taken before the move below, which leaves `item` null.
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
void AssetCatalog::releaseImagePixels(std::string_view name) {
    auto made = images_.made.find(name);
    if (made == images_.made.end()) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity. Width
    // and height stay, so empty() still says false: texels must not be read through an old
    // reference until image(name) has been called again.
    std::vector<std::uint8_t>().swap(made->second->pixels);
    images_.released.emplace(name);
}

void AssetCatalog::releaseClipSamples(std::string_view name) {
    auto made = clips_.made.find(name);
    if (made == clips_.made.end()) return;
    // Until clip(name) refills it, a holder of the reference sees frames() and seconds() as 0.
    std::vector<std::int16_t>().swap(made->second->samples);
    clips_.released.emplace(name);
}

void AssetCatalog::releaseMeshData(std::string_view name) {
    auto made = meshes_.made.find(name);
    if (made == meshes_.made.end()) return;
    // The bounds stay usable after this, while empty() turns true until mesh(name) makes the data
    // again.
    std::vector<Vertex>().swap(made->second->vertices);
    std::vector<std::uint32_t>().swap(made->second->indices);
    meshes_.released.emplace(name);
}

const AudioClip& AssetCatalog::clip(std::string_view name) {
    return fetch(clips_, name, "audio clip", missingClip_);
}

bool AssetCatalog::hasMesh(std::string_view name) const {
    // Asks the makers, not the made objects, so the answer is the same before and after first use,
    // and nothing is made or logged.
    return meshes_.makers.count(name) > 0;
}
bool AssetCatalog::hasImage(std::string_view name) const {
    return images_.makers.count(name) > 0;
}
bool AssetCatalog::hasClip(std::string_view name) const {
    return clips_.makers.count(name) > 0;
}

namespace {
// Names come out in the map's sorted order.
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
    // Set-major: set 2, index 5 gives 2 * 12 + 5 = 29.
    return pieceTemplates_[std::size_t(set * kPieceTemplateCount + index)];
}

const std::vector<SceneItem>& AssetCatalog::roomScene() const {
    return room_;
}

void AssetCatalog::preloadFirstFrame() {
    std::vector<std::string> meshes, images;
    // Everything the room shows: items whose whole chain of parents is active.
    std::map<std::string, bool, std::less<>> shown{{"", true}};
    for (const SceneItem& item : room_) {
        const std::string path = item.parent.empty() ? item.name : item.parent + "/" + item.name;
        // Relies on parents coming before their children: a parent not seen yet counts as hidden.
        // With "a" inactive, "a/b" is hidden even if its own flag is active, and so is "a/b/c".
        const auto parent = shown.find(item.parent);
        const bool visible = item.active && parent != shown.end() && parent->second;
        // Recorded for groups without a mesh too, since their children look them up.
        shown[path] = visible;
        if (!visible || item.mesh.empty()) continue;
        meshes.push_back(item.mesh);
        images.push_back(item.material.image);
    }
    // The default piece set behind the menu, with its shadows.
    for (int index = 0; index < kPieceTemplateCount; ++index) {
        const PieceTemplate& t = pieceTemplate(0, index);
        meshes.push_back(t.innerMesh);
        images.push_back(t.innerMaterial.image);
    }
    meshes.push_back("Shared/pieceShadow");
    images.push_back("Shared/pieceShadow");
    // The lists may repeat names, as many items can share an image; preload() drops the
    // duplicates.
    preload(meshes, images);
}

unsigned usableProcessors() {
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency() may return 0 when the count is unknown.
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace {

// Runs work(0) .. work(count - 1) on up to `threads` threads, the calling one included; runs
// everything on the calling thread where no thread can be started.
void runParallel(std::size_t count, unsigned threads,
                 const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        // next++ hands each index to exactly one thread, and a thread that finishes early simply
        // takes more. With count 0 the loop ends at once.
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(threads, count);
    // Starts at 1 because the calling thread is one of the workers: 3 jobs and 8 threads give 2
    // helpers.
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(drain);
        } catch (const std::system_error&) {
            break;  // no more threads: the ones running and this one share the rest
        }
    }
    drain();
    // Joining also makes everything the helpers wrote visible to the caller.
    for (std::thread& t : helpers) t.join();
}

}  // namespace

void AssetCatalog::preload(const std::vector<std::string>& meshNames,
                           const std::vector<std::string>& imageNames) {
    // What is neither made yet nor unknown, each name once: unknown names take the usual
    // path below (logged once, the default shown).
    std::vector<std::string> meshes, images;
    const auto wanted = [](const auto& shelf, const std::vector<std::string>& names,
                           std::vector<std::string>& out) {
        for (const std::string& name : names) {
            // A released asset still counts as made, so it is not queued here; the lookups at the
            // end of preload() refill it on the calling thread.
            if (shelf.made.count(name) || !shelf.makers.count(name)) continue;
            if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
        }
    };
    wanted(meshes_, meshNames, meshes);
    wanted(images_, imageNames, images);
    // The generators are pure functions of their name, so they run side by side; the
    // shelves are filled afterwards on this thread.
    std::vector<std::unique_ptr<Mesh>> madeMeshes(meshes.size());
    // Sized before the threads start and never resized, so each job writes its own slot without a
    // lock.
    std::vector<std::unique_ptr<Image>> madeImages(images.size());
    runParallel(
        meshes.size() + images.size(), std::min(usableProcessors(), kPreloadThreads),
        [&](std::size_t i) {
            if (i < meshes.size()) {
                madeMeshes[i] = std::make_unique<Mesh>(meshes_.makers.find(meshes[i])->second());
            } else {
                // Jobs are numbered meshes first, then images: with 3 meshes and 2 images, job 4
                // is image 1.
                const std::size_t k = i - meshes.size();
                madeImages[k] = std::make_unique<Image>(images_.makers.find(images[k])->second());
            }
        });
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        madeMeshes[i]->name = meshes[i];
        // The name is known to be absent from the shelf and listed once, so emplace inserts it.
        meshes_.made.emplace(meshes[i], std::move(madeMeshes[i]));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        madeImages[i]->name = images[i];
        images_.made.emplace(images[i], std::move(madeImages[i]));
    }
    // Names the catalogue does not know are reported as a lookup would.
    for (const std::string& name : meshNames) mesh(name);
    for (const std::string& name : imageNames) image(name);
}

AssetCatalog& catalog() {
    // Built on the first call, so the first lookup also pays for registering the makers and
    // building the scene list.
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
