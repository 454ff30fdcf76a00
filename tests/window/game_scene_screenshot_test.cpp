// Screenshots of the game itself in the window backend: the main menu over the room, a game
// in the 3D view after a few moves, and the top view with the flat pieces. Scripts drive the
// game as the play tests do; frames are drawn only for the shots, so the run stays short.
#include <gtest/gtest.h>

#include <sstream>

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "game/game_session.h"
#include "game_window_support.h"
#include "gl_test_support.h"
#include "platform/node.h"
#include "platform/scene.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

using testing::meanAround;
using testing::outputPath;
using testing::Rgb;
using testing::summarise;

constexpr int kWidth = 960, kHeight = 540;

class GameSceneShot : public testing::WindowedGameTest<> {
  protected:
    void SetUp() override { startGame(kWidth, kHeight); }

    // Runs the script, then shoots the frame into <name>.png and reads it back.
    RgbImage runAndShoot(const std::string& script, const std::string& name) {
        const app::ScriptResult result =
            testing::runScript(*host_, script + "\nshot " + outputPath(name) + "\n");
        EXPECT_TRUE(result.ok) << result.error;
        // The shot has been shown; draw the same state again to read it back.
        window_->renderer()->invalidate();
        return window_->capture(session_->runtime().scene());
    }

    Rgb square(const RgbImage& image, const std::string& name) {
        Vec2 p;
        EXPECT_TRUE(host_->squareScreenPoint(name, p)) << name << " is off screen";
        return meanAround(image, static_cast<int>(p.x), kHeight - static_cast<int>(p.y), 5);
    }

    // Empty squares side by side on the given ranks differ in tone: the board is drawn where
    // the game's camera says it is.
    void expectCheckered(const RgbImage& image, const std::string& ranks) {
        int alternations = 0, checked = 0;
        for (char rank : ranks) {
            for (char file = 'a'; file < 'h'; ++file) {
                const std::string a{file, rank}, b{static_cast<char>(file + 1), rank};
                ++checked;
                if (std::abs(square(image, a).luma() - square(image, b).luma()) > 10)
                    ++alternations;
            }
        }
        EXPECT_GE(alternations, checked * 3 / 4);
    }
};

constexpr const char* kStartTwoPlayerGame =
    "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
    "until screen InGame 5\n";
constexpr const char* kThreeMoves =
    "tap e2\ntap e4\nuntil idle 10\ntap e7\ntap e5\nuntil idle 10\ntap g1\ntap f3\n"
    "until idle 10\n";

TEST_F(GameSceneShot, MainMenuOverTheRoom) {
    const RgbImage image = runAndShoot("wait 3", "game_main_menu");
    const auto s = summarise(image);
    EXPECT_GT(s.distinctColours, 50);
    EXPECT_GT(s.lumaStdDev, 15);
    EXPECT_GT(s.meanLuma, 25);
}

TEST_F(GameSceneShot, GameIn3DAfterAFewMoves) {
    const RgbImage image =
        runAndShoot(std::string(kStartTwoPlayerGame) + kThreeMoves + "wait 6", "game_3d_moves");
    EXPECT_GT(summarise(image).distinctColours, 150);
    expectCheckered(image, "36");
    // The pawn now on e4 covers its square: it looks unlike c4 and g4, empty squares of the
    // same tone, which look alike.
    const Rgb e4 = square(image, "e4"), c4 = square(image, "c4"), g4 = square(image, "g4");
    EXPECT_LT(std::abs(c4.luma() - g4.luma()), 12);
    const double pawnContrast =
        std::abs(e4.r - c4.r) + std::abs(e4.g - c4.g) + std::abs(e4.b - c4.b);
    EXPECT_GT(pawnContrast, 25);
}

TEST_F(GameSceneShot, TopViewShowsFlatPieces) {
    const RgbImage image = runAndShoot(
        std::string(kStartTwoPlayerGame) + kThreeMoves + "call onClickCameraBtn\nwait 2",
        "game_top_2d");
    expectCheckered(image, "3456");
    int flat = 0, shown = 0;
    for (Node* n : std::vector<Node*>{session_->runtime().scene().find("PiecesParent")}) {
        for (Node* piece : n ? n->children() : std::vector<Node*>{}) {
            if (Node* sprite = piece->find("2dPiece")) {
                ++flat;
                if (sprite->activeInHierarchy()) ++shown;
            }
        }
    }
    EXPECT_EQ(flat, 32);
    EXPECT_EQ(shown, 32);
    // Occupied squares of the first rank stand out from the empty third rank.
    int differing = 0;
    for (char file = 'a'; file <= 'h'; ++file) {
        const Rgb a = square(image, std::string{file, '1'}),
                  b = square(image, std::string{file, '3'});
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++differing;
    }
    EXPECT_GE(differing, 6);
}

}  // namespace
}  // namespace chessroom::platform::window
