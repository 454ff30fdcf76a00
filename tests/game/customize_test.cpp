// The Customize screen: each choice cycles, is applied to the scene and shown on its row;
// the decorations and labels follow their toggles; everything chosen on the screens survives
// a restart.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio_source.h"
#include "platform/backend.h"
#include "platform/node.h"
#include "platform/render_components.h"
#include "platform/widgets.h"
#include "script_fixture.h"

namespace chessroom::game {
namespace {

// Both prefixes end in a slash, so a control's name can be appended directly, in script commands
// as well as in node lookups.
constexpr const char* kCustomize = "Canvas/AllParent/Customize/Choices/";
constexpr const char* kSettings = "Canvas/AllParent/Settings/BG/";

class CustomizeTest : public testing::ScriptFixture {
  protected:
    platform::Node* node(const std::string& path) { return scene().find(path); }
    // Reads the node's own flag and not that of its ancestors, so a decoration can be checked
    // whatever is shown above it. A path that finds nothing also counts as inactive.
    bool active(const std::string& path) {
        platform::Node* n = node(path);
        return n != nullptr && n->activeSelf();
    }
    // Must be called from the main menu, because the click goes to a button of that screen.
    void openCustomize() {
        run("wait 0.6\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/CustomizeBtn\n"
            "until screen Customize 5\nwait 1\n");
    }
    std::string rowValue(const char* row) {
        return node(std::string(kCustomize) + row + "/Value")->get<platform::Text>()->text();
    }
    platform::Material& material(const std::string& path) {
        return *node(path)->get<platform::MeshRenderer>()->material();
    }
    // The camera is hung under a different parent for each view, so the parent's name tells which
    // view is in use. The result is empty if there is no camera or it has no parent.
    std::string cameraParent() {
        platform::Node* cam = node("Camera");
        return cam && cam->parent() ? cam->parent()->name() : "";
    }
};

TEST_F(CustomizeTest, EachChoiceCyclesAndShowsOnItsRow) {
    openCustomize();
    // The printed choices count from 0 while the rows count from 1: table=1 is shown as 2/2, and
    // the next click wraps to table 0, shown as 1/2.
    EXPECT_EQ(print("customize"), "table=1 border=3 checkers=1 pieces=0 extras=1 numbering=1");
    EXPECT_EQ(rowValue("TableBtn"), "Square walnut  2/2");
    run(std::string("click ") + kCustomize + "TableBtn\n");
    EXPECT_EQ(controller().selectedTable, 0);
    EXPECT_TRUE(active("table1parent"));
    EXPECT_FALSE(active("table2parent"));
    EXPECT_EQ(rowValue("TableBtn"), "Round cherry  1/2");
    EXPECT_EQ(cameraParent(), "cameraParentCustomize");

    // Checkers go from 1 to 2, which is the texture named checkers3, and the second click wraps to
    // 0, checkers1. The first click also takes the camera from the table view to the board view.
    run(std::string("click ") + kCustomize + "CheckersBtn\n");
    EXPECT_EQ(material("checkersParent/checkers").mainTexture->name, "CheckersTextures/checkers3");
    EXPECT_EQ(rowValue("CheckersBtn"), "Marble  3/3");
    EXPECT_EQ(cameraParent(), "cameraParentBoardCustomize");
    run(std::string("click ") + kCustomize + "CheckersBtn\n");
    EXPECT_EQ(material("checkersParent/checkers").mainTexture->name, "CheckersTextures/checkers1");

    run(std::string("click ") + kCustomize + "BorderBtn\n");  // 3 -> 0
    EXPECT_EQ(controller().selectedBoardBorder, 0);
    // Exactly one border may be active at a time. The node names count from 1, so choice 0 is
    // boardBorder1parent.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(active("boardBorder" + std::to_string(i + 1) + "parent"), i == 0) << i;
    EXPECT_EQ(rowValue("BorderBtn"), "Walnut case  1/4");
}

TEST_F(CustomizeTest, BorderSetsTheBoardHeightAndTheLabelColour) {
    openCustomize();
    struct Case {
        int border;
        float height;
        float red;  // the labels' red channel, /255
    };
    const Case cases[] = {{0, 0.572f, 166}, {1, 0.251f, 166}, {2, 0.502f, 255}, {3, 0.502f, 116}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.border);
        // The button only steps forward, so the test clicks until the wanted border comes up. From
        // the default 3 one click wraps to 0, and each later case is one click further.
        while (controller().selectedBoardBorder != c.border)
            run(std::string("click ") + kCustomize + "BorderBtn\n");
        EXPECT_NEAR(node("BoardPlaces")->position().y, c.height, 1e-5);
        // The checkers lie 0.001 below the level of the places, and the pieces must stand exactly
        // on that level, so all three have to move together when the border changes.
        EXPECT_NEAR(node("checkersParent")->position().y, c.height - 0.001f, 1e-5);
        for (platform::Node* piece : node("PiecesParent")->children())
            EXPECT_NEAR(piece->position().y, c.height, 1e-5) << piece->name();
        EXPECT_NEAR(material("checkersParent/CanvasBoardNumbers").color.r, c.red / 255, 1e-4);
    }
}

TEST_F(CustomizeTest, PieceSetsRebuildTheSamePositionAndComeRound) {
    // The short game includes a capture, so there are pieces both on the board and beside it when
    // the sets are exchanged from the menu.
    run(startGame(1) + moves("e2e4 d7d5 e4d5") + "call quitToMainMenu\nuntil screen MainMenu 5\n");
    openCustomize();
    // Lists the piece names in child order, those on the board first and the taken ones after.
    // Equal strings mean that each parent holds the same pieces in the same order.
    auto snapshot = [this] {
        std::string s;
        for (const char* parent : {"PiecesParent", "PiecesOutParent"})
            for (platform::Node* p : node(parent)->children()) s += p->name() + " ";
        return s;
    };
    const std::string before = snapshot();
    const std::size_t pieces = node("PiecesParent")->childCount();
    // Three clicks go through sets 1, 2 and 0, so the loop ends on the set it began with and the
    // snapshots can be compared.
    for (int set = 1; set <= 3; ++set) {
        run(std::string("click ") + kCustomize + "PiecesBtn\nwait 0.1\n");
        EXPECT_EQ(controller().selectedPieceType, set % 3);
        EXPECT_EQ(node("PiecesParent")->childCount(), pieces);
        const std::string mesh =
            node("PiecesParent")->child(0)->find("innerMesh")->get<platform::MeshRenderer>()->mesh;
        // Finding the prefix at position 0 shows which set the mesh comes from. Folder numbers are
        // one higher than the choice: set 1 uses PiecePrefabs2, and the third click returns to
        // PiecePrefabs1.
        EXPECT_EQ(mesh.rfind("PiecePrefabs" + std::to_string(set % 3 + 1) + "/", 0), 0u) << mesh;
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(node("PiecesOutParent")->childCount(), 1u);  // the pawn taken on d5
}

TEST_F(CustomizeTest, TogglesHideTheDecorationsAndTheLabels) {
    openCustomize();
    run(std::string("click ") + kCustomize + "TableExtrasToggle\n");
    EXPECT_FALSE(mainScript::tableExtrasEnabled);
    EXPECT_FALSE(active("TableExtras"));
    // This puts the camera in the table view first, so the board view expected below can only come
    // from the labels toggle. It also moves the table from 1 to 0, as the final printout shows.
    run(std::string("click ") + kCustomize + "TableBtn\n");  // the camera looks at the table
    run(std::string("click ") + kCustomize + "BoardNumberingToggle\n");
    EXPECT_FALSE(mainScript::boardNumberingEnabled);
    EXPECT_FALSE(active("checkersParent/CanvasBoardNumbers"));
    // Switching the labels off shows the board close up.
    EXPECT_EQ(cameraParent(), "cameraParentBoardCustomize");
    EXPECT_EQ(print("customize"), "table=0 border=3 checkers=1 pieces=0 extras=0 numbering=0");
}

// Every choice and setting made through the screens' own controls, then a restart.
TEST_F(CustomizeTest, EveryChoiceAndSettingSurvivesARestart) {
    openCustomize();
    const std::string c = std::string("click ") + kCustomize;
    // Starting from the defaults, the table goes 1 to 0, the border 3 to 0 to 1, the checkers 1 to
    // 2 and the pieces 0 to 1 to 2, while both toggles go from 1 to 0. Each value ends up
    // different from its default, so a restart that fell back to the defaults would be noticed.
    run(c + "TableBtn\n" + c + "BorderBtn\n" + c + "BorderBtn\n" + c + "CheckersBtn\n" + c +
        "PiecesBtn\n" + c + "PiecesBtn\n" + c + "TableExtrasToggle\n" + c +
        "BoardNumberingToggle\nback\nuntil screen MainMenu 5\nwait 1\n");
    const std::string s = std::string("click ") + kSettings;
    // ArrowRight has to come before the Group2 controls are clicked, with a second's wait for the
    // page to change.
    run("click Canvas/AllParent/MainMenu/ButtonsParent/Contents/SettingsBtn\n"
        "until screen Settings 5\nwait 1\n" +
        s + "FullscreenToggle\n" + s + "Group1/SoundToggle\n" + s +
        "Group1/ShowLegalMovesToggle\n" + s + "Group1/ShowLastMoveToggle\n" + s +
        "Group1/UndoToggle\n" + s + "ArrowRight\nwait 1\n" + s + "Group2/CameraLockToggle\n" + s +
        "Group2/TurnOrientationToggle\n" + "slider " + kSettings +
        "MusicSlider 0.3\nback\nuntil screen MainMenu 5\nwait 0.5\n");
    const std::string chosen = "table=0 border=1 checkers=2 pieces=2 extras=0 numbering=0";
    EXPECT_EQ(print("customize"), chosen);

    startSession();  // the program starts again on the same preferences
    run("wait 1\n");
    EXPECT_EQ(print("customize"), chosen);
    EXPECT_FALSE(mainScript::soundEnabled);
    EXPECT_FALSE(mainScript::showLegalMovesEnabled);
    EXPECT_FALSE(mainScript::showLastMoveEnabled);
    EXPECT_FALSE(mainScript::undoOptionEnabled);  // kept by the settings screen too
    EXPECT_TRUE(mainScript::cameraLockEnabled);
    EXPECT_TRUE(mainScript::turnOrientationEnabled);
    EXPECT_NEAR(mainScript::musicVol, 0.3f, 1e-4);
    EXPECT_FALSE(mainScript::fullscreenEnabled);
    run("wait 2.5\n");  // the window mode is applied over a few frames
    EXPECT_FALSE(session_->runtime().display().fullscreen());
    // ...and applied to the scene and shown on the controls.
    EXPECT_TRUE(active("table1parent"));
    // The stored numbers again count from 0: border 1 is boardBorder2parent with its height of
    // 0.251, checkers 2 is checkers3, and pieces 2 come from PiecePrefabs3.
    EXPECT_TRUE(active("boardBorder2parent"));
    EXPECT_NEAR(node("BoardPlaces")->position().y, 0.251f, 1e-5);
    EXPECT_EQ(material("checkersParent/checkers").mainTexture->name, "CheckersTextures/checkers3");
    EXPECT_FALSE(active("TableExtras"));
    EXPECT_FALSE(active("checkersParent/CanvasBoardNumbers"));
    const std::string mesh =
        node("PiecesParent")->child(0)->find("innerMesh")->get<platform::MeshRenderer>()->mesh;
    EXPECT_EQ(mesh.rfind("PiecePrefabs3/", 0), 0u) << mesh;
    // The fields were checked above; opening the screen again shows that its toggles are set from
    // the restored values as well.
    run("click Canvas/AllParent/MainMenu/ButtonsParent/Contents/SettingsBtn\n"
        "until screen Settings 5\nwait 1\n");
    EXPECT_FALSE(
        node(std::string(kSettings) + "Group1/UndoToggle")->get<platform::Toggle>()->isOn());
    EXPECT_TRUE(
        node(std::string(kSettings) + "Group2/CameraLockToggle")->get<platform::Toggle>()->isOn());
    // Music plays although SoundToggle was switched off, so its volume depends on the slider's 0.3
    // and not on that toggle.
    EXPECT_EQ(print("music"), "playing=1 clip=chess001 volume=0.30");
}

}  // namespace
}  // namespace chessroom::game
