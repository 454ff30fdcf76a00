// Chess960 castling: the castling descriptor built from FEN text, reopening the wings it names,
// executing castling codes, and the notation codes.
#include <gtest/gtest.h>

#include <string>

#include "rules/chess_manager.h"
#include "tests/rules/chess_manager_probe.h"

namespace chessroom::rules {
namespace {

// King b1/b8 between rooks a and h: both wings castle, queen side a very short way.
constexpr const char* kKingsOnB = "rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w KQkq - 0 1";
// The same placement with the rights given as rook files: H and A for white, h and a for black.
// The rooks stand on those files, so both texts must lead to one descriptor.
constexpr const char* kKingsOnBFiles = "rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w HAha - 0 1";
// One record is a tag in braces, then piece, square and a semicolon. The kings come first, white's
// before black's. The rooks follow in position-list order, which starts at rank 8, so a8 and h8
// precede a1 and h1.
constexpr const char* kKingsOnBDescriptor =
    "{wK}wKb1;{bK}bKb8;{bLR}bRa8;{bRR}bRh8;{wLR}wRa1;{wRR}wRh1;";

// Gives a manager that is ready to castle. The mode flag and the FEN text must be in place before
// setStartPosition, which reads them. The empty argument means that no moves are replayed. Unlike
// a bare setFEN, this path also reopens the wings that the descriptor names.
ChessManager chess960(const std::string& fen) {
    ChessManager chess;
    chess.c0_fischer = true;
    chess.startFEN = fen;
    chess.setStartPosition("");
    return chess;
}

// True as soon as one wing is closed, so expecting false demands that all four are open.
bool anyRookFlag(const ChessManager& chess) {
    return chess.c0_wLRockmoved || chess.c0_wRRockmoved || chess.c0_bLRockmoved ||
           chess.c0_bRRockmoved;
}

TEST(CastlingDescriptor, StandardLettersRecordRooksInListOrder) {
    ChessManager chess;
    // The mode flag is not set here: setFEN builds the descriptor without it.
    ChessManagerProbe(chess).setFEN(kKingsOnB);
    EXPECT_EQ(chess.c0_fischer_cst, kKingsOnBDescriptor);
}

TEST(CastlingDescriptor, FileLettersGiveTheSameDescriptorAndAdjustReopensTheWings) {
    ChessManager chess;
    ChessManagerProbe probe(chess);
    probe.setFEN(kKingsOnBFiles);
    EXPECT_EQ(chess.c0_fischer_cst, kKingsOnBDescriptor);
    // File letters are no standard rights, so setFEN alone leaves the four wings closed. The
    // descriptor holds the rights until the adjust step below turns them into flags.
    EXPECT_TRUE(chess.c0_wLRockmoved && chess.c0_wRRockmoved && chess.c0_bLRockmoved &&
                chess.c0_bRRockmoved);
    probe.fischerAdjustMoved();
    EXPECT_FALSE(anyRookFlag(chess));
    EXPECT_FALSE(chess.c0_wKingmoved || chess.c0_bKingmoved || chess.c0_w00 || chess.c0_b00);
}

TEST(CastlingDescriptor, AdjustOnlyReopensTheNamedWings) {
    // K names white's h-side rook and q black's a-side rook. The descriptor therefore gets {wRR}
    // and {bLR}, and the two other flags must stay set.
    ChessManager chess = chess960("rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w Kq - 0 1");
    EXPECT_EQ(chess.c0_fischer_cst, "{wK}wKb1;{bK}bKb8;{bLR}bRa8;{wRR}wRh1;");
    EXPECT_FALSE(chess.c0_wRRockmoved);
    EXPECT_TRUE(chess.c0_wLRockmoved);
    EXPECT_FALSE(chess.c0_bLRockmoved);
    EXPECT_TRUE(chess.c0_bRRockmoved);
}

TEST(CastlingDescriptor, MissingKingOrLettersGiveNoRights) {
    ChessManager chess;
    ChessManagerProbe probe(chess);
    // Black has no king, and that empties the whole descriptor, although white's king and rooks
    // are in place.
    probe.setFEN("r6r/8/8/8/8/8/8/RK5R w KQkq - 0 1");
    EXPECT_EQ(chess.c0_fischer_cst, "");
    // With "-" the king records are still written. A wing has no right when its rook record is
    // absent, so a non-empty descriptor does not by itself mean that castling is possible.
    probe.setFEN("rk5r/8/8/8/8/8/8/RK5R w - - 0 1");
    EXPECT_EQ(chess.c0_fischer_cst, "{wK}wKb1;{bK}bKb8;");
}

TEST(CastlingDescriptor, RooksOffTheBackRankNeverCastle) {
    // The rook on a5 comes first in list order but cannot be the queen-side castling rook.
    ChessManager chess;
    ChessManagerProbe(chess).setFEN("1k6/8/8/R7/8/8/8/R3K3 w Q - 0 1");
    EXPECT_EQ(chess.c0_fischer_cst, "{wK}wKe1;{bK}bKb8;{wLR}wRa1;");
}

TEST(CastlingExecution, KingSideMovesKingAndRookAndClosesTheSide) {
    ChessManager chess = chess960(kKingsOnBFiles);
    // Stands for a two-square pawn advance on file 3, which castling has to reset to 0.
    chess.c0_lastmovepawn = 3;
    // "00**" is the king side and "000*" the queen side. The stars pad both codes to four
    // characters, the length of a plain record such as "e2e4".
    ChessManagerProbe(chess).fischerCastlMove("00**", false);
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.whatAt("f1"), "wR");
    EXPECT_EQ(chess.whatAt("b1"), "");
    EXPECT_EQ(chess.whatAt("h1"), "");
    EXPECT_EQ(chess.whatAt("a1"), "wR");
    // The a1 rook has not moved, yet its flag is set too: once the king has castled, neither wing
    // may be used again.
    EXPECT_TRUE(chess.c0_w00 && chess.c0_wKingmoved && chess.c0_wLRockmoved &&
                chess.c0_wRRockmoved);
    EXPECT_EQ(chess.c0_lastmovepawn, 0);
    // The call changes the board and the flags but neither passes the turn nor records the move.
    // Both are left to the caller.
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
    EXPECT_EQ(chess.curMovesList, "");
    EXPECT_EQ(chess.movesToDo, "");
}

TEST(CastlingExecution, QueenSideAndBlackCastling) {
    ChessManager chess = chess960(kKingsOnBFiles);
    ChessManagerProbe probe(chess);
    probe.fischerCastlMove("000*", false);
    EXPECT_EQ(chess.whatAt("c1"), "wK");
    EXPECT_EQ(chess.whatAt("d1"), "wR");
    // The code carries no colour, so the side to move decides whose king castles. The call before
    // did not pass the turn, hence the change by hand.
    chess.curMovingSide = PLAYER_2;
    probe.fischerCastlMove("00**", false);
    EXPECT_EQ(chess.whatAt("g8"), "bK");
    EXPECT_EQ(chess.whatAt("f8"), "bR");
    EXPECT_TRUE(chess.c0_b00 && chess.c0_bKingmoved);
}

TEST(CastlingExecution, KingAlreadyOnItsTargetOnlyTheRookMoves) {
    // The king stands on g1 already. Emptying its start square after placing it would remove it
    // from the board.
    ChessManager chess = chess960("1k5r/8/8/8/8/8/8/6KR w K - 0 1");
    ChessManagerProbe(chess).fischerCastlMove("00**", false);
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.whatAt("f1"), "wR");
    EXPECT_EQ(chess.whatAt("h1"), "");
}

TEST(CastlingExecution, RookOnTheKingsTargetSwapsCleanly) {
    // King f1, rook g1: the king goes to the rook's square and the rook to the king's.
    ChessManager chess = chess960("1k6/8/8/8/8/8/8/5KR1 w G - 0 1");
    ChessManagerProbe(chess).fischerCastlMove("00**", false);
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.whatAt("f1"), "wR");
    // Three pieces of five characters each make 15, so no piece was lost or listed twice in the
    // swap.
    EXPECT_EQ(chess.curPositionList.size(), 15u);
}

TEST(CastlingExecution, InconsistentDescriptorLeavesThePositionIntact) {
    // A castling that must be refused. An empty descriptor differs from nullptr: it wipes the one
    // built from the FEN text.
    struct Case {
        const char* name;
        const char* fen;
        const char* code;
        const char* descriptor;  // nullptr: the one the FEN gives
    };
    // The stale records name g1 for a rook on h1 and e1 for a king on b1. In the last case the two
    // characters after "wK", where a square belongs, are "{w".
    const Case cases[] = {
        {"no rook record for the wing", "rk5r/8/8/8/8/8/8/RK5R w Q - 0 1", "00**", nullptr},
        {"no descriptor at all", "rk5r/8/8/8/8/8/8/RK5R w KQ - 0 1", "00**", ""},
        {"rook record stale", "rk5r/8/8/8/8/8/8/RK5R w KQ - 0 1", "00**",
         "{wK}wKb1;{bK}bKb8;{wRR}wRg1;"},
        {"king record stale", "rk5r/8/8/8/8/8/8/RK5R w KQ - 0 1", "000*",
         "{wK}wKe1;{bK}bKb8;{wLR}wRa1;"},
        {"target held by another piece", "rk5r/8/8/8/8/8/8/RKB4R w KQ - 0 1", "000*", nullptr},
        {"garbage after the tag", "rk5r/8/8/8/8/8/8/RK5R w KQ - 0 1", "00**", "{wK}wK{wRR}"},
    };
    for (const Case& c : cases) {
        ChessManager chess = chess960(c.fen);
        if (c.descriptor != nullptr) chess.c0_fischer_cst = c.descriptor;
        const std::string before = chess.curPositionList;
        const bool flags = chess.c0_w00 || chess.c0_wKingmoved;
        ChessManagerProbe(chess).fischerCastlMove(c.code, false);
        EXPECT_EQ(chess.curPositionList, before) << c.name;
        // A refused castling must not use up the right either, so the flags are compared as well
        // as the board.
        EXPECT_EQ(chess.c0_w00 || chess.c0_wKingmoved, flags) << c.name;
    }
}

TEST(CastlingExecution, OrdinaryRecordsAreOrdinaryMoves) {
    ChessManager chess = chess960(kKingsOnB);
    ChessManagerProbe(chess).fischerCastlMove("e2e4", false);
    EXPECT_EQ(chess.whatAt("e4"), "wp");
    // The e file is the fifth, so the pawn's two-square advance leaves 5 here.
    EXPECT_EQ(chess.c0_lastmovepawn, 5);
    EXPECT_EQ(chess.curMovesList, "");
}

TEST(CastlingExecution, ReplayedMovesListUsesCastlingCodes) {
    ChessManager chess = chess960(kKingsOnBFiles);
    // The position is set up again from startFEN and the two records are then replayed, white's
    // and black's. Here, unlike in a direct call, the turn passes after each record and the list
    // is kept.
    chess.setStartPosition("00**000*");
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.whatAt("c8"), "bK");
    EXPECT_EQ(chess.whatAt("d8"), "bR");
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
    EXPECT_EQ(chess.curMovesList, "00**000*");
}

TEST(CastlingNotation, CodesOnlyInChess960Mode) {
    // A new manager is not in Chess960 mode, so both converters answer with an empty string.
    ChessManager chess;
    ChessManagerProbe probe(chess);
    EXPECT_EQ(probe.fischerCstFCr("O-O"), "");
    EXPECT_EQ(probe.fischerCstTCr("00**"), "");
    chess.c0_fischer = true;
    EXPECT_EQ(probe.fischerCstFCr("O-O"), "00**");
    // Zeros are read like the letter O, and a check or mate sign at the end is ignored.
    EXPECT_EQ(probe.fischerCstFCr("0-0+"), "00**");
    EXPECT_EQ(probe.fischerCstFCr("O-O-O"), "000*");
    EXPECT_EQ(probe.fischerCstFCr("0-0-0#"), "000*");
    EXPECT_EQ(probe.fischerCstFCr("O-"), "");
    EXPECT_EQ(probe.fischerCstFCr(""), "");
    EXPECT_EQ(probe.fischerCstTCr("000*"), "0-0-0");
    EXPECT_EQ(probe.fischerCstTCr("00**"), "0-0");
    // This is the record of standard castling, not a Chess960 code, so it has no translation here.
    // The next one fails because the padding is missing.
    EXPECT_EQ(probe.fischerCstTCr("e1g1[0]"), "");
    EXPECT_EQ(probe.fischerCstTCr("00"), "");
}

}  // namespace
}  // namespace chessroom::rules
