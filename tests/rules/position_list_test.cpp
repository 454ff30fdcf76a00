// Square notation, text helpers and the position list of the rules object.
#include <gtest/gtest.h>

#include <string>

#include "rules/chess_manager.h"
#include "tests/rules/chess_manager_probe.h"
#include "tests/rules/test_positions.h"

namespace chessroom::rules {
namespace {

using testing::afterMoves;
using testing::kStartList;

// The number pairs put the rank first: (2, 5) is rank 2 and file 5, so "e2" in letters and "25" in
// digits. Swapping the arguments gives another valid square and no error, so the order matters at
// every call.
TEST(SquareNotation, ConvertsBetweenNamesCodesAndRankFilePairs) {
    EXPECT_EQ(ChessManager::c0_convE2(2, 5), "e2");
    EXPECT_EQ(ChessManager::c0_convE2(8, 1), "a8");
    EXPECT_EQ(ChessManager::c0_conv52(2, 5), "25");
    EXPECT_EQ(ChessManager::c0_conv52(1, 8), "18");
    EXPECT_EQ(ChessManager::c0_convH888("e2"), "25");
    EXPECT_EQ(ChessManager::c0_convH888("h1"), "18");
    EXPECT_EQ(ChessManager::c0_convH888("a8"), "81");
    EXPECT_EQ(ChessManager::c0_convE777("25"), "e2");
    EXPECT_EQ(ChessManager::c0_convE777("81"), "a8");
    // Checks on all 64 squares that the conversions agree and that a name survives the way to
    // digits and back.
    for (int rank = 1; rank <= 8; ++rank) {
        for (int file = 1; file <= 8; ++file) {
            const std::string name = ChessManager::c0_convE2(rank, file);
            EXPECT_EQ(ChessManager::c0_convH888(name), ChessManager::c0_conv52(rank, file));
            EXPECT_EQ(ChessManager::c0_convE777(ChessManager::c0_convH888(name)), name);
        }
    }
}

// A missing character counts as code 0, and the file is the code less 96. So empty text gives rank
// 0 and file -96, joined as "0-96", while "e" has code 101 and gives file 5 with rank 0. In the
// other direction file 0 becomes code 96, the backquote.
TEST(SquareNotation, MalformedInputGivesOffBoardValuesWithoutReadingPastTheText) {
    // Rank or file 0 (or beyond 8) is what the board tests treat as off the board.
    EXPECT_EQ(ChessManager::c0_convH888(""), "0-96");
    EXPECT_EQ(ChessManager::c0_convH888("e"), "05");
    EXPECT_EQ(ChessManager::c0_convH888("ex"), "05");
    EXPECT_EQ(ChessManager::c0_convE777(""), "`");
    EXPECT_EQ(ChessManager::charCodeAt("e2", 0), 101);
    EXPECT_EQ(ChessManager::charCodeAt("e2", 2), 0);
    EXPECT_EQ(ChessManager::charCodeAt("e2", -1), 0);
    EXPECT_EQ(ChessManager::fromCharCode(97), "a");
    EXPECT_EQ(ChessManager::fromCharCode(-5), "");
}

// Unlike std::atoi, a leading space or minus sign is not skipped, so " 4" and "-1" both give 0.
// Long numbers stop at 100000000, which fits in an int and so avoids overflow.
TEST(TextHelpers, ParseIntReadsLeadingDigitsOnly) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"7", 7},  {"x", 0},  {"", 0},   {"12", 12},
                 {"3a", 3}, {" 4", 0}, {"-1", 0}, {"99999999999999999999", 100000000}};
    for (const auto& c : cases) EXPECT_EQ(ChessManager::parseInt(c.text), c.value) << c.text;
}

// Replacing goes on until the search text is gone, so the four spaces after "a" shrink to two and
// then to one. An empty search text leaves the input unchanged.
TEST(TextHelpers, ReplaceAllRepeatsUntilTheSearchTextIsGone) {
    EXPECT_EQ(ChessManager::c0_ReplaceAll("a    b  c", "  ", " "), "a b c");
    EXPECT_EQ(ChessManager::c0_ReplaceAll("e7e8Q", "8Q", "8=Q"), "e7e8=Q");
    EXPECT_EQ(ChessManager::c0_ReplaceAll("xyz", "q", "r"), "xyz");
    EXPECT_EQ(ChessManager::c0_ReplaceAll("abc", "", "r"), "abc");
    // A replacement containing the search text cannot make it vanish: one pass, no hang.
    EXPECT_EQ(ChessManager::c0_ReplaceAll("aa", "a", "ab"), "abab");
    // A single pass over pairs would leave 5000 spaces here.
    const std::string spaces(10000, ' ');
    EXPECT_EQ(ChessManager::c0_ReplaceAll(spaces, "  ", " "), " ");
}

TEST(PositionList, NewGameIsTheStartListWithCleanState) {
    ChessManager chess;
    // Construction alone puts no pieces on the board; setStartPosition has to be called before
    // play.
    EXPECT_EQ(chess.curPositionList, "");
    EXPECT_TRUE(chess.c0_PG_viewer);
    EXPECT_EQ(chess.c0_peka, "\"");
    chess.setStartPosition("");
    EXPECT_EQ(chess.curPositionList, kStartList);
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
    EXPECT_EQ(chess.curMovesList, "");
    EXPECT_EQ(chess.c0_lastmovepawn, 0);
    EXPECT_FALSE(chess.c0_wKingmoved || chess.c0_bKingmoved || chess.c0_wLRockmoved ||
                 chess.c0_wRRockmoved || chess.c0_bLRockmoved || chess.c0_bRRockmoved ||
                 chess.c0_w00 || chess.c0_b00 || chess.isMoving);
}

// An entry is five characters: colour, piece, square and a semicolon, as in "wKe1;". Pawns use a
// small p. Empty squares, malformed names and unknown colours all give empty text, so callers
// cannot tell these cases apart.
TEST(PositionList, WhatAtAndGetKingPosReadTheList) {
    ChessManager chess = afterMoves("");
    EXPECT_EQ(chess.whatAt("e1"), "wK");
    EXPECT_EQ(chess.whatAt("d8"), "bQ");
    EXPECT_EQ(chess.whatAt("a7"), "bp");
    EXPECT_EQ(chess.whatAt("e4"), "");
    EXPECT_EQ(chess.whatAt("e22"), "");
    EXPECT_EQ(chess.whatAt(""), "");
    EXPECT_EQ(chess.getKingPos("w"), "e1");
    EXPECT_EQ(chess.getKingPos("b"), "e8");
    EXPECT_EQ(chess.getKingPos("x"), "");
    EXPECT_EQ(chess.getKingPos(""), "");
}

// Boards without a king are accepted. The side without one is neither in check nor mated, and the
// other side can still move.
TEST(PositionList, MissingKingGivesEmptyKingPosition) {
    ChessManager chess;
    ChessManagerProbe(chess).setBoardSituation("wKe1;wRa1;", false, false, false, false, false,
                                               false, false, false, 0, "", PLAYER_1);
    EXPECT_EQ(chess.getKingPos("b"), "");
    EXPECT_FALSE(chess.isCheckToKing("b"));
    EXPECT_FALSE(chess.isMateToKing("b"));
    EXPECT_TRUE(chess.dCanBeMoved("a1", "a8"));
}

// The lookups rely on one entry of fixed length per square, so addPiece refuses whatever would
// break this. The bad entries are too short, too long, of unknown colour or piece, or off the
// board on file i or rank 9.
TEST(PositionList, AddPieceKeepsOneEntryPerSquareAndOnlyWellFormedEntries) {
    ChessManager chess = afterMoves("");
    ChessManagerProbe probe(chess);
    probe.addPiece("wQe1");  // occupied: dropped without notice
    EXPECT_EQ(chess.curPositionList, kStartList);
    for (const char* bad : {"", "wQe", "wQe44", "xQe4", "wXe4", "wQi4", "wQe9", "wQ;4"}) {
        probe.addPiece(bad);
        EXPECT_EQ(chess.curPositionList, kStartList) << bad;
    }
    probe.addPiece("wQe4");
    // A new piece goes to the end of the list, whatever its square.
    EXPECT_EQ(chess.curPositionList, std::string(kStartList) + "wQe4;");
}

TEST(PositionList, ClearAndJustMovePieceRewriteEntriesInPlace) {
    ChessManager chess = afterMoves("");
    ChessManagerProbe probe(chess);
    probe.clearAt("e4");  // empty: nothing
    EXPECT_EQ(chess.curPositionList, kStartList);
    probe.clearAt("a2");
    // The start list opens with the a2 pawn, so once that is gone the b2 and c2 pawns come first.
    EXPECT_EQ(chess.curPositionList.substr(0, 10), "wpb2;wpc2;");

    chess.movesToDo = "";
    // No rule is checked here: a knight cannot go from b1 to b7, yet the move is carried out.
    // Legality has to be tested beforehand with dCanBeMoved.
    probe.justMovePiece("b1", "b7");  // captures the pawn on b7, keeps the knight's place
    EXPECT_EQ(chess.whatAt("b7"), "wN");
    // The knight's entry follows the a1 rook's in the start list, so it must still begin five
    // characters after it.
    EXPECT_EQ(chess.curPositionList.find("wNb7;"), chess.curPositionList.find("wRa1;") + 5);
    EXPECT_EQ(chess.movesToDo, "b1b7");
    EXPECT_TRUE(chess.isMoving);

    // The e7 pawn disappears although nothing arrives there, and no move is recorded in movesToDo.
    probe.justMovePiece("e4", "e7");  // from an empty square: only the target is cleared
    EXPECT_EQ(chess.whatAt("e7"), "");
    EXPECT_EQ(chess.movesToDo, "b1b7");
}

// The first two entries have no separator between them, and the empty entry and "xx" are dropped.
// The stored list always has a semicolon after each piece.
TEST(PositionList, SetBoardSituationTakesPackedOrSeparatedEntries) {
    ChessManager chess;
    // The first four flags alternate from true and the last four from false, so exchanging the two
    // colours' groups would fail the checks below.
    ChessManagerProbe(chess).setBoardSituation("wKe1bKe8;wQd1;;xx", true, false, true, false, false,
                                               true, false, true, 3, "e2e4", PLAYER_2);
    EXPECT_EQ(chess.curPositionList, "wKe1;bKe8;wQd1;");
    EXPECT_TRUE(chess.c0_wKingmoved);
    EXPECT_TRUE(chess.c0_wRRockmoved);
    EXPECT_TRUE(chess.c0_bLRockmoved);
    EXPECT_TRUE(chess.c0_b00);
    EXPECT_FALSE(chess.c0_wLRockmoved || chess.c0_w00 || chess.c0_bKingmoved ||
                 chess.c0_bRRockmoved);
    EXPECT_EQ(chess.c0_lastmovepawn, 3);
    EXPECT_EQ(chess.curMovesList, "e2e4");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
}

}  // namespace
}  // namespace chessroom::rules
