// The framing of the board around the HUD: on every screen shape both play views put all 64
// squares on the screen, clear of every HUD control and large enough to tap.
#include "game/board_framing.h"

#include <gtest/gtest.h>

#include "layout_check.h"
#include "ui/board_frame.h"

namespace chessroom::game {
namespace {

using platform::Rect;
using platform::Vec2;
using testing::kScreenShapes;
using testing::minimumSquarePixels;

// The returned margin is input for the framing functions only: clear() below tests the screen's
// borders and the rects, not the margin.
ScreenKeepOut keepOutOf(const testing::ScreenShape& shape) {
    const Vec2 screen{static_cast<float>(shape.width), static_cast<float>(shape.height)};
    return {screen, ui::hudKeepOut(screen, 1), ui::boardEdgeMargin(screen, 1)};
}

// Edges that merely touch count as clear, since the comparisons are strict: a square ending at x =
// 100 does not overlap a rect that starts at 100.
bool clear(const Rect& square, const ScreenKeepOut& k) {
    if (square.x < 0 || square.y < 0 || square.x + square.width > k.screen.x ||
        square.y + square.height > k.screen.y)
        return false;
    for (const Rect& r : k.rects)
        if (square.x < r.x + r.width && r.x < square.x + square.width &&
            square.y < r.y + r.height && r.y < square.y + square.height)
            return false;
    return true;
}

// The outline of a square seen from straight above: the top camera's screen up is +z.
Rect topSquare(Vec2 screen, const platform::Mat4& projection, int file, int rank) {
    const auto px = [&](float x, float z) {
        // The board's z goes in as the camera's y, with the board plane 30 units in front of the
        // camera. Dividing by w gives -1 to 1, which maps to 0 to the screen's size, so 0 lands in
        // the middle.
        const platform::Vec4 clip = projection.multiply({x, z, -30, 1});
        return Vec2{(clip.x / clip.w + 1) / 2 * screen.x, (clip.y / clip.w + 1) / 2 * screen.y};
    };
    // Squares are one unit wide and the board is centred on the origin: file 0 runs from -4 to -3,
    // file 7 from 3 to 4.
    const Vec2 a = px(file - 4.0f, rank - 4.0f), b = px(file - 3.0f, rank - 3.0f);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

TEST(BoardFraming, PlayViewKeepsEverySquareClearOfTheHudAndTappable) {
    for (const auto& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        const ScreenKeepOut k = keepOutOf(shape);
        BoardViewGeometry g;
        // The target size must be set before the call, because the pitch is chosen to meet it.
        g.minSquarePixels = minimumSquarePixels(shape.width, shape.height);
        const BoardFrame frame = playViewFrame(k, g);
        EXPECT_TRUE(frame.fits);
        EXPECT_GE(frame.smallestSquare, g.minSquarePixels) << "pitch " << frame.pitch;
        for (int file = 0; file < 8; ++file)
            for (int rank = 0; rank < 8; ++rank)
                EXPECT_TRUE(clear(
                    squareOnScreen(k.screen, frame.projection, g, frame.pitch, file, rank), k))
                    << "file " << file << " rank " << rank;
    }
}

TEST(BoardFraming, PlayViewTakesTheLowestPitchThatKeepsTheSquaresTappable) {
    const ScreenKeepOut k = keepOutOf({"desktop", 1920, 1080});
    BoardViewGeometry g;
    g.minSquarePixels = minimumSquarePixels(1920, 1080);
    const BoardFrame chosen = playViewFrame(k, g);
    // With the cap 5 degrees under the chosen pitch, the squares should come out too small, give
    // or take 6 percent. A choice already within 5 degrees of pitchMin leaves no range to try, so
    // the check is skipped.
    g.pitchMax = chosen.pitch - 5;
    if (g.pitchMax >= g.pitchMin) {
        EXPECT_LT(playViewFrame(k, g).smallestSquare, g.minSquarePixels * 1.06f);
    }
    // On a small target size the flattest view serves.
    g.pitchMax = 70;
    g.minSquarePixels = 10;
    // Exact equality holds only if pitchMin itself is returned.
    EXPECT_EQ(playViewFrame(k, g).pitch, g.pitchMin);
}

TEST(BoardFraming, TopViewKeepsEverySquareClearOfTheHudAndTappable) {
    for (const auto& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        const ScreenKeepOut k = keepOutOf(shape);
        const BoardFrame frame = topViewFrame(k, 5, 1000);
        EXPECT_TRUE(frame.fits);
        for (int file = 0; file < 8; ++file)
            for (int rank = 0; rank < 8; ++rank) {
                const Rect r = topSquare(k.screen, frame.projection, file, rank);
                EXPECT_TRUE(clear(r, k)) << "file " << file << " rank " << rank;
                // The shorter side decides: a 60 by 40 outline counts as 40.
                EXPECT_GE(std::min(r.width, r.height),
                          minimumSquarePixels(shape.width, shape.height));
            }
    }
}

}  // namespace
}  // namespace chessroom::game
