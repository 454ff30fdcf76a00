// A multisampled framebuffer for the 3D view: the screen's cameras draw into it and it is
// resolved (averaged) into the window's framebuffer before the UI is painted, so piece
// outlines and the board's lines do not stair-step. GL 3.3 and GLES 3.0 both have
// multisampled renderbuffers and the resolving blit.
#pragma once

#include <epoxy/gl.h>

namespace chessroom::platform::window {

class MsaaTarget {
  public:
    MsaaTarget() = default;
    ~MsaaTarget() { release(); }
    MsaaTarget(const MsaaTarget&) = delete;
    MsaaTarget& operator=(const MsaaTarget&) = delete;

    // (Re)creates the target for `width` x `height` with up to `samples` samples (fewer when
    // the driver allows fewer). Returns false when the driver refuses; callers then draw
    // straight into the window.
    bool ensure(int width, int height, int samples);
    void release();
    void bind() const;  // binds the framebuffer and sets the viewport to the whole target
    // Averages the samples into framebuffer `dest` (same size) and binds `dest`.
    void resolveInto(GLuint dest) const;

    int samples() const { return samples_; }
    bool valid() const { return fbo_ != 0; }

  private:
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    int requested_ = 0;
    int samples_ = 0;
};

}  // namespace chessroom::platform::window
