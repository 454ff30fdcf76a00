// The renderer's side of the key light's shadows: which objects cast them, and the graphics
// setting that switches the picture's additions on and off.
#include <algorithm>
#include <cmath>

#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::platform::window {

void applyGraphicsQuality(Lighting& lighting, bool high) {
    const Lighting defaults;
    lighting.shadowStrength = high ? defaults.shadowStrength : 0.0f;
    lighting.exposure = high ? defaults.exposure : 0.0f;
    lighting.antialias = high ? defaults.antialias : 0;
    lighting.lampPosition = high ? defaults.lampPosition : defaults.plainLampPosition;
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
        const GpuMesh* mesh = item.coarse != nullptr ? item.coarse : item.mesh;
        casters_.push_back({mesh, item.world});
    }
    if (shadow_.update(casters_, view)) ++counters_.shadowDraws;
}

}  // namespace chessroom::platform::window
