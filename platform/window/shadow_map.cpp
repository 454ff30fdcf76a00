/*
 * Renders casters into a depth texture from the light's viewpoint and keeps the matrix that maps
 * world positions into that texture. init() must succeed before resize() or update() do anything,
 * since both test for the framebuffer that it creates last. A stored hash of the casters and the
 * view decides whether update() draws, and resize() resets it because the old picture is lost. All
 * three bind framebuffer 0 when they finish with their own.
 */
#include "platform/window/shadow_map.h"

#include <algorithm>

#include "platform/window/frame_signature.h"
#include "platform/window/shader_sources.h"

namespace chessroom::platform::window {

Mat4 shadowViewProjection(const ShadowView& view) {
    // Looking almost straight down: "up" in the light's picture is the world's +z.
    const Vec3 forward = (view.target - view.eye).normalized();
    // With the light looking down, +y would run nearly parallel to the view direction and leave
    // the rotation undefined, so +z serves as the up hint.
    const Mat4 pose = Mat4::trs(view.eye, Quat::lookRotation(forward, {0, 0, 1}), {1, 1, 1});
    // The same handedness change as the scene cameras (see Camera::worldToCamera).
    const Mat4 worldToLight = Mat4::scaling({1, 1, -1}) * pose.inverse();
    // The aspect is 1 because the map is square.
    return Mat4::perspective(view.fovDegrees, 1.0f, view.nearZ, view.farZ) * worldToLight;
}

ShadowMap::~ShadowMap() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (depth_ != 0) glDeleteTextures(1, &depth_);
}

void ShadowMap::resize(int size) {
    size = std::max(size, 1);
    if (!valid() || size == size_) return;
    size_ = size;
    // The new storage holds no casters, so the next update() has to draw even if nothing in the
    // scene moved.
    lastHash_ = 0;
    glBindTexture(GL_TEXTURE_2D, depth_);
    // The texture keeps its name, so it stays attached to the framebuffer and only its storage is
    // replaced.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::string ShadowMap::init(GlApi api, int size) {
    size_ = size;
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Hardware comparison with linear filtering: each tap is already a 2 x 2 blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup yields 1 where the pixel's depth is at most the stored one, which means nothing
    // nearer to the lamp covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    std::string error = depthOnly_.build(api, "shadow depth", shaders::kShadowDepthVertex,
                                         shaders::kShadowDepthFragment, {"aPosition"});
    // Returning here leaves fbo_ at 0, so valid() stays false and later updates draw nothing.
    if (!error.empty()) return error;
    uModel_ = depthOnly_.uniform("uModel");
    uViewProj_ = depthOnly_.uniform("uViewProj");

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so drawing to and reading from colour are both switched off
    // for this framebuffer.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Cleared to the far plane: everything is lit until the first draw.
    if (complete) {
        glViewport(0, 0, size, size);
        glDepthMask(GL_TRUE);
        glClearDepthf(1.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
        return "shadow map: the driver refused a depth-only framebuffer";
    }
    return "";
}

bool ShadowMap::update(const std::vector<ShadowCaster>& casters, const ShadowView& view) {
    if (!valid()) return false;
    FrameSignature sig;
    sig.add(view);
    for (const ShadowCaster& c : casters) {
        sig.add(c.mesh);
        sig.add(c.world);
    }
    // 0 is reserved for "nothing drawn yet", so a real hash of 0 becomes 1; otherwise it would
    // match a fresh or invalidated map and skip the draw.
    const std::uint64_t hash = sig.value() == 0 ? 1 : sig.value();
    if (hash == lastHash_) return false;
    lastHash_ = hash;
    ++draws_;

    const Mat4 viewProj = shadowViewProjection(view);
    // Clip space -1..1 to texture space 0..1, depth included.
    Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f});
    // The scaling applies first, then the shift: a clip x of -1 becomes 0, 0.2 becomes 0.6 and 1
    // becomes 1. When update() skips a draw this matrix stays as it was, still matching the
    // picture in the map.
    worldToMap_ = bias * viewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // The depth mask also governs glClear, so with writes off the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both faces, pushed back a little: thin pieces cast from either side and the slope
    // offset keeps lit surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthOnly_.use();
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m.data());
    for (const ShadowCaster& c : casters) {
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, c.world.m.data());
        // The mesh pointer is used unchecked, so every caster must have one.
        c.mesh->draw();
    }
    // The offset is switched off again, but culling and blending stay disabled, so later passes
    // must set what they need.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

}  // namespace chessroom::platform::window
