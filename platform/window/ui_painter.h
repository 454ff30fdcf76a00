// Draws the 2D overlay: coloured and rounded panels, images (with a fill amount), and text
// laid out in a box. Quads are batched per texture and sent in the order they were added,
// so later widgets cover earlier ones. Coordinates are pixels, origin top left, y down.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/window/font_face.h"
#include "platform/window/gl_headers.h"
#include "platform/window/glyph_atlas.h"
#include "platform/window/gpu_resources.h"
#include "platform/window/shader_program.h"

namespace chessroom::platform::window {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct UiColour {
    float r = 1, g = 1, b = 1, a = 1;
};

// Solid layers over the whole screen (a screen's dimming backdrop) folded into one: over a
// colour c underneath they make c * keep + add. Drawing the 3D view to the screen can apply
// it on the way, which spares a blended pass over every pixel.
struct ScreenVeil {
    float keep = 1;
    float add[3] = {0, 0, 0};
    bool any() const { return keep < 1; }
    // This veil under one more layer of colour `c`.
    void cover(const UiColour& c) {
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        add[0] = add[0] * (1 - a) + c.r * a;
        add[1] = add[1] * (1 - a) + c.g * a;
        add[2] = add[2] * (1 - a) + c.b * a;
        keep *= 1 - a;
    }
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct TextStyle {
    float size = 24;  // pixels
    bool bold = false;
    UiColour colour;
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiple of the face's line height
};

class UiPainter {
  public:
    UiPainter(const FontFace& regular, const FontFace& bold);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    std::string init(GlApi api);

    void begin(int screenWidth, int screenHeight);
    // A plain rectangle. Plain colour is read from the one fully covered texel of the
    // rounded corners' texture, so rectangles, panels and their corners, one after the
    // other, go out in one draw call.
    void rect(const UiRect& r, const UiColour& c);
    // A panel with rounded corners of `radius` pixels.
    void roundedRect(const UiRect& r, float radius, const UiColour& c);
    // An image stretched over `r`; `fill` 0..1 shows the left part only (a progress bar).
    void image(const UiRect& r, GLuint texture, const UiColour& c, float fill = 1.0f);
    void text(const UiRect& box, std::string_view utf8, const TextStyle& style);
    // The rectangle text() covers with the lines of `utf8` (their line boxes, with half the
    // font size around for overhangs); text may spill out of its box.
    UiRect textExtent(const UiRect& box, std::string_view utf8, const TextStyle& style) const;
    // Sends everything queued since begin() and restores the GL state the scene expects.
    void end();
    // Draw calls since the last begin(): one per run of quads from the same texture.
    int drawCalls() const { return drawCalls_; }

    // The height the text needs at `style` when wrapped to `width` (0 = no wrap).
    static float preferredHeight(const FontFace& face, std::string_view utf8, float size,
                                 float width, float lineSpacing);

  private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const UiColour& c, GLuint texture);
    void solid(float x0, float y0, float x1, float y1, const UiColour& c);
    void flush();

    const FontFace& regular_;
    const FontFace& bold_;
    GlyphAtlas regularAtlas_;
    GlyphAtlas boldAtlas_;
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    GpuTexture corner_;  // quarter-disc coverage for rounded panels
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
    GLuint batchTexture_ = 0;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace chessroom::platform::window
