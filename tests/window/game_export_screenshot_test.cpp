// The desktop's EXPORT PGN in the window backend: the PGN lands on SDL's clipboard (SDL
// keeps it itself under the offscreen driver) and the message says where the kept file is.
// Shots of the pause menu with its COPY buttons, the export message and the practice game's
// screens at a portrait and a landscape size land in <build>/test-output/window/export/; each
// text on them must fit and stand out from what lies behind it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/layout_report.h"
#include "app/script_runner.h"
#include "contrast_check.h"
#include "game/kept_game.h"
#include "game/main_script.h"
#include "game_window_support.h"
#include "gl_test_support.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/sdl_sharing.h"
#include "ui/message_box_script.h"

namespace chessroom::platform::window {
namespace {

// Plays a seeded game by script in a hidden window, once per entry of kSizes, and checks what the
// screen shows and what reaches the clipboard. SetUp builds the window, session and script host;
// shoot() plays a script on that host, saves the frame and measures its texts. Each call goes on
// from the screen the last one left, so the calls within a test can't be reordered.
constexpr double kMinimumContrast = 4.5;

struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSizes[] = {{"720x1280", 720, 1280}, {"1280x720", 1280, 720}};

class ExportShots : public testing::WindowedGameTest<::testing::TestWithParam<Size>> {
  protected:
    void SetUp() override {
        // Size and process id keep test processes that run side by side apart. The next test of
        // the same process gets the same path, so leftovers are removed first.
        folder_ = std::filesystem::temp_directory_path() /
                  ("chessroom_export_shots_" + std::string(GetParam().name) + "_" +
                   std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // outputPath() creates only its base folder and appends .png: export/x becomes
        // .../window/export/x.png, whose parent is the folder the shots need.
        std::filesystem::create_directories(
            std::filesystem::path(testing::outputPath("export/x")).parent_path());
        const std::string error =
            testing::openTestHost(window_, assets_, GetParam().width, GetParam().height);
        if (!error.empty()) GTEST_SKIP() << "no GL context, screenshot tests skipped: " << error;
        game::GameSessionConfig config;
        config.seed = 7;
        config.screenWidth = GetParam().width;
        config.screenHeight = GetParam().height;
        config.prefsPath = (folder_ / "prefs.json").string();
        ASSERT_EQ(testing::startWindowedGame(*window_, config, session_, host_), "");
    }
    // The script host drives the session, so it goes first, and both are gone before the folder
    // with the prefs file is deleted. The window lives on until the fixture's members are
    // destroyed.
    void TearDown() override {
        host_.reset();
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Runs the script, saves the frame as export/<size>_<name>.png and checks its texts.
    void shoot(const std::string& script, const std::string& name) {
        SCOPED_TRACE(name);
        const std::string file =
            testing::outputPath("export/" + std::string(GetParam().name) + "_" + name);
        const app::ScriptResult result = testing::runScript(*host_, script + "\nshot " + file);
        // A failed script ends only shoot(); the calling test carries on with its next statement.
        ASSERT_TRUE(result.ok) << result.error;
        window_->renderer()->invalidate();
        const RgbImage image = window_->capture(session_->runtime().scene());
        for (const testing::TextContrast& t :
             testing::textContrasts(session_->runtime().scene(), image))
            EXPECT_GE(t.ratio, kMinimumContrast) << t.path << " \"" << t.text << "\" in " << file;
        for (const app::TextOverflow& o : app::textOverflows(session_->runtime().scene()))
            ADD_FAILURE() << o.path << " needs " << o.needWidth << "x" << o.needHeight << " px in "
                          << o.width << "x" << o.height << " " << o.holder << " in " << file;
    }

    std::filesystem::path folder_;
};

TEST_P(ExportShots, ExportPgnPutsThePgnOnTheClipboardAndSaysWhereTheFileIs) {
    if (!host_) return;
    shoot(
        "call setModeType 1\ncall onClickStartGameBtn\nuntil screen Help 5\nback\n"
        "until screen InGame 5\ntap e2\ntap e4\nuntil idle 10\ntap e7\ntap e5\nuntil idle 10\n"
        "back\nuntil screen Pause 5\nwait 1",
        "pause_menu");
    shoot("click Canvas/AllParent/Pause/ExportPgnBtn\nuntil screen MessageBox 5\nwait 1",
          "export_message");
    game::mainScript& game = *session_->controller();
    ASSERT_FALSE(game.keptGamePath.empty()) << ui::messageBoxScript::msgText;
    std::ifstream in(game.keptGamePath);
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(sdlClipboardText(), kept.str());
    // Two empty strings would pass the comparison above, for instance when the kept file can't be
    // read; looking for the moves rules that out.
    EXPECT_NE(sdlClipboardText().find("1. e4 e5"), std::string::npos);
    // With start position 0, rfind can match only at the very beginning: 0 means the message has
    // this prefix. The path that follows isn't compared.
    EXPECT_EQ(
        ui::messageBoxScript::msgText.rfind("PGN COPIED TO THE CLIPBOARD.\nTHE FILE IS IN\n", 0),
        0u)
        << ui::messageBoxScript::msgText;
    // COPY FEN replaces the clipboard's text with the position.
    shoot(
        "click Canvas/AllParent/MessageBox/BG/Buttons/OkBtn\nuntil screen Pause 5\nwait 1\n"
        "click Canvas/AllParent/Pause/CopyFenBtn\nuntil screen MessageBox 5\nwait 1",
        "copy_fen_message");
    // After 1. e4 e5 White is to play move 2. The e6 field is the square the black pawn has just
    // passed over, written although no white pawn stands on d5 or f5 to capture there.
    EXPECT_EQ(sdlClipboardText(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2");
}

TEST_P(ExportShots, PracticeGameScreens) {
    if (!host_) return;
    shoot("wait 2\ncall switchScreen ModeTypeSelect\nuntil screen ModeTypeSelect 5\nwait 1",
          "mode_select");
    shoot(
        "call setModeType 2\ncall switchScreen EnterNameSolo\nuntil screen EnterNameSolo 5\n"
        "wait 1",
        "practice_setup");
    shoot(
        "call onClickStartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\n"
        "tap e2\ntap e4\nuntil idle 10\nuntil waiting 30\nuntil idle 10\nwait 2",
        "practice_in_game");
    shoot("back\nuntil screen Pause 5\nwait 1", "practice_pause");
}

// The size's name replaces the numeric index, as in
// Sizes/ExportShots.PracticeGameScreens/720x1280; gtest accepts only letters, digits and
// underscores here.
INSTANTIATE_TEST_SUITE_P(Sizes, ExportShots, ::testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chessroom::platform::window
