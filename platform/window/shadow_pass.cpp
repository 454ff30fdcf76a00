// The renderer's side of the key light's shadows: which objects cast them, and the graphics
// setting that switches the picture's additions on and off.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::platform::window {

namespace {

// The additions a measuring run leaves out of "high": CHESSROOM_GRAPHICS_WITHOUT lists them,
// separated by commas ("shadows", "tonemap", "smoothing", "materials", "reflection"), so the
// frame cost of each one is the difference of two runs of the same build.
bool measuredWithout(const char* addition) {
    const char* list = std::getenv("CHESSROOM_GRAPHICS_WITHOUT");
    if (list == nullptr) return false;
    const std::string_view all(list), name(addition);
    for (std::size_t at = 0; at <= all.size();) {
        const std::size_t end = std::min(all.find(',', at), all.size());
        if (all.substr(at, end - at) == name) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace

void applyGraphicsQuality(Lighting& lighting, bool high) {
    const Lighting defaults;
    auto on = [high](const char* addition) { return high && !measuredWithout(addition); };
    lighting.shadowStrength = on("shadows") ? defaults.shadowStrength : 0.0f;
    lighting.exposure = on("tonemap") ? defaults.exposure : 0.0f;
    lighting.antialias = on("smoothing") ? defaults.antialias : 0;
    lighting.materials = on("materials") ? defaults.materials : 0.0f;
    lighting.lampPosition = high ? defaults.lampPosition : defaults.plainLampPosition;
    // The table's mirror is part of both settings; only a measuring run leaves it out.
    lighting.reflectionStrength =
        measuredWithout("reflection") ? 0.0f : defaults.reflectionStrength;
}

void SceneRenderer::updateShadows() {
    if (lighting.shadowStrength <= 0 || !shadow_.valid()) {
        shadow_.resize(1);  // the plain picture: no 4 MiB map held for nothing
        return;
    }
    shadow_.resize(kShadowMapSize);
    const ShadowView view{lighting.lampPosition, lighting.shadowTarget, lighting.shadowFovDegrees,
                          4.0f, 40.0f};
    const Mat4 viewProj = shadowViewProjection(view);
    casters_.clear();
    for (const DrawItem& item : items_) {
        const Material& m = *item.renderer->material();
        // Sprites, blob shadows, indicators and glowing shades cast nothing.
        if ((m.flags & (kRenderTransparent | kRenderUnlit)) != 0 || m.color.a < 0.999f) continue;
        if (m.mainTexture && !m.mainTexture->renderTarget &&
            cache_.imageHasAlpha(m.mainTexture->name))
            continue;
        // Only what the lamp's cone can see: nothing above its near plane, and centres in
        // clip space widened by the radius (as seen at the near plane, the widest case).
        const Vec3 c = item.world.multiplyPoint3x4(
            {item.mesh->centre[0], item.mesh->centre[1], item.mesh->centre[2]});
        const float scale = std::max({item.world.multiplyVector({1, 0, 0}).length(),
                                      item.world.multiplyVector({0, 1, 0}).length(),
                                      item.world.multiplyVector({0, 0, 1}).length()});
        const float radius = item.mesh->radius * scale;
        if (c.y - radius > view.eye.y - view.nearZ) continue;
        const Vec3 p = viewProj.multiplyPoint(c);
        const float reach = radius / 3.0f;
        if (c.y < view.eye.y - view.nearZ &&
            (std::abs(p.x) > 1 + reach || std::abs(p.y) > 1 + reach))
            continue;
        const GpuMesh* mesh = item.coarser[0] != nullptr ? item.coarser[0] : item.mesh;
        casters_.push_back({mesh, item.world});
    }
    if (shadow_.update(casters_, view)) ++counters_.shadowDraws;
}

}  // namespace chessroom::platform::window
