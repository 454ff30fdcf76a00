/*
 * Fills in texture and material records and holds the component code that needs more than a field
 * write: bounds handling for line points and the start of a particle effect. The factories only
 * store names, sizes and flags; no image is loaded.
 */
#include "platform/render_components.h"

#include "platform/runtime.h"

namespace chessroom::platform {

TexturePtr makeTexture(std::string resourcePath) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(resourcePath);
    return t;
}

TexturePtr makeRenderTexture(std::string name, int width, int height, int depthBits) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->renderTarget = true;
    t->width = width;
    t->height = height;
    t->depthBits = depthBits;
    return t;
}

MaterialPtr makeMaterial(std::string name, Color color, TexturePtr texture) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    m->mainTexture = std::move(texture);
    return m;
}

void Line::setPointCount(int count) {
    // A negative count becomes 0 first, because cast straight to size_t it would ask for a huge
    // size.
    points.resize(count > 0 ? static_cast<size_t>(count) : 0);
}

void Line::setPoint(int index, Vec3 p) {
    if (index >= 0 && static_cast<size_t>(index) < points.size()) {
        points[static_cast<size_t>(index)] = p;
    }
}

void ParticleEffect::play() {
    playing = true;
    Runtime* rt = runtime();
    // With no runtime, the effect counts as started at game time 0.
    startedAt = rt ? rt->clock().gameTime() : 0.0;
}

void ParticleEffect::onEnable() {
    if (playOnEnable) play();
}

}  // namespace chessroom::platform
