// The asset catalogue seen through the window backend's AssetSource: unknown names answer
// nullptr (the backend logs them once) instead of the catalogue's visible stand-ins.
#pragma once

#include "platform/window/asset_source.h"

namespace chessroom::app {

class CatalogAssetSource : public platform::window::AssetSource {
  public:
    const assets::Mesh* mesh(const std::string& name) override;
    const assets::Image* image(const std::string& name) override;
    const assets::AudioClip* clip(const std::string& name) override;
    // The catalogue lets the pixels go; they are made again should anyone ask.
    void imageUploaded(const std::string& name) override;
    // Likewise the samples of a clip the mixer has copied.
    void clipCopied(const std::string& name) override;
    void meshUploaded(const std::string& name) override;
};

}  // namespace chessroom::app
