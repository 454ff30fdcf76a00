// The practice game against the computer (SOLO): named for what it is on the mode menu and
// its set-up screen, with the computer's level there, the computer's name marked " [ CPU ]"
// and its level in the pause menu; the pause menu offers only what acts in it (no OFFER
// DRAW; RESIGN ends the practice game without counting it), and HINT answers there too.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"

namespace chessroom::testing {
namespace {

constexpr const char* kSolo = "Canvas/AllParent/EnterNameSolo/";
constexpr const char* kPause = "Canvas/AllParent/Pause/";

class PracticeGameTest : public ScriptFixture {
  protected:
    std::string textAt(const std::string& path) {
        platform::Node* n = scene().find(path);
        return n && n->get<platform::Text>() ? n->get<platform::Text>()->text() : "?";
    }
    platform::Slider* sliderAt(const std::string& path) {
        platform::Node* n = scene().find(path);
        return n ? n->get<platform::Slider>() : nullptr;
    }
    bool shownAt(const std::string& path) {
        platform::Node* n = scene().find(path);
        return n && n->activeSelf();
    }
    // The left and right edges of a control, in canvas units from the screen's centre.
    std::pair<float, float> spanOf(const std::string& path) {
        platform::Node* n = scene().find(path);
        auto* r = n ? n->get<platform::RectTransform>() : nullptr;
        if (!r) return {0, 0};
        return {r->anchoredPosition.x - r->sizeDelta.x / 2,
                r->anchoredPosition.x + r->sizeDelta.x / 2};
    }
    // Back to the main menu and a new game of `mode` (the help screen came with the first).
    static std::string anotherGame(int mode) {
        return "call quitToMainMenu\nuntil screen MainMenu 5\ncall setModeType " +
               std::to_string(mode) + "\ncall onClickStartGameBtn\nuntil screen InGame 5\n";
    }
};

TEST_F(PracticeGameTest, TheModeAndItsScreenSayItIsAGameAgainstTheComputer) {
    EXPECT_EQ(textAt("Canvas/AllParent/ModeTypeSelect/SoloBtn/Text"), "PRACTICE vs CPU");
    EXPECT_EQ(textAt("Canvas/AllParent/ModeTypeSelect/SoloBtnHint"),
              "Play White; not in the stats");
    EXPECT_EQ(textAt(std::string(kSolo) + "Header"), "PRACTICE vs CPU");
}

TEST_F(PracticeGameTest, TheLevelIsSetOnThePracticeScreenAndSharedWithHumanVsCpu) {
    const std::string soloSlider = std::string(kSolo) + "Bg/Group/ForSinglePlayer/AILevelSlider";
    const std::string cpuSlider =
        "Canvas/AllParent/EnterName/OptionsGroup/Group/ForSinglePlayer/AILevelSlider";
    ASSERT_NE(sliderAt(soloSlider), nullptr);
    ASSERT_NE(sliderAt(cpuSlider), nullptr);
    run("call setModeType 2\ncall switchScreen EnterNameSolo\nuntil screen EnterNameSolo 5\n"
        "slider " +
        soloSlider + " 3\n");
    EXPECT_EQ(controller().chessDifficulty, 3);
    EXPECT_EQ(sliderAt(cpuSlider)->value(), 3);
    EXPECT_EQ(textAt(std::string(kSolo) + "Bg/Group/ForSinglePlayer/Value"), "MEDIUM");
    // The other screen's slider moves this one too.
    run("call setModeType 0\ncall switchScreen EnterName\nuntil screen EnterName 5\nslider " +
        cpuSlider + " 4\n");
    EXPECT_EQ(sliderAt(soloSlider)->value(), 4);
    EXPECT_EQ(controller().chessDifficulty, 4);
}

TEST_F(PracticeGameTest, TheComputerIsNamedAsSuchAndThePauseMenuShowsItsLevel) {
    run(startGame(2) + moves("e2e4") + "back\nuntil screen Pause 5\n");
    EXPECT_EQ(controller().playerNames[1], "Will [ CPU ]");
    EXPECT_EQ(game::mainScript::pauseStatsText, "Current Turn:  Player 1\nDifficulty:  Easy");
    // Leaving for the main menu drops the mark again, and a second game adds it once.
    run("call quitToMainMenu\nuntil screen MainMenu 5\n");
    EXPECT_EQ(controller().playerNames[1], "Will");
    run(anotherGame(2));
    EXPECT_EQ(controller().playerNames[1], "Will [ CPU ]");
}

TEST_F(PracticeGameTest, ThePauseMenuOffersNoDrawAndResignTakesItsRow) {
    // Against the computer both are there, side by side.
    run(startGame(0) + moves("e2e4") + "back\nuntil screen Pause 5\n");
    EXPECT_TRUE(shownAt(std::string(kPause) + "OfferDrawBtn"));
    const auto resignVsCpu = spanOf(std::string(kPause) + "ResignBtn");
    const auto draw = spanOf(std::string(kPause) + "OfferDrawBtn");
    EXPECT_LT(resignVsCpu.second, draw.first);
    // In practice: no draw to offer; RESIGN spans the row.
    run("back\nuntil screen InGame 5\n" + anotherGame(2) + moves("e2e4") +
        "back\nuntil screen Pause 5\n");
    EXPECT_FALSE(shownAt(std::string(kPause) + "OfferDrawBtn"));
    const auto resign = spanOf(std::string(kPause) + "ResignBtn");
    EXPECT_EQ(resign.first, resignVsCpu.first);
    EXPECT_EQ(resign.second, draw.second);
    // And back in a game against the computer, the row is as built.
    run("back\nuntil screen InGame 5\n" + anotherGame(1) + "back\nuntil screen Pause 5\n");
    EXPECT_TRUE(shownAt(std::string(kPause) + "OfferDrawBtn"));
    EXPECT_EQ(spanOf(std::string(kPause) + "ResignBtn"), resignVsCpu);
}

// HINT is on the practice game's screen, so it answers there as in every game.
TEST_F(PracticeGameTest, AHintIsGivenInPracticeToo) {
    run(startGame(2) + "wait 3\nclick Canvas/AllParent/InGame/HintBtn\nwait 0.2\n");
    const std::string hint = controller().lastHint;
    ASSERT_EQ(hint.size(), 4u);
    EXPECT_TRUE(controller().cgManager->dCanBeMoved(hint.substr(0, 2), hint.substr(2, 2)));
    EXPECT_EQ(print("moves"), "moves=");
}

TEST_F(PracticeGameTest, ResigningEndsThePracticeGameUncounted) {
    run(startGame(2) + moves("e2e4") +
        "back\nuntil screen Pause 5\n"
        "click Canvas/AllParent/Pause/ResignBtn\nuntil screen MessageBox 5\n");
    EXPECT_EQ(ui::messageBoxScript::msgText, "RESIGN THIS PRACTICE GAME?");
    run("click Canvas/AllParent/MessageBox/BG/Buttons/Btn2\nuntil screen GameOverSolo 10\n");
    EXPECT_TRUE(controller().bGameOver);
    EXPECT_EQ(controller().gameWinner, rules::PLAYER_2);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsCPU, 0);
    EXPECT_EQ(game::mainScript::totalGamesPlayedVsHuman, 0);
}

}  // namespace
}  // namespace chessroom::testing
