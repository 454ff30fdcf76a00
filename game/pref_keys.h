// Every key the game controller keeps in the preference store, with its kind and default.
//
// The table is the contract with earlier runs of the program: a key's name, its kind and its
// default never change. Flags are stored as the integers 1 and 0 and read as true exactly when
// the stored value is 1; the three arrays are texts written by ArrayPrefs.
#pragma once

#include <array>
#include <string_view>

namespace chessroom::game {

enum class PrefKind { Int, Flag, Float, Text, IntArray, TextArray };

struct PrefKey {
    std::string_view key;
    PrefKind kind;
    // Default as text: a decimal integer, a float, a text, or for arrays "size x element".
    std::string_view defaultValue;
};

// In the order of the loading code: start counter, players, settings, customization,
// statistics, saved game.
inline constexpr std::array<PrefKey, 40> kPrefKeys{{
    {"startupCounter", PrefKind::Int, "0"},
    {"playerNames0", PrefKind::Text, ""},
    {"playerNames1", PrefKind::Text, "Will"},
    {"chosenAvatar0", PrefKind::Int, "0"},
    {"chosenAvatar1", PrefKind::Int, "7"},
    {"toPromoteVal", PrefKind::Int, "0"},
    {"chessDifficulty", PrefKind::Int, "1"},
    {"undoOptionEnabled", PrefKind::Flag, "1"},
    {"soundEnabled", PrefKind::Flag, "1"},
    {"musicVol", PrefKind::Float, "0.75"},
    {"sensitivityValue", PrefKind::Float, "1"},
    {"turnOrientationEnabled", PrefKind::Flag, "0"},
    {"fullscreenEnabled", PrefKind::Flag, "1"},
    {"showLegalMovesEnabled", PrefKind::Flag, "1"},
    {"showLastMoveEnabled", PrefKind::Flag, "1"},
    {"cameraLockEnabled", PrefKind::Flag, "0"},
    {"roomEnabled", PrefKind::Flag, "1"},
    {"selectedTable", PrefKind::Int, "1"},
    {"selectedBoardBorder", PrefKind::Int, "3"},
    {"selectedCheckers", PrefKind::Int, "1"},
    {"selectedPieceType", PrefKind::Int, "0"},
    {"tableExtrasEnabled", PrefKind::Flag, "1"},
    {"boardNumberingEnabled", PrefKind::Flag, "1"},
    {"totalTimePlayed", PrefKind::Int, "0"},
    {"totalGamesPlayedVsCPU", PrefKind::Int, "0"},
    {"totalGamesWonVsCPU", PrefKind::Int, "0"},
    {"totalGamesPlayedVsHuman", PrefKind::Int, "0"},
    {"totalGamesWonVsHuman", PrefKind::Int, "0"},
    {"totalDraws", PrefKind::Int, "0"},
    {"totalEnPassant", PrefKind::Int, "0"},
    {"totalPromotion", PrefKind::Int, "0"},
    {"totalCheckToOpponent", PrefKind::Int, "0"},
    {"totalCheckByOpponent", PrefKind::Int, "0"},
    {"sgSavedGameExists", PrefKind::Flag, "0"},
    {"sgSavedFEN", PrefKind::Text, ""},
    {"sgModeSavedType", PrefKind::Int, "0"},
    {"sgPlayerSaved1isWhite", PrefKind::Flag, "1"},
    {"capturedCountArray", PrefKind::IntArray, "2 x 0"},
    {"capturedPiecesWhiteArray", PrefKind::TextArray, "16 x \"\""},
    {"capturedPiecesBlackArray", PrefKind::TextArray, "16 x \"\""},
}};

// The statistics in the order of the statistics screen: the nine counters, then the time.
inline constexpr std::array<std::string_view, 10> kStatisticKeys{
    "totalGamesPlayedVsCPU", "totalGamesWonVsCPU",   "totalGamesPlayedVsHuman",
    "totalGamesWonVsHuman",  "totalDraws",           "totalEnPassant",
    "totalPromotion",        "totalCheckToOpponent", "totalCheckByOpponent",
    "totalTimePlayed"};

// The kind of a key of the table, or nullptr when the key is not one of the controller's.
inline const PrefKey* findPrefKey(std::string_view key) {
    for (const PrefKey& k : kPrefKeys)
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace chessroom::game
