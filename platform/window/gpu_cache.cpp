/*
 * Makes GL meshes, textures and render targets on first request and hands out the stored ones
 * afterwards. Meshes and images are cached by name, failures included, so a bad name costs one
 * lookup in the source and one log line. Once an asset's data has served its last purpose here,
 * the source is told through meshUploaded() or imageUploaded(). Render targets are keyed by
 * texture address and guarded by a weak pointer, so the cache never keeps a scene texture alive.
 */
#include "platform/window/gpu_cache.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "platform/window/mesh_lod.h"

namespace chessroom::platform::window {

// The render targets free themselves when targets_ is destroyed after this body, so the GL context
// must stay current until then.
GpuCache::~GpuCache() {
    for (auto& [name, m] : meshes_) release(m);
    for (auto& level : coarse_) {
        for (auto& [name, m] : level) release(m);
    }
    for (auto& [name, t] : images_) release(t.texture);
    release(white_);
    release(whiteTarget_);
}

const GpuMesh* GpuCache::mesh(const std::string& name) {
    auto it = meshes_.find(name);
    if (it == meshes_.end()) {
        const assets::Mesh* data = source_.mesh(name);
        GpuMesh gpu;
        if (data != nullptr) gpu = uploadMesh(*data);
        if (!gpu.valid() && reported_.insert("mesh " + name).second) {
            logLine("renderer: no mesh named '" + name + "'; the object is not drawn");
        }
        // Map entries do not move, so the returned pointer stays good while other meshes are
        // added.
        it = meshes_.emplace(name, gpu).first;
        // A simple mesh gets no coarse copies: the source's data is not needed again.
        if (gpu.valid() && gpu.indexCount / 3 <= kCoarseAbove) source_.meshUploaded(name);
    }
    return it->second.valid() ? &it->second : nullptr;
}

const GpuMesh* GpuCache::coarseMesh(const std::string& name, int level) {
    const GpuMesh* full = mesh(name);
    if (full == nullptr || full->indexCount / 3 <= kCoarseAbove) return full;
    // Levels outside 1 to 3 are clamped, and level 1 lives in coarse_[0].
    level = std::clamp(level, 1, kCoarseLevels);
    auto& shelf = coarse_[level - 1];
    auto it = shelf.find(name);
    if (it == shelf.end()) {
        GpuMesh gpu;
        if (const assets::Mesh* data = source_.mesh(name)) {
            const assets::Mesh coarse = simplifyByClustering(*data, kCoarseCells[level - 1]);
            // Worth a second copy only when it saves a good part of the triangles.
            if (coarse.indices.size() * 10 < data->indices.size() * 7) gpu = uploadMesh(coarse);
        }
        it = shelf.emplace(name, gpu).first;
        // A rejected level counts as made, because its invalid entry stops further attempts. Only
        // when every shelf has an entry is the source data no longer needed.
        const bool allMade = std::all_of(std::begin(coarse_), std::end(coarse_),
                                         [&name](const auto& s) { return s.count(name) > 0; });
        if (allMade) source_.meshUploaded(name);
    }
    if (it->second.valid()) return &it->second;
    // Falls back one level at a time, making that level if necessary, and ends at the full mesh.
    return level > 1 ? coarseMesh(name, level - 1) : full;
}

GLuint GpuCache::white() {
    if (white_.id == 0) white_ = solidTexture(SampledAs::Image, 255, 255, 255, 255);
    return white_.id;
}

GLuint GpuCache::whiteTarget() {
    if (whiteTarget_.id == 0) whiteTarget_ = solidTexture(SampledAs::Target, 255, 255, 255, 255);
    return whiteTarget_.id;
}

const GpuCache::ImageEntry& GpuCache::imageEntry(const std::string& name) {
    auto it = images_.find(name);
    if (it == images_.end()) {
        const assets::Image* data = source_.image(name);
        ImageEntry entry;
        if (data != nullptr) entry.texture = uploadImage(*data);
        if (entry.texture.id != 0) {
            // Every fourth byte from index 3 is an alpha value. Values from 250 up count as
            // opaque.
            for (std::size_t i = 3; i < data->pixels.size(); i += 4) {
                if (data->pixels[i] < 250) {
                    entry.hasAlpha = true;
                    break;
                }
            }
        } else if (reported_.insert("image " + name).second) {
            logLine("renderer: no image named '" + name + "'; drawn plain");
        }
        // This must follow the alpha scan, which still reads the source's pixels.
        if (entry.texture.id != 0) source_.imageUploaded(name);
        it = images_.emplace(name, entry).first;
    }
    return it->second;
}

GLuint GpuCache::image(const std::string& name) {
    if (name.empty()) return white();
    const GLuint id = imageEntry(name).texture.id;
    return id != 0 ? id : white();
}

bool GpuCache::imageHasAlpha(const std::string& name) {
    return !name.empty() && imageEntry(name).hasAlpha;
}

RenderTarget* GpuCache::target(const TexturePtr& texture, float scale) {
    if (!texture || !texture->renderTarget) return nullptr;
    TargetEntry& entry = targets_[texture.get()];
    // The same address may come back for a new texture after the old one was freed.
    if (entry.owner.lock() != texture) {
        entry.owner = texture;
        entry.target = std::make_unique<RenderTarget>();
    }
    const auto scaled = [scale](int size) {
        // 101 texels at scale 0.5 become 51; a result of 0 is raised to 1.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
    };
    if (!entry.target->ensure(scaled(texture->width), scaled(texture->height),
                              texture->depthBits > 0)) {
        return nullptr;
    }
    return entry.target.get();
}

GLuint GpuCache::targetTexture(const Texture* texture) const {
    auto it = targets_.find(texture);
    // The pointer serves only as a key and is not dereferenced, so an address whose texture is
    // gone simply gives 0.
    if (it == targets_.end() || it->second.owner.expired() || !it->second.target) return 0;
    return it->second.target->valid() ? it->second.target->texture() : 0;
}

void GpuCache::pruneTargets() {
    // Erasing an entry destroys its RenderTarget, so pointers obtained from target() for it end
    // here.
    std::erase_if(targets_, [](const auto& item) { return item.second.owner.expired(); });
}

}  // namespace chessroom::platform::window
