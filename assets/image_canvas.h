// Drawing into RGBA8 images: anti-aliased shapes described by signed distance functions,
// alpha blending, gradients. The pictures (avatars, medals, indicators) and the board
// labels are painted with it.
#pragma once

#include <functional>

#include "assets/asset_types.h"

namespace chessroom::assets {

Colour rgb(int r, int g, int b, int a = 255);
Colour mix(Colour a, Colour b, float t);
Colour scaled(Colour c, float factor);  // rgb times factor, alpha kept
Rgba8 toRgba8(Colour c);
Colour toColour(Rgba8 c);

Image makeImage(int width, int height, Colour fill);

// Writes one texel; positions outside the image are ignored.
void setPixel(Image& img, int x, int y, Rgba8 p);

// An image whose every texel is f(u, v, x, y), with (u, v) the texel centre in 0..1.
Image shadeImage(int width, int height,
                 const std::function<Colour(float u, float v, int x, int y)>& f);

// Signed distance in pixels: negative inside the shape.
using Sdf = std::function<float(float x, float y)>;

class Canvas {
  public:
    explicit Canvas(Image& image) : img_(image) {}

    int width() const { return img_.width; }
    int height() const { return img_.height; }

    // Blends `c` over the pixel with coverage `alpha` (0..1, times the colour's alpha).
    void blend(int x, int y, Colour c, float alpha);
    // Source-over compositing of `c` where the distance field is inside, with a one-pixel
    // soft edge; only the box x0..x1, y0..y1 is visited.
    void paint(const Sdf& sdf, Colour c, float x0, float y0, float x1, float y1);
    // Same, but the colour varies per pixel.
    void paintShaded(const Sdf& sdf, const std::function<Colour(float x, float y)>& shade, float x0,
                     float y0, float x1, float y1);

    void disc(float cx, float cy, float r, Colour c);
    void ring(float cx, float cy, float r, float thickness, Colour c);
    void ellipse(float cx, float cy, float rx, float ry, Colour c);
    void roundedRect(float x0, float y0, float x1, float y1, float radius, Colour c);
    void line(float ax, float ay, float bx, float by, float thickness, Colour c);

    // Vertical gradient from `top` to `bottom` over the whole image (replaces pixels).
    void verticalGradient(Colour top, Colour bottom);

  private:
    Image& img_;
};

// Distance functions for composing shapes.
float sdCircle(float x, float y, float cx, float cy, float r);
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float sdBox(float x, float y, float cx, float cy, float hx, float hy, float radius);
float sdSegment(float x, float y, float ax, float ay, float bx, float by);

}  // namespace chessroom::assets
