// The game and a running chessroom-scores on 127.0.0.1: a game won by taps is submitted at
// its end, and the "HighScores" screen then lists the player's row.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../scores/service_fixture.h"
#include "script_fixture.h"

namespace chessroom::online::testing {
namespace {

class GameHighScores : public chessroom::testing::ScriptFixture {
  protected:
    void SetUp() override {
        service_ = std::make_unique<scores::testing::ServiceProcess>("sqlite:" + folder_.path() +
                                                                     "/scores.db");
        ASSERT_TRUE(service_->started()) << service_->log();
        // The game reads where the service is from its environment at start-up.
        setenv("CHESSROOM_SCORES_URL", service_->baseUrl().c_str(), 1);
        setenv("CHESSROOM_SCORES_KEY", scores::testing::kTestKey, 1);
        ScriptFixture::SetUp();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        unsetenv("CHESSROOM_SCORES_URL");
        unsetenv("CHESSROOM_SCORES_KEY");
    }
    scores::testing::TempFolder folder_;
    std::unique_ptr<scores::testing::ServiceProcess> service_;
};

TEST_F(GameHighScores, AGameWonByTapsIsListedWithThePlayersRow) {
    // White (player 1) mates in four on one device: the scholar's mate.
    run(startGame(1) + moves("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6", true) + moves("h5f7", false) +
        "until over 10\nuntil highscores 20\n");
    EXPECT_EQ(print("stats").find("totalGamesWonVsHuman=1") != std::string::npos, true);
    EXPECT_EQ(
        service_->log().find("POST /games/highscores/submit-score.php 200") != std::string::npos,
        true)
        << service_->log();
    const std::vector<std::string> lines =
        run("until screen GameOver 10\nback\nuntil screen MainMenu 10\ncall goToHighScores\n"
            "until screen HighScores 5\nuntil highscores 20\nprint highscores\nprint screen");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "1\tPlayer\t1\tyou=1");
    EXPECT_EQ(lines[1], "screen=HighScores");
    // The key stays out of the preferences.
    EXPECT_EQ(session_->runtime().prefs().toJson().find(scores::testing::kTestKey),
              std::string::npos);
}

}  // namespace
}  // namespace chessroom::online::testing
