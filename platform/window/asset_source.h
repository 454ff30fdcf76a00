// Where the window backend gets mesh, image and clip data by name. The program passes the
// asset catalogue; tests pass small tables. Keeping this an interface keeps the backend free
// of the catalogue's generators (it only needs the plain data types).
#pragma once

#include <map>
#include <string>

#include "assets/asset_types.h"

namespace chessroom::platform::window {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // nullptr when the name is unknown. The data must stay valid while the backend runs.
    virtual const assets::Mesh* mesh(const std::string& name) = 0;
    virtual const assets::Image* image(const std::string& name) = 0;
    virtual const assets::AudioClip* clip(const std::string& name) = 0;
    // The backend has its own copy of the image now (a texture) and will not read this one
    // again; a source may free its pixels, as long as a later image(name) gives them back.
    virtual void imageUploaded(const std::string& name) { (void)name; }
    // The same for a clip: the audio output has converted it into a copy of its own.
    virtual void clipCopied(const std::string& name) { (void)name; }
    // And for a mesh whose buffers (and coarse copies, where it has any) are made.
    virtual void meshUploaded(const std::string& name) { (void)name; }
};

// An AssetSource over maps filled by hand (tests, tools).
class TableAssetSource : public AssetSource {
  public:
    std::map<std::string, assets::Mesh> meshes;
    std::map<std::string, assets::Image> images;
    std::map<std::string, assets::AudioClip> clips;

    const assets::Mesh* mesh(const std::string& name) override { return lookup(meshes, name); }
    const assets::Image* image(const std::string& name) override { return lookup(images, name); }
    const assets::AudioClip* clip(const std::string& name) override { return lookup(clips, name); }

  private:
    template <class T>
    static const T* lookup(const std::map<std::string, T>& table, const std::string& name) {
        auto it = table.find(name);
        return it == table.end() ? nullptr : &it->second;
    }
};

}  // namespace chessroom::platform::window
