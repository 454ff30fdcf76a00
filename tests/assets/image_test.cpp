// Generated pictures are real pictures: sizes, detail, distinct avatars, sprites and
// squares that read as light and dark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assets/asset_catalog.h"

namespace chessroom::assets {
namespace {

// Loads generated pictures by name from an AssetCatalog and measures their pixels against fixed
// thresholds. Small helpers reduce an image to a number or a pair of shares, and the tests compare
// those numbers. The thresholds sit on the 0 to 255 channel scale, apart from the shares, which
// run from 0 to 1. Each test builds its own catalogue, so no state passes between tests.
bool powerOfTwo(int v) {
    // Clearing the lowest set bit leaves zero only when one bit was set: 64 & 63 is 0, while 96 &
    // 95 is 64.
    return v > 0 && (v & (v - 1)) == 0;
}

// The weights add up to 1, so the result stays on the same scale as the channels.
float luminance(Rgba8 p) {
    return 0.299f * p.r + 0.587f * p.g + 0.114f * p.b;
}

// Shares of the opaque pixels that are light and that are dark: a sprite with enough
// of both (body and outline) reads on light and on dark squares alike.
std::pair<float, float> lightAndDarkShares(const Image& img) {
    // Pixels from 90 to 170 count as neither light nor dark, so the two shares need not add up to
    // 1.
    int opaque = 0, light = 0, dark = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const Rgba8 p = img.at(x, y);
            if (p.a < 200) continue;
            ++opaque;
            light += luminance(p) > 170;
            dark += luminance(p) < 90;
        }
    }
    // The floor of 1 avoids dividing by zero; a fully transparent image yields 0 and 0, which
    // fails the sprite test.
    return {float(light) / float(std::max(opaque, 1)), float(dark) / float(std::max(opaque, 1))};
}

// Mean luminance (weighted by alpha) over a rectangle.
float meanLuminance(const Image& img, int x0, int y0, int x1, int y1) {
    // x1 and y1 are exclusive. Transparent pixels have no weight, and a rectangle without any
    // opacity gives 0.
    double sum = 0, weight = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba8 p = img.at(x, y);
            sum += luminance(p) * p.a;
            weight += p.a;
        }
    }
    return weight > 0 ? float(sum / weight) : 0.0f;
}

// Averages over all bytes, alpha included. Both images must have the same size, because only a's
// length bounds the loop.
double meanDifference(const Image& a, const Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / double(a.pixels.size());
}

TEST(GeneratedImages, EveryImageHasPowerOfTwoSizeAndMoreThanOneColour) {
    AssetCatalog cat;
    for (const std::string& name : cat.imageNames()) {
        SCOPED_TRACE(name);
        const Image& img = cat.image(name);
        ASSERT_TRUE(powerOfTwo(img.width) && powerOfTwo(img.height))
            << img.width << "x" << img.height;
        ASSERT_EQ(img.pixels.size(), std::size_t(img.width) * img.height * 4);
        if (name == "Shared/white") continue;  // plain on purpose
        bool varied = false;
        // Each byte is compared with the same channel of the first pixel, so byte 9 is checked
        // against byte 1; comparing neighbouring bytes would mistake a plain colour for variety.
        for (std::size_t i = 4; i < img.pixels.size() && !varied; ++i)
            varied = img.pixels[i] != img.pixels[i % 4];
        EXPECT_TRUE(varied) << "single colour";
    }
}

TEST(GeneratedImages, AvatarsAreDistinctOpaquePortraitsInATransparentCorner) {
    AssetCatalog cat;
    for (int i = 0; i <= 10; ++i) {
        const Image& a = cat.image("Avatars/" + std::to_string(i));
        ASSERT_EQ(a.width, 256);
        EXPECT_EQ(a.at(a.width / 2, a.height / 2).a, 255) << i;
        EXPECT_EQ(a.at(1, 1).a, 0) << i;  // round picture
        // Comparing only with lower numbers tests each of the 55 pairs once.
        for (int j = 0; j < i; ++j) {
            EXPECT_GT(meanDifference(a, cat.image("Avatars/" + std::to_string(j))), 8.0)
                << i << " vs " << j;
        }
    }
}

TEST(GeneratedImages, SpritesOfBothColoursStandOutAndDiffer) {
    AssetCatalog cat;
    for (int set = 1; set <= 3; ++set) {
        for (const char* letter : {"K", "Q", "R", "B", "N", "p"}) {
            SCOPED_TRACE(std::to_string(set) + letter);
            const Image& w = cat.image("Pieces2D/set" + std::to_string(set) + "/w" + letter);
            const Image& b = cat.image("Pieces2D/set" + std::to_string(set) + "/b" + letter);
            for (const Image* sprite : {&w, &b}) {
                const auto [light, dark] = lightAndDarkShares(*sprite);
                EXPECT_GT(light, 0.1f);
                EXPECT_GT(dark, 0.1f);
            }
            EXPECT_GT(meanDifference(w, b), 20.0);
            EXPECT_EQ(w.at(0, 0).a, 0);
            int opaque = 0;
            // Counts solid pixels down the middle column; an image 256 high needs more than 85.
            for (int y = 0; y < w.height; ++y) opaque += w.at(w.width / 2, y).a > 200;
            EXPECT_GT(opaque, w.height / 3);
        }
    }
}

TEST(GeneratedImages, CheckersTexturesHaveADarkA1AndLightSquaresBesideIt) {
    AssetCatalog cat;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const Image& img = cat.image("CheckersTextures/checkers" + std::to_string(n));
        // With a width of 512, sq is 64 and a1 is sampled over x 2 to 61 and y 450 to 509. The
        // two-pixel inset keeps the samples off the square edges.
        const int sq = img.width / 8;
        // Row 7 is rank 1: a1 at column 0 is dark, b1 light; a2 light.
        const float a1 = meanLuminance(img, 2, 7 * sq + 2, sq - 2, 8 * sq - 2);
        const float b1 = meanLuminance(img, sq + 2, 7 * sq + 2, 2 * sq - 2, 8 * sq - 2);
        const float a2 = meanLuminance(img, 2, 6 * sq + 2, sq - 2, 7 * sq - 2);
        EXPECT_LT(a1 + 40, b1);
        EXPECT_LT(a1 + 40, a2);
    }
}

}  // namespace
}  // namespace chessroom::assets
