#include "assets/asset_preloading.h"

#include <algorithm>
#include <system_error>

#include "assets/asset_catalog.h"

namespace chessroom::assets {

// One asset to make: its generator, and the result once `ready` says it is there.
struct AssetPreloading::Piece {
    enum class Kind { Mesh, Image, Clip } kind;
    std::string name;
    std::function<void(Piece&)> make;
    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<Image> image;
    std::unique_ptr<AudioClip> clip;
    std::atomic<bool> ready{false};
    bool takenIn = false;
};

unsigned AssetPreloading::helpersFor(unsigned processors) {
    return std::min(kMaxHelpers, processors > 1 ? processors - 1 : 0u);
}

AssetPreloading::AssetPreloading(AssetCatalog& catalog, const Names& names, unsigned helperThreads)
    : catalog_(catalog) {
    // The makers are never changed once the catalogue is built, so the helpers may call them
    // while the catalogue's thread looks other things up.
    const auto wanted = [this](const auto& shelf, const std::vector<std::string>& list,
                               Piece::Kind kind, auto result) {
        for (const std::string& name : list) {
            if (shelf.made.count(name)) continue;
            const auto maker = shelf.makers.find(name);
            if (maker == shelf.makers.end()) continue;
            const bool listed = std::any_of(pieces_.begin(), pieces_.end(), [&](const auto& p) {
                return p->kind == kind && p->name == name;
            });
            if (listed) continue;
            auto piece = std::make_unique<Piece>();
            piece->kind = kind;
            piece->name = name;
            const auto* make = &maker->second;
            piece->make = [make, result](Piece& p) { result(p, (*make)()); };
            pieces_.push_back(std::move(piece));
        }
    };
    // Clips are the longest pieces (the music): helpers start with them, so that the rest
    // shares the other helpers; made on the frame's own thread they come last, so that the
    // first frames are not held by them.
    const auto clips = [&] {
        wanted(catalog.clips_, names.clips, Piece::Kind::Clip,
               [](Piece& p, AudioClip c) { p.clip = std::make_unique<AudioClip>(std::move(c)); });
    };
    if (helperThreads > 0) clips();
    wanted(catalog.meshes_, names.meshes, Piece::Kind::Mesh,
           [](Piece& p, Mesh m) { p.mesh = std::make_unique<Mesh>(std::move(m)); });
    wanted(catalog.images_, names.images, Piece::Kind::Image,
           [](Piece& p, Image i) { p.image = std::make_unique<Image>(std::move(i)); });
    if (helperThreads == 0) clips();
    const std::size_t wantedHelpers = std::min<std::size_t>(helperThreads, pieces_.size());
    for (std::size_t i = 0; i < wantedHelpers; ++i) {
        try {
            helpers_.emplace_back([this] { helperLoop(); });
        } catch (const std::system_error&) {
            break;  // no more threads: the ones running (or takeIn) share the rest
        }
    }
}

AssetPreloading::~AssetPreloading() {
    stop_ = true;
    for (std::thread& helper : helpers_) helper.join();
}

void AssetPreloading::makeNext() {
    const std::size_t i = next_++;
    if (i >= pieces_.size()) return;
    Piece& piece = *pieces_[i];
    piece.make(piece);
    piece.ready.store(true, std::memory_order_release);
}

void AssetPreloading::helperLoop() {
    while (!stop_ && next_ < pieces_.size()) makeNext();
}

void AssetPreloading::adopt(Piece& piece) {
    // A lookup on this thread may have made the asset meanwhile; then that one stays.
    const auto put = [&piece](auto& shelf, auto& made) {
        made->name = piece.name;
        if (!shelf.made.count(piece.name)) shelf.made.emplace(piece.name, std::move(made));
    };
    switch (piece.kind) {
        case Piece::Kind::Mesh:
            put(catalog_.meshes_, piece.mesh);
            break;
        case Piece::Kind::Image:
            put(catalog_.images_, piece.image);
            break;
        case Piece::Kind::Clip:
            put(catalog_.clips_, piece.clip);
            break;
    }
    piece.mesh.reset();
    piece.image.reset();
    piece.clip.reset();
    piece.takenIn = true;
    ++takenIn_;
}

void AssetPreloading::takeIn(std::chrono::duration<double> budget) {
    if (helpers_.empty() && next_ < pieces_.size()) {
        const auto until = std::chrono::steady_clock::now() + budget;
        do {
            makeNext();
        } while (next_ < pieces_.size() && std::chrono::steady_clock::now() < until);
    }
    for (const auto& piece : pieces_) {
        if (!piece->takenIn && piece->ready.load(std::memory_order_acquire)) adopt(*piece);
    }
}

}  // namespace chessroom::assets
