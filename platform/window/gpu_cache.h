// GPU resources by name, made on first use: meshes and images from the AssetSource, and one
// render target per run-time render texture of the scene. A name the source does not know is
// logged once and then drawn as nothing (mesh) or plain white (image).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/render_components.h"
#include "platform/window/asset_source.h"
#include "platform/window/gpu_resources.h"

namespace chessroom::platform::window {

class GpuCache {
  public:
    explicit GpuCache(AssetSource& source) : source_(source) {}
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // nullptr for an unknown or empty mesh.
    const GpuMesh* mesh(const std::string& name);
    // Coarse copies of a detailed mesh (see mesh_lod.h) for objects that cover few pixels:
    // level 1 for small objects, level 2 for tiny ones, level 3 for specks of a few pixels
    // (the pieces in the table's mirror image). A level that would not save enough is the
    // level before it; the mesh itself when it is simple already. nullptr for an unknown mesh.
    const GpuMesh* coarseMesh(const std::string& name, int level);
    // Meshes above this many triangles get coarse copies, of these cells across.
    static constexpr int kCoarseAbove = 1500;
    static constexpr int kCoarseLevels = 3;
    static constexpr int kCoarseCells[kCoarseLevels] = {28, 14, 7};
    // The texture id of an image by resource path; the white texture for "" or unknown names.
    GLuint image(const std::string& name);
    GLuint white();
    // White sampled like a render target: the stand-in for a mirror image not drawn.
    GLuint whiteTarget();
    // Whether the image has texels that are neither fully opaque nor fully clear, or clear
    // ones: such a texture is drawn blended even when its material is not flagged
    // transparent (a shadow blob or a sprite would otherwise show its clear square).
    bool imageHasAlpha(const std::string& name);

    // The render target of a render texture, (re)made at the texture's size times `scale`
    // (at least one texel). nullptr when the texture is not a render target or GL refused it.
    RenderTarget* target(const TexturePtr& texture, float scale = 1.0f);
    // The colour texture of a render texture that has been drawn into; 0 otherwise.
    GLuint targetTexture(const Texture* texture) const;
    // Frees the targets of render textures nobody holds any more.
    void pruneTargets();

    std::size_t meshCount() const { return meshes_.size(); }

  private:
    AssetSource& source_;
    std::map<std::string, GpuMesh, std::less<>> meshes_;
    std::map<std::string, GpuMesh, std::less<>> coarse_[kCoarseLevels];
    struct ImageEntry {
        GpuTexture texture;
        bool hasAlpha = false;
    };
    const ImageEntry& imageEntry(const std::string& name);
    std::map<std::string, ImageEntry, std::less<>> images_;
    std::set<std::string, std::less<>> reported_;
    GpuTexture white_, whiteTarget_;
    struct TargetEntry {
        std::weak_ptr<Texture> owner;
        std::unique_ptr<RenderTarget> target;
    };
    std::map<const Texture*, TargetEntry> targets_;
};

}  // namespace chessroom::platform::window
