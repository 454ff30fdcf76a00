// The glyph atlas: Latin-1 and the typographic marks the screens write are baked; anything else
// falls back to '?'.
#include "platform/window/glyph_atlas.h"

#include <gtest/gtest.h>

#include "gl_test_support.h"

namespace chessroom::platform::window {
namespace {

bool sameQuad(const GlyphQuad& a, const GlyphQuad& b) {
    return a.u0 == b.u0 && a.v0 == b.v0 && a.u1 == b.u1 && a.v1 == b.v1;
}

TEST(GlyphAtlas, MarksAreBakedAndUnknownCharactersDrawAsAQuestionMark) {
    GlWindow window;
    if (const std::string why = testing::openTestWindow(window, 64, 64); !why.empty())
        CHESSROOM_NO_GL_CONTEXT() << why;
    FontFace face;
    ASSERT_EQ(face.load(kRegularFontPath), "");
    GlyphAtlas atlas(face);
    GlyphQuad question{}, quad{};
    ASSERT_NE(atlas.glyph(U'?', 20, question), 0u);
    for (const char32_t c :
         {U'A', U'\u00e9', U'\u00b7', U'\u2026', U'\u2014', U'\u2192', U'\u2654', U'\u265f'}) {
        ASSERT_NE(atlas.glyph(c, 20, quad), 0u);
        EXPECT_FALSE(sameQuad(quad, question)) << static_cast<unsigned>(c);
        EXPECT_GT(quad.advance, 0) << static_cast<unsigned>(c);
    }
    // Not baked: a symbol of the font beside the chess figures, and a character past the
    // Basic Plane.
    for (const char32_t c : {U'\u2660', U'\U0001F600'}) {
        ASSERT_NE(atlas.glyph(c, 20, quad), 0u);
        EXPECT_TRUE(sameQuad(quad, question)) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace chessroom::platform::window
