// Anti-aliasing of the 3D view as a post-process (FXAA-style): the screen's cameras draw into
// a texture, and one full-screen pass blends across the edges it finds by their contrast in
// luma, so piece outlines and the board's lines do not stair-step. One pass over the screen
// costs far less on a software rasteriser than multisampling, which shades every sample.
#pragma once

#include "platform/window/gpu_resources.h"
#include "platform/window/shader_program.h"
#include "platform/window/ui_painter.h"

namespace chessroom::platform::window {

class EdgeSmoothing {
  public:
    EdgeSmoothing() = default;
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    std::string init(GlApi api);
    bool ready() const { return program_.id() != 0; }
    // Makes sure the scene target matches the screen; false when the driver refuses it
    // (callers then draw straight into the window).
    bool prepare(int width, int height);
    // Where the screen's cameras draw first when they draw at the screen's size.
    RenderTarget& sceneTarget() { return scene_; }
    // Draws `texture` (`width` x `height` texels, filtered) smoothed over the bound
    // framebuffer's viewport, under `veil`; a smaller texture is stretched on the way.
    void apply(GLuint texture, int width, int height, const ScreenVeil& veil = {});

  private:
    ShaderProgram program_;
    GLuint emptyVao_ = 0;  // core profiles draw nothing without a bound vertex array
    RenderTarget scene_;
};

}  // namespace chessroom::platform::window
