// The settings that act at once, the music at its volumes, the Rules tabs and the console.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio_source.h"
#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/controls.h"
#include "platform/node.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/ui_decorations.h"

namespace chessroom::game {
namespace {

// Drives the running game with script lines, then compares scene nodes, the controller and the
// static state of mainScript with what each setting should have changed. Clicks go through the
// script as a player's would, while text fields and volumes are read straight from their
// components. Screen changes are followed by a wait before the next click. Within a test the steps
// build on each other, since the session and its state carry over from one run to the next.
constexpr const char* kConsole = "Canvas/AllParent/Console/BG/Group/";
constexpr const char* kRules = "Canvas/AllParent/Rules/BG/";

class OptionsTest : public testing::ScriptFixture {
  protected:
    platform::Node* node(const std::string& path) { return scene().find(path); }
    std::string consoleOutput() {
        return node(std::string(kConsole) + "DebugDataField")->get<platform::TextInput>()->text();
    }
    // Puts `command` on the command line exactly as given (the script's `type` trims the
    // line) and presses ENTER.
    std::string enter(const std::string& command) {
        node(std::string(kConsole) + "InputCmdField")->get<platform::TextInput>()->setText(command);
        run(std::string("click ") + kConsole + "EnterBtn\n");
        return consoleOutput();
    }
    // Needs a tap count at a multiple of ten, as in a new session, because the console opens on
    // the tenth tap.
    void openConsole() {
        run("wait 0.6\ncall switchScreen About\nuntil screen About 5\nwait 1\n");
        for (int i = 0; i < 10; ++i) run("click Canvas/AllParent/About/AboutCard/ConsoleBtn\n");
        run("until screen Console 5\nwait 1\n");
    }
    // Not rounded, unlike the two decimals of `print music`, so it can be compared to within 1e-4.
    float musicVolume() { return node("music")->get<platform::AudioSource>()->volume(); }
};

// The second round shows that having opened once is no shortcut: after going back, nine taps still
// leave About showing and the tenth opens the console.
TEST_F(OptionsTest, ConsoleOpensOnEveryTenthTapOnly) {
    run("wait 0.6\ncall switchScreen About\nuntil screen About 5\nwait 1\n");
    for (int i = 1; i <= 9; ++i) run("click Canvas/AllParent/About/AboutCard/ConsoleBtn\n");
    run("wait 1\n");
    EXPECT_EQ(mainScript::curScreen, "About");
    run("click Canvas/AllParent/About/AboutCard/ConsoleBtn\nuntil screen Console 5\nwait 1\n");
    EXPECT_EQ(controller().consoleTapCount, 10);
    EXPECT_EQ(consoleOutput(), controller().sgSavedFEN);
    run("back\nuntil screen About 5\nwait 1\n");
    for (int i = 1; i <= 9; ++i) run("click Canvas/AllParent/About/AboutCard/ConsoleBtn\n");
    run("wait 1\n");
    EXPECT_EQ(mainScript::curScreen, "About");
    run("click Canvas/AllParent/About/AboutCard/ConsoleBtn\nuntil screen Console 5\n");
}

TEST_F(OptionsTest, ConsoleCommandsMatchInLowerCaseAndExactly) {
    openConsole();
    platform::Node* fps = node("Canvas/AllParent/fps");
    struct Case {
        const char* command;
        const char* output;
    };
    // The rows run in order on one console. "FPS" matches once lowered, but "fps " keeps its
    // trailing blank and matches nothing. The second row leaves the read-out off, so the later
    // "fps" has something to turn on.
    const Case cases[] = {{"FPS", "FPS Enabled"},
                          {"fps false", "FPS Disabled"},
                          {"fps ", "Unknown Command!"},
                          {"Cheat", "Cheats Enabled"},
                          {"hello", "Unknown Command!"}};
    for (const Case& c : cases) EXPECT_EQ(enter(c.command), c.output) << c.command;
    EXPECT_TRUE(mainScript::CHEAT_ENABLED);
    enter("fps");
    // The command has to enable both components: the Text that is drawn and the script that fills
    // it.
    EXPECT_TRUE(fps->get<platform::Text>()->enabled());
    EXPECT_TRUE(fps->get<ui::fps>()->enabled());
    run("wait 1\n");
    EXPECT_FALSE(fps->get<platform::Text>()->text().empty());  // the read-out runs
    enter("fps false");
    EXPECT_FALSE(fps->get<ui::fps>()->enabled());
    EXPECT_EQ(enter("DEBUG"), controller().sgSavedFEN);
}

TEST_F(OptionsTest, RulesTabsShowOneGroupAndMoveTheArrow) {
    run("wait 0.6\ncall switchScreen Rules\nuntil screen Rules 5\nwait 1\n");
    // Tabs are visited out of order, forwards and backwards, and no tab follows itself, so each
    // click has to move the arrow.
    for (int tab : {3, 0, 4}) {
        run(std::string("click ") + kRules + "TabGroup/TabBtn" + std::to_string(tab) + "\n");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(node(std::string(kRules) + "Group" + std::to_string(i))->activeSelf(),
                      i == tab);
        // The arrow is looked up beneath the chosen tab's button, so finding it proves that it
        // became a child of that button.
        platform::Node* arrow =
            node(std::string(kRules) + "TabGroup/TabBtn" + std::to_string(tab) + "/SelectedArrow");
        ASSERT_NE(arrow, nullptr) << tab;
        EXPECT_EQ(arrow->siblingIndex(), 0);  // drawn behind the caption
        // Shown again: it grows in from nothing.
        EXPECT_LT(arrow->localScale().x, 0.5f);
        run("wait 0.5\n");
        EXPECT_GT(arrow->localScale().x, 0.95f);
    }
}

TEST_F(OptionsTest, MusicPlaysAtTheMenuAndGameLevels) {
    run("wait 0.5\n");
    EXPECT_EQ(print("music"), "playing=1 clip=chess001 volume=0.75");
    run(startGame(1) + "wait 0.5\n");
    EXPECT_EQ(print("music"), "playing=1 clip=chess001 volume=0.45");  // 0.75 x 0.6
    // Changed from the pause menu, it keeps the in-game share.
    run("back\nuntil screen Pause 5\ncall goToSettings\nuntil screen Settings 5\nwait 1\n"
        "slider Canvas/AllParent/Settings/BG/MusicSlider 0.5\n");
    // Still inside a paused game, so the slider's 0.5 is scaled: 0.5 x 0.6 = 0.3. Quitting to the
    // main menu lifts the factor and the full 0.5 is heard.
    EXPECT_NEAR(musicVolume(), 0.3f, 1e-4);
    run("back\nuntil screen Pause 5\ncall quitToMainMenu\nuntil screen MainMenu 5\nwait 0.5\n");
    EXPECT_NEAR(musicVolume(), 0.5f, 1e-4);
}

// At zero the source is not merely quiet: it is not playing and holds no clip.
TEST_F(OptionsTest, MusicIsSilentAtVolumeZero) {
    writePrefs(R"({"musicVol": 0.0})");
    run("wait 1\n");
    EXPECT_EQ(print("music"), "playing=0 clip=none volume=0.00");
}

// Both badges flip the same flag, so clicking one and then the other restores the first state.
TEST_F(OptionsTest, ColourBadgeSwapsTheColours) {
    run("wait 0.6\ncall setModeType 0\ncall switchScreen EnterName\nuntil screen EnterName 5\n"
        "wait 1\n");
    const bool before = controller().player1isWhite;
    run("click Canvas/AllParent/EnterName/ColorPlayer1\n");
    EXPECT_EQ(controller().player1isWhite, !before);
    run("click Canvas/AllParent/EnterName/ColorPlayer2\n");
    EXPECT_EQ(controller().player1isWhite, before);
}

// The first click turns fullscreen off, so the test relies on the setting starting as on; the
// second click restores it.
TEST_F(OptionsTest, FullscreenToggleSetsTheWindowModeAndRebuildsTheProjections) {
    run("wait 0.6\ncall goToSettings\nuntil screen Settings 5\nwait 1\n"
        "click Canvas/AllParent/Settings/BG/FullscreenToggle\n");
    EXPECT_FALSE(mainScript::fullscreenEnabled);
    platform::Display& display = session_->runtime().display();
    EXPECT_FALSE(display.fullscreen());
    run("wait 2.5\n");
    const platform::Vec2 size = display.size();
    // The orthographic view was rebuilt for the window's new shape.
    const platform::Mat4& ortho = controller().camera().ortho();
    // An orthographic matrix holds 1/half-width at (0,0) and 1/half-height at (1,1), so their
    // quotient is the aspect ratio. For a 1600 x 900 window with half-height 5: 0.2 / 0.1125 =
    // 1.78 = 1600 / 900.
    EXPECT_NEAR(ortho.at(1, 1) / ortho.at(0, 0), size.x / size.y, 1e-3);
    run("click Canvas/AllParent/Settings/BG/FullscreenToggle\nwait 2.5\n");
    EXPECT_TRUE(display.fullscreen());
}

}  // namespace
}  // namespace chessroom::game
