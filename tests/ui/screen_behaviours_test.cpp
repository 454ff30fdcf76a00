// The behaviour widgets attached to the game's own screens: the main menu's transition, the
// statistics and pause texts read from the controller, the settings toggles showing their
// flags, and every name proven when they are attached.
#include "ui/screen_behaviours.h"

#include <gtest/gtest.h>

#include "game/main_script.h"
#include "platform/check.h"
#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/field_binding.h"
#include "ui/ui_animator.h"
#include "ui/ui_decorations.h"

namespace chessroom::testing {
namespace {

using game::mainScript;
using platform::Node;

// Works on the game's own scene with the behaviours attached in SetUp. A check failure left in the
// shared list at the end of a test fails it, so a test that provokes one on purpose has to clear
// the list itself.
class ScreenBehavioursTest : public ScriptFixture {
  protected:
    // The base fixture comes first because the attaching needs its scene and controller. The list
    // is cleared in between, so failures from building the scene are not counted, but those from
    // attaching are.
    void SetUp() override {
        ScriptFixture::SetUp();
        platform::clearCheckFailures();
        ASSERT_TRUE(ui::attachScreenBehaviours(scene(), controller()));
    }
    void TearDown() override {
        EXPECT_TRUE(platform::checkFailures().empty());
        ScriptFixture::TearDown();
    }
    Node* node(const std::string& path) { return scene().find(path); }
    // A wrong path, or a node without a text, answers "<missing>", so the comparison fails with a
    // readable value instead of a null dereference.
    std::string textAt(const std::string& path) {
        Node* n = node(path);
        return n && n->get<platform::Text>() ? n->get<platform::Text>()->text() : "<missing>";
    }
    // Each statistics row is named after the field it shows, so "totalDraws" gives the rows path
    // followed by "/totalDraws/Value".
    static std::string statValue(const char* field) {
        return std::string(ui::kStatsRowsPath) + "/" + field + "/Value";
    }
    // The switch gets at most 5 seconds, then another half second passes before the caller reads
    // any widget.
    void open(const std::string& screen) {
        run("call switchScreen " + screen + "\nuntil screen " + screen + " 5\nwait 0.5\n");
    }
};

TEST_F(ScreenBehavioursTest, AttachingTwiceAddsNothingAndEveryNameIsKnown) {
    // SetUp has already attached once, so these counts are the baseline that the second call below
    // must leave unchanged.
    const std::size_t animators = scene().all<ui::uiAnimator>().size();
    const std::size_t labels = scene().all<ui::setTextFromVariable>().size();
    EXPECT_GT(animators, 20u);
    EXPECT_EQ(labels, ui::kStatRows.size() + 2);  // the statistics, the pause text, the version
    EXPECT_EQ(scene().all<ui::toggleOnEnabled>().size(), ui::kSettingsToggleFlags.size());
    EXPECT_TRUE(ui::attachScreenBehaviours(scene(), controller()));
    EXPECT_EQ(scene().all<ui::uiAnimator>().size(), animators);
    EXPECT_EQ(scene().all<ui::setTextFromVariable>().size(), labels);
    Node* fpsNode = node(std::string(ui::kFpsPath));
    ASSERT_NE(fpsNode, nullptr);
    EXPECT_FALSE(fpsNode->get<ui::fps>()->enabled()) << "off until the console switches it on";
}

TEST_F(ScreenBehavioursTest, MainMenuWidgetsComeInAfterStartUpAndGoOutOnAScreenChange) {
    Node* play = node("Canvas/AllParent/MainMenu/ButtonsParent/Contents/StartBtn");
    Node* title = node("Canvas/AllParent/MainMenu/GameName");
    ASSERT_TRUE(play && title);
    // A single frame is enough to apply the starting transition value, before the menu has had
    // time to come in.
    host_->runFrame();
    EXPECT_EQ(play->localScale().x, 0) << "fully out while the value is 1";
    EXPECT_EQ(title->get<platform::GroupAlpha>()->alpha, 0);
    run("wait 1.5\n");
    EXPECT_FALSE(mainScript::bAnimateGui);
    EXPECT_GT(play->localScale().x, 0.99f);
    EXPECT_GT(play->get<platform::GroupAlpha>()->alpha, 0.99f);
    EXPECT_GT(title->get<platform::GroupAlpha>()->alpha, 0.95f);
    // Going out: the buttons shrink in step with the transition value.
    run("call switchScreen About\nwait 0.1\n");
    // The values below are meant to be read in mid-transition; if it had already ended, they would
    // say nothing about the way out.
    ASSERT_TRUE(mainScript::bAnimateGui);
    // Scale and transition value add up to 1: at a value of 0.3 the button stands near 0.7.
    EXPECT_NEAR(play->localScale().x, 1 - mainScript::btnAnimValue, 0.05f);
    EXPECT_LT(play->localScale().x, 0.9f);
    run("until screen About 5\nwait 1\n");
    Node* back = node("Canvas/AllParent/About/BackBtn");
    ASSERT_NE(back, nullptr);
    const auto* rect = back->get<platform::RectTransform>();
    // The expected position comes from the animator's own target, so moving the button in the
    // layout does not break the test.
    EXPECT_NEAR(rect->anchoredPosition.x, back->get<ui::uiAnimator>()->targetPosX, 0.5f)
        << "the back button rests at its designed place";
    EXPECT_GT(back->get<platform::GroupAlpha>()->alpha, 0.99f);
}

TEST_F(ScreenBehavioursTest, StatisticsScreenShowsTheCountersWhenItOpens) {
    // The counters are static and are set before the screen opens, because its labels read them at
    // that moment.
    mainScript::totalDraws = 4;
    mainScript::totalGamesWonVsCPU = 2;
    open("Stats");
    EXPECT_EQ(textAt(statValue("totalDraws")), "4");
    EXPECT_EQ(textAt(statValue("totalGamesWonVsCPU")), "2");
    EXPECT_EQ(textAt(statValue("totalTimeFormated")), "- -");
    EXPECT_EQ(textAt(std::string(ui::kStatsRowsPath) + "/totalDraws/Label"), "DRAWS");
    mainScript::totalDraws = 5;
    EXPECT_EQ(textAt(statValue("totalDraws")), "4") << "read when the screen opens";
    // Leaving and opening again is what makes the label read the new count.
    run("back\nuntil screen MainMenu 5\n");
    open("Stats");
    EXPECT_EQ(textAt(statValue("totalDraws")), "5");
}

TEST_F(ScreenBehavioursTest, PauseScreenShowsThePauseTextAndSettingsShowTheFlags) {
    run(startGame(0) + "back\nuntil screen Pause 5\n");
    EXPECT_EQ(textAt(std::string(ui::kPauseStatsPath)), mainScript::pauseStatsText);
    EXPECT_NE(mainScript::pauseStatsText.find("Difficulty:  Easy"), std::string::npos);
    // The flags are changed before the screen opens, so the toggles have to pick up values they
    // did not start from.
    mainScript::soundEnabled = false;
    mainScript::cameraLockEnabled = true;
    run("call goToSettings\nuntil screen Settings 5\n");
    auto* sound = node("Canvas/AllParent/Settings/BG/Group1/SoundToggle")->get<platform::Toggle>();
    auto* lock =
        node("Canvas/AllParent/Settings/BG/Group2/CameraLockToggle")->get<platform::Toggle>();
    EXPECT_FALSE(sound->isOn());
    // The second page shows its flags once it slides in.
    run("wait 0.5\nclick Canvas/AllParent/Settings/BG/ArrowRight\nwait 0.5\n");
    EXPECT_TRUE(lock->isOn());
    run("back\nuntil screen Pause 5\nback\nuntil screen InGame 5\nwait 0.5\n");
    EXPECT_FALSE(controller().bGamePaused);
    // Setting a toggle from its flag could count as a change by the player and write back to the
    // flag. The sound flag must still be false after the screen has been shown and left.
    EXPECT_FALSE(mainScript::soundEnabled) << "showing the flag kept it";
}

TEST_F(ScreenBehavioursTest, FinishedGameCountsOnTheStatisticsScreen) {
    open("Stats");
    // Reading "0" first proves that the "1" below comes from the game played in between.
    EXPECT_EQ(textAt(statValue("totalGamesPlayedVsHuman")), "0");
    run("back\nuntil screen MainMenu 5\n");
    // The shortest mate: after f3 e5 g4 the black queen goes from d8 to h4. Its last move is
    // tapped square by square, and the mating check is the single one counted for the opponent.
    run(startGame(1) + moves("f2f3 e7e5 g2g4") +
        "tap d8\ntap h4\nuntil screen GameOver 15\nback\nuntil screen MainMenu 5\n");
    open("Stats");
    EXPECT_EQ(textAt(statValue("totalGamesPlayedVsHuman")), "1");
    EXPECT_EQ(textAt(statValue("totalCheckByOpponent")), "1");
    EXPECT_NE(textAt(statValue("totalTimeFormated")), "- -");
}

TEST_F(ScreenBehavioursTest, LabelBoundToAMisspelledStatisticFailsWhenTheSceneIsChecked) {
    Node* label = node(statValue("totalDraws"));
    ASSERT_NE(label, nullptr);
    // The name is changed after SetUp has attached and checked everything, so only the explicit
    // check below can notice it.
    label->get<ui::setTextFromVariable>()->targetVariable = "totalDrwas";
    EXPECT_FALSE(ui::checkFieldBindings(scene()));
    ASSERT_EQ(platform::checkFailures().size(), 1u);
    EXPECT_NE(platform::checkFailures()[0].find("no field \"totalDrwas\""), std::string::npos);
    // The failure was wanted; left in the list, it would make TearDown fail.
    platform::clearCheckFailures();
}

}  // namespace
}  // namespace chessroom::testing
