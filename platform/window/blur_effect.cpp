/*
 * Blurs an image by drawing single triangles back and forth between half-size targets, then
 * stretches the result over a viewport. init() has to build both programs and prepare() to size
 * the targets before apply() can work. The picture to blur goes into sceneTarget() between
 * prepare() and apply(). copy() does the last draw and also works alone on other textures.
 */
#include "platform/window/blur_effect.h"

#include <algorithm>

#include "platform/window/shader_sources.h"

namespace chessroom::platform::window {

std::string BlurEffect::init(GlApi api) {
    std::string error =
        blur_.build(api, "blur", shaders::kFullscreenVertex, shaders::kBlurFragment, {});
    if (error.empty()) {
        error = copy_.build(api, "copy", shaders::kFullscreenVertex, shaders::kCopyFragment, {});
    }
    if (emptyVao_ == 0) glGenVertexArrays(1, &emptyVao_);
    return error;
}

bool BlurEffect::prepare(int width, int height) {
    // Halving rounds down, so a viewport 1 pixel wide would give 0; the max keeps each side at
    // least 1.
    const int hw = std::max(1, width / 2), hh = std::max(1, height / 2);
    return scene_.ensure(hw, hh, true) && half_[0].ensure(hw, hh, false) &&
           half_[1].ensure(hw, hh, false);
}

void BlurEffect::copy(GLuint texture, const float tint[4], const ScreenVeil& veil) {
    copy_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(copy_.uniform("uTexture"), 0);
    // The veil's keep factor scales the colour but not the alpha: a tint of 0.8 with keep 0.5
    // sends 0.4.
    glUniform4f(copy_.uniform("uTint"), tint[0] * veil.keep, tint[1] * veil.keep,
                tint[2] * veil.keep, tint[3]);
    glUniform4f(copy_.uniform("uAdd"), veil.add[0], veil.add[1], veil.add[2], 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BlurEffect::pass(GLuint source, RenderTarget& dest, float stepX, float stepY) {
    dest.bind();
    blur_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(blur_.uniform("uTexture"), 0);
    glUniform2f(blur_.uniform("uStep"), stepX, stepY);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void BlurEffect::apply(int x, int y, int width, int height, const float tint[4],
                       const ScreenVeil& veil) {
    if (!half_[0].valid() || !scene_.valid()) return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const float sx = 1.0f / static_cast<float>(half_[0].width());
    const float sy = 1.0f / static_cast<float>(half_[0].height());
    GLuint source = scene_.texture();
    // Each round ends in half_[0], which the next one reads, so no pass samples the texture it
    // writes. With half-size targets 640 wide the horizontal steps are 1/640, then 2/640.
    for (int round = 0; round < kRounds; ++round) {
        const float spread = 1.0f + static_cast<float>(round);
        pass(source, half_[1], sx * spread, 0);
        pass(half_[1].texture(), half_[0], 0, sy * spread);
        source = half_[0].texture();
    }
    // The passes bound other targets, so the caller's framebuffer and the requested viewport are
    // set before the final draw.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(x, y, width, height);
    copy(half_[0].texture(), tint, veil);
}

}  // namespace chessroom::platform::window
