// Screenshots of the renderer's demo room on a real GL context (Mesa llvmpipe in CI): the menu
// over the room, the 3D board, the top view with 2D pieces, and the blurred pause look. Each
// frame is checked for what must be in it, not compared pixel for pixel; the PNGs are kept
// in <build>/test-output/window.
#include <gtest/gtest.h>

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "gl_test_support.h"
#include "platform/camera.h"
#include "platform/node.h"
#include "platform/runtime.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

using testing::meanAround;
using testing::outputPath;
using testing::Rgb;
using testing::summarise;

constexpr int kWidth = 960, kHeight = 540;

class DemoSceneShot : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string error = testing::openTestHost(host_, assets_, kWidth, kHeight);
        if (!error.empty())
            CHESSROOM_NO_GL_CONTEXT() << "no GL context, screenshot tests skipped: " << error;
        RuntimeConfig rc;
        rc.screenSize = {kWidth, kHeight};
        rc.seed = 1;
        runtime_ = std::make_unique<Runtime>(rc);
        host_->install(*runtime_);
    }
    void TearDown() override {
        runtime_.reset();
        host_.reset();
    }

    RgbImage shoot(app::DemoView view, bool blur, const std::string& name) {
        app::DemoSceneOptions o;
        o.view = view;
        o.blur = blur;
        o.screenWidth = kWidth;
        o.screenHeight = kHeight;
        app::buildDemoScene(runtime_->scene(), o);
        for (int i = 0; i < 3; ++i) host_->frame(*runtime_, 1.0 / 60.0);
        RgbImage image = host_->capture(runtime_->scene());
        EXPECT_EQ(writePng(outputPath(name), image), "");
        return image;
    }

    // Screen pixel (y from the top) of the centre of a square, file and rank 0..7.
    Vec3 squareOnScreen(int file, int rank) {
        Camera* camera = runtime_->scene().find("Camera")->get<Camera>();
        const Vec3 s = camera->worldToScreenPoint(
            {file - 3.5f, assets::kBoardHeights[3], rank - 3.5f}, {kWidth, kHeight});
        return {s.x, kHeight - s.y, s.z};
    }

    // Empty squares of ranks 3 to 6 alternate between two clearly different tones.
    void expectCheckeredMiddle(const RgbImage& image) {
        int alternations = 0, checked = 0;
        for (int rank = 2; rank <= 5; ++rank) {
            for (int file = 0; file < 7; ++file) {
                const Vec3 a = squareOnScreen(file, rank), b = squareOnScreen(file + 1, rank);
                const Rgb ca = meanAround(image, static_cast<int>(a.x), static_cast<int>(a.y), 5);
                const Rgb cb = meanAround(image, static_cast<int>(b.x), static_cast<int>(b.y), 5);
                ++checked;
                if (std::abs(ca.luma() - cb.luma()) > 12) ++alternations;
            }
        }
        EXPECT_GE(alternations, checked * 3 / 4)
            << "the board's squares are not where the camera should see them";
    }

    app::CatalogAssetSource assets_;
    std::unique_ptr<WindowHost> host_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(DemoSceneShot, MenuOverTheRoomIsLitAndTitled) {
    const RgbImage image = shoot(app::DemoView::Menu, false, "demo_menu");
    const auto s = summarise(image);
    EXPECT_GT(s.distinctColours, 150);
    EXPECT_GT(s.lumaStdDev, 15);
    EXPECT_GT(s.meanLuma, 25) << "the room is too dark";
    // The title's cream letters in the top band.
    int bright = 0;
    for (int y = 20; y < 110; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto* p = &image.pixels[(y * kWidth + x) * 3];
            if (p[0] > 220 && p[1] > 200) ++bright;
        }
    }
    EXPECT_GT(bright, 1500);
}

TEST_F(DemoSceneShot, GameViewShowsTheBoardSquaresWhereTheCameraLooks) {
    const RgbImage image = shoot(app::DemoView::Game3D, false, "demo_game3d");
    EXPECT_GT(summarise(image).distinctColours, 150);
    expectCheckeredMiddle(image);
    EXPECT_GT(host_->renderer()->counters().triangles, 10000);
}

TEST_F(DemoSceneShot, TopViewShowsFlatPiecesOnTheirSquares) {
    const RgbImage image = shoot(app::DemoView::Top2D, false, "demo_top2d");
    expectCheckeredMiddle(image);
    // An occupied square looks unlike the empty square of the same colour two ranks on.
    int differing = 0;
    for (int file = 0; file < 8; ++file) {
        const Vec3 occupied = squareOnScreen(file, 1), empty = squareOnScreen(file, 3);
        const Rgb a =
            meanAround(image, static_cast<int>(occupied.x), static_cast<int>(occupied.y), 9);
        const Rgb b = meanAround(image, static_cast<int>(empty.x), static_cast<int>(empty.y), 9);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 30) ++differing;
    }
    EXPECT_GE(differing, 6);
}

TEST_F(DemoSceneShot, PauseBlurSmoothsTheFrame) {
    const RgbImage sharp = shoot(app::DemoView::Game3D, false, "demo_game3d_sharp");
    runtime_->scene().clear();
    const RgbImage blurred = shoot(app::DemoView::Game3D, true, "demo_pause_blur");
    // Sum of horizontal differences: a blur removes most of the fine detail.
    auto detail = [](const RgbImage& img) {
        double sum = 0;
        for (int y = 0; y < img.height; y += 2) {
            for (int x = 1; x < img.width; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 3;
                sum += std::abs(img.pixels[i + 1] - img.pixels[i - 2]);
            }
        }
        return sum;
    };
    EXPECT_LT(detail(blurred), detail(sharp) * 0.6);
}

TEST_F(DemoSceneShot, TableMirrorRendersIntoItsTexture) {
    shoot(app::DemoView::Game3D, false, "demo_mirror");
    long rendered = 0;
    for (MeshRenderer* r : runtime_->scene().all<MeshRenderer>()) {
        for (const auto& m : r->materials) {
            auto slot = m->textures.find("_ReflectionTex");
            if (slot != m->textures.end() && slot->second) rendered += slot->second->renderCount;
        }
    }
    EXPECT_GT(rendered, 0) << "no reflective surface was drawn with a mirror image";
}

}  // namespace
}  // namespace chessroom::platform::window
