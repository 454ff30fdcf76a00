// The players on the set-up screens: stored names in the name inputs and in the game, the
// colour badges, and the avatar picker driven through its buttons.
#include <gtest/gtest.h>

#include <fstream>

#include "game/main_script.h"
#include "platform/controls.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"
#include "ui/notification_script.h"

namespace chessroom::testing {
namespace {

using game::mainScript;

// Ends in a slash so that a child's name can be appended directly, whereas kSoloInput is the
// complete path of one input.
constexpr const char* kEnterName = "Canvas/AllParent/EnterName/";
constexpr const char* kSoloInput = "Canvas/AllParent/EnterNameSolo/Bg/Group/NamePlayer1";

// The helpers look widgets up by scene path on each call and keep no pointers, so they go on
// working after a test starts a new session.
class PlayersTest : public ScriptFixture {
  protected:
    // Gives "?" when the node or its input is missing, so a wrong path fails a comparison instead
    // of crashing or passing for an empty name.
    std::string inputText(const std::string& path) {
        platform::Node* n = scene().find(path);
        return n && n->get<platform::TextInput>() ? n->get<platform::TextInput>()->text() : "?";
    }
    // As with inputText, "?" marks a missing widget, which keeps it apart from the empty text that
    // the character count is expected to have.
    std::string textAt(const std::string& path) {
        platform::Node* n = scene().find(path);
        return n && n->get<platform::Text>() ? n->get<platform::Text>()->text() : "?";
    }
    // Reads the node's own switch, not its parents', so a marker can be checked while its screen
    // is closed. A missing node also gives false, so an expectation of false says little unless
    // the same path is elsewhere seen to be true.
    bool activeAt(const std::string& path) {
        platform::Node* n = scene().find(path);
        return n && n->activeSelf();
    }
    // The colour of the king on colour badge `i` (0 or 1): "white", "black", or "" without
    // a king. The plate behind stands out from it: dark behind white, light behind black.
    std::string badge(int i) {
        const std::string path =
            std::string(kEnterName) + (i == 0 ? "ColorPlayer1" : "ColorPlayer2");
        platform::Node* plateNode = scene().find(path);
        platform::Node* kingNode = scene().find(path + "/King");
        auto* king = kingNode ? kingNode->get<platform::Text>() : nullptr;
        auto* plate = plateNode ? plateNode->get<platform::Image>() : nullptr;
        // Both colours use the same solid king glyph and differ in tint alone. A fully transparent
        // king counts as none.
        if (!king || !plate || king->text() != "\u265A" || king->color.a <= 0) return "";
        // Light means that the three channels add up to more than half of their maximum of 3: a
        // grey of 0.8 sums to 2.4 and is light, one of 0.1 sums to 0.3 and is dark.
        const auto light = [](platform::Color c) { return c.r + c.g + c.b > 1.5f; };
        // A king and plate of the same lightness could not be told apart, so this too returns ""
        // and fails the test.
        if (light(king->color) == light(plate->color)) return "";
        return light(king->color) ? "white" : "black";
    }
    // Opens the name screen of `mode` (1 two players, 2 solo) as the mode menu does.
    void openNameScreen(int mode) {
        // Any mode other than 2 opens EnterName, including the 0 used by the character count test.
        const std::string screen = mode == 2 ? "EnterNameSolo" : "EnterName";
        run("wait 0.6\ncall setModeType " + std::to_string(mode) + "\ncall switchScreen " + screen +
            "\nuntil screen " + screen + " 5\nwait 0.6\n");
    }
};

// The stored avatars come with names of their own, as avatar 3 brings "David" in the picker test
// below. Ann and Bob must therefore survive both loading and starting the game. The first stored
// name also fills the solo screen's input.
TEST_F(PlayersTest, StoredNamesFillTheNameInputsAndNameThePlayersInTheGame) {
    writePrefs(R"({"playerNames0": "Ann", "playerNames1": "Bob", "chosenAvatar0": 3,
                  "chosenAvatar1": 5})");
    EXPECT_EQ(inputText(std::string(kEnterName) + "NamePlayer1"), "Ann");
    EXPECT_EQ(inputText(std::string(kEnterName) + "NamePlayer2"), "Bob");
    EXPECT_EQ(inputText(kSoloInput), "Ann");
    EXPECT_FALSE(activeAt(std::string(kEnterName) + "NamePlayer1/Error"));
    EXPECT_FALSE(activeAt(std::string(kEnterName) + "NamePlayer2/Error"));
    // Starting from the name screen keeps the stored names.
    openNameScreen(1);
    // Starting the game leads to the Help screen first, and back goes on from there to the game.
    run(std::string("click ") + kEnterName +
        "StartGameBtn\nuntil screen Help 5\nback\nuntil screen InGame 5\nwait 1.5\n");
    EXPECT_EQ(controller().playerNames[0], "Ann");
    EXPECT_EQ(controller().playerNames[1], "Bob");
    const std::string cards = "Canvas/AllParent/InGame/PlayerCards/";
    EXPECT_EQ(textAt(cards + "PlayerCard1/Name"), "Ann");
    EXPECT_EQ(textAt(cards + "PlayerCard2/Name"), "Bob");
    // The expected name is looked up through currentTurn, so the check holds whichever player has
    // the move.
    EXPECT_EQ(ui::notificationScript::notifText,
              controller().playerNames[mainScript::currentTurn] + " Your turn.");
}

// An input of blanks counts as empty, while blanks around a real name do not matter: " Zoe "
// clears the marker. The other player's marker must stay off throughout.
TEST_F(PlayersTest, ABlankNameShowsTheErrorMarkerOfItsInput) {
    openNameScreen(1);
    const std::string input = std::string(kEnterName) + "NamePlayer2";
    run("type " + input + "    \n");
    EXPECT_TRUE(activeAt(input + "/Error"));
    run("type " + input + " Zoe \n");
    EXPECT_FALSE(activeAt(input + "/Error"));
    EXPECT_FALSE(activeAt(std::string(kEnterName) + "NamePlayer1/Error"));
}

TEST_F(PlayersTest, TheColourBadgesShowEachPlayersColourAndFollowTheChoice) {
    EXPECT_EQ(badge(0), "white");
    EXPECT_EQ(badge(1), "black");
    openNameScreen(1);
    // One choice sets both badges: when player 1 takes Black, player 2 turns White.
    run(std::string("click ") + kEnterName + "ColorBlackBtn\n");
    EXPECT_FALSE(controller().player1isWhite);
    EXPECT_EQ(badge(0), "black");
    EXPECT_EQ(badge(1), "white");
    run(std::string("click ") + kEnterName + "ColorWhiteBtn\n");
    EXPECT_EQ(badge(0), "white");
    // A player who chose Black sees it again after a restart.
    writePrefs(R"({"sgPlayerSaved1isWhite": 0})");
    EXPECT_EQ(badge(0), "black");
    EXPECT_EQ(badge(1), "white");
}

// A new session has avatars 0 and 7 and the names "" and "Will". A pick renames player 2, or the
// solo player, as long as the name was not typed. With two players, an avatar held by the opponent
// is refused and nothing changes.
TEST_F(PlayersTest, TheAvatarPickerRenamesOnlyDefaultNamesAndRefusesTheOpponentsAvatar) {
    struct Case {
        const char* what;
        int mode;          // 1 two players, 2 solo
        int player;        // whose avatar button is tapped
        const char* name;  // typed into that player's input first, or nullptr
        int pick;
        int avatar0, avatar1;
        const char* name0;
        const char* name1;
        const char* screen;  // where the pick ends
    };
    // In the first row player 2 picks 3, so the avatars go from 0 and 7 to 0 and 3, and "Will"
    // becomes "David". In the refused row player 1 asks for 7, which player 2 holds: the avatars
    // stay 0 and 7, and the pick ends on MessageBox.
    const Case cases[] = {
        {"player 2 with the default name follows the avatar", 1, 1, nullptr, 3, 0, 3, "", "David",
         "EnterName"},
        {"player 2's typed name stays", 1, 1, "Zed", 3, 0, 3, "", "Zed", "EnterName"},
        {"player 1 is never renamed outside solo", 1, 0, nullptr, 2, 2, 7, "", "Will", "EnterName"},
        {"the opponent's avatar is refused", 1, 0, "Ann", 7, 0, 7, "Ann", "Will", "MessageBox"},
        {"in solo the same avatar is accepted", 2, 0, nullptr, 7, 7, 7, "Will", "Will",
         "EnterNameSolo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a fresh start: the first leaves player 2 with avatar 3, while the third
        // expects 7 there again.
        startSession();
        openNameScreen(c.mode);
        const std::string screen =
            c.mode == 2 ? "Canvas/AllParent/EnterNameSolo/Bg/Group/" : std::string(kEnterName);
        const std::string input = c.mode == 2
                                      ? std::string(kSoloInput)
                                      : screen + (c.player == 0 ? "NamePlayer1" : "NamePlayer2");
        // The name has to be typed before the picker opens, since the pick decides by it whether
        // to rename.
        if (c.name) run("type " + input + " " + c.name + "\n");
        run("click " + screen + (c.player == 0 ? "AvatarPlayer1" : "AvatarPlayer2") +
            "\nuntil screen SelectAvatar 5\nwait 0.6\n");
        // The title is compared with shownName, not playerNames, because player 1's stored name
        // may be empty.
        EXPECT_EQ(textAt("Canvas/AllParent/SelectAvatar/Title"),
                  "Choose Avatar [ " + controller().shownName(c.player) + " ]");
        run("click Canvas/AllParent/SelectAvatar/Avatars/" + std::to_string(c.pick) +
            "\nuntil screen " + c.screen + " 5\n");
        EXPECT_EQ(mainScript::chosenAvatar[0], c.avatar0);
        EXPECT_EQ(mainScript::chosenAvatar[1], c.avatar1);
        EXPECT_EQ(controller().playerNames[0], c.name0);
        EXPECT_EQ(controller().playerNames[1], c.name1);
        if (std::string(c.screen) == "MessageBox") {
            EXPECT_EQ(ui::messageBoxScript::msgText,
                      "This Avatar is already chosen by your opponent. Please choose another "
                      "one.");
        } else if (c.mode == 2) {
            // A solo pick must reach the inputs of both name screens, which show the same first
            // player.
            EXPECT_EQ(inputText(kSoloInput), c.name0);
            EXPECT_EQ(inputText(std::string(kEnterName) + "NamePlayer1"), c.name0);
        } else {
            EXPECT_EQ(inputText(std::string(kEnterName) + "NamePlayer2"), c.name1);
        }
    }
}

// The count of characters used shows only while a name is being typed: the computer's name,
// filled in for the player, reads alone in its field.
TEST_F(PlayersTest, TheCharacterCountShowsOnlyWhileTyping) {
    run("call setModeType 0\n");
    openNameScreen(0);
    const std::string input = std::string(kEnterName) + "NamePlayer2";
    // The count and the caret text below are worked out from this name, so the test stops here if
    // it differs.
    ASSERT_EQ(inputText(input), "Will");
    EXPECT_EQ(textAt(input + "/Count"), "");
    // Clicking the field starts the typing state without changing the text. "Will" has 4 of the 16
    // characters allowed, hence "4/16", and the shown value gains a caret that is not part of the
    // name.
    run("click " + input + "\nwait 0.1\n");
    EXPECT_EQ(textAt(input + "/Count"), "4/16");
    EXPECT_EQ(textAt(input + "/Value"), "Will|");
}

}  // namespace
}  // namespace chessroom::testing
