// What a finger on the board points at: a ray through a piece's visible body means its
// square, and a ray just beside a narrow head (the king's cross, the bishop's ball) or a
// knight's muzzle passes on to the square behind.
#include "game/board_picking.h"

#include <gtest/gtest.h>

#include "game/game_types.h"
#include "platform/node.h"
#include "platform/picking.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::game {
namespace {

using platform::Vec3;

// A board of unit squares at y = 0 (a1 at x = -3.5, z = -3.5) with one piece on e4, seen
// from White's side along rays that fall as the player's view does.
class BoardPicking : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Scene& scene = rt_.scene();
        platform::Node* places = scene.createNode("BoardPlaces");
        for (int rank = 0; rank < 8; ++rank) {
            for (int file = 0; file < 8; ++file) {
                const std::string name{static_cast<char>('a' + file),
                                       static_cast<char>('1' + rank)};
                platform::Node* p = scene.createNode("Place_" + name, places);
                p->setPosition({file - 3.5f, 0, rank - 3.5f});
                p->setLayer(kBoardPlacesLayer);
                p->add<platform::BoxCollider>()->size = {1, 0.1f, 1};
            }
        }
    }

    // Places a piece of `letter` on e4, its body scaled by `heightScale`, turned by `yaw`.
    platform::Node* placePiece(char letter, float heightScale = 1, float yaw = 0) {
        platform::Node* piece = rt_.scene().createNode("Piece_e4");
        piece->setPosition({0.5f, 0.05f, -0.5f});
        piece->setEulerAngles({0, yaw, 0});
        addPieceBody(rt_.scene(), *piece, letter, heightScale);
        return piece;
    }

    // The square met by a ray falling at 30 degrees from the player's side through the point
    // `across` (x) and `height` (y) over the centre of e4.
    std::string squareThrough(float across, float height) {
        const Vec3 target{0.5f + across, 0.05f + height, -0.5f};
        const Vec3 direction = Vec3{0, -0.5f, 0.866f}.normalized();
        const platform::Ray ray{target - direction * 12, direction};
        const platform::LayerMask mask =
            platform::LayerMask::of({kBoardPlacesLayer, kPieceBodiesLayer});
        return squareAlongRay(rt_.scene(), ray, mask).value_or("");
    }

    platform::Runtime rt_;
};

struct Aim {
    char letter;
    float across, height;
    bool meansPiece;
};

TEST_F(BoardPicking, TheVisibleBodyMeansThePieceAndTheSpaceBesideItDoesNot) {
    const Aim aims[] = {
        {'K', 0.0f, 1.55f, true},    // the cross
        {'K', 0.2f, 1.55f, false},   // beside the cross, inside the old box
        {'K', 0.18f, 0.9f, true},    // the body
        {'B', 0.0f, 1.1f, true},     // the ball on the mitre
        {'B', 0.17f, 1.1f, false},   // beside it
        {'Q', 0.2f, 1.1f, true},     // the crown
        {'Q', 0.2f, 1.4f, false},    // beside the top ball
        {'N', 0.42f, 0.7f, true},    // the muzzle, out past the old box
        {'N', 0.3f, 1.0f, true},     // the ears
        {'N', -0.33f, 1.0f, false},  // behind the crest
        {'N', 0.45f, 1.0f, false},   // above the muzzle
        {'p', 0.0f, 0.7f, true},     // the head
        {'p', 0.22f, 0.7f, false},   // beside it
        {'R', 0.25f, 0.85f, true},   // the battlements
        {'R', 0.0f, 1.15f, false},   // above them
    };
    for (const Aim& aim : aims) {
        SCOPED_TRACE(std::string(1, aim.letter) + " at " + std::to_string(aim.across) + ", " +
                     std::to_string(aim.height));
        platform::Node* piece = placePiece(aim.letter);
        const std::string square = squareThrough(aim.across, aim.height);
        if (aim.meansPiece)
            EXPECT_EQ(square, "e4");
        else
            EXPECT_NE(square, "e4");
        rt_.scene().destroy(piece);
    }
}

// The body turns with the piece (a Black knight faces the other way) and grows with a taller
// drawn set; the top is what a tap on the head aims below.
TEST_F(BoardPicking, TheBodyFollowsThePiecesTurnAndHeight) {
    platform::Node* turned = placePiece('N', 1, 180);
    EXPECT_EQ(squareThrough(-0.42f, 0.7f), "e4");
    EXPECT_NE(squareThrough(0.42f, 0.7f), "e4");
    rt_.scene().destroy(turned);

    platform::Node* tall = placePiece('K', 1.07f);
    EXPECT_NEAR(pieceBodyTop(*tall), 1.65f * 1.07f, 1e-4);
    EXPECT_EQ(squareThrough(0.0f, 1.72f), "e4");
    rt_.scene().destroy(tall);
    EXPECT_TRUE(pieceBodySlices('x').empty());
}

}  // namespace
}  // namespace chessroom::game
