/*
 * Forwards each call to the one shared assets::catalog() and keeps no state of its own. Lookups
 * ask whether the name is known first; the calls made after an upload or copy hand the name on, so
 * the catalogue can release its data.
 */
#include "app/catalog_asset_source.h"

#include "assets/asset_catalog.h"

namespace chessroom::app {

const assets::Mesh* CatalogAssetSource::mesh(const std::string& name) {
    auto& c = assets::catalog();
    return c.hasMesh(name) ? &c.mesh(name) : nullptr;
}

const assets::Image* CatalogAssetSource::image(const std::string& name) {
    auto& c = assets::catalog();
    return c.hasImage(name) ? &c.image(name) : nullptr;
}

void CatalogAssetSource::imageUploaded(const std::string& name) {
    assets::catalog().releaseImagePixels(name);
}

void CatalogAssetSource::clipCopied(const std::string& name) {
    assets::catalog().releaseClipSamples(name);
}

void CatalogAssetSource::meshUploaded(const std::string& name) {
    assets::catalog().releaseMeshData(name);
}

const assets::AudioClip* CatalogAssetSource::clip(const std::string& name) {
    auto& c = assets::catalog();
    return c.hasClip(name) ? &c.clip(name) : nullptr;
}

}  // namespace chessroom::app
