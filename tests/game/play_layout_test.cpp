// The screens of a game in play on every screen shape: the player cards with a long line of
// captured pieces, the hint's banner, the promotion choice, the review at the last move, the
// LOAD list of the kept game, the settings' second page and Customize keep their controls on
// the screen and apart and their texts inside, as `print layout` and `print overflow` report
// them with the window's faces. The hint stays one line and the captured pieces are never cut.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/script_host.h"
#include "game/game_archive.h"
#include "game/game_session.h"
#include "game/main_script.h"
#include "layout_check.h"
#include "platform/runtime.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "ui/text_fit.h"
#include "window_fonts.h"

namespace chessroom::testing {
namespace {

// White to move with a pawn to promote; each side has lost most of its pieces, so both cards
// carry a long line of captured pieces.
constexpr const char* kPromotionFen = "r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1";

struct Stop {
    const char* name;
    const char* script;
};

constexpr Stop kPlayTour[] = {
    {"captured pieces", "wait 6"},
    {"hint", "click Canvas/AllParent/InGame/HintBtn\nwait 1"},
    {"promotion choice",
     "wait 3\ncall onToPromoteSliderValueChange 4\ntap b7\ntap b8\nuntil screen PromoteAsk 5\n"
     "wait 1"},
    {"review at the last move",
     "click Canvas/AllParent/PromoteAsk/QueenBtn\nuntil screen InGame 5\nuntil idle 10\n"
     "call callbackResign\nuntil screen GameOver 20\nwait 1\ncall openReview\n"
     "until screen Review 5\nwait 1"},
    {"load game",
     "call closeReview\nuntil screen GameOver 5\ncall quitToMainMenu\nuntil screen MainMenu 5\n"
     "wait 1\ncall goToLoadGame\nuntil screen LoadGame 5\nwait 1"},
    {"settings, second page",
     "back\nuntil screen MainMenu 5\nwait 1\ncall goToSettings\nuntil screen Settings 5\n"
     "wait 1\nclick Canvas/AllParent/Settings/BG/ArrowRight\nwait 1"},
    {"customize, the board's view",
     "back\nuntil screen MainMenu 5\nwait 1\ncall goToCustomize\nuntil screen Customize 5\n"
     "click Canvas/AllParent/Customize/Choices/BorderBtn\nwait 3"},
};

constexpr const char* kCards = "Canvas/AllParent/InGame/PlayerCards/";
constexpr const char* kBanner = "Canvas/AllParent/InGame/NotificationParent/Notification/Text";

class PlayLayout : public ::testing::TestWithParam<ScreenShape> {
  protected:
    void SetUp() override {
        if (const std::string error = fonts_.load(); !error.empty()) GTEST_SKIP() << error;
        folder_ = std::filesystem::temp_directory_path() /
                  ("chessroom_play_layout_" + std::string(GetParam().name) + "_" +
                   std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        game::GameSessionConfig config = layoutSessionConfig(GetParam());
        config.prefsPath = (folder_ / "prefs.json").string();
        config.opening = game::OpeningRequest{game::loadFen(kPromotionFen), true};
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        fonts_.measureTextsOf(session_->runtime());
        host_ = std::make_unique<app::GameScriptHost>(*session_, 0.1);
    }
    void TearDown() override {
        host_.reset();
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::vector<std::string> run(const std::string& script) { return scriptLines(*host_, script); }
    platform::Text* text(const std::string& path) {
        platform::Node* n = session_->runtime().scene().find(path);
        return n ? n->get<platform::Text>() : nullptr;
    }

    void expectTidy(const Stop& stop) {
        SCOPED_TRACE(stop.name);
        run(stop.script);
        const ScreenShape& s = GetParam();
        const std::vector<std::string> faults =
            controlFaults(parseLayout(run("print layout")), s.width, s.height);
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << joined(faults);
        const std::vector<std::string> overflows = overflowLines(run("print overflow"));
        EXPECT_TRUE(overflows.empty()) << overflows.size() << " texts do not fit:\n"
                                       << joined(overflows);
    }

    // Every piece taken shows on both cards: no line is cut short.
    void expectCapturedWhole() {
        for (const char* card : {"PlayerCard1", "PlayerCard2"}) {
            platform::Text* t = text(std::string(kCards) + card + "/Captured");
            ASSERT_NE(t, nullptr) << card;
            EXPECT_TRUE(t->node()->activeInHierarchy()) << card;
            EXPECT_EQ(t->text().find(ui::kEllipsis), std::string::npos)
                << card << ": " << t->text();
            EXPECT_LE(t->preferredWidth(), ui::textBoxWidth(*t) + 0.5f)
                << card << ": " << t->text();
        }
    }

    // The hint's banner holds one line: no wider than its box, and one line high.
    void expectHintOnOneLine() {
        platform::Text* t = text(kBanner);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->text().rfind("HINT:", 0), 0u) << t->text();
        const float line = fonts_.regular().lineHeight(t->fontSize);
        EXPECT_LT(t->preferredHeight(), 1.5f * line) << t->text() << " at " << t->fontSize;
        EXPECT_LE(ui::longestWordWidth(*t), ui::textBoxWidth(*t) + 0.5f) << t->text();
    }

    WindowFonts fonts_;
    std::filesystem::path folder_;
    std::unique_ptr<game::GameSession> session_;
    std::unique_ptr<app::GameScriptHost> host_;
};

TEST_P(PlayLayout, TheScreensOfAGameKeepTheirControlsApartAndTheirTextsWhole) {
    for (const Stop& stop : kPlayTour) {
        expectTidy(stop);
        const std::string name = stop.name;
        if (name == "captured pieces") expectCapturedWhole();
        if (name == "hint") expectHintOnOneLine();
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, PlayLayout, ::testing::ValuesIn(kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace chessroom::testing
