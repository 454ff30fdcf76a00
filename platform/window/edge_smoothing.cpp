/*
 * Draws a texture over the bound framebuffer's viewport through one smoothing shader pass.
 * prepare() depends on the program that init() builds, so after a failed build it returns false
 * without touching the scene target. apply() sets neither framebuffer nor viewport, so both must
 * be in place beforehand.
 */
#include "platform/window/edge_smoothing.h"

#include "platform/window/shader_sources.h"

namespace chessroom::platform::window {

EdgeSmoothing::~EdgeSmoothing() {
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
}

std::string EdgeSmoothing::init(GlApi api) {
    if (emptyVao_ == 0) glGenVertexArrays(1, &emptyVao_);
    return program_.build(api, "edge smoothing", shaders::kFullscreenVertex,
                          shaders::kEdgeSmoothingFragment, {});
}

bool EdgeSmoothing::prepare(int width, int height) {
    return ready() && scene_.ensure(width, height, true);
}

void EdgeSmoothing::apply(GLuint texture, int width, int height, const ScreenVeil& veil) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(program_.uniform("uTexture"), 0);
    // One texel of the source, not of the viewport: 1/1920 across for a texture 1920 wide.
    glUniform2f(program_.uniform("uTexel"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    glUniform1f(program_.uniform("uKeep"), veil.keep);
    glUniform3f(program_.uniform("uAdd"), veil.add[0], veil.add[1], veil.add[2]);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace chessroom::platform::window
