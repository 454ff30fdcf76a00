// Anti-aliasing of the 3D view as a post-process (FXAA-style): the screen's cameras draw into
// a texture, and one full-screen pass blends across the edges it finds by their contrast in
// luma, so piece outlines and the board's lines do not stair-step. One pass over the screen
// costs far less on a software rasteriser than multisampling, which shades every sample.
#pragma once

#include "platform/window/gpu_resources.h"
#include "platform/window/shader_program.h"

namespace chessroom::platform::window {

class EdgeSmoothing {
  public:
    EdgeSmoothing() = default;
    ~EdgeSmoothing();
    EdgeSmoothing(const EdgeSmoothing&) = delete;
    EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

    std::string init(GlApi api);
    // Makes sure the scene target matches the screen; false when the driver refuses it
    // (callers then draw straight into the window).
    bool prepare(int width, int height);
    // Where the screen's cameras draw first.
    RenderTarget& sceneTarget() { return scene_; }
    // Draws the smoothed scene into framebuffer `dest` over the whole target's size.
    void resolveInto(GLuint dest);

  private:
    ShaderProgram program_;
    GLuint emptyVao_ = 0;  // core profiles draw nothing without a bound vertex array
    RenderTarget scene_;
};

}  // namespace chessroom::platform::window
