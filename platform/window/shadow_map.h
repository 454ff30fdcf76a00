// The key light's shadow map: the depth of the opaque objects seen from the pendant lamp, a
// perspective view looking down at the board. The lit shader compares each pixel's depth in
// that view with the map (four filtered taps, so edges are soft), darkening the lamp's light
// where a piece or the board stands between the pixel and the lamp.
//
// The map is drawn only when what casts the shadows changed: update() hashes the casters
// (mesh and placement) and the light, and draws nothing when the hash equals the last one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math_types.h"
#include "platform/window/gpu_resources.h"
#include "platform/window/shader_program.h"

namespace chessroom::platform::window {

// Texels along each side of the map: about a fortieth of a square per texel over the board.
inline constexpr int kShadowMapSize = 1024;

struct ShadowCaster {
    const GpuMesh* mesh = nullptr;
    Mat4 world;
};

// Where the light looks from and at, and how wide its cone is.
struct ShadowView {
    Vec3 eye;
    Vec3 target;
    float fovDegrees = 90.0f;
    float nearZ = 4.0f;
    float farZ = 40.0f;
};

// The light's view-projection for `view`; points inside the cone map to clip space.
Mat4 shadowViewProjection(const ShadowView& view);

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Builds the depth program and a map of `size` x `size` texels. Returns "" or the error;
    // after an error the texture still exists (cleared to "lit") so samplers stay valid.
    std::string init(GlApi api, int size);
    bool valid() const { return fbo_ != 0; }
    // Makes the map `size` texels a side (cleared to "lit") unless it is that already: the
    // renderer holds one texel while shadows are off, and the full map (4 MiB) only while
    // they are drawn.
    void resize(int size);
    int size() const { return size_; }

    // Draws the casters' depth when they or the view changed since the last call; returns
    // true when it drew. Leaves the framebuffer bound at 0 and the viewport untouched only
    // when nothing was drawn: callers set their viewport afterwards.
    bool update(const std::vector<ShadowCaster>& casters, const ShadowView& view);
    // Forgets the last drawn state, so the next update() draws (a lost context, tests).
    void invalidate() { lastHash_ = 0; }

    GLuint texture() const { return depth_; }
    // World position to the map's texture space: x, y in 0..1 and the depth to compare.
    const Mat4& worldToMap() const { return worldToMap_; }
    long draws() const { return draws_; }

  private:
    ShaderProgram depthOnly_;
    GLint uModel_ = -1, uViewProj_ = -1;
    GLuint fbo_ = 0;
    GLuint depth_ = 0;
    int size_ = 0;
    std::uint64_t lastHash_ = 0;
    Mat4 worldToMap_ = Mat4::identity();
    long draws_ = 0;
};

}  // namespace chessroom::platform::window
