// The overlay painter on a real GL context: panels, rounded corners, text placement.
#include "platform/window/ui_painter.h"

#include <gtest/gtest.h>

#include <array>

#include "gl_test_support.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::platform::window {
namespace {

using testing::meanAround;
using testing::openTestWindow;

// Every test starts from its own 320 by 200 window with a painter already set up, draws between
// begin() and end(), and then reads the pixels straight back from the framebuffer.
class UiPainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string error = openTestWindow(window_, 320, 200);
        if (!error.empty())
            CHESSROOM_NO_GL_CONTEXT() << "no GL context, GL tests skipped: " << error;
        ASSERT_EQ(regular_.load(kRegularFontPath), "");
        ASSERT_EQ(bold_.load(kBoldFontPath), "");
        painter_ = std::make_unique<UiPainter>(regular_, bold_);
        ASSERT_EQ(painter_->init(window_.api()), "");
        // The thresholds below count on this black background: a channel near 0 means nothing was
        // drawn there.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        // TearDown closes the window before the members are destroyed, so the painter has to go
        // here, while its GL context still exists. After a skipped SetUp it is still null and
        // reset() does nothing.
        painter_.reset();
        window_.close();
    }
    GlWindow window_;
    FontFace regular_, bold_;
    std::unique_ptr<UiPainter> painter_;
};

TEST_F(UiPainterTest, RoundedPanelCoversItsMiddleButNotItsCorners) {
    painter_->begin(320, 200);
    // The panel spans x 20 to 220 and y 20 to 140. The corner's arc is centred on (50, 50), and
    // (22, 22) lies about 39.6 pixels from it, beyond the radius of 30, so that sample must stay
    // black although it is inside the rectangle.
    painter_->roundedRect({20, 20, 200, 120}, 30, {1, 0, 0, 1});
    painter_->end();
    const RgbImage frame = readFramebuffer(320, 200);
    ASSERT_EQ(frame.width, 320);
    EXPECT_GT(meanAround(frame, 120, 80, 9).r, 250);  // centre
    EXPECT_GT(meanAround(frame, 25, 80, 3).r, 250);   // left edge, between the corners
    EXPECT_LT(meanAround(frame, 22, 22, 3).r, 10);    // cut-off corner
    EXPECT_LT(meanAround(frame, 250, 80, 9).r, 10);   // outside
}

// Three kinds of shape must share one batch; a change of texture or program between them would
// raise the draw call count above 1.
TEST_F(UiPainterTest, PanelsTheirCornersAndPlainRectanglesGoOutInOneDrawCallInTheirColour) {
    painter_->begin(320, 200);
    painter_->rect({0, 0, 100, 50}, {0.2f, 0.4f, 0.6f, 1});
    painter_->roundedRect({120, 20, 150, 120}, 30, {1, 0, 0, 1});
    painter_->image({0, 150, 100, 50}, 0, {0, 1, 0, 1});
    painter_->end();
    EXPECT_EQ(painter_->drawCalls(), 1);
    const RgbImage frame = readFramebuffer(320, 200);
    // Exactly the colour asked for: plain colour is not shaded by the corners' texture.
    const auto at = [&frame](int x, int y) {
        // Pixels are three bytes each, in rows from the top, so (50, 175) falls in the green box
        // that starts at y 150.
        const std::uint8_t* p = &frame.pixels[std::size_t((y * frame.width + x) * 3)];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Each sample is the middle of its shape, away from smoothed edges, so equality can be exact:
    // 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
    EXPECT_EQ(at(50, 25), (std::array<int, 3>{51, 102, 153}));
    EXPECT_EQ(at(195, 80), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(at(50, 175), (std::array<int, 3>{0, 255, 0}));
}

TEST_F(UiPainterTest, ImageFillShowsOnlyTheLeftPart) {
    painter_->begin(320, 200);
    // A fill of 0.25 leaves 50 of the 200 pixels, so x 25 is green while x 100, inside the full
    // rectangle, stays black.
    painter_->image({0, 0, 200, 100}, 0, {0, 1, 0, 1}, 0.25f);
    painter_->end();
    const RgbImage frame = readFramebuffer(320, 200);
    EXPECT_GT(meanAround(frame, 25, 50, 9).g, 250);
    EXPECT_LT(meanAround(frame, 100, 50, 9).g, 10);
}

TEST_F(UiPainterTest, CentredTextDrawsInkInsideItsBoxOnly) {
    TextStyle style;
    style.size = 40;
    style.bold = true;
    style.alignX = TextAlignX::Center;
    style.alignY = TextAlignY::Middle;
    painter_->begin(320, 200);
    // The box is the lower half of the window, so ink in rows 0 to 99 means the text was placed
    // too high.
    painter_->text({0, 100, 320, 100}, "CHESS ROOM", style);
    painter_->end();
    const RgbImage frame = readFramebuffer(320, 200);
    EXPECT_EQ(writePng(testing::outputPath("ui_text"), frame), "");
    int inkTop = 0, inkBottom = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // Red above half counts as ink, which leaves out the faint rims of smoothed glyphs.
            if (frame.pixels[(y * 320 + x) * 3] > 128) ++(y < 100 ? inkTop : inkBottom);
        }
    }
    EXPECT_EQ(inkTop, 0);
    EXPECT_GT(inkBottom, 500);
}

// Needs no window: measuring works from the font file alone, so this also runs where the GL tests
// are skipped.
TEST(TextMeasure, WrappingGrowsThePreferredHeightByWholeLines) {
    FontFace face;
    ASSERT_EQ(face.load(kRegularFontPath), "");
    // A wrap width of 0 leaves the text on one line, which gives the unit for the comparison
    // below.
    const float one = UiPainter::preferredHeight(face, "ARE YOU SURE", 20, 0, 1);
    const float wrapped =
        UiPainter::preferredHeight(face, "ARE YOU SURE YOU WANT TO CLOSE THE GAME?", 20, 120, 1);
    EXPECT_NEAR(one, face.lineHeight(20), 0.01);
    EXPECT_GE(wrapped, 3 * one - 0.01);
    // The height alone would not show a line that sticks out, so each wrapped line is measured
    // against the 120 pixels too.
    for (const TextLine& line :
         face.wrap(decodeUtf8("ARE YOU SURE YOU WANT TO CLOSE THE GAME?"), 20, 120)) {
        EXPECT_LE(line.width, 120.0f);
    }
}

TEST(TextMeasure, BrokenUtf8BecomesReplacementCharacters) {
    // 0xC3 opens a two-byte sequence that the end of the string cuts short; the decoder must stop
    // there and still yield one character.
    EXPECT_EQ(decodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(decodeUtf8("\xE2\x82\xAC"), U"\u20AC");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape. The b must survive: one bad byte does not swallow its neighbour.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b"),
              U"\uFFFD"
              "b");
}

TEST(TextMeasure, MissingFontFileIsReportedNotFatal) {
    FontFace face;
    EXPECT_NE(face.load("/nonexistent/font.ttf").find("fonts-dejavu-core"), std::string::npos);
    EXPECT_FALSE(face.loaded());
    // A face without a font still gives a positive line height, so layout can go on without it.
    EXPECT_GT(face.lineHeight(20), 0);
}

}  // namespace
}  // namespace chessroom::platform::window

namespace chessroom::platform::window {
namespace {

// The phone port runs the same shader sources on OpenGL ES 3.0; Mesa offers ES contexts too,
// so the ES path is compiled and linked here as well, every variant of the lit shader with it.
TEST(ShaderSources, BuildOnOpenGlAndOpenGlEs) {
    for (const bool es : {false, true}) {
        // Declared first and so destroyed last: the context outlives the painter, cache and
        // renderers made in this pass.
        GlWindow window;
        const std::string error = testing::openTestWindow(window, 64, 64, es);
        if (!error.empty()) CHESSROOM_NO_GL_CONTEXT() << "no GL context: " << error;
        // Asking for ES is only a preference and may yield a desktop context, which the first pass
        // has already covered.
        if (es && window.api() != GlApi::Es30) GTEST_SKIP() << "no OpenGL ES context here";
        // The faces stay unloaded and the asset table empty, since building the shaders needs
        // neither.
        FontFace regular, bold;
        UiPainter painter(regular, bold);
        EXPECT_EQ(painter.init(window.api()), "") << (es ? "ES" : "desktop");
        TableAssetSource assets;
        GpuCache cache(assets);
        UiRenderer ui(painter, cache);
        SceneRenderer renderer(window.api(), cache, ui);
        EXPECT_EQ(renderer.init(), "") << (es ? "ES" : "desktop");
        EXPECT_EQ(renderer.buildEveryLitVariant(), "") << (es ? "ES" : "desktop");
    }
}

}  // namespace
}  // namespace chessroom::platform::window
