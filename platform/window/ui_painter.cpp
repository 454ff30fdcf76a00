/*
 * Turns rectangles, rounded panels, images and text into textured triangles and sends them to
 * OpenGL in batches. Shapes all end in quad(), which appends six vertices to one shared list; when
 * the texture changes, flush() draws the list first, so painting order holds across batches.
 * init() must succeed before begin(), and shapes belong between begin() and end(): the first
 * clears the list and sets shader and blending, the second sends the last batch. text() and
 * textExtent() repeat the same layout arithmetic, so a change to one belongs in the other too.
 */
#include "platform/window/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/window/shader_sources.h"

namespace chessroom::platform::window {
namespace {

constexpr int kCornerSize = 64;

// White texels whose alpha covers a disc of radius kCornerSize centred on the bottom-right
// corner: drawn in four orientations it rounds the corners of a panel. Its last texel lies
// wholly inside the disc (full alpha): sampled at uv (1, 1), with the clamped edge, it is
// plain white, the colour of panels and rectangles.
GpuTexture makeCornerTexture() {
    std::vector<std::uint8_t> texels(kCornerSize * kCornerSize * 4);
    for (int y = 0; y < kCornerSize; ++y) {
        for (int x = 0; x < kCornerSize; ++x) {
            // Distance runs from the texel's centre to the corner at (64, 64): about 89.8 for the
            // first texel, whose coverage clamps to 0, and about 0.7 for the last.
            const float dx = kCornerSize - (x + 0.5f), dy = kCornerSize - (y + 0.5f);
            // The added half centres a soft edge one texel wide on the circle: a distance of
            // exactly 64 gives coverage 0.5, stored as alpha 128.
            const float coverage =
                std::clamp(kCornerSize - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            std::uint8_t* t = &texels[(y * kCornerSize + x) * 4];
            t[0] = t[1] = t[2] = 255;
            t[3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
        }
    }
    GpuTexture texture;
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCornerSize, kCornerSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texels.data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps; without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With the default repeat mode, a sample at (1, 1) would mix in the empty texel of the
    // opposite corner and leave solid areas at about three quarters of their alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture.width = texture.height = kCornerSize;
    return texture;
}

}  // namespace

// The faces are kept by reference and must outlive the painter. The buffer, vertex array and
// corner texture wait for init().
UiPainter::UiPainter(const FontFace& regular, const FontFace& bold)
    : regular_(regular), bold_(bold), regularAtlas_(regular), boldAtlas_(bold) {}

// Needs the GL context to be alive still. An id of 0 means init() never got as far as creating
// that object.
UiPainter::~UiPainter() {
    release(corner_);
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Returns an empty string on success, otherwise the shader's build error, in which case no buffer,
// vertex array or corner texture is made.
std::string UiPainter::init(GlApi api) {
    std::string error = program_.build(api, "ui", shaders::kUiVertex, shaders::kUiFragment,
                                       {"aPosition", "aUv", "aColour"});
    if (!error.empty()) return error;
    corner_ = makeCornerTexture();
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // The buffer must be bound before the attribute calls below, since each of them records the
    // buffer bound at that moment in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // A vertex is eight floats, 32 bytes: position at byte 0, uv at byte 8, colour at byte 16.
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return "";
}

void UiPainter::begin(int screenWidth, int screenHeight) {
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;
    vertices_.clear();
    // No shape uses texture 0 here, so the first quad switches texture; its flush() finds an empty
    // list and counts no draw call.
    batchTexture_ = 0;
    drawCalls_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    // Depth is ignored so that painting order alone decides what covers what. Culling is off
    // because the quads run clockwise on screen, which GL by default takes for back faces.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: a half-transparent quad
    // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.use();
    glUniform2f(program_.uniform("uScreenSize"), static_cast<float>(screenWidth),
                static_cast<float>(screenHeight));
    glUniform1i(program_.uniform("uTexture"), 0);
}

// Draws the queued vertices with batchTexture_, so it has to run before that member changes. It
// binds texture, vertex array and buffer itself but relies on the program begin() selected.
void UiPainter::flush() {
    if (vertices_.empty()) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void UiPainter::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     const UiColour& c, GLuint texture) {
    // Invisible, empty or reversed quads are dropped before the texture check, so they cannot
    // split a batch.
    if (c.a <= 0.0f || x1 <= x0 || y1 <= y0) return;
    if (texture != batchTexture_) {
        flush();
        batchTexture_ = texture;
    }
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    // Two triangles share the diagonal from a to cc, the top left and bottom right corners.
    vertices_.insert(vertices_.end(), {a, b, cc, a, cc, d});
}

void UiPainter::solid(float x0, float y0, float x1, float y1, const UiColour& c) {
    quad(x0, y0, x1, y1, 1, 1, 1, 1, c, corner_.id);
}

void UiPainter::rect(const UiRect& r, const UiColour& c) {
    solid(r.x, r.y, r.x + r.width, r.y + r.height, c);
}

void UiPainter::roundedRect(const UiRect& r, float radius, const UiColour& c) {
    // The radius is held to half the shorter side so that opposite corners cannot overlap: a 100
    // by 20 panel asked for 16 gets 10.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (radius < 0.5f) {
        rect(r, c);
        return;
    }
    // For x = 10, width 100 and radius 16 the column edges are 10, 26, 94 and 110.
    const float x0 = r.x, x1 = r.x + radius, x2 = r.x + r.width - radius, x3 = r.x + r.width;
    const float y0 = r.y, y1 = r.y + radius, y2 = r.y + r.height - radius, y3 = r.y + r.height;
    // Corners: the texture's disc centre sits at its (1,1) corner; mirror the uv per corner.
    quad(x0, y0, x1, y1, 0, 0, 1, 1, c, corner_.id);
    quad(x2, y0, x3, y1, 1, 0, 0, 1, c, corner_.id);
    quad(x0, y2, x1, y3, 0, 1, 1, 0, c, corner_.id);
    quad(x2, y2, x3, y3, 1, 1, 0, 0, c, corner_.id);
    // The middle strip takes the full height and the side strips only the part between corners. No
    // two pieces overlap, as a translucent colour would show darker or denser where it blended
    // twice.
    solid(x1, y0, x2, y3, c);
    solid(x0, y1, x1, y2, c);
    solid(x2, y1, x3, y2, c);
}

void UiPainter::image(const UiRect& r, GLuint texture, const UiColour& c, float fill) {
    // std::clamp lets NaN through, so a fill that is not finite counts as 0, and quad() then drops
    // the empty result.
    fill = std::clamp(std::isfinite(fill) ? fill : 0.0f, 0.0f, 1.0f);
    if (texture == 0) {
        solid(r.x, r.y, r.x + r.width * fill, r.y + r.height, c);
        return;
    }
    // Width and u shrink together, which crops the picture instead of squeezing it: 200 pixels at
    // fill 0.25 become 50 pixels showing the left quarter.
    quad(r.x, r.y, r.x + r.width * fill, r.y + r.height, 0, 0, fill, 1, c, texture);
}

// Uses the same line count and line height as text(), so a box of this height holds the lines
// exactly: 3 lines of 30 pixels at spacing 1.2 need 108.
float UiPainter::preferredHeight(const FontFace& face, std::string_view utf8, float size,
                                 float width, float lineSpacing) {
    const auto lines = face.wrap(decodeUtf8(utf8), size, width);
    return static_cast<float>(lines.size()) * face.lineHeight(size) * lineSpacing;
}

void UiPainter::text(const UiRect& box, std::string_view utf8, const TextStyle& style) {
    if (utf8.empty() || style.colour.a <= 0.0f || style.size <= 0.5f) return;
    const FontFace& face = style.bold ? bold_ : regular_;
    GlyphAtlas& atlas = style.bold ? boldAtlas_ : regularAtlas_;
    const auto lines = face.wrap(decodeUtf8(utf8), style.size, style.wrap ? box.width : 0);
    const float lineHeight = face.lineHeight(style.size) * style.lineSpacing;
    const float total = lineHeight * static_cast<float>(lines.size());
    float top = box.y;
    // Text taller than its box spills evenly: 60 pixels of lines in a box of 40 start 10 above it.
    if (style.alignY == TextAlignY::Middle) top = box.y + (box.height - total) * 0.5f;
    if (style.alignY == TextAlignY::Bottom) top = box.y + box.height - total;
    // The extra leading of a line is split above and below its glyphs.
    float baseline =
        top + (lineHeight - face.lineHeight(style.size)) * 0.5f + face.ascent(style.size);
    for (const TextLine& line : lines) {
        float pen = box.x;
        if (style.alignX == TextAlignX::Center) pen = box.x + (box.width - line.width) * 0.5f;
        if (style.alignX == TextAlignX::Right) pen = box.x + box.width - line.width;
        // Line start and baseline are rounded to whole pixels; the advances within the line are
        // added unrounded, so their fractions are not lost.
        pen = std::round(pen);
        const float y = std::round(baseline);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t c = face.displayable(line.text[i]);
            const char32_t next = i + 1 < line.text.size() ? line.text[i + 1] : 0;
            GlyphQuad g{};
            const GLuint texture = atlas.glyph(c, style.size, g);
            if (texture != 0 && c != U' ') {
                quad(pen + g.x0, y + g.y0, pen + g.x1, y + g.y1, g.u0, g.v0, g.u1, g.v1,
                     style.colour, texture);
            }
            // The pen moves on even when nothing was drawn, which is how spaces and glyphs without
            // a texture keep their room.
            pen += face.advance(c, next, style.size);
        }
        baseline += lineHeight;
    }
}

UiRect UiPainter::textExtent(const UiRect& box, std::string_view utf8,
                             const TextStyle& style) const {
    const FontFace& face = style.bold ? bold_ : regular_;
    const auto lines = face.wrap(decodeUtf8(utf8), style.size, style.wrap ? box.width : 0);
    const float total =
        face.lineHeight(style.size) * style.lineSpacing * static_cast<float>(lines.size());
    float top = box.y;
    if (style.alignY == TextAlignY::Middle) top = box.y + (box.height - total) * 0.5f;
    if (style.alignY == TextAlignY::Bottom) top = box.y + box.height - total;
    // Horizontally the result starts from the whole box and only grows; vertically it follows the
    // lines alone.
    float left = box.x, right = box.x + box.width;
    for (const TextLine& line : lines) {
        float pen = box.x;
        if (style.alignX == TextAlignX::Center) pen = box.x + (box.width - line.width) * 0.5f;
        if (style.alignX == TextAlignX::Right) pen = box.x + box.width - line.width;
        left = std::min(left, pen);
        right = std::max(right, pen + line.width);
    }
    const float m = style.size * 0.5f;
    return {left - m, top - m, right - left + 2 * m, total + 2 * m};
}

void UiPainter::end() {
    flush();
    // Unbinding keeps later attribute calls elsewhere from changing the painter's vertex array.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace chessroom::platform::window
