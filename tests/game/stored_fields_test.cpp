// The table of the controller's stored fields: every key is written by its group's writer and
// read back by the next start of the program into the field the table names.
#include <gmock/gmock.h>

#include <string>
#include <variant>

#include "game/pref_keys.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using game::kPrefKeys;
using game::PrefGroup;
using game::PrefKey;
using game::PrefKind;

class StoredFieldsTest : public ScriptFixture {};

TEST(StoredFields, EveryKeyOnceAndEveryIntDefaultInsideItsRange) {
    for (const PrefKey& k : kPrefKeys) {
        EXPECT_EQ(game::findPrefKey(k.key), &k) << k.key << " appears twice";
        if (k.kind == PrefKind::Int && k.lo <= k.hi) {
            EXPECT_GE(k.number, k.lo) << k.key;
            EXPECT_LE(k.number, k.hi) << k.key;
        }
    }
}

// The keys a stored file of any earlier version may hold are all still read, so such a file
// keeps its players, settings, statistics and saved game; later keys come beside them.
TEST(StoredFields, EveryKeyOfEarlierFilesIsStillInTheTable) {
    constexpr const char* kEarlierKeys[] = {"startupCounter",
                                            "playerNames0",
                                            "playerNames1",
                                            "chosenAvatar0",
                                            "chosenAvatar1",
                                            "toPromoteVal",
                                            "chessDifficulty",
                                            "undoOptionEnabled",
                                            "soundEnabled",
                                            "musicVol",
                                            "sensitivityValue",
                                            "turnOrientationEnabled",
                                            "fullscreenEnabled",
                                            "showLegalMovesEnabled",
                                            "showLastMoveEnabled",
                                            "cameraLockEnabled",
                                            "roomEnabled",
                                            "selectedTable",
                                            "selectedBoardBorder",
                                            "selectedCheckers",
                                            "selectedPieceType",
                                            "tableExtrasEnabled",
                                            "boardNumberingEnabled",
                                            "totalTimePlayed",
                                            "totalGamesPlayedVsCPU",
                                            "totalGamesWonVsCPU",
                                            "totalGamesPlayedVsHuman",
                                            "totalGamesWonVsHuman",
                                            "totalDraws",
                                            "totalEnPassant",
                                            "totalPromotion",
                                            "totalCheckToOpponent",
                                            "totalCheckByOpponent",
                                            "sgSavedGameExists",
                                            "sgSavedFEN",
                                            "sgModeSavedType",
                                            "sgPlayerSaved1isWhite",
                                            "capturedCountArray",
                                            "capturedPiecesWhiteArray",
                                            "capturedPiecesBlackArray"};
    for (const char* key : kEarlierKeys) EXPECT_NE(game::findPrefKey(key), nullptr) << key;
    EXPECT_EQ(game::kStatisticKeys.back(), "totalTimePlayed");
}

// A value other than the default, inside the key's range.
platform::FieldValue otherValue(const PrefKey& k) {
    switch (k.kind) {
        case PrefKind::Int:
            return k.lo <= k.hi ? (static_cast<int>(k.number) == k.hi ? k.lo : k.hi)
                                : static_cast<int>(k.number) + 3;
        case PrefKind::Flag:
            return k.number != 1;
        case PrefKind::Float:
            return static_cast<float>(k.number) / 2 + 0.125f;
        default:
            return std::string(k.text) + "Zed";
    }
}

TEST_F(StoredFieldsTest, EachWriterStoresItsGroupAndTheNextStartReadsItBack) {
    game::mainScript& m = controller();
    // Every scalar field of the players', settings' and customization groups and every
    // statistic takes another value and is saved by its writer.
    for (const PrefKey& k : kPrefKeys) {
        if (k.group == PrefGroup::Start || k.group == PrefGroup::SavedGame || k.writeOnly) continue;
        const platform::FieldValue v = otherValue(k);
        std::visit(
            [&](auto* field) {
                using T = std::remove_pointer_t<decltype(field)>;
                if constexpr (std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                              std::is_same_v<T, float> || std::is_same_v<T, std::string>)
                    *field = std::get<T>(v);
            },
            k.field(&m));
    }
    // The players' writer reads the names from the inputs first.
    for (int i = 0; i < 2; ++i)
        scene()
            .find("Canvas/AllParent/EnterName/NamePlayer" + std::to_string(i + 1))
            ->get<platform::TextInput>()
            ->setText(m.playerNames[i], false);
    m.setModeType(game::TWO_PLAYER);
    m.roomEnabled = true;
    m.savePlayersData();
    m.saveSettings();
    m.saveCustomize();
    for (const PrefKey& k : kPrefKeys)
        if (k.group == PrefGroup::Statistics)
            game::saveStoredField(session_->runtime().prefs(), k, m);
    host_->runFrame();  // the runtime saves the store at the end of a frame

    startSession();
    for (const PrefKey& k : kPrefKeys) {
        if (k.group == PrefGroup::Start || k.group == PrefGroup::SavedGame || k.writeOnly) continue;
        const std::optional<platform::FieldValue> read = controller().readField(k.key);
        ASSERT_TRUE(read) << k.key;
        EXPECT_EQ(*read, otherValue(k)) << k.key;
    }
    // The room flag is written, but every start has it off.
    EXPECT_EQ(print("prefs roomEnabled"), "roomEnabled=1");
    EXPECT_FALSE(controller().roomEnabled);
}

// The "Graphics" setting reaches the renderer at start-up and whenever the toggle changes it.
TEST_F(StoredFieldsTest, GraphicsSettingIsHandedToTheRenderer) {
    writePrefs(R"({"graphicsHighEnabled": 1})");
    host_->runFrame();
    EXPECT_TRUE(game::mainScript::graphicsHighEnabled);
    EXPECT_TRUE(session_->runtime().renderer().graphicsHigh());
    controller().onGraphicsHighToggle(false);
    EXPECT_FALSE(session_->runtime().renderer().graphicsHigh());
    controller().saveSettings();
    host_->runFrame();
    EXPECT_EQ(print("prefs graphicsHighEnabled"), "graphicsHighEnabled=0");
}

// With nothing stored the device decides (high on a GPU, low on a software renderer); a stored
// choice wins either way.
TEST_F(StoredFieldsTest, GraphicsFollowTheDeviceUntilAChoiceIsStored) {
    const struct {
        const char* prefs;
        bool deviceAffordsHigh;
        bool high;
    } cases[] = {{"{}", true, true},
                 {"{}", false, false},
                 {R"({"graphicsHighEnabled": 0})", true, false},
                 {R"({"graphicsHighEnabled": 1})", false, true}};
    for (const auto& c : cases) {
        deviceAffordsHighGraphics_ = c.deviceAffordsHigh;
        writePrefs(c.prefs);
        host_->runFrame();
        EXPECT_EQ(game::mainScript::graphicsHighEnabled, c.high) << c.prefs;
        EXPECT_EQ(session_->runtime().renderer().graphicsHigh(), c.high) << c.prefs;
    }
}

}  // namespace
}  // namespace chessroom::testing
