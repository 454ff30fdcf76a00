/*
 * Draws go into a multisampled colour and depth pair, which is then resolved into a plain
 * framebuffer. Call ensure first, then bind, draw and resolveInto; the size ensure records sets
 * both the viewport and the blit rectangle.
 */
#include "platform/window/msaa_target.h"

#include <algorithm>

namespace chessroom::platform::window {

bool MsaaTarget::ensure(int width, int height, int samples) {
    // Compares the count asked for, not the one granted: with 8 asked and a driver limit of 4,
    // samples_ holds 4 and testing it would rebuild on every call.
    if (valid() && width == width_ && height == height_ && samples == requested_) return true;
    release();
    if (width <= 0 || height <= 0 || samples < 2) return false;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int count = std::min(samples, static_cast<int>(most));
    if (count < 2) return false;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A rebuild ends with framebuffer 0 bound, while the early return leaves the binding alone, so
    // bind is needed after either.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    requested_ = samples;
    samples_ = count;
    if (!complete) release();
    return complete;
}

void MsaaTarget::release() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colour_ != 0) glDeleteRenderbuffers(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make valid() false and a repeated release harmless.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = requested_ = samples_ = 0;
}

void MsaaTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void MsaaTarget::resolveInto(GLuint dest) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, dest);
    // Only colour is resolved; the depth in dest keeps its old contents.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, dest);
}

}  // namespace chessroom::platform::window
