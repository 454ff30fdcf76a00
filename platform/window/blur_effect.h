// The background blur behind pause and game-over screens: the camera draws at half
// resolution (the blur would throw the detail away anyway), the image is blurred there with
// a separable Gaussian (two passes per round), then stretched back over the camera's
// viewport. Costs nothing while no camera asks for it.
#pragma once

#include "platform/window/gpu_resources.h"
#include "platform/window/shader_program.h"
#include "platform/window/ui_painter.h"

namespace chessroom::platform::window {

class BlurEffect {
  public:
    // Rounds of horizontal + vertical passes; each widens the blur.
    static constexpr int kRounds = 2;

    std::string init(GlApi api);

    // The half-resolution target the blurred camera renders into first.
    RenderTarget& sceneTarget() { return scene_; }
    // Makes sure the targets match a viewport of `width` x `height`.
    bool prepare(int width, int height);
    // Blurs sceneTarget() and draws the result into the currently bound framebuffer at the
    // viewport (x, y, width, height), multiplied by `tint` (slightly darker behind menus),
    // under `veil`.
    void apply(int x, int y, int width, int height, const float tint[4],
               const ScreenVeil& veil = {});

    // Copies a texture over the bound viewport, multiplied by `tint`, under `veil`; also
    // used to show render targets.
    void copy(GLuint texture, const float tint[4], const ScreenVeil& veil = {});

  private:
    void pass(GLuint source, RenderTarget& dest, float stepX, float stepY);

    ShaderProgram blur_;
    ShaderProgram copy_;
    GLuint emptyVao_ = 0;  // core profiles draw nothing without a bound vertex array
    RenderTarget scene_;
    RenderTarget half_[2];
};

}  // namespace chessroom::platform::window
