// The controller's stored fields: every key it keeps in the preference store, with its kind,
// default, accepted range, the group of the writer that saves it, and the field it lives in.
//
// This table is the one place a stored field is described. The defaults of the fields (at
// construction and at a reset of the class-wide fields), the loading at start-up, the writers
// of each group, the statistics counters and the fields the screens read by name all come
// from it. A new stored field is its declaration in main_script.h and one line here.
//
// The table is the contract with earlier runs of the program: a key's name, its kind and its
// default never change. Flags are stored as the integers 1 and 0 and read as true exactly when
// the stored value is 1 (another integer is damage and reads as the default, logged); counters
// never go below 0 and stop at the top of the int range; the three arrays are texts written by
// ArrayPrefs. The lines are in
// the order of loading: start counter, players, settings and customization, statistics, saved
// game.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/game_history.h"
#include "game/main_script.h"

namespace chessroom::game {

enum class PrefKind { Int, Flag, Float, Text, IntArray, TextArray };

// The writer that saves a key: the start counter at start-up, the players' data before a game
// starts, the settings and customization screens when they are left, each statistic when it
// changes, the saved game after a move.
enum class PrefGroup { Start, Players, Settings, Customize, Statistics, SavedGame };

// Where a stored value lives in the controller.
using FieldSlot = std::variant<int*, bool*, float*, std::string*, MODE_TYPE*, std::array<int, 2>*,
                               std::vector<std::string>*>;

struct PrefKey {
    std::string_view key;
    PrefKind kind;
    PrefGroup group;
    // The field: class-wide ones ignore the controller (which may then be null).
    FieldSlot (*field)(mainScript* controller);
    bool classWide;
    // Default of an Int, Flag (1 or 0) or Float; the element default of an IntArray.
    double number = 0;
    // Default of a Text; the element default of a TextArray.
    std::string_view text = {};
    // Accepted stored values of an Int; a value outside is damage and reads as the default.
    // lo > hi accepts any value.
    int lo = 0, hi = -1;
    // Elements of an array.
    int size = 0;
    // Never read: the value is only written, and every run starts with the field off.
    bool writeOnly = false;
    // Accepted stored values of a Float, as lo and hi for an Int.
    double realLo = 0, realHi = -1;
};

// The largest value of a counter (the int range, as stored).
inline constexpr int kCounterTop = std::numeric_limits<int>::max();

// `counter` + `step` (step >= 0), stopping at kCounterTop.
constexpr int saturatingAdd(int counter, long long step) {
    const long long sum = static_cast<long long>(counter) + step;
    return sum > kCounterTop ? kCounterTop : static_cast<int>(sum);
}

namespace stored {

constexpr PrefKey integer(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                          PrefGroup g, int def, int lo = 0, int hi = -1) {
    return {key, PrefKind::Int, g, f, classWide, static_cast<double>(def), {}, lo, hi};
}
// A count that only grows: never negative, and it stops at the top of the int range rather
// than wrap (a negative stored count is damage and reads as 0).
constexpr PrefKey counter(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                          PrefGroup g) {
    return integer(key, f, classWide, g, 0, 0, kCounterTop);
}
constexpr PrefKey flag(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                       PrefGroup g, bool def) {
    return {key, PrefKind::Flag, g, f, classWide, def ? 1.0 : 0.0};
}
constexpr PrefKey real(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                       PrefGroup g, double def, double lo, double hi) {
    PrefKey k{key, PrefKind::Float, g, f, classWide, def};
    k.realLo = lo;
    k.realHi = hi;
    return k;
}
constexpr PrefKey text(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                       PrefGroup g, std::string_view def) {
    return {key, PrefKind::Text, g, f, classWide, 0, def};
}
constexpr PrefKey intArray(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                           PrefGroup g, int size, int element) {
    return {key, PrefKind::IntArray, g, f, classWide, static_cast<double>(element), {}, 0, -1,
            size};
}
constexpr PrefKey textArray(std::string_view key, FieldSlot (*f)(mainScript*), bool classWide,
                            PrefGroup g, int size, std::string_view element) {
    return {key, PrefKind::TextArray, g, f, classWide, 0, element, 0, -1, size};
}
constexpr PrefKey writeOnly(PrefKey k) {
    k.writeOnly = true;
    return k;
}

}  // namespace stored

// The key named like a class-wide field, and that field. Every key is one of the field names
// the screens may read (ui/controller_names.h), so a key misspelt here fails to compile.
#define CHESSROOM_CLASS_WIDE(name) \
    ui::field::name, [](mainScript*) -> FieldSlot { return &mainScript::name; }, true
// A key and the field of the controller (or element of a field) it lives in.
#define CHESSROOM_FIELD(key, expr) \
    ui::field::key, [](mainScript* m) -> FieldSlot { return &m->expr; }, false
#define CHESSROOM_CLASS_WIDE_AT(key, expr) \
    ui::field::key, [](mainScript*) -> FieldSlot { return &mainScript::expr; }, true

inline constexpr std::array<PrefKey, 53> kPrefKeys{{
    // Read, increased by one and written at every start.
    stored::counter(CHESSROOM_CLASS_WIDE(startupCounter), PrefGroup::Start),
    // Players, then settings and customization in the order of loading.
    stored::text(CHESSROOM_FIELD(playerNames0, playerNames[0]), PrefGroup::Players, ""),
    stored::text(CHESSROOM_FIELD(playerNames1, playerNames[1]), PrefGroup::Players, "Will"),
    stored::integer(CHESSROOM_CLASS_WIDE_AT(chosenAvatar0, chosenAvatar[0]), PrefGroup::Players, 0,
                    0, 10),
    stored::integer(CHESSROOM_CLASS_WIDE_AT(chosenAvatar1, chosenAvatar[1]), PrefGroup::Players, 7,
                    0, 10),
    stored::integer(CHESSROOM_FIELD(toPromoteVal, toPromoteVal), PrefGroup::Players, 0, 0, 4),
    stored::integer(CHESSROOM_FIELD(chessDifficulty, chessDifficulty), PrefGroup::Players, 1, 1, 4),
    // The time control of the next game, an index of kTimeControls (0: untimed).
    stored::integer(CHESSROOM_FIELD(timeControlChoice, timeControlChoice), PrefGroup::Players, 0, 0,
                    3),
    stored::flag(CHESSROOM_CLASS_WIDE(undoOptionEnabled), PrefGroup::Players, true),
    stored::flag(CHESSROOM_CLASS_WIDE(soundEnabled), PrefGroup::Settings, true),
    stored::real(CHESSROOM_CLASS_WIDE(musicVol), PrefGroup::Settings, 0.75, 0, 1),
    // No control changes the drag sensitivity; a stored one is kept within a sane factor.
    stored::real(CHESSROOM_FIELD(sensitivityValue, sensitivityValue), PrefGroup::Settings, 1, 0.1,
                 10),
    stored::flag(CHESSROOM_CLASS_WIDE(boardNumberingEnabled), PrefGroup::Customize, true),
    stored::flag(CHESSROOM_CLASS_WIDE(turnOrientationEnabled), PrefGroup::Settings, false),
    stored::flag(CHESSROOM_CLASS_WIDE(fullscreenEnabled), PrefGroup::Settings, true),
    stored::flag(CHESSROOM_CLASS_WIDE(showLegalMovesEnabled), PrefGroup::Settings, true),
    stored::flag(CHESSROOM_CLASS_WIDE(showLastMoveEnabled), PrefGroup::Settings, true),
    stored::flag(CHESSROOM_CLASS_WIDE(cameraLockEnabled), PrefGroup::Settings, false),
    // The stored default; a run with no stored value takes the device's instead (high on a
    // GPU, low on a software renderer: mainScript::start).
    stored::flag(CHESSROOM_CLASS_WIDE(graphicsHighEnabled), PrefGroup::Settings, false),
    stored::flag(CHESSROOM_CLASS_WIDE(moveListShown), PrefGroup::Settings, false),
    // Against the computer, UNDO may be pressed again to go back further; off: one move.
    stored::flag(CHESSROOM_CLASS_WIDE(multiUndoEnabled), PrefGroup::Settings, false),
    // 0 normal (the moves' own timing), 1 fast, 2 instant: game/animation_speed.h.
    stored::integer(CHESSROOM_CLASS_WIDE(animationSpeed), PrefGroup::Settings, 0, 0, 2),
    // Two people on one device: the view turns to the player to move; off, it stays.
    stored::flag(CHESSROOM_CLASS_WIDE(turnBoardEnabled), PrefGroup::Settings, true),
    stored::integer(CHESSROOM_FIELD(selectedTable, selectedTable), PrefGroup::Customize, 1, 0, 1),
    stored::integer(CHESSROOM_FIELD(selectedBoardBorder, selectedBoardBorder), PrefGroup::Customize,
                    3, 0, 3),
    stored::integer(CHESSROOM_FIELD(selectedCheckers, selectedCheckers), PrefGroup::Customize, 1, 0,
                    2),
    stored::integer(CHESSROOM_FIELD(selectedPieceType, selectedPieceType), PrefGroup::Customize, 0,
                    0, 2),
    // The room is not shown in this build: the flag is kept for earlier runs' files only.
    stored::writeOnly(
        stored::flag(CHESSROOM_FIELD(roomEnabled, roomEnabled), PrefGroup::Settings, true)),
    stored::flag(CHESSROOM_CLASS_WIDE(tableExtrasEnabled), PrefGroup::Customize, true),
    // Statistics: the seconds played, then the counters in the order of the statistics screen.
    stored::counter(CHESSROOM_CLASS_WIDE(totalTimePlayed), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalGamesPlayedVsCPU), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalGamesWonVsCPU), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalGamesPlayedVsHuman), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalGamesWonVsHuman), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalDraws), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalEnPassant), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalPromotion), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalCheckToOpponent), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalCheckByOpponent), PrefGroup::Statistics),
    stored::counter(CHESSROOM_CLASS_WIDE(totalHintsUsed), PrefGroup::Statistics),
    // The saved game.
    stored::flag(CHESSROOM_FIELD(sgSavedGameExists, sgSavedGameExists), PrefGroup::SavedGame,
                 false),
    stored::text(CHESSROOM_FIELD(sgSavedFEN, sgSavedFEN), PrefGroup::SavedGame, ""),
    stored::integer(CHESSROOM_FIELD(sgModeSavedType, sgModeSavedType), PrefGroup::SavedGame,
                    SINGLE_PLAYER, SINGLE_PLAYER, SOLO),
    stored::flag(CHESSROOM_FIELD(sgPlayerSaved1isWhite, sgPlayerSaved1isWhite),
                 PrefGroup::SavedGame, true),
    // The saved game's time control and both clocks' seconds left (White is to move in it).
    stored::integer(CHESSROOM_FIELD(sgTimeControl, sgTimeControl), PrefGroup::SavedGame, 0, 0, 3),
    // A day at most; 0 (or damage) continues the game with the control's full time.
    stored::real(CHESSROOM_FIELD(sgClockWhite, sgClockWhite), PrefGroup::SavedGame, 0, 0, 86400),
    stored::real(CHESSROOM_FIELD(sgClockBlack, sgClockBlack), PrefGroup::SavedGame, 0, 0, 86400),
    // The saved game's history: the FEN it began from with its own counters ("" for the
    // standard start), the moves since, and the half-move clock at the saved position. A file
    // without them continues from the position alone.
    stored::text(CHESSROOM_FIELD(sgStartFEN, sgStartFEN), PrefGroup::SavedGame, ""),
    stored::text(CHESSROOM_FIELD(sgMovesList, sgMovesList), PrefGroup::SavedGame, ""),
    stored::integer(CHESSROOM_FIELD(sgHalfMoveClock, sgHalfMoveClock), PrefGroup::SavedGame, 0, 0,
                    kSeventyFiveMovePlies),
    stored::intArray(CHESSROOM_FIELD(capturedCountArray, capturedCountArray), PrefGroup::SavedGame,
                     2, 0),
    stored::textArray(CHESSROOM_FIELD(capturedPiecesWhiteArray, capturedPiecesWhiteArray),
                      PrefGroup::SavedGame, 16, ""),
    stored::textArray(CHESSROOM_FIELD(capturedPiecesBlackArray, capturedPiecesBlackArray),
                      PrefGroup::SavedGame, 16, ""),
}};

#undef CHESSROOM_CLASS_WIDE
#undef CHESSROOM_FIELD
#undef CHESSROOM_CLASS_WIDE_AT

// The key of the table, or nullptr when the key is not one of the controller's.
constexpr const PrefKey* findPrefKey(std::string_view key) {
    for (const PrefKey& k : kPrefKeys)
        if (k.key == key) return &k;
    return nullptr;
}

// The entry of a key known when compiling: a misspelt key fails to compile.
consteval const PrefKey& prefKey(std::string_view key) {
    for (const PrefKey& k : kPrefKeys)
        if (k.key == key) return k;
    throw "not a key of the controller's stored fields";
}

// The statistics in the order of the statistics screen: the nine counters and the hints
// taken, then the time.
inline constexpr std::array<std::string_view, 11> kStatisticKeys = [] {
    std::array<std::string_view, 11> keys{};
    std::size_t n = 0;
    for (const PrefKey& k : kPrefKeys)
        if (k.group == PrefGroup::Statistics && k.key != "totalTimePlayed") keys[n++] = k.key;
    keys[n] = "totalTimePlayed";
    return keys;
}();

// ---- Reading and writing by the table (pref_keys.cpp) -----------------------------------------

// Sets the field to its default.
void resetStoredField(const PrefKey& k, mainScript* controller);
// Every class-wide field of the table to its default (also done once at program start).
void resetClassWideStoredFields();
// Every field of the controller's own (not class-wide) to its default.
void resetInstanceStoredFields(mainScript& controller);
// Reads the key into its field. The field's current value is the default for a missing or
// damaged key; an Int outside its range is damage, logged, and reads as the table's default.
// Arrays read as ArrayPrefs reads them.
void loadStoredField(platform::Preferences& store, const PrefKey& k, mainScript& controller);
// Writes the field under its key.
void saveStoredField(platform::Preferences& store, const PrefKey& k, mainScript& controller);
// Reads or writes every key of a group, in table order.
void loadStoredGroup(platform::Preferences& store, PrefGroup g, mainScript& controller);
void saveStoredGroup(platform::Preferences& store, PrefGroup g, mainScript& controller);
// The entry whose field is `field` (a class-wide or the controller's own), or nullptr.
const PrefKey* prefKeyOfField(mainScript& controller, const void* field);
// Registers every scalar stored field under its key, readable by the screens' widgets.
void registerStoredFields(platform::NameRegistry& registry, mainScript& controller);

}  // namespace chessroom::game
