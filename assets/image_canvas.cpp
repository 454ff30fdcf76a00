/*
 * Provides 8-bit RGBA images and an antialiased painter for simple shapes. Colours are
 * straight-alpha floats and are clamped and rounded only when they are stored as bytes. Each shape
 * method passes a signed distance function and a bounding box to paintShaded, which turns distance
 * into coverage and hands each touched pixel to blend. The gradient and shadeImage skip blending
 * and overwrite pixels through setPixel. Distances are in pixels, negative inside a shape, with y
 * growing downwards.
 */
#include "assets/image_canvas.h"

#include <algorithm>
#include <cmath>

#include "assets/vec_math.h"

namespace chessroom::assets {

Colour rgb(int r, int g, int b, int a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Colour mix(Colour a, Colour b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// Alpha stays as it is, and channels may rise above 1 here; toRgba8 clamps them later.
Colour scaled(Colour c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Rgba8 toRgba8(Colour c) {
    // Clamping before the cast keeps values outside 0..1 from wrapping round; 0.5 becomes 127.5
    // and rounds to 128.
    auto q = [](float v) { return std::uint8_t(std::lround(clamp01(v) * 255.0f)); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

Colour toColour(Rgba8 c) {
    return rgb(c.r, c.g, c.b, c.a);
}

Image makeImage(int width, int height, Colour fill) {
    Image img;
    img.width = width;
    img.height = height;
    const Rgba8 p = toRgba8(fill);
    // Rows are stored top to bottom without padding, four bytes per pixel; widening to size_t
    // first keeps the product from overflowing int.
    img.pixels.resize(std::size_t(width) * height * 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = p.r;
        img.pixels[i + 1] = p.g;
        img.pixels[i + 2] = p.b;
        img.pixels[i + 3] = p.a;
    }
    return img;
}

// Replaces the pixel, alpha included, and ignores positions outside the image.
void setPixel(Image& img, int x, int y, Rgba8 p) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
    std::uint8_t* d = &img.pixels[(std::size_t(y) * img.width + x) * 4];
    d[0] = p.r;
    d[1] = p.g;
    d[2] = p.b;
    d[3] = p.a;
}

Image shadeImage(int width, int height,
                 const std::function<Colour(float u, float v, int x, int y)>& f) {
    Image img = makeImage(width, height, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            setPixel(img, x, y, toRgba8(f((x + 0.5f) / width, (y + 0.5f) / height, x, y)));
        }
    }
    return img;
}

void Canvas::blend(int x, int y, Colour c, float alpha) {
    if (x < 0 || y < 0 || x >= img_.width || y >= img_.height) return;
    const float a = clamp01(alpha * c.a);
    if (a <= 0) return;
    std::uint8_t* p = &img_.pixels[(std::size_t(y) * img_.width + x) * 4];
    // Straight-alpha "over": result alpha, then colour weighted by the two alphas.
    const float da = p[3] / 255.0f;
    // Over an opaque pixel oa stays 1 and the colours mix by a. Over a fully transparent one da is
    // 0, so the division by oa gives back the source colour undimmed.
    const float oa = a + da * (1 - a);
    auto channel = [&](std::uint8_t dst, float src) {
        const float v = oa > 0 ? (src * a + (dst / 255.0f) * da * (1 - a)) / oa : 0.0f;
        return std::uint8_t(std::lround(clamp01(v) * 255.0f));
    };
    p[0] = channel(p[0], c.r);
    p[1] = channel(p[1], c.g);
    p[2] = channel(p[2], c.b);
    p[3] = std::uint8_t(std::lround(clamp01(oa) * 255.0f));
}

void Canvas::paintShaded(const Sdf& sdf, const std::function<Colour(float, float)>& shade, float x0,
                         float y0, float x1, float y1) {
    // The box is widened by a pixel on each side for the soft edge and clipped to the image. It
    // must enclose the shape, because nothing outside it is tested.
    const int ix0 = std::max(0, int(std::floor(x0)) - 1);
    const int iy0 = std::max(0, int(std::floor(y0)) - 1);
    const int ix1 = std::min(img_.width - 1, int(std::ceil(x1)) + 1);
    const int iy1 = std::min(img_.height - 1, int(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Makes a one-pixel ramp centred on the outline: distance -0.5 or less covers fully, 0
            // covers half, and 0.5 or more not at all.
            const float coverage = clamp01(0.5f - sdf(px, py));
            if (coverage > 0) blend(x, y, shade(px, py), coverage);
        }
    }
}

void Canvas::paint(const Sdf& sdf, Colour c, float x0, float y0, float x1, float y1) {
    paintShaded(
        sdf, [c](float, float) { return c; }, x0, y0, x1, y1);
}

void Canvas::disc(float cx, float cy, float r, Colour c) {
    paint([=](float x, float y) { return sdCircle(x, y, cx, cy, r); }, c, cx - r, cy - r, cx + r,
          cy + r);
}

void Canvas::ring(float cx, float cy, float r, float t, Colour c) {
    // `t` is the full thickness, centred on the radius: r = 10 and t = 4 paint from 8 to 12.
    paint([=](float x, float y) { return std::abs(sdCircle(x, y, cx, cy, r)) - t * 0.5f; }, c,
          cx - r - t, cy - r - t, cx + r + t, cy + r + t);
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Colour c) {
    paint([=](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); }, c, cx - rx, cy - ry,
          cx + rx, cy + ry);
}

void Canvas::roundedRect(float x0, float y0, float x1, float y1, float radius, Colour c) {
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    paint([=](float x, float y) { return sdBox(x, y, cx, cy, hx, hy, radius); }, c, x0, y0, x1, y1);
}

void Canvas::line(float ax, float ay, float bx, float by, float t, Colour c) {
    // Distance to a segment is also measured around its ends, so lines get round caps that reach t
    // / 2 past the end points.
    paint([=](float x, float y) { return sdSegment(x, y, ax, ay, bx, by) - t * 0.5f; }, c,
          std::min(ax, bx) - t, std::min(ay, by) - t, std::max(ax, bx) + t, std::max(ay, by) + t);
}

void Canvas::verticalGradient(Colour top, Colour bottom) {
    for (int y = 0; y < img_.height; ++y) {
        // Dividing by height - 1 gives the first and last rows the exact end colours; a single-row
        // image takes the top colour and avoids dividing by zero.
        const Rgba8 p =
            toRgba8(mix(top, bottom, img_.height > 1 ? float(y) / (img_.height - 1) : 0));
        for (int x = 0; x < img_.width; ++x) {
            setPixel(img_, x, y, p);
        }
    }
}

float sdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // Scaled-circle approximation, corrected by the gradient length: good to a fraction
    // of a pixel for the moderate aspect ratios drawn here.
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    // k is 1 on the outline. With rx = ry = r the formula reduces to the exact circle distance, d
    // - r.
    const float k = std::sqrt(dx * dx + dy * dy);
    const float gx = dx / rx, gy = dy / ry;
    const float g = std::sqrt(gx * gx + gy * gy);
    // At the centre the gradient vanishes and the quotient would be 0 / 0, so the smaller radius
    // serves as the depth.
    return g > 1e-6f ? (k - 1) * k / g : -std::min(rx, ry);
}

float sdBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
    // Measures against a box shrunk by r, then subtracts r to round the corners. With hx = hy = 10
    // and r = 2, a point 12 right of the centre has qx = 4 and qy = -8, giving 4 - 2 = 2.
    const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float sdSegment(float x, float y, float ax, float ay, float bx, float by) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    // The projection is clamped to the segment, so points beyond an end measure to that end. A
    // zero-length segment acts as the point (ax, ay).
    const float h = len2 > 0 ? clamp01((px * dx + py * dy) / len2) : 0.0f;
    return std::hypot(px - dx * h, py - dy * h);
}

}  // namespace chessroom::assets
