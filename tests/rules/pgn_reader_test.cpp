// PGN reading: header tags, the move-text walk (numbers, comments, variations, glyphs, results),
// the FEN and setup tags, failures, text that ends anywhere, and the state left afterwards.
#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "rules/chess_manager.h"
#include "rules/nag_table.h"
#include "tests/rules/chess_manager_probe.h"
#include "tests/rules/test_positions.h"

namespace chessroom::rules {
namespace {

using testing::afterMoves;

// One row of a reading table: the text, the moves list it should give and the error flag expected
// afterwards. The two results are independent. A failed read keeps the moves read before the bad
// one, so a row with failed set may still expect moves.
struct ReadCase {
    const char* name;
    const char* pgn;
    const char* moves;
    bool failed;
};

// A moves list joins records of from-square and to-square, four characters each, with a bracketed
// suffix for special moves. "4. O-O" becomes "e1g1[0]", and "5. bxa8=Q" becomes "b7a8[Q]". Moves
// inside variations never reach the list.
TEST(PgnReading, MoveTextFormsReadToTheirMovesList) {
    const ReadCase cases[] = {
        {"tags and result", "[Event \"x\"]\n[White \"y\"]\n1. e4 e5 2. Nf3 Nc6 1-0",
         "e2e4e7e5g1f3b8c6", false},
        {"comment, variation, glyph", "1. e4 {best} (1. d4 d5) e5 $1 2. Nf3", "e2e4e7e5g1f3",
         false},
        {"black number after a comment", "1. e4 {comment} 1... e5", "e2e4e7e5", false},
        {"black number after a variation", "1. e4 (1. d4) 1... e5 2. Nf3", "e2e4e7e5g1f3", false},
        {"black number without a comment", "1. e4 1... e5 2. Nf3 2...Nc6", "e2e4e7e5g1f3b8c6",
         false},
        {"compact numbering", "1.e4 e5 2.Nf3", "e2e4e7e5g1f3", false},
        {"spaced draw", "1. e4 e5 1/2 - 1/2", "e2e4e7e5", false},
        {"draw", "1. e4 e5 2. Nf3 1/2-1/2", "e2e4e7e5g1f3", false},
        {"black wins after white", "1. f3 e5 2. g4 Qh4# 0-1", "f2f3e7e5g2g4d8h4", false},
        {"unfinished game", "1. e4 e5 *", "e2e4e7e5", false},
        {"no result", "1. e4 e5", "e2e4e7e5", false},
        {"text after the result is ignored", "1. e4 1-0 2. xx", "e2e4", false},
        {"text after a result at white's turn", "1. e4 e5 1-0 {x} 2. Nf3", "e2e4e7e5", false},
        {"castling", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O", "e2e4e7e5g1f3b8c6f1c4f8c5e1g1[0]",
         false},
        {"promotion", "1. e4 d5 2. exd5 c6 3. dxc6 Nf6 4. cxb7 Nbd7 5. bxa8=Q",
         "e2e4d7d5e4d5c7c6d5c6g8f6c6b7b8d7b7a8[Q]", false},
        {"nested variations with comments holding brackets",
         "1. e4 e5 (1... c5 {a (bracket} 2. Nf3 (2. c3 {}) d6) 2. Nf3", "e2e4e7e5g1f3", false},
        {"comment glued to the move", "1. e4{king's pawn} e5 2. Nf3$1 Nc6", "e2e4e7e5g1f3b8c6",
         false},
        {"glyph glued to black's move", "1. e4 e5$2 2. Nf3", "e2e4e7e5g1f3", false},
        {"tabs and line breaks", "1.\te4\r\ne5\n2.\r\nNf3", "e2e4e7e5g1f3", false},
        {"rest-of-line comment", "1. e4 ; a comment with 2. d4\n e5", "e2e4e7e5", false},
        {"null move token passed over", "1. e4 Z0 e5", "e2e4e7e5", false},
        {"comment between number and move", "1. {first} e4 e5 2.(2. d4) Nf3", "e2e4e7e5g1f3",
         false},
        {"en-passant remark", "1. e4 Nf6 2. e5 d5 3. exd6 e.p. e6", "e2e4g8f6e4e5d7d5e5d6e7e6",
         false},
        {"illegal move", "1. e4 e5 2. Ke3", "e2e4e7e5", true},
        {"illegal black move", "1. e4 e5 2. Nf3 Nc5", "e2e4e7e5g1f3", true},
        {"empty text", "", "", false},
    };
    // Each row gets its own instance, because header, error flag and starting position all stay in
    // the object after a read.
    for (const ReadCase& c : cases) {
        ChessManager chess = afterMoves("");
        // With the viewer flag off a failure is not logged, so the rows that fail on purpose stay
        // quiet.
        chess.c0_PG_viewer = false;
        EXPECT_EQ(chess.getMovesFromPGN(c.pgn), c.moves) << c.name;
        EXPECT_EQ(chess.c0_errflag, c.failed) << c.name;
    }
}

// The instance stands after d2d4 with black to move, yet the text opens with white's e4. It can
// only be read because the walk starts from the initial position when there is no FEN tag, and not
// from the current board.
TEST(PgnReading, HeaderTagsAreKeptAsWrittenAndThePositionIsLeftAlone) {
    ChessManager chess = afterMoves("d2d4");
    const std::string list = chess.curPositionList;
    EXPECT_EQ(chess.getMovesFromPGN("[Event \"x\"] [White \"y\"] 1. e4 e5 2. Nf3 Nc6 1-0"),
              "e2e4e7e5g1f3b8c6");
    ASSERT_EQ(chess.c0_PGN_header.size(), 2u);
    EXPECT_EQ(chess.c0_PGN_header[0], "Event \"x\"");
    EXPECT_EQ(chess.c0_PGN_header[1], "White \"y\"");
    EXPECT_FALSE(chess.c0_errflag);
    // The four plies read moved other pieces, so an unchanged list shows that the reader put the
    // earlier position back.
    EXPECT_EQ(chess.curPositionList, list);
    EXPECT_EQ(chess.curMovesList, "d2d4");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
    // The field holds the file of the pawn that just made a double step. The d-file is the fourth,
    // so d2d4 leaves 4, while a new game has 0.
    EXPECT_EQ(chess.c0_lastmovepawn, 4);
}

// The fields are planted with values that the five played moves would not leave behind, such as a
// moved white king. A reader that reset them to defaults, or rebuilt them by replaying the moves,
// would be caught here.
TEST(PgnReading, EveryPlayFieldIsRestoredAfterAFailure) {
    ChessManager chess = afterMoves("e2e4e7e5g1f3b8c6f1c4");
    chess.c0_PG_viewer = false;
    chess.c0_wKingmoved = true;
    chess.c0_from_engine_become = "N";
    chess.inCheckFromPlace = "h5";
    chess.movesToDo = "e2e4";
    chess.isMoving = true;
    // A copy by value, so it keeps the planted state while the original goes through the read.
    const ChessManager before = chess;
    // The read fails late on purpose: the queen on f7 covers e7, so 4... Ke7 is illegal after
    // seven good plies. By then the walk has changed most of the board state that it must restore.
    chess.getMovesFromPGN("1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# Ke7 1-0");
    EXPECT_TRUE(chess.c0_errflag);
    // The moves read before the failure stay available here, up to and including Qxf7.
    EXPECT_EQ(chess.c0_PG_1, "e2e4e7e5d1h5b8c6f1c4g8f6h5f7");
    EXPECT_EQ(chess.curPositionList, before.curPositionList);
    EXPECT_EQ(chess.curMovesList, before.curMovesList);
    EXPECT_EQ(chess.curMovingSide, before.curMovingSide);
    EXPECT_EQ(chess.c0_lastmovepawn, before.c0_lastmovepawn);
    EXPECT_EQ(chess.c0_wKingmoved, true);
    EXPECT_EQ(chess.c0_from_engine_become, "N");
    EXPECT_EQ(chess.inCheckFromPlace, "h5");
    EXPECT_EQ(chess.movesToDo, "e2e4");
    EXPECT_TRUE(chess.isMoving);
}

// The message names the place of failure as move number, then a letter for the side, then the
// token as written. The black queen still stands on d8, from where e5 is on no line, so the
// twelfth black move fails and gives "12.b Qxe5".
TEST(PgnReading, FailuresAreLoggedWithMoveNumberColourAndToken) {
    ChessManager chess = afterMoves("");
    {
        LogCapture log;
        chess.getMovesFromPGN(
            "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 "
            "7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 11. c4 c6 12. cxb5 Qxe5");
        EXPECT_TRUE(chess.c0_errflag);
        EXPECT_TRUE(log.contains("Can't parse this PGN! move:12.b Qxe5"));
    }
    // Turning the viewer flag off silences the log only. The error flag is still set, so callers
    // in this mode have to check it themselves.
    chess.c0_PG_viewer = false;
    LogCapture quiet;
    chess.getMovesFromPGN("1. e4 e4");
    EXPECT_TRUE(chess.c0_errflag);
    EXPECT_TRUE(quiet.lines().empty());
}

// Black moves first here, so the text starts with "40..." and the first record is black's. Taking
// the first move as white's would fail on Kd7.
TEST(PgnReading, FenTagSetsTheStartAndItsSideToMove) {
    ChessManager chess;
    chess.setStartPosition("");
    const std::string moves = chess.getMovesFromPGN(
        "[FEN \"4k3/8/8/8/8/8/4p3/4K3 b - - 0 40\"]\n40... Kd7 41. Kxe2 Ke6 *");
    EXPECT_EQ(moves, "e8d7e1e2d7e6");
    EXPECT_FALSE(chess.c0_errflag);
    // The descriptor is stored whole, counters included. The later setStartPosition(moves) begins
    // from it, which is why the short moves list is enough to reach the end of the game.
    EXPECT_EQ(chess.startFEN, "4k3/8/8/8/8/8/4p3/4K3 b - - 0 40");
    // The instance now stands on the FEN position, and a replay reaches the game's end.
    EXPECT_EQ(chess.whatAt("e2"), "bp");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
    chess.setStartPosition(moves);
    EXPECT_EQ(chess.whatAt("e2"), "wK");
    EXPECT_EQ(chess.whatAt("e6"), "bK");
}

// Chess960 castling is recorded as "00**" for the king's side and "000*" for the queen's side.
// Both fill the four characters of an ordinary record, but they name no squares.
TEST(PgnReading, SetupTagSwitchesChess960CastlingOn) {
    ChessManager chess;
    chess.setStartPosition("");
    const std::string moves = chess.getMovesFromPGN(
        "[Variant \"Chess960\"]\n[SetUp \"1\"]\n[FEN \"r1k4r/pppppppp/8/8/8/8/PPPPPPPP/R1K4R w "
        "HAha - 0 1\"]\n\n1. O-O O-O-O 2. d4 e5 *");
    EXPECT_EQ(moves, "00**000*d2d4e7e5");
    EXPECT_FALSE(chess.c0_errflag);
    EXPECT_TRUE(chess.c0_fischer);
    // Replaying shows the squares that the records leave out. White's king goes from c1 to g1 and
    // the rook from h1 to f1. Black's king already stands on c8 and stays there while the rook
    // goes from a8 to d8.
    chess.setStartPosition(moves);
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.whatAt("f1"), "wR");
    EXPECT_EQ(chess.whatAt("c8"), "bK");
    EXPECT_EQ(chess.whatAt("d8"), "bR");
}

// The castling field "ha" grants rights to black only. White's O-O is refused although the squares
// between king and rook are empty, and since it is the first move, nothing has been read by then.
TEST(PgnReading, Chess960CastlingTheDescriptorDoesNotAllowFails) {
    ChessManager chess;
    chess.setStartPosition("");
    chess.c0_PG_viewer = false;
    chess.getMovesFromPGN(
        "[SetUp \"1\"]\n[FEN \"r1k4r/pppppppp/8/8/8/8/PPPPPPPP/R1K4R w "
        "ha - 0 1\"]\n\n1. O-O O-O-O *");
    EXPECT_TRUE(chess.c0_errflag);
    EXPECT_EQ(chess.c0_PG_1, "");
}

// An address ends at a space or at a closing brace. If the brace were taken into the link, the
// comment would never close and the moves after it would be lost. The two escaped bytes are the
// UTF-8 form of the » sign.
TEST(PgnReading, WebAddressesBecomeLinksAndCommentsStillCloseWhereWritten) {
    ChessManager chess;
    ChessManagerProbe probe(chess);
    EXPECT_EQ(probe.replUrl("see http://a.org/x now"),
              "see <a href='http://a.org/x' target='blank' >link\xC2\xBB</a> now");
    EXPECT_EQ(probe.replUrl("{https://b.org/y}"),
              "{<a href='https://b.org/y' target='blank' >link\xC2\xBB</a>}");
    EXPECT_EQ(probe.replUrl("no address"), "no address");
    chess.setStartPosition("");
    // The address runs right up to the brace, so finding e5 and Nf3 proves that the comment closed
    // there.
    EXPECT_EQ(chess.getMovesFromPGN("1. e4 {see https://lichess.org/abc} e5 2. Nf3"),
              "e2e4e7e5g1f3");
    EXPECT_FALSE(chess.c0_errflag);
}

TEST(PgnReading, TextEndingAnywhereEndsTheWalkCleanly) {
    // Every prefix of a rich game is read without a crash or a hang, and what the prefix
    // holds of the game comes back.
    const std::string game =
        "[Event \"Cut \\\"anywhere\\\" ]\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w "
        "KQkq - 0 1\"]\n\n1. e4 {a {nested} comment} e5 (1... c5 2. Nf3 $14) 2. Nf3 $1 Nc6 3. "
        "Bb5 a6 $2 4. Ba4 Nf6 5. O-O 1-0";
    // The bound is inclusive, so the loop covers both the empty text and the whole game.
    for (std::size_t length = 0; length <= game.size(); ++length) {
        // A new instance for each length is needed, since a starting position taken from a FEN tag
        // would be kept for the next read.
        ChessManager chess;
        chess.setStartPosition("");
        chess.c0_PG_viewer = false;
        const std::string moves = chess.getMovesFromPGN(game.substr(0, length));
        // The expected list is cut to the length of the result, so any prefix of the true list
        // passes, but a wrong or surplus move does not. The error flag is left out because it
        // depends on the cut: text ending inside a tag is a failure, text ending between moves is
        // not.
        EXPECT_EQ(moves,
                  std::string("e2e4e7e5g1f3b8c6f1b5a7a6b5a4g8f6e1g1[0]").substr(0, moves.size()))
            << length;
        const std::string fen = chess.getFEN();
        EXPECT_EQ(fen.substr(0, fen.find(' ')), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR")
            << length;
    }
}

// One closed tag before the broken one does not rescue the read: the result is empty. The message
// reaches the log because the viewer flag is on by default.
TEST(PgnReading, UnclosedHeaderTagFails) {
    ChessManager chess;
    chess.setStartPosition("");
    LogCapture log;
    EXPECT_EQ(chess.getMovesFromPGN("[Event \"x\"]\n[Site \"somewhere"), "");
    EXPECT_TRUE(chess.c0_errflag);
    EXPECT_TRUE(log.contains("Header tag not closed"));
}

// A bracket inside quotes does not end the tag, and a backslash before a quote keeps the value
// open. Stopping at the first closing bracket would cut the Event value after "Open [A". The
// backslashes are stored too, since values are kept as written.
TEST(PgnReading, TagValuesMayHoldBracketsAndEscapedQuotes) {
    ChessManager chess;
    chess.setStartPosition("");
    EXPECT_EQ(chess.getMovesFromPGN("[Event \"Open [A] \\\"B\\\"\"]\n[Round \"1.2\"]\n1. d4 *"),
              "d2d4");
    ASSERT_EQ(chess.c0_PGN_header.size(), 2u);
    EXPECT_EQ(chess.c0_PGN_header[0], "Event \"Open [A] \\\"B\\\"\"");
    EXPECT_EQ(chess.c0_PGN_header[1], "Round \"1.2\"");
}

// The walk ends at the first result, 1-0, so neither the second header nor d4 d5 is added to the
// first game.
TEST(PgnReading, AFollowingGamesHeaderIsNotTakenForThisGames) {
    ChessManager chess;
    chess.setStartPosition("");
    EXPECT_EQ(chess.getMovesFromPGN("[Event \"A\"]\n\n1. e4 e5 1-0\n\n[Event \"B\"]\n\n1. d4 d5 "
                                    "0-1\n"),
              "e2e4e7e5");
    ASSERT_EQ(chess.c0_PGN_header.size(), 1u);
    EXPECT_EQ(chess.c0_PGN_header[0], "Event \"A\"");
}

// Once startFEN is set, the FEN tag of a later text does not replace it. The second game is
// therefore tried with the rook on h1, from where Ra8 is impossible, and the read fails. Use a new
// instance for each unrelated game.
TEST(PgnReading, ALaterReadKeepsTheFirstStartingPosition) {
    ChessManager chess;
    chess.setStartPosition("");
    chess.c0_PG_viewer = false;
    chess.getMovesFromPGN("[FEN \"4k3/8/8/8/8/8/8/4K2R w K - 0 1\"]\n1. Rh8+ *");
    EXPECT_EQ(chess.c0_PG_1, "h1h8");
    chess.getMovesFromPGN("[FEN \"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1\"]\n1. Ra8+ *");
    EXPECT_EQ(chess.startFEN, "4k3/8/8/8/8/8/8/4K2R w K - 0 1");
    EXPECT_TRUE(chess.c0_errflag);
}

TEST(PgnReading, WalkGuardAndGlyphTableStayInPlace) {
    ChessManager chess;
    chess.setStartPosition("");
    ChessManagerProbe probe(chess);
    // The text is walked from the current position onwards only; the guard never trips on
    // ordinary text, however long.
    std::string longText;
    // Each pass adds seven characters, so the move comes after 14000 characters of comments and
    // glyphs.
    for (int i = 0; i < 2000; ++i) longText += "{c} $1 ";
    EXPECT_FALSE(probe.parseString(longText + "1. e4"));
    EXPECT_EQ(chess.c0_PG_1, "e2e4");
    // If a later parse appended the glyphs a second time, the string would differ from this copy.
    const std::string table = chess.c0_NAGs;
    EXPECT_FALSE(probe.parseString("1. d4"));
    EXPECT_EQ(chess.c0_NAGs, table);
}

TEST(AnnotationGlyphs, TableHoldsEveryEntryInItsFormat) {
    ChessManager chess;
    ChessManagerProbe(chess).nagsDefine();
    const std::string& table = chess.c0_NAGs;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(table.rfind("[0] null annotation [1] good move ('!') ", 0), 0u);
    EXPECT_EQ(table.substr(table.size() - 5), "[xyz]");
    int entries = 0;
    // Counting opening brackets counts entries only as long as no description contains one. With
    // one entry for each number from 0 to 154, which makes 155, seven of the 162 glyphs have
    // higher numbers.
    for (std::size_t at = table.find('['); at != std::string::npos; at = table.find('[', at + 1)) {
        ++entries;
    }
    EXPECT_EQ(entries, 163);  // 162 glyphs and the end mark
    // Numbers without an entry, such as 155 and 196, give an empty description. The backslash in
    // the row for 4 keeps two question marks and a quote from forming a trigraph under older
    // language standards.
    const struct {
        int n;
        const char* description;
    } expected[] = {
        {2, "poor move ('?')"},
        {3, "very good move ('!!')"},
        {4, "very poor move ('?\?')"},
        {5, "speculative move ('!?')"},
        {6, "questionable move ('?!')"},
        {14, "White has a slight advantage (+=)"},
        {20, "White has a crushing advantage (Black should resign) (+--)"},
        {139, "Black has severe time control pressure"},
        {140, "With the idea"},
        {145, "Editors Remark ('RR')"},
        {146, "Novelty ('N')"},
        {154, "Bishops of same color"},
        {190, "Etc."},
        {195, "Backwards pawn"},
        {201, "Diagram ('D', '#')"},
        {155, ""},
        {189, ""},
        {196, ""},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(annotationGlyphDescription(table, e.n), e.description) << e.n;
    }
    for (int n = 0; n <= 154; ++n) EXPECT_NE(annotationGlyphDescription(table, n), "") << n;
}

}  // namespace
}  // namespace chessroom::rules
