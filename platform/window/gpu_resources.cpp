/*
 * Creates, fills and frees the GL objects behind meshes, textures and offscreen targets.
 * uploadMesh() checks the indices, records buffers and attribute layout in a vertex array, and
 * derives the culling bounds. Image and solid-colour textures share makeTexture(), which picks
 * filters to suit the mip levels. GpuMesh and GpuTexture are plain handles whose copies share the
 * same GL names, so just one copy may be released, whereas RenderTarget owns its objects and frees
 * them itself. All of this needs a current GL context and changes its bindings without restoring
 * them.
 */
#include "platform/window/gpu_resources.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace chessroom::platform::window {

void GpuMesh::draw() const {
    if (!valid()) return;
    glBindVertexArray(vao);
    // The null pointer is a byte offset of 0 into the index buffer that the vertex array
    // remembers. The vertex array stays bound afterwards.
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void setVertexLayout() {
    const GLsizei stride = sizeof(assets::Vertex);
    // With a buffer bound, GL takes the pointer argument as a byte offset into it, hence the cast.
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(assets::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(assets::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(assets::Vertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          offset(offsetof(assets::Vertex, colour)));
}

void vertexBox(const assets::Mesh& mesh, assets::Vec3& lo, assets::Vec3& hi) {
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    lo = hi = mesh.vertices.front().position;
    for (const assets::Vertex& v : mesh.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
}

GpuMesh uploadMesh(const assets::Mesh& mesh) {
    GpuMesh gpu;
    // Every rejection comes before the first glGen call, so an invalid result owns nothing.
    if (mesh.empty() || mesh.indices.size() % 3 != 0) return gpu;
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.vertices.size()) return gpu;  // never let GL read past the buffer
    }
    // 12 bytes of position, 12 of normal, 8 of uv and 4 of colour make 36, which leaves no room
    // for padding.
    static_assert(sizeof(assets::Vertex) == 36, "the attribute offsets below assume this layout");
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(assets::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    setVertexLayout();
    glGenBuffers(1, &gpu.indexBuffer);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // gpu.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Unbinding keeps a later index buffer binding from replacing the one recorded in this mesh.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    // The box centre and the farthest vertex from it: not the tightest sphere, but close
    // for the mostly round and boxy meshes of the room.
    assets::Vec3 lo, hi;
    vertexBox(mesh, lo, hi);
    gpu.centre[0] = (lo.x + hi.x) * 0.5f;
    gpu.centre[1] = (lo.y + hi.y) * 0.5f;
    gpu.centre[2] = (lo.z + hi.z) * 0.5f;
    gpu.halfSize[0] = (hi.x - lo.x) * 0.5f;
    gpu.halfSize[1] = (hi.y - lo.y) * 0.5f;
    gpu.halfSize[2] = (hi.z - lo.z) * 0.5f;
    // Squared distances are compared so that one square root at the end is enough. A cube with
    // corners at -1 and 1 gets half sizes of 1 and a radius of about 1.73.
    float r2 = 0;
    for (const assets::Vertex& v : mesh.vertices) {
        const float dx = v.position.x - gpu.centre[0], dy = v.position.y - gpu.centre[1],
                    dz = v.position.z - gpu.centre[2];
        r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
    }
    gpu.radius = std::sqrt(r2);
    return gpu;
}

void release(GpuMesh& mesh) {
    if (mesh.vao != 0) glDeleteVertexArrays(1, &mesh.vao);
    if (mesh.vertexBuffer != 0) glDeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.indexBuffer != 0) glDeleteBuffers(1, &mesh.indexBuffer);
    // Clearing the handle makes valid() false and a second release harmless.
    mesh = {};
}

namespace {

GpuTexture makeTexture(int width, int height, const std::uint8_t* rgba, bool mipmaps,
                       GLint wrap = GL_REPEAT) {
    GpuTexture t;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // RGBA rows are a multiple of 4 bytes at any width, so this alignment adds no padding. Setting
    // it here makes the upload independent of what ran before.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Without mip levels the filter must be plain GL_LINEAR, or the texture would be incomplete
    // and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    t.width = width;
    t.height = height;
    return t;
}

}  // namespace

GpuTexture uploadImage(const assets::Image& image) {
    // GL reads width * height * 4 bytes from the pointer, so a 4 x 4 image with fewer than 64
    // bytes is turned away.
    if (image.empty() ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        return {};
    }
    return makeTexture(image.width, image.height, image.pixels.data(), true);
}

GpuTexture solidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const std::uint8_t texel[4] = {r, g, b, a};
    return makeTexture(1, 1, texel, false);
}

GpuTexture solidTexture(SampledAs kind, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a) {
    // Four equal texels fill the 2 x 2 image; the 1 x 1 target version reads only the first.
    const std::uint8_t texels[16] = {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a};
    return kind == SampledAs::Image ? makeTexture(2, 2, texels, true)
                                    : makeTexture(1, 1, texels, false, GL_CLAMP_TO_EDGE);
}

void release(GpuTexture& texture) {
    if (texture.id != 0) glDeleteTextures(1, &texture.id);
    texture = {};
}

bool RenderTarget::ensure(int width, int height, bool depth) {
    // An unchanged request keeps the texture and its contents. Any other, including a change of
    // depth alone, rebuilds everything, so a texture id fetched earlier must be fetched again.
    if (valid() && width == width_ && height == height_ && depth == hasDepth_) return true;
    release();
    if (width <= 0 || height <= 0) return false;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    // The null pointer reserves storage with undefined contents, so a new target must be cleared
    // or fully drawn before it is sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // This leaves the default framebuffer bound, not the previous one, so bind() is still needed
    // before drawing into the target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width_ = width;
    height_ = height;
    hasDepth_ = depth;
    // release() also resets the size, so a refused target reports itself as invalid and the next
    // ensure() tries afresh.
    if (!complete) release();
    return complete;
}

void RenderTarget::release() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
    if (colour_ != 0) glDeleteTextures(1, &colour_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    // A zero fbo_ is what valid() tests, and zero names make repeated calls harmless.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The viewport is not restored by anything here, so a later pass into another framebuffer has
    // to set its own.
    glViewport(0, 0, width_, height_);
}

}  // namespace chessroom::platform::window
