/*
 * Checks ray picking against box colliders: a screen point becomes a world ray through the camera,
 * boxes are filtered by layer, active state and distance, and the nearest hit wins. The fixture
 * builds eight squares with a camera above them; one test goes through the camera and the others
 * cast world rays directly. The layer mask test at the end needs no scene.
 */
#include "platform/picking.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"

namespace chessroom::platform {
namespace {

// The test framework builds a new fixture for each test, so hiding the board or adding a piece in
// one test does not affect the next.
class PickingTest : public ::testing::Test {
  protected:
    // A row of unit squares at z = 0..7 on the board's layer 8, seen from above.
    void SetUp() override {
        board = rt.scene().createNode("BoardPlaces");
        for (int i = 0; i < 8; ++i) {
            // "Place_" has 6 characters, so the square's name starts at offset 6. The squares are
            // children of board so that one switch can deactivate them all.
            Node* sq = rt.scene().createNode("Place_a" + std::to_string(i + 1), board);
            sq->setLayer(8);
            // With centres at i + 0.5 and size 1, the squares meet without gaps. A thickness of
            // 0.1 around y = 0 puts their top at 0.05.
            sq->setPosition({0.5f, 0, i + 0.5f});
            sq->add<BoxCollider>()->size = {1, 0.1f, 1};
        }
        Node* camNode = rt.scene().createNode("Camera");
        camNode->setPosition({0.5f, 10, 3.5f});
        camNode->setEulerAngles({90, 0, 0});  // looking straight down, screen up = +z
        cam = camNode->add<Camera>();
        cam->aspect = 1;
        // The projection is rebuilt after aspect is set, so that it takes the new value into
        // account.
        cam->rebuildProjection();
    }
    Runtime rt;
    Node* board = nullptr;
    Camera* cam = nullptr;
};

TEST_F(PickingTest, ScreenRayHitsTheSquareUnderThePointer) {
    Vec2 screen{800, 800};
    // The middle of the screen looks straight down at z = 3.5, the centre of the square with i =
    // 3, named a4.
    auto hit = raycastFromScreen(rt.scene(), *cam, {400, 400}, screen, 1000, LayerMask::of({8}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->name(), "Place_a4");
    EXPECT_EQ(hit->node->name().substr(6, 2), "a4");
    EXPECT_NEAR(hit->point.y, 0.05f, 1e-3);
    // Project a square's centre to the screen and pick it back.
    Vec3 p = cam->worldToScreenPoint({0.5f, 0, 6.5f}, screen);
    auto hit7 = raycastFromScreen(rt.scene(), *cam, {p.x, p.y}, screen, 1000, LayerMask::of({8}));
    ASSERT_TRUE(hit7);
    EXPECT_EQ(hit7->node->name(), "Place_a7");
}

TEST_F(PickingTest, LayerMaskActiveStateAndMaximumLengthFilterHits) {
    Ray down{{0.5f, 10, 2.5f}, {0, -1, 0}};
    EXPECT_TRUE(raycast(rt.scene(), down, 1000, LayerMask::of({8})));
    EXPECT_FALSE(raycast(rt.scene(), down, 1000, LayerMask::of({5})));
    EXPECT_TRUE(raycast(rt.scene(), down, 1000, LayerMask::all()));
    EXPECT_FALSE(raycast(rt.scene(), down, 1000, LayerMask::all().without(8)));
    EXPECT_FALSE(raycast(rt.scene(), down, 9.0f, LayerMask::all()));  // surface at 9.95
    EXPECT_TRUE(raycast(rt.scene(), down, 9.96f, LayerMask::all()));
    // Only the parent is switched off, yet the squares below it must stop being hit.
    board->setActive(false);
    EXPECT_FALSE(raycast(rt.scene(), down, 1000, LayerMask::all()));
}

TEST_F(PickingTest, NearestHitWinsAndRotatedScaledBoxesCount) {
    // A piece standing on a3, on another layer, above the square.
    Node* piece = rt.scene().createNode("Piece_a3");
    piece->setLayer(3);
    piece->setPosition({0.5f, 0.5f, 2.5f});
    piece->setEulerAngles({0, 45, 0});
    piece->setLocalScale({0.5f, 1, 0.5f});
    piece->add<BoxCollider>();
    Ray down{{0.5f, 10, 2.5f}, {0, -1, 0}};
    auto both = raycast(rt.scene(), down, 1000, LayerMask::of({3, 8}));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->node, piece);
    // The piece is 1 high around y = 0.5, so its top is at y = 1, which is 9 below the ray's
    // origin.
    EXPECT_NEAR(both->distance, 9.0f, 1e-4);
    // Hits come back nearest first: the piece at 9, then the square at 9.95.
    std::vector<RayHit> all = raycastAll(rt.scene(), down, 1000, LayerMask::all());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].node, piece);
    EXPECT_EQ(all[1].node->name(), "Place_a3");
    auto squares = raycast(rt.scene(), down, 1000, LayerMask::of({8}));
    ASSERT_TRUE(squares);
    EXPECT_EQ(squares->node->name(), "Place_a3");
    // Beside the rotated, narrowed piece: 0.3 off centre along x is outside its
    // 0.5-wide box turned by 45 degrees (half-diagonal 0.354) only along the diagonal.
    Ray beside{{0.5f + 0.34f, 10, 2.5f}, {0, -1, 0}};
    // Unrotated, the box would end 0.25 from its centre, so a hit at 0.34 shows that the rotation
    // is applied; 0.36 lies just past the corner.
    EXPECT_EQ(raycast(rt.scene(), beside, 1000, LayerMask::of({3}))->node, piece);
    Ray outside{{0.5f + 0.36f, 10, 2.5f}, {0, -1, 0}};
    EXPECT_FALSE(raycast(rt.scene(), outside, 1000, LayerMask::of({3})));
}

TEST(LayerMaskTest, SignedValueMinusOneIsEveryLayer) {
    EXPECT_EQ(LayerMask::fromValue(-1), LayerMask::all());
    EXPECT_FALSE(LayerMask::all().without(4).contains(4));
    EXPECT_TRUE(LayerMask::all().without(4).contains(5));
    // Layer 4 is bit 0x10, and clearing it from all ones leaves 0xFFFFFFEF.
    EXPECT_EQ(LayerMask::all().without(4).bits, 0xFFFFFFEFu);
    // The mask has 32 bits, so layer 40 has no bit and must read as not contained.
    EXPECT_FALSE(LayerMask::of({1}).contains(40));
}

}  // namespace
}  // namespace chessroom::platform
