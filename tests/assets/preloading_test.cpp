// Making assets in the background: what the helpers make is what a lookup makes, it reaches
// the catalogue only when taken in, and names made, unknown or listed twice are left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "assets/asset_catalog.h"
#include "assets/asset_preloading.h"
#include "core/log.h"

namespace chessroom::assets {
namespace {

using std::chrono::milliseconds;

const AssetPreloading::Names kSome{{"PiecePrefabs1/wN", "Board/border1", "Room/floor"},
                                   {"Avatars/3", "CheckersTextures/checkers1", "Room/rug"},
                                   {"Sounds/buttonClick", "Sounds/gameWin"}};

// Takes in, as frames would, until everything is there or a minute has passed.
void takeInAll(AssetPreloading& preloading) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!preloading.finished() && std::chrono::steady_clock::now() < until) {
        preloading.takeIn(milliseconds(5));
        std::this_thread::sleep_for(milliseconds(2));
    }
}

class PreloadingOnHelpers : public ::testing::TestWithParam<unsigned> {};

TEST_P(PreloadingOnHelpers, MakesBitForBitWhatLookupsMake) {
    AssetCatalog preloaded, looked;
    LogCapture log;
    AssetPreloading preloading(preloaded, kSome, GetParam());
    EXPECT_EQ(preloading.total(), 8u);
    takeInAll(preloading);
    ASSERT_TRUE(preloading.finished());
    EXPECT_TRUE(log.lines().empty());
    // Taken in: the lookups find them made (same object from now on) and equal to fresh ones.
    for (const std::string& name : kSome.images) {
        const Image& a = preloaded.image(name);
        EXPECT_EQ(a.name, name);
        EXPECT_EQ(&a, &preloaded.image(name));
        EXPECT_EQ(a.pixels, looked.image(name).pixels) << name;
    }
    for (const std::string& name : kSome.meshes) {
        EXPECT_EQ(preloaded.mesh(name).name, name);
        EXPECT_EQ(preloaded.mesh(name).indices, looked.mesh(name).indices) << name;
    }
    for (const std::string& name : kSome.clips)
        EXPECT_EQ(preloaded.clip(name).samples, looked.clip(name).samples) << name;
}

// 0: no helper, the frames' own thread makes the pieces slice by slice.
INSTANTIATE_TEST_SUITE_P(Helpers, PreloadingOnHelpers, ::testing::Values(0u, 1u, 3u));

TEST(AssetPreloading, LeavesOutWhatIsMadeUnknownOrListedTwice) {
    AssetCatalog cat;
    const Image& made = cat.image("Room/rug");
    LogCapture log;
    AssetPreloading preloading(
        cat, {{"Nope/mesh", "Room/floor", "Room/floor"}, {"Room/rug", "Avatars/99"}, {}}, 1);
    EXPECT_EQ(preloading.total(), 1u);  // the floor, once
    takeInAll(preloading);
    EXPECT_TRUE(log.lines().empty());  // unknown names are the lookups' to report
    EXPECT_EQ(&made, &cat.image("Room/rug"));
}

TEST(AssetPreloading, AnAssetLookedUpMeanwhileKeepsItsFirstObject) {
    AssetCatalog cat;
    AssetPreloading preloading(cat, {{}, {"Room/rug", "Avatars/2"}, {}}, 1);
    const Image* early = &cat.image("Avatars/2");  // made here before the helper's is taken in
    takeInAll(preloading);
    EXPECT_EQ(early, &cat.image("Avatars/2"));
    EXPECT_EQ(preloading.takenIn(), 2u);
}

TEST(AssetPreloading, WithoutHelpersEachTakeInMakesAtLeastOnePiece) {
    AssetCatalog cat;
    AssetPreloading preloading(cat, kSome, 0);
    EXPECT_EQ(preloading.helpersRunning(), 0u);
    preloading.takeIn(milliseconds(0));
    EXPECT_EQ(preloading.takenIn(), 1u);
    EXPECT_FALSE(preloading.finished());
}

TEST(AssetPreloading, StopsCleanlyWhenDroppedHalfWay) {
    AssetCatalog cat;
    {
        AssetPreloading preloading(cat, kSome, 2);
        preloading.takeIn(milliseconds(0));
    }  // the helpers finish the piece in hand and are joined
    EXPECT_EQ(cat.image("Room/rug").name, "Room/rug");  // the catalogue still works
}

TEST(AssetPreloading, HelpersLeaveOneProcessorToTheFrames) {
    const struct {
        unsigned processors, helpers;
    } cases[] = {{1, 0}, {2, 1}, {4, 3}, {15, AssetPreloading::kMaxHelpers}};
    for (const auto& c : cases)
        EXPECT_EQ(AssetPreloading::helpersFor(c.processors), c.helpers) << c.processors;
}

}  // namespace
}  // namespace chessroom::assets
