// Screenshots of every customization choice in the game's own camera views: each table, each
// border, each checkers texture and each piece set must look different from the others of
// its kind, with "Graphics: low" and with "high" (shadows, tone mapping, edge smoothing and
// the materials' finishes). The shots land in test-output/window for a reviewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "game_window_support.h"
#include "gl_test_support.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_host.h"

namespace chessroom::platform::window {
namespace {

using testing::outputPath;

constexpr int kWidth = 960, kHeight = 540;

// Share of the pixels (0..1) where two frames differ clearly in some channel.
double changedShare(const RgbImage& a, const RgbImage& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return 0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 2 < a.pixels.size(); i += 3) {
        int most = 0;
        for (int c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        if (most > 24) ++changed;
    }
    return double(changed) / double(a.pixels.size() / 3);
}

// The parameter: "Graphics: high".
class CustomizeShot : public testing::WindowedGameTest<::testing::TestWithParam<bool>> {
  protected:
    void SetUp() override {
        startGame(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        controller().onGraphicsHighToggle(GetParam());
        run("wait 0.6\ncall goToCustomize\nuntil screen Customize 5\n");
    }
    // Cycles the choice with `op` until `field` is `value`, lets the camera settle, shoots.
    RgbImage shootChoice(const char* op, int& field, int value, const std::string& name) {
        for (int guard = 0; field != value && guard < 5; ++guard) run(std::string("call ") + op);
        run("wait 6\nshot " + outputPath(name + (GetParam() ? "_high" : "")) + "\n");
        window_->renderer()->invalidate();
        return window_->capture(session_->runtime().scene());
    }
    // Every pair of shots differs clearly on more than the share `minimum` of the frame.
    void expectAllDiffer(const std::vector<RgbImage>& shots, double minimum) {
        for (std::size_t i = 0; i < shots.size(); ++i)
            for (std::size_t j = i + 1; j < shots.size(); ++j)
                EXPECT_GT(changedShare(shots[i], shots[j]), minimum) << i << " vs " << j;
    }
    game::mainScript& controller() { return *session_->controller(); }
};

TEST_P(CustomizeShot, TablesDiffer) {
    std::vector<RgbImage> shots;
    for (int t = 0; t < 2; ++t)
        shots.push_back(shootChoice("onClickTableSelection", controller().selectedTable, t,
                                    "customize_table" + std::to_string(t + 1)));
    expectAllDiffer(shots, 0.02);
}

TEST_P(CustomizeShot, BordersDiffer) {
    std::vector<RgbImage> shots;
    for (int b = 0; b < 4; ++b)
        shots.push_back(shootChoice("onClickBoardBorderSelection", controller().selectedBoardBorder,
                                    b, "customize_border" + std::to_string(b + 1)));
    expectAllDiffer(shots, 0.02);
}

TEST_P(CustomizeShot, CheckersTexturesDiffer) {
    std::vector<RgbImage> shots;
    for (int c = 0; c < 3; ++c)
        shots.push_back(shootChoice("onClickCheckersSelection", controller().selectedCheckers, c,
                                    "customize_checkers" + std::to_string(c + 1)));
    expectAllDiffer(shots, 0.05);
}

TEST_P(CustomizeShot, PieceSetsDiffer) {
    std::vector<RgbImage> shots;
    for (int p = 0; p < 3; ++p)
        shots.push_back(shootChoice("onClickChangePiecesTexture", controller().selectedPieceType, p,
                                    "customize_pieces" + std::to_string(p + 1)));
    expectAllDiffer(shots, 0.015);
}

INSTANTIATE_TEST_SUITE_P(Graphics, CustomizeShot, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "High" : "Low";
                         });

}  // namespace
}  // namespace chessroom::platform::window
