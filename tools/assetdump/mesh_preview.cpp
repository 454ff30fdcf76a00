/*
 * Draws meshes into an opaque image on the CPU, without perspective. For each item it first moves
 * the vertices into camera space and onto the screen, then fills the front-facing triangles pixel
 * by pixel with texture, vertex colour and light. One depth buffer serves all items, so nearer
 * surfaces win whatever the order of the list. Texture alpha is not used.
 */
#include "tools/assetdump/mesh_preview.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/vec_math.h"

namespace chessroom::tools {

using namespace assets;

namespace {

// x and y are in pixels with y downwards; depth is camera-space z, where larger means nearer to
// the viewer.
struct Projected {
    float x, y, depth;
};

Rgba8 sampleTexture(const Image* tex, Vec2 uv) {
    if (!tex || tex->empty()) return {};
    // Repeats the texture: 1.25 becomes 0.25 and -0.25 becomes 0.75. A tiny negative value can
    // round to exactly 1, and the clamp below then keeps the index inside the image.
    auto wrap = [](float v) { return v - std::floor(v); };
    const int x = std::clamp(int(wrap(uv.x) * tex->width), 0, tex->width - 1);
    const int y = std::clamp(int(wrap(uv.y) * tex->height), 0, tex->height - 1);
    return tex->at(x, y);
}

}  // namespace

Image renderPreview(const std::vector<PreviewItem>& items, const PreviewCamera& cam, int width,
                    int height) {
    Image img;
    img.width = width;
    img.height = height;
    img.pixels.resize(std::size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A grey gradient from 70 at the top to about 109 at the bottom, so that both dark and
            // light pieces stand out.
            const auto g = std::uint8_t(70 + 40 * y / height);
            std::uint8_t* p = &img.pixels[(std::size_t(y) * width + x) * 4];
            p[0] = g;
            p[1] = g;
            p[2] = std::uint8_t(g + 8);
            p[3] = 255;
        }
    }
    std::vector<float> zbuf(std::size_t(width) * height, std::numeric_limits<float>::max());
    // View: world -> camera axes (right, up, forward) after yaw then pitch.
    const Affine view = rotationX(cam.pitchDegrees) * rotationY(-cam.yawDegrees);
    // Pixels per world unit: a height of 500 with halfHeight 1.7 gives about 147. The same scale
    // serves x, so a wider image shows more at the sides without stretching.
    const float scale = height * 0.5f / cam.halfHeight;
    const Vec3 light =
        normalize(Vec3{-0.4f, 0.8f, -0.6f});  // in camera space, towards viewer-left-up
    for (const PreviewItem& item : items) {
        if (!item.mesh) continue;
        const Mesh& m = *item.mesh;
        std::vector<Projected> pv(m.vertices.size());
        std::vector<Vec3> nv(m.vertices.size());
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            // The assets live in a left-handed world; mirroring z shows them as the game's
            // camera does in this right-handed rasteriser (and flips which winding is front).
            const Vec3 w = item.placement.point(m.vertices[i].position) - cam.centre;
            const Vec3 c = view.point({w.x, w.y, -w.z});
            // y is subtracted because image rows run downwards while the camera's up axis runs
            // upwards.
            pv[i] = {width * 0.5f + c.x * scale, height * 0.5f - c.y * scale, c.z};
            const Vec3 n = item.placement.normal(m.vertices[i].normal);
            // Normals need the same z mirror as the positions, or the light would fall from the
            // wrong side.
            nv[i] = view.direction({n.x, n.y, -n.z});
        }
        // The bound t + 2 leaves out an incomplete triple at the end.
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const std::uint32_t ia = m.indices[t], ib = m.indices[t + 1], ic = m.indices[t + 2];
            const Projected a = pv[ia], b = pv[ib], c = pv[ic];
            // After the mirror, front faces are counter-clockwise on screen (y down).
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // Drops back faces and also triangles of zero area, which would divide by zero in the
            // weights below.
            if (area <= 0) continue;
            // The box is clipped to the image, so a triangle wholly outside gives an empty loop
            // and no pixel index leaves the buffers.
            const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(width - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(height - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Each weight is the share of the area opposite its corner, taken at the pixel
                    // centre. They add up to 1, and a negative one means the point is outside.
                    float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                    float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                    float w2 = 1 - w0 - w1;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    // Negated so that smaller is nearer, to match a buffer that starts at the
                    // largest float. Without perspective, plain linear blending of depth and uv is
                    // exact.
                    const float depth = -(w0 * a.depth + w1 * b.depth + w2 * c.depth);
                    float& zb = zbuf[std::size_t(y) * width + x];
                    if (depth >= zb) continue;
                    zb = depth;
                    // Blended normals come out shorter than 1, so they are normalised again before
                    // lighting.
                    const Vec3 n = normalize(nv[ia] * w0 + nv[ib] * w1 + nv[ic] * w2);
                    const Vertex& va = m.vertices[ia];
                    const Vertex& vb = m.vertices[ib];
                    const Vertex& vc = m.vertices[ic];
                    const Vec2 uv = va.uv * w0 + vb.uv * w1 + vc.uv * w2;
                    const Rgba8 tex = sampleTexture(item.texture, uv);
                    const float diffuse = std::max(0.0f, dot(n, light));
                    // The half vector between the light and the viewer, who looks from +z; the
                    // highlight peaks where the normal matches it.
                    const Vec3 h = normalize(light + Vec3{0, 0, 1});
                    const float highlight = std::pow(std::max(0.0f, dot(n, h)), 30.0f) * 0.35f;
                    // A side turned away keeps 0.28 of its colour, and one facing the light
                    // reaches 1.08, which the clamp in `channel` cuts back.
                    const float lit = 0.28f + 0.8f * diffuse;
                    auto channel = [&](float base, std::uint8_t vcA, std::uint8_t vcB,
                                       std::uint8_t vcC, std::uint8_t texel) {
                        const float vcol = (vcA * w0 + vcB * w1 + vcC * w2) / 255.0f;
                        // The highlight is added after the colour product, so black pieces shine
                        // too.
                        const float v = base * vcol * (texel / 255.0f) * lit + highlight;
                        return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255);
                    };
                    std::uint8_t* p = &img.pixels[(std::size_t(y) * width + x) * 4];
                    p[0] = channel(item.colour.r, va.colour.r, vb.colour.r, vc.colour.r, tex.r);
                    p[1] = channel(item.colour.g, va.colour.g, vb.colour.g, vc.colour.g, tex.g);
                    p[2] = channel(item.colour.b, va.colour.b, vb.colour.b, vc.colour.b, tex.b);
                }
            }
        }
    }
    return img;
}

}  // namespace chessroom::tools
