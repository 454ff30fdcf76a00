// The program's start through the loading screen: the bar follows the asset work to its end,
// then the game scene with its main menu takes over.
#include <gtest/gtest.h>

#include <memory>

#include "game/game_session.h"
#include "game/main_script.h"
#include "platform/check.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/loading_screen.h"

namespace chessroom::game {
namespace {

TEST(LoadingScreen, BarReachesTheEndAndTheMainMenuFollows) {
    platform::clearCheckFailures();
    auto work = std::make_shared<ui::LoadingWork>();
    int steps = 0;
    for (int i = 0; i < 30; ++i) work->add([&steps] { ++steps; });
    GameSessionConfig config;
    config.startScene = true;
    config.loadingWork = work;
    bool dressed = false;
    config.dressScene = [&dressed](platform::Scene& scene) {
        dressed = scene.find("mainScriptObj") != nullptr;
    };
    GameSession session(config);
    EXPECT_EQ(session.controller(), nullptr);  // the loading screen shows first
    ASSERT_NE(session.runtime().scene().find("Canvas/Parent/Logo"), nullptr);

    float bar = 0;
    double readyAt = -1;
    for (int frame = 0; frame < 60 * 20 && readyAt < 0; ++frame) {
        if (platform::Node* n = session.runtime().scene().find(
                "Canvas/Parent/LoadingGroup/LoadingBack/LoadingProgress"))
            bar = std::max(bar, n->get<platform::Image>()->fillAmount);
        session.step(1.0 / 60);
        if (session.gameSceneReady()) readyAt = session.runtime().clock().realTime();
    }
    ASSERT_GE(readyAt, 0) << "the game scene never took over";
    EXPECT_EQ(steps, 30);
    EXPECT_GE(bar, 0.998f);  // full, by the bar's own measure
    EXPECT_GE(readyAt, 2.5 + 0.1 + 0.7);
    EXPECT_TRUE(dressed);
    EXPECT_EQ(session.buildError(), "");
    session.step(1.0 / 60);
    session.step(1.0 / 60);
    ASSERT_NE(session.controller(), nullptr);
    EXPECT_EQ(mainScript::curScreen, "MainMenu");
    EXPECT_TRUE(platform::checkFailures().empty());
}

}  // namespace
}  // namespace chessroom::game
