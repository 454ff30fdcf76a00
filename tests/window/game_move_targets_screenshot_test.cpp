// The marks of a selected piece's legal targets stand out from every checkers texture, on
// light and on dark squares, in the 3D play view and in the top view: the same frame drawn
// with and without the marks differs on a good part of each target square by a contrast of
// at least 2.5:1. The mark is two-toned (a white dot in a dark rim, more than 5:1 apart as
// drawn), so one of its tones differs from any square by at least the square root of that;
// the lit board draws the rim no darker than about (100, 100, 80), which keeps a lit mid-tone
// square (the walnut) a little under the 3:1 asked of graphics elsewhere. The shots land in
// test-output/window for a reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/catalog_asset_source.h"
#include "app/layout_report.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "contrast_check.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "game_window_support.h"
#include "gl_test_support.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

using testing::outputPath;

constexpr int kWidth = 960, kHeight = 720;
constexpr double kMarkContrast = 2.5;
// The mark covers about a third of the square's side; in the middle 60 % of the square's
// outline it takes well over this share even when the dot breathes in.
constexpr double kMinimumShare = 0.05;

// Share of the middle of `box` (top-left pixels) where the two frames differ by the contrast.
double markedShare(const RgbImage& without, const RgbImage& with, const app::LayoutBox& box) {
    const int x0 = static_cast<int>(box.x + box.width * 0.2f);
    const int x1 = static_cast<int>(box.x + box.width * 0.8f);
    const int y0 = static_cast<int>(box.y + box.height * 0.2f);
    const int y1 = static_cast<int>(box.y + box.height * 0.8f);
    int marked = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(with.height, y1); ++y) {
        for (int x = std::max(0, x0); x < std::min(with.width, x1); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * with.width + x) * 3;
            const std::uint8_t* a = &without.pixels[i];
            const std::uint8_t* b = &with.pixels[i];
            const double la = testing::relativeLuminance(a[0], a[1], a[2]);
            const double lb = testing::relativeLuminance(b[0], b[1], b[2]);
            ++all;
            if (testing::contrastRatio(la, lb) >= kMarkContrast) ++marked;
        }
    }
    return all > 0 ? static_cast<double>(marked) / all : 0;
}

class MoveTargets : public testing::WindowedGameTest<::testing::TestWithParam<int>> {
  protected:
    void SetUp() override { startGame(kWidth, kHeight); }
    // The scene as it stands now, drawn again (the script host draws only for its shots).
    RgbImage capture() {
        SceneRenderer* renderer = window_->renderer();
        const bool suspended = renderer->suspended();
        renderer->setSuspended(false);
        renderer->invalidate();
        renderer->renderFrame(session_->runtime().scene());
        renderer->setSuspended(suspended);
        return window_->capture();
    }

    // With e2 selected: e3 (dark) and e4 (light) are its targets.
    void expectMarksStandOut(const std::string& view) {
        SCOPED_TRACE(view);
        const std::string name = "targets_checkers" + std::to_string(GetParam() + 1) + "_" + view;
        run("shot " + outputPath(name) + "\n");
        const RgbImage with = capture();
        Node* marks = session_->runtime().scene().find("MoveIndicatorsParent");
        ASSERT_NE(marks, nullptr);
        marks->setActive(false);
        const RgbImage without = capture();
        marks->setActive(true);
        game::mainScript& m = *session_->controller();
        const std::vector<app::LayoutBox> squares = app::squareBoxes(
            session_->runtime().scene(), *m.gameCamera(), {float(kWidth), float(kHeight)});
        for (const char* target : {"e3", "e4"}) {
            const auto box =
                std::find_if(squares.begin(), squares.end(),
                             [&](const app::LayoutBox& b) { return b.name == target; });
            ASSERT_NE(box, squares.end());
            EXPECT_GE(markedShare(without, with, *box), kMinimumShare) << target << " in " << name;
        }
    }
};

TEST_P(MoveTargets, MarksStandOutOnEveryCheckersTextureInBothViews) {
    if (!host_) return;
    game::mainScript& m = *session_->controller();
    run("wait 0.6\ncall goToCustomize\nuntil screen Customize 5\n");
    for (int guard = 0; m.selectedCheckers != GetParam() && guard < 5; ++guard)
        run("call onClickCheckersSelection\n");
    ASSERT_EQ(m.selectedCheckers, GetParam());
    run("back\nuntil screen MainMenu 5\nwait 1\ncall setModeType 1\ncall onClickStartGameBtn\n"
        "until screen Help 5\nback\nuntil screen InGame 5\nwait 7\ntap e2\nwait 0.5\n");
    ASSERT_EQ(m.selectedPieceAt, "e2");
    expectMarksStandOut("3d");
    run("click Canvas/AllParent/InGame/CameraBtn\nwait 3\n");
    expectMarksStandOut("top");
}

INSTANTIATE_TEST_SUITE_P(Checkers, MoveTargets, ::testing::Values(0, 1, 2), [](const auto& info) {
    return "checkers" + std::to_string(info.param + 1);
});

}  // namespace
}  // namespace chessroom::platform::window
