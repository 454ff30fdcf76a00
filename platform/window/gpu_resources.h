// GPU copies of meshes and images, and render targets (a colour texture with a depth
// buffer) for the passes that draw into textures: the table reflection, the blur.
#pragma once

#include <cstdint>

#include "assets/asset_types.h"
#include "platform/window/gl_headers.h"

namespace chessroom::platform::window {

// Vertex layout on the GPU: position, normal, uv as floats, colour as 4 normalised bytes.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // Bounds in mesh space, for frustum culling: a sphere and a box about the same centre
    // (the box is the tighter one for flat and long meshes).
    float centre[3] = {0, 0, 0};
    float radius = 0;
    float halfSize[3] = {0, 0, 0};

    bool valid() const { return vao != 0 && indexCount > 0; }
    void draw() const;
};

// Points attributes 0..3 (position, normal, uv, colour) of the bound vertex array at the
// bound GL_ARRAY_BUFFER holding assets::Vertex records.
void setVertexLayout();

// The box around the mesh's vertices (from the vertices, not the stored bounds). The mesh
// must have at least one vertex.
void vertexBox(const assets::Mesh& mesh, assets::Vec3& lo, assets::Vec3& hi);

// Uploads `mesh`; returns an invalid GpuMesh for an empty mesh or indices out of range.
GpuMesh uploadMesh(const assets::Mesh& mesh);
void release(GpuMesh& mesh);

struct GpuTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// RGBA8 with mipmaps and repeat wrapping; an empty or short image gives id 0.
GpuTexture uploadImage(const assets::Image& image);
// A 1 x 1 texture of one colour (the stand-in where a material has no image).
GpuTexture solidTexture(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
// Stand-ins of one colour that are sampled the way what they stand in for is: like an
// uploaded image (2 x 2 with a mip level, repeating) or like a render target (one level,
// clamped). A driver that compiles a shader once per kind of texture bound (llvmpipe does)
// then draws textured and plain objects, mirrored and plain surfaces, with one variant.
enum class SampledAs { Image, Target };
GpuTexture solidTexture(SampledAs kind, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                        std::uint8_t a);
void release(GpuTexture& texture);

class RenderTarget {
  public:
    RenderTarget() = default;
    ~RenderTarget() { release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the target when the size changed. `depth` adds a depth buffer.
    // Returns false when the driver refuses the framebuffer.
    bool ensure(int width, int height, bool depth);
    void release();
    void bind() const;  // binds the framebuffer and sets the viewport to the whole target

    GLuint texture() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }
    bool valid() const { return fbo_ != 0; }

  private:
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool hasDepth_ = false;
};

}  // namespace chessroom::platform::window
