// The "HighScores" screen drawn by the window backend at both screen shapes, in each of its
// states: the busy ring, the error text, the list with the player's row scrolled into view,
// and the player below the list with the out-place row; and the whole game against a running
// chessroom-scores, from a won game to the list. The PNGs land in
// <build>/test-output/window for a reviewer to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "../online/client_fixture.h"
#include "../scores/service_fixture.h"
#include "app/catalog_asset_source.h"
#include "app/demo_scene.h"
#include "app/script_runner.h"
#include "app/window_script_host.h"
#include "game/game_session.h"
#include "game_window_support.h"
#include "gl_test_support.h"
#include "platform/window/scene_renderer.h"

namespace chessroom::platform::window {
namespace {

using online::testing::tenLines;

struct Shape {
    const char* name;
    int width, height;
};

class HighScoresShot : public online::testing::ClientFixture,
                       public ::testing::WithParamInterface<Shape> {
  protected:
    void SetUp() override {
        const Shape s = GetParam();
        const std::string error = testing::openTestHost(window_, assets_, s.width, s.height);
        if (!error.empty())
            CHESSROOM_NO_GL_CONTEXT() << "no GL context, screenshot tests skipped: " << error;
    }
    void TearDown() override {
        rt.reset();  // before the host: its renderer owns GL objects
        window_.reset();
        ClientFixture::TearDown();
    }
    // The screen at this shape for a player with `wins`; every request stays open until
    // answered with answerWith().
    void open(int wins) {
        const Shape s = GetParam();
        build(true, {static_cast<float>(s.width), static_cast<float>(s.height)});
        window_->install(*rt);  // once per host: the renderer goes with this runtime
        useService("https://scores.example");
        client->init(wins, "Will");
    }
    void fetchAnswered(const std::string& list) {
        std::string body = list;
        if (const std::size_t at = body.find("UID"); at != std::string::npos)
            body.replace(at, 3, client->tgUniqueUID);
        // A name of the full 24 characters, and one with non-ASCII letters.
        body.replace(body.find(",Name3,"), 7, ",Alexandrina Wolkonskaja-S,");
        body.replace(body.find(",Name1,"), 7, ",J\xC3\xBCrgen \xC3\x98stergaard,");
        client->getScores();
        settle(body);
        frames(20);
    }
    RgbImage shoot(const std::string& state) {
        const RgbImage image = window_->capture(rt->scene());
        const std::string name = std::string("high_scores_") + state + "_" + GetParam().name;
        EXPECT_EQ(writePng(testing::outputPath(name), image), "");
        return image;
    }

    app::CatalogAssetSource assets_;
    std::unique_ptr<WindowHost> window_;
};

TEST_P(HighScoresShot, BusyErrorListWithThePlayersRowAndOutPlace) {
    open(9);
    client->getScores();
    frames(20);
    shoot("busy");
    EXPECT_TRUE(shown("HighScoresParent/Panel/LoadingRound"));

    settle("<html>502 Bad Gateway</html>");
    frames(5);
    shoot("error");
    EXPECT_TRUE(shown("HighScoresParent/Panel/ErrorText"));

    fetchAnswered(tenLines(40, 3, 6, "UID"));
    const RgbImage list = shoot("list");
    EXPECT_GT(testing::summarise(list).distinctColours, 40);
    EXPECT_TRUE(shown("HighScoresParent/Panel/ScrollArea/Contents/Row6/YouLabel"));

    client->scoreToSubmit = 2;
    fetchAnswered(tenLines(40, 3));
    shoot("outplace");
    EXPECT_TRUE(shown("HighScoresParent/Panel/OutPlace"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, HighScoresShot,
                         ::testing::Values(Shape{"landscape", 1280, 720},
                                           Shape{"portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole game in the window against a running chessroom-scores: a game won by taps, then
// the list from the main menu's button, with the player's row lit.
class GameHighScoresShot : public ::testing::Test {
  protected:
    void SetUp() override {
        service_ = std::make_unique<scores::testing::ServiceProcess>("sqlite:" + folder_.path() +
                                                                     "/scores.db");
        ASSERT_TRUE(service_->started()) << service_->log();
        const std::string error = testing::openTestHost(window_, assets_, 1280, 720);
        if (!error.empty())
            CHESSROOM_NO_GL_CONTEXT() << "no GL context, screenshot tests skipped: " << error;
        setenv("CHESSROOM_SCORES_URL", service_->baseUrl().c_str(), 1);
        setenv("CHESSROOM_SCORES_KEY", scores::testing::kTestKey, 1);
        game::GameSessionConfig gc;
        gc.seed = 7;
        gc.screenWidth = 1280;
        gc.screenHeight = 720;
        ASSERT_EQ(testing::startWindowedGame(*window_, gc, session_, host_), "");
    }
    void TearDown() override {
        host_.reset();
        session_.reset();
        window_.reset();
        unsetenv("CHESSROOM_SCORES_URL");
        unsetenv("CHESSROOM_SCORES_KEY");
    }

    scores::testing::TempFolder folder_;
    std::unique_ptr<scores::testing::ServiceProcess> service_;
    app::CatalogAssetSource assets_;
    std::unique_ptr<WindowHost> window_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::WindowScriptHost> host_;
};

TEST_F(GameHighScoresShot, AWonGameIsListedWithThePlayersRowLit) {
    const std::string shot = testing::outputPath("high_scores_after_a_won_game");
    std::istringstream script(
        "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
        "until screen InGame 5\n"
        "tap e2\ntap e4\nuntil idle 10\ntap e7\ntap e5\nuntil idle 10\n"
        "tap f1\ntap c4\nuntil idle 10\ntap b8\ntap c6\nuntil idle 10\n"
        "tap d1\ntap h5\nuntil idle 10\ntap g8\ntap f6\nuntil idle 10\n"
        "tap h5\ntap f7\nuntil over 10\nuntil highscores 20\n"
        "until screen GameOver 10\nback\nuntil screen MainMenu 10\n"
        "call goToHighScores\nuntil screen HighScores 5\nuntil highscores 20\nwait 1\n"
        "print highscores\nshot " +
        shot + "\n");
    std::ostringstream out;
    app::ScriptRunner runner(*host_);
    const app::ScriptResult result = runner.run(script, out);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(out.str(), "1\tPlayer\t1\tyou=1\n");
    // The player's row is drawn green.
    window_->renderer()->invalidate();
    const RgbImage image = window_->capture(session_->runtime().scene());
    Node* row = session_->runtime().scene().find(
        "Canvas/AllParent/HighScores/HighScoresParent/Panel/ScrollArea/Contents/Row0");
    ASSERT_NE(row, nullptr);
    const Rect r = row->get<RectTransform>()->screenRect();
    const testing::Rgb c = testing::meanAround(image, static_cast<int>(r.x + r.width * 0.6f),
                                               720 - static_cast<int>(r.y + r.height / 2), 6);
    EXPECT_GT(c.g, c.r + 40);
    EXPECT_GT(c.g, c.b + 40);
}

}  // namespace
}  // namespace chessroom::platform::window
