// PGN writing: header lines from the last read, the starting position, numbered moves in
// algebraic notation, the result, failures, and the instance left as it was.
#include <gtest/gtest.h>

#include <string>

#include "rules/chess_manager.h"
#include "tests/rules/test_positions.h"

namespace chessroom::rules {
namespace {

using testing::afterMoves;

// A game of 33 plies that ends in mate and includes captures, checks and queen's-side castling.
// The "[0]" suffix makes one record seven characters long, so records cannot be found at fixed
// multiples of four.
constexpr const char* kOperaGame =
    "e2e4e7e5g1f3d7d6d2d4c8g4d4e5g4f3d1f3d6e5f1c4g8f6f3b3d8e7b1c3c7c6c1g5b7b5c3b5c6b5c4b5b8d7"
    "e1c1[0]a8d8d1d7d8d7h1d1e7e6b5d7f6d7b3b8d7b8d1d8";

// Each move is followed by a space, and a second space comes before the result even when there is
// none to write. That accounts for the two spaces at the end.
TEST(PgnWriting, MovesOnlyGiveOneNumberedLine) {
    ChessManager chess = afterMoves("");
    EXPECT_EQ(chess.putToPGN("e2e4e7e5g1f3"), "1. e4 e5 2. Nf3  ");
    EXPECT_FALSE(chess.c0_errflag);
}

TEST(PgnWriting, EmptyArgumentWritesTheCurrentGame) {
    ChessManager chess = afterMoves("d2d4g8f6");
    EXPECT_EQ(chess.putToPGN(""), "1. d4 Nf6  ");
}

// In 11... Nbd7 the file letter is needed because the knights on b8 and f6 both reach d7. No
// letter is needed in 12... Rd8, as the bishop on f8 blocks the other rook.
TEST(PgnWriting, CapturesCastlingChecksAndMateAreWritten) {
    ChessManager chess = afterMoves("");
    EXPECT_EQ(chess.putToPGN(kOperaGame),
              "1. e4 e5 2. Nf3 d6 3. d4 Bg4 4. dxe5 Bxf3 5. Qxf3 dxe5 6. Bc4 Nf6 7. Qb3 Qe7 "
              "8. Nc3 c6 9. Bg5 b5 10. Nxb5 cxb5 11. Bxb5+ Nbd7 12. O-O-O Rd8 13. Rxd7 Rxd7 "
              "14. Rd1 Qe6 15. Bxd7+ Nxd7 16. Qb8+ Nxb8 17. Rd8#  ");
    // A second call on the same instance starts again from the initial position, not from where
    // the first game ended.
    EXPECT_EQ(chess.putToPGN("e2e4d7d5e4e5f7f5e5f6b8c6f6g7g8f6g7h8[N]c8g4h8f7e8f7"),
              "1. e4 d5 2. e5 f5 3. exf6 Nc6 4. fxg7 Nf6 5. gxh8=N Bg4 6. Nf7 Kxf7  ");
}

TEST(PgnWriting, HeaderFromTheLastReadWithItsResult) {
    ChessManager chess = afterMoves("");
    chess.getMovesFromPGN("[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0");
    // Only the header and the result come from the earlier read; the moves come from the argument.
    // Lines end in CR LF, and a blank line divides header and moves.
    EXPECT_EQ(chess.putToPGN("e2e4e7e5"), "[Event \"x\"]\r\n[Result \"1-0\"]\r\n\r\n1. e4 e5  1-0");
}

// The word "Result" inside the Event value must not be mistaken for the tag. The "*" that closed
// the text read is not used either: the tag decides.
TEST(PgnWriting, ResultComesOnlyFromTheResultTag) {
    ChessManager chess = afterMoves("");
    chess.getMovesFromPGN("[Event \"Result of the day\"]\n[Result \"1/2-1/2\"]\n1. e4 *");
    const std::string text = chess.putToPGN("e2e4");
    // Skips the two characters of the last line break, which leaves just the line of moves.
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "1. e4  1/2-1/2");
}

// The stored SetUp and FEN lines are dropped and new ones, without quotes, are placed after the
// other tags. Castling in a Chess960 game is written with zeros, not with the letter O.
TEST(PgnWriting, StartingPositionReplacesTheStoredFenAndSetupTags) {
    ChessManager chess;
    chess.setStartPosition("");
    const std::string moves = chess.getMovesFromPGN(
        "[Event \"e\"]\n[SetUp \"1\"]\n[FEN \"r1k4r/pppppppp/8/8/8/8/PPPPPPPP/R1K4R w HAha - 0 "
        "1\"]\n[Result \"*\"]\n\n1. O-O O-O-O *");
    ASSERT_EQ(moves, "00**000*");
    EXPECT_EQ(chess.putToPGN(moves),
              "[Event \"e\"]\r\n[Result \"*\"]\r\n[SetUp 1]\r\n"
              "[FEN r1k4r/pppppppp/8/8/8/8/PPPPPPPP/R1K4R w HAha - 0 1]\r\n\r\n"
              "1. 0-0 0-0-0  *");
    EXPECT_FALSE(chess.c0_errflag);
}

TEST(PgnWriting, StartingPositionWithoutChess960KeepsTheSetupTag) {
    ChessManager chess;
    // The starting position has to be set before setStartPosition, which builds the board from it.
    // Here castling has the ordinary record and is written with letters.
    chess.startFEN = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
    chess.setStartPosition("");
    EXPECT_EQ(chess.putToPGN("e1g1[0]"), "[FEN 4k3/8/8/8/8/8/8/4K2R w K - 0 1]\r\n\r\n1. O-O  ");
}

TEST(PgnWriting, GameThatBlackBeginsIsNotWritten) {
    // The first record is always taken as white's; black's first move cannot be written.
    ChessManager chess;
    chess.startFEN = "4k3/8/8/8/8/8/4p3/4K3 b - - 0 40";
    chess.setStartPosition("");
    const std::string list = chess.curPositionList;
    EXPECT_EQ(chess.putToPGN("e8d7e1e2d7e6"), "[FEN 4k3/8/8/8/8/8/4p3/4K3 b - - 0 40]\r\n\r\n");
    EXPECT_TRUE(chess.c0_errflag);
    // A failed write also puts the position and the side to move back.
    EXPECT_EQ(chess.curPositionList, list);
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
}

// Writing stops at the first bad record, and later ones are not tried: g1f3 is missing although it
// is a legal move. The bad records are a black pawn moved on white's turn (e5e4, e7e5) and a
// record cut short (e7).
TEST(PgnWriting, UnwritableRecordEndsTheTextWithoutResult) {
    ChessManager chess = afterMoves("");
    chess.getMovesFromPGN("[Result \"0-1\"]\n1. e4 *");
    EXPECT_EQ(chess.putToPGN("e2e4e7e5e5e4g1f3"), "[Result \"0-1\"]\r\n\r\n1. e4 e5 ");
    EXPECT_TRUE(chess.c0_errflag);
    EXPECT_EQ(chess.putToPGN("e7e5"), "[Result \"0-1\"]\r\n\r\n");
    EXPECT_TRUE(chess.c0_errflag);
    EXPECT_EQ(chess.putToPGN("e2e4e7"), "[Result \"0-1\"]\r\n\r\n1. e4 ");
    EXPECT_TRUE(chess.c0_errflag);
    // A good call afterwards clears the error flag and writes the result again, so a failure does
    // not stick to the instance.
    EXPECT_EQ(chess.putToPGN("e2e4"), "[Result \"0-1\"]\r\n\r\n1. e4  0-1");
    EXPECT_FALSE(chess.c0_errflag);
}

TEST(PgnWriting, InstanceEndsAsItBegan) {
    ChessManager chess = afterMoves("e2e4c7c5g1f3");
    chess.c0_from_engine_become.assign(1, 'R');
    chess.inCheckFromPlace = "b4";
    chess.movesToDo = "g1f3";
    chess.isMoving = true;
    const ChessManager before = chess;
    // This game has nothing in common with the current one, so anything left over from it would
    // show in the comparisons below.
    chess.putToPGN("f2f3e7e5g2g4d8h4");  // ends in mate, which runs every check test
    EXPECT_EQ(chess.curPositionList, before.curPositionList);
    EXPECT_EQ(chess.curMovesList, before.curMovesList);
    EXPECT_EQ(chess.curMovingSide, before.curMovingSide);
    EXPECT_EQ(chess.c0_lastmovepawn, before.c0_lastmovepawn);
    EXPECT_EQ(chess.c0_from_engine_become, "R");
    EXPECT_EQ(chess.inCheckFromPlace, "b4");
    EXPECT_EQ(chess.movesToDo, "g1f3");
    EXPECT_TRUE(chess.isMoving);
    EXPECT_EQ(chess.getFEN(), before.getFEN());
}

// Black began this game, so the write fails on the first record. The instance must still return to
// its own position, which means starting from startFEN and not from the usual setup, with e8d7
// played.
TEST(PgnWriting, InstanceWithAStartingPositionEndsOnItsOwnPosition) {
    ChessManager chess;
    chess.startFEN = "4k3/8/8/8/8/8/4p3/4K3 b - - 0 40";
    chess.setStartPosition("e8d7");
    const std::string fen = chess.getFEN();
    chess.putToPGN("");
    EXPECT_EQ(chess.getFEN(), fen);
    EXPECT_EQ(chess.curMovesList, "e8d7");
    EXPECT_EQ(chess.whatAt("e2"), "bp");
}

}  // namespace
}  // namespace chessroom::rules
