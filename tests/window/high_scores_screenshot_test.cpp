// The "HighScores" screen drawn by the window backend at both screen shapes, in each of its
// states: the busy ring, the error text, the list with the player's row scrolled into view,
// and the player below the list with the out-place row. The PNGs land in
// <build>/test-output/window for a reviewer to look at.
#include <gtest/gtest.h>

#include "../online/client_fixture.h"
#include "app/catalog_asset_source.h"
#include "gl_test_support.h"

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
        if (!error.empty()) GTEST_SKIP() << "no GL context, screenshot tests skipped: " << error;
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
                         ::testing::Values(Shape{"landscape", 1280, 720}, Shape{"portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chessroom::platform::window
