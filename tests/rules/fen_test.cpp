// FEN text: writing the current position and reading a starting position.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>

#include "rules/chess_manager.h"
#include "tests/rules/chess_manager_probe.h"
#include "tests/rules/test_positions.h"

namespace chessroom::rules {
namespace {

using testing::afterMoves;
using testing::fromFen;

// setFEN itself (an empty startFEN would mean the standard start).
ChessManager readFen(const std::string& text) {
    ChessManager chess;
    ChessManagerProbe(chess).setFEN(text);
    return chess;
}

// The space at the end belongs to the text that getFEN writes, so expected values need it too.
constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ";

TEST(GetFen, WritesTheGameSoFar) {
    // The en passant square is written after a two-square advance even if no pawn can take: e2e4
    // gives e3. The last number is one more than the full moves played. The eight records of the
    // rook line make four full moves, so 5 is written. Castling's "[0]" is a suffix and does not
    // count as a move.
    const struct {
        const char* moves;
        const char* fen;
    } cases[] = {
        {"", kStartFen},
        {"e2e4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 "},
        {"e2e4e7e5", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2 "},
        {"g1f3", "rnbqkbnr/pppppppp/8/8/8/5N2/PPPPPPPP/RNBQKB1R b KQkq - 0 1 "},
        {"g1f3g8f6", "rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq - 0 2 "},
        {"e2e3e7e6", "rnbqkbnr/pppp1ppp/4p3/8/8/4P3/PPPP1PPP/RNBQKBNR w KQkq - 0 2 "},
        {"e2e4e7e5g1f3b8c6f1c4f8c5e1g1[0]",
         "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 0 4 "},
        {"e2e4e7e5e1e2", "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 0 2 "},
        {"a2a4a7a5a1a3a8a6h2h4h7h5h1h3h8h6",
         "1nbqkbn1/1pppppp1/r6r/p6p/P6P/R6R/1PPPPPP1/1NBQKBN1 w - - 0 5 "},
        {"a2a4h7h5a1a3", "rnbqkbnr/ppppppp1/8/7p/P7/R7/1PPPPPPP/1NBQKBNR b Kkq - 0 2 "},
    };
    for (const auto& c : cases) EXPECT_EQ(afterMoves(c.moves).getFEN(), c.fen) << c.moves;
}

TEST(GetFen, PromotionRecordCountsAsOneMove) {
    ChessManager chess = fromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // The choice of piece has to be set before the pawn reaches a8, because the move uses it at
    // once.
    chess.c0_from_engine_become = "Q";
    chess.doMoveTo("a7", "a8");
    // doMoveTo does not pass the turn, so the test does it by hand after each move.
    chess.curMovingSide = PLAYER_2;
    chess.doMoveTo("e8", "d7");
    chess.curMovingSide = PLAYER_1;
    // Eleven characters but two records: "[Q]" belongs to the first one. One full move has been
    // played, which gives move number 2 below.
    EXPECT_EQ(chess.curMovesList, "a7a8[Q]e8d7");
    EXPECT_EQ(chess.getFEN(), "Q7/3k4/8/8/8/8/8/4K3 w - - 0 2 ");
}

TEST(GetFen, EnPassantFieldOfAFreshlyReadPosition) {
    // No record to check against: the field stands while the advanced pawn is in place.
    EXPECT_EQ(fromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1").getFEN(),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 ");
    EXPECT_EQ(fromFen("4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1").getFEN(),
              "4k3/8/8/3p4/8/8/8/4K3 w - d6 0 1 ");
    // The field d6 needs a black pawn on d5. That square is empty here, so "-" is written back.
    EXPECT_EQ(fromFen("4k3/8/8/8/8/8/8/4K3 w - d6 0 1").getFEN(), "4k3/8/8/8/8/8/8/4K3 w - - 0 1 ");
}

TEST(SetFen, ReadsSideCastlingAndEnPassant) {
    ChessManager chess = fromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
    // The number is the file of the advanced pawn, e being 5. It holds no rank. In the written
    // field the rank fits the side to move: 3 for black, 6 for white.
    EXPECT_EQ(chess.c0_lastmovepawn, 5);
    EXPECT_FALSE(chess.c0_wKingmoved || chess.c0_bKingmoved || chess.c0_wLRockmoved ||
                 chess.c0_wRRockmoved || chess.c0_bLRockmoved || chess.c0_bRRockmoved ||
                 chess.c0_w00 || chess.c0_b00);
    // Rank 8 first, a to h within a rank.
    EXPECT_EQ(chess.curPositionList.substr(0, 10), "bRa8;bNb8;");
    EXPECT_EQ(chess.whatAt("e4"), "wp");
    EXPECT_EQ(chess.getKingPos("w"), "e1");

    // Without any right the king flags are set as well, not just the four rook flags.
    ChessManager none = fromFen("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b - e3 0 1");
    EXPECT_TRUE(none.c0_wKingmoved && none.c0_bKingmoved && none.c0_wLRockmoved &&
                none.c0_wRRockmoved && none.c0_bLRockmoved && none.c0_bRRockmoved);

    // One right per side is enough to keep that side's king flag clear. The wing that was not
    // named is closed by its rook flag.
    ChessManager some = fromFen("r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1");
    EXPECT_FALSE(some.c0_wRRockmoved);
    EXPECT_FALSE(some.c0_bLRockmoved);
    EXPECT_TRUE(some.c0_wLRockmoved);
    EXPECT_TRUE(some.c0_bRRockmoved);
    EXPECT_FALSE(some.c0_wKingmoved || some.c0_bKingmoved);
}

TEST(SetFen, WritesBackTheFieldsItRead) {
    // The move counters are not kept: "7 33" comes back as "0 1". Rights are written in the fixed
    // order KQkq, so the input "kQ" becomes "Qk".
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qk - 7 33", "r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1 "},
        {"r3k2r/8/8/8/8/8/8/R3K2R w kQ - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R w Qk - 0 1 "},
        {"r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1", "r3k2r/8/8/8/8/8/8/R3K2R b - - 0 1 "},
        {"8/8/8/8/8/8/8/8 w - -", "8/8/8/8/8/8/8/8 w - - 0 1 "},
        // Chess960 file letters give no standard right.
        {"1r4kr/8/8/8/8/8/8/1R4KR w HBhb - 0 1", "1r4kr/8/8/8/8/8/8/1R4KR w - - 0 1 "},
    };
    for (const auto& c : cases) EXPECT_EQ(fromFen(c.in).getFEN(), c.out) << c.in;
}

TEST(SetFen, CastlingRightNeedsKingAndRookOnTheirStartSquares) {
    // A letter in the text counts only if the position supports it, and wings are judged one by
    // one. Losing the h1 rook costs white K but leaves Q. The two bools describe white, so black's
    // rights show up in the castling text alone.
    const struct {
        const char* in;
        const char* castling;  // as written back
        bool kingSide;         // white may castle king side
        bool queenSide;
    } cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQkq", true, true},
        {"r3k2r/8/8/8/8/8/8/R3K3 w KQkq - 0 1", "Qkq", false, true},   // no rook on h1
        {"r3k2r/8/8/8/8/8/8/4K2R w KQkq - 0 1", "Kkq", true, false},   // no rook on a1
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", "kq", false, false},  // king off e1
        {"r3k2r/8/8/8/8/8/8/B3K2N w KQkq - 0 1", "kq", false, false},  // other pieces there
        {"r3k2r/8/8/8/8/8/8/r3K2r w KQkq - 0 1", "kq", false, false},  // enemy rooks there
        {"4k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQk", true, true},    // black: no rook on a8
        {"r6r/4k3/8/8/8/8/8/R3K2R w KQkq - 0 1", "KQ", true, true},    // black king off e8
        {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "-", false, false},
    };
    for (const auto& c : cases) {
        ChessManager chess = fromFen(c.in);
        std::istringstream fields(chess.getFEN());
        std::string placement, side, castling;
        // Reading by whitespace takes the first three fields and ignores the rest.
        fields >> placement >> side >> castling;
        EXPECT_EQ(castling, c.castling) << c.in;
        // The written rights and the legality test must agree, so both are checked on the same
        // position.
        EXPECT_EQ(chess.dCanBeMoved("e1", "g1"), c.kingSide) << c.in;
        EXPECT_EQ(chess.dCanBeMoved("e1", "c1"), c.queenSide) << c.in;
    }
}

TEST(SetFen, LenientWithShortOrOddPlacements) {
    // Missing ranks are empty and a missing side means white. Eight filled squares end a rank even
    // without "/". An unknown character takes up one square: in "4kx2" that is 4+1+1+2 = 8. In
    // "9k" the king therefore lands on b8. The last row loses e3 because e4 holds no pawn.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "8/8/8/8/8/8/8/8 w - - 0 1 "},
        {"4k3", "4k3/8/8/8/8/8/8/8 w - - 0 1 "},
        {"4k3/8 b", "4k3/8/8/8/8/8/8/8 b - - 0 1 "},
        {"4k3/8/8/8/8/8/8/4K3", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 "},
        {"4kx2/8/8/8/8/8/8/4K3 w", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 "},              // unknown: empty
        {"4k3/8/8/8/8/8/8/4K3/KKKK w", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 "},          // a ninth rank
        {"rnbqkbnrpppppppp w KQkq", "rnbqkbnr/pppppppp/8/8/8/8/8/8 w kq - 0 1 "},  // no "/"
        {"9k/8 w", "1k6/8/8/8/8/8/8/8 w - - 0 1 "},  // "9" counts as one odd square
        {"4k3/8/8/8/8/8/8/R3K2R   b   KQ   e3", "4k3/8/8/8/8/8/8/R3K2R b KQ - 0 1 "},
    };
    for (const auto& c : cases) EXPECT_EQ(readFen(c.in).getFEN(), c.out) << c.in;
}

TEST(SetFen, ReplacesTheWholePositionButKeepsTheMovesList) {
    ChessManager chess = afterMoves("e2e4");
    chess.c0_become = "Q";
    chess.c0_from_engine_become = "N";
    chess.isMoving = true;
    // Read in the middle of a game: the board, the pending promotion choices and the moving state
    // are reset. The moves list survives, so a caller that wants a new game has to clear it
    // separately.
    ChessManagerProbe(chess).setFEN("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(chess.curPositionList, "bKe8;wKe1;");
    EXPECT_EQ(chess.curMovesList, "e2e4");
    EXPECT_EQ(chess.c0_become, "");
    EXPECT_EQ(chess.c0_from_engine_become, "");
    EXPECT_FALSE(chess.isMoving);
    EXPECT_FALSE(chess.c0_fischer);
}

// Whatever the text, the position afterwards keeps the list's invariants and writes a FEN
// text that reads back to itself.
void expectConsistent(const std::string& text) {
    ChessManager chess = readFen(text);
    const std::string& list = chess.curPositionList;
    // An entry has five characters: colour, piece, square and semicolon. This must hold before the
    // loop, which reads up to four characters past each entry's start.
    ASSERT_EQ(list.size() % 5, 0u);
    // One entry for each of the 64 squares at most, however long the text was.
    ASSERT_LE(list.size(), 64u * 5u);
    std::set<std::string> squares;
    for (std::size_t at = 0; at < list.size(); at += 5) {
        EXPECT_TRUE(list[at] == 'w' || list[at] == 'b');
        // The pawn is a small p and the other pieces are capitals, whatever their colour.
        EXPECT_NE(std::string("pNBRQK").find(list[at + 1]), std::string::npos);
        // The insertion fails for a square seen before, which would mean two pieces on one square.
        EXPECT_TRUE(squares.insert(list.substr(at + 2, 2)).second);
        EXPECT_EQ(list[at + 4], ';');
    }
    // 0 means no en passant, 1 to 8 the files a to h.
    EXPECT_GE(chess.c0_lastmovepawn, 0);
    EXPECT_LE(chess.c0_lastmovepawn, 8);
    const std::string fen = chess.getFEN();
    // An empty text would make fromFen set up the standard start, and the comparison below would
    // test the wrong position.
    ASSERT_FALSE(fen.empty());
    // Compares the second writing with the first, not with the input, since malformed text need
    // not come back unchanged.
    EXPECT_EQ(fromFen(fen).getFEN(), fen);
    // The board tests run on it without reading out of bounds (sanitizer builds check).
    chess.isMateToKing("w");
    chess.isPateToKing("b");
}

TEST(SetFen, MalformedTextLeavesAConsistentPosition) {
    const std::string valid = "r3k2r/pP6/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1";
    // Cuts the text after each character, from nothing to the full length, so reading stops once
    // at every point of every field.
    for (std::size_t length = 0; length <= valid.size(); ++length) {
        expectConsistent(valid.substr(0, length));
    }
    for (const char* text :
         {" ", "/", "////////////", "8/8/8/8/8/8/8/8/8/8", "-", "w KQkq e3",
          "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
          "4k3/8/8/8/8/8/8/4K3 w KQkq z9 0 1", "4k3/8/8/8/8/8/8/4K3 w KQkq A3"}) {
        expectConsistent(text);
    }
    expectConsistent(std::string(10000, 'Q'));
    expectConsistent(std::string(10000, ' '));
    // The explicit length carries the text past the zero byte. Without it the string would end
    // after "4k3".
    expectConsistent(std::string("4k3\0/8/8 w", 11));

    // The fixed seed repeats the same texts on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20261223);
    // Covers all byte values, zero and those above 127 included. The type is int because the
    // standard distribution does not accept character types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 200; ++round) {
        std::string text;
        const int length = byte(random);
        for (int i = 0; i < length; ++i) text += static_cast<char>(byte(random));
        expectConsistent(text);
    }
}

}  // namespace
}  // namespace chessroom::rules
