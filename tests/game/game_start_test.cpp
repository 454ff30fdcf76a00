// The one start-up of the desktop window and the page (app/game_start.h): what either host
// fills in reaches the session, and the session comes dressed and with the host installed.
#include "app/game_start.h"

#include <gtest/gtest.h>

#include "game/main_script.h"
#include "platform/check.h"
#include "platform/scene.h"

namespace chessroom::app {
namespace {

TEST(GameStart, TheSessionHasTheRoomTheHostsClientAndTheHostInstalled) {
    platform::clearCheckFailures();
    platform::FakeHttpClient* client = nullptr;
    platform::Runtime* installedIn = nullptr;
    bool configuredBeforeInstall = false;
    GameStart start;
    start.seed = 3;
    start.screenSize = {720, 1280};
    start.httpClient = [&client] {
        auto made = std::make_unique<platform::FakeHttpClient>();
        client = made.get();
        return made;
    };
    start.configureRuntime = [&](platform::Runtime&) {
        configuredBeforeInstall = installedIn == nullptr;
    };
    start.installHost = [&installedIn](platform::Runtime& runtime) { installedIn = &runtime; };

    const std::unique_ptr<game::GameSession> session = startGameSession(start);
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->buildError().empty()) << session->buildError();
    EXPECT_EQ(installedIn, &session->runtime());
    EXPECT_TRUE(configuredBeforeInstall);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(&session->runtime().http(), client);
    EXPECT_EQ(session->runtime().screenSize().x, 720);
    EXPECT_EQ(session->runtime().screenSize().y, 1280);
    // The room stands around the board, its pendant shade off for the top view.
    EXPECT_NE(session->runtime().scene().find("Room"), nullptr);
    const platform::Node* pendant = session->runtime().scene().find("Room/pendant");
    ASSERT_NE(pendant, nullptr);
    EXPECT_FALSE(pendant->activeSelf());
    EXPECT_NE(session->controller(), nullptr);
    EXPECT_TRUE(platform::checkFailures().empty());
}

// A player's start on the desktop opens on the loading screen; the game scene follows it.
TEST(GameStart, ALoadingScreenStartHasNoControllerUntilTheGameSceneIsBuilt) {
    GameStart start;
    start.loadingScreen = true;
    const std::unique_ptr<game::GameSession> session = startGameSession(start);
    ASSERT_NE(session, nullptr);
    EXPECT_FALSE(session->gameSceneReady());
    EXPECT_EQ(session->controller(), nullptr);
}

}  // namespace
}  // namespace chessroom::app
