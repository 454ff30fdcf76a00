// Executing, recording, replaying and taking back moves.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/log.h"
#include "rules/chess_manager.h"
#include "tests/rules/chess_manager_probe.h"
#include "tests/rules/test_positions.h"

namespace chessroom::rules {
namespace {

using testing::afterMoves;
using testing::fromFen;
using testing::kStartList;
using testing::play;

// Everything a move can change, for before/after comparisons.
struct Snapshot {
    std::string list, moves, queue, become;
    TURN side;
    int lastMovePawn;
    bool flags[8];
    bool isMoving;

    // Each field is a copy, so moves played later on the same manager leave the snapshot as it
    // was. The constructor packs the flags in one fixed order, which is what lets operator==
    // compare them by index. c0_from_engine_become is not captured, so two equal snapshots say
    // nothing about the pending promotion choice.
    explicit Snapshot(const ChessManager& c)
        : list(c.curPositionList),
          moves(c.curMovesList),
          queue(c.movesToDo),
          become(c.c0_become),
          side(c.curMovingSide),
          lastMovePawn(c.c0_lastmovepawn),
          flags{c.c0_wKingmoved,  c.c0_bKingmoved,  c.c0_wLRockmoved, c.c0_wRRockmoved,
                c.c0_bLRockmoved, c.c0_bRRockmoved, c.c0_w00,         c.c0_b00},
          isMoving(c.isMoving) {}

    bool operator==(const Snapshot& o) const {
        // Built-in arrays compared with == would compare addresses, not contents, so the flags
        // need their own loop.
        for (int i = 0; i < 8; ++i) {
            if (flags[i] != o.flags[i]) return false;
        }
        return list == o.list && moves == o.moves && queue == o.queue && become == o.become &&
               side == o.side && lastMovePawn == o.lastMovePawn && isMoving == o.isMoving;
    }
};

TEST(MoveExecution, PawnAdvanceRewritesItsEntryInPlaceAndRecords) {
    ChessManager chess = afterMoves("");
    chess.doMoveTo("e2", "e4");
    // The expected list is the start list with four characters overwritten by four others. Its
    // length and the order of its entries stay the same, so an implementation that erased the
    // entry and appended a new one would fail here.
    std::string expected = kStartList;
    expected.replace(expected.find("wpe2"), 4, "wpe4");
    EXPECT_EQ(chess.curPositionList, expected);
    EXPECT_EQ(chess.curMovesList, "e2e4");
    EXPECT_EQ(chess.movesToDo, "e2e4");
    EXPECT_TRUE(chess.isMoving);
    // A double step stores the pawn's file counted from a = 1, so the e-file gives 5. The en
    // passant test below sees 4 after d7d5.
    EXPECT_EQ(chess.c0_lastmovepawn, 5);
    // doMoveTo does not pass the turn: white is still to move after its own e2e4. Replaying a
    // moves list does pass it, as the next test shows.
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
}

TEST(MoveExecution, ReplayedMovesListSetsPositionWithoutQueueing) {
    ChessManager chess;
    // The queue is seeded with a move that is not in the replayed list, so the test notices both a
    // replay that appends to the queue and one that clears it.
    chess.movesToDo = "g1f3";
    chess.setStartPosition("e2e4e7e5");
    // Replay switches sides after each record, so two half-moves bring the turn back to white.
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
    EXPECT_EQ(chess.whatAt("e4"), "wp");
    EXPECT_EQ(chess.whatAt("e5"), "bp");
    EXPECT_EQ(chess.c0_lastmovepawn, 5);
    EXPECT_EQ(chess.curMovesList, "e2e4e7e5");
    EXPECT_EQ(chess.movesToDo, "g1f3");
    EXPECT_FALSE(chess.isMoving);
}

struct CastlingCase {
    const char* fen;
    const char* from;
    const char* to;
    // The two entries are the first four characters of a list entry after castling: colour, piece
    // letter and new square, without the separator.
    const char* kingEntry;
    const char* rookEntry;
    // The record names just the king's squares plus [0], while the queue also carries the rook's
    // squares before the same suffix. White's king side gives e1g1[0] against e1g1h1f1[0].
    const char* record;
    const char* queue;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// CastlingCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CastlingCase& c, std::ostream* os) {
    *os << c.from << c.to << " in " << c.fen;
}

class Castling : public ::testing::TestWithParam<CastlingCase> {};

TEST_P(Castling, MovesKingAndRookInPlaceAndRecordsBracketZero) {
    const auto& c = GetParam();
    ChessManager chess = fromFen(c.fen);
    // This must be a copy, because doMoveTo rewrites curPositionList in place.
    const std::string before = chess.curPositionList;
    chess.doMoveTo(c.from, c.to);
    EXPECT_EQ(chess.curMovesList, c.record);
    EXPECT_EQ(chess.movesToDo, c.queue);
    EXPECT_EQ(chess.getLastMove(), c.record);
    // The king starts on rank 1 for white and on rank 8 for black, so the rank character of the
    // from-square tells which side's flags to check.
    const bool white = c.from[1] == '1';
    EXPECT_TRUE(white ? chess.c0_w00 : chess.c0_b00);
    EXPECT_TRUE(white ? chess.c0_wKingmoved : chess.c0_bKingmoved);
    // Same list with the king's and the rook's square renamed where they stood.
    EXPECT_EQ(chess.curPositionList.size(), before.size());
    // The first two characters of the king's entry joined to the from-square give its old entry:
    // "wK" + "e1" is "wKe1". Finding the new entry at that same offset shows that it was renamed
    // where it stood.
    EXPECT_EQ(chess.curPositionList.find(c.kingEntry),
              before.find(std::string(c.kingEntry, 2) + c.from));
    EXPECT_NE(chess.curPositionList.find(c.rookEntry), std::string::npos);
}

// One position serves all four cases, with just the side to move changed. The king goes two files
// either way, and the rook lands on the square the king crossed: h1 to f1 or a1 to d1 for white,
// and the same files on rank 8 for black.
INSTANTIATE_TEST_SUITE_P(
    BothSidesBothWings, Castling,
    ::testing::Values(CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "g1", "wKg1",
                                   "wRf1", "e1g1[0]", "e1g1h1f1[0]"},
                      CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1", "c1", "wKc1",
                                   "wRd1", "e1c1[0]", "e1c1a1d1[0]"},
                      CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "g8", "bKg8",
                                   "bRf8", "e8g8[0]", "e8g8h8f8[0]"},
                      CastlingCase{"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8", "c8", "bKc8",
                                   "bRd8", "e8c8[0]", "e8c8a8d8[0]"}));

TEST(MoveExecution, CastlingInTheStandardGameAndTakingItBack) {
    const std::string opening = "e2e4e7e5g1f3b8c6f1c4f8c5";
    ChessManager chess = afterMoves(opening);
    // Emptying the queue leaves the castling as its sole content, so the check below can compare
    // the whole string.
    chess.movesToDo = "";
    play(chess, "e1", "g1");
    EXPECT_EQ(chess.curMovesList, opening + "e1g1[0]");
    EXPECT_EQ(chess.movesToDo, "e1g1h1f1[0]");
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.whatAt("f1"), "wR");
    // The entries stay where the king and rook stood in the start list.
    EXPECT_EQ(chess.curPositionList.substr(60, 10), "wKg1;wBc4;");

    // The castling record is seven characters long, and taking it back must drop it with its
    // suffix. The flags return to false because the remaining opening moves neither king.
    chess.takeBack();
    EXPECT_EQ(chess.curMovesList, opening);
    EXPECT_EQ(chess.whatAt("e1"), "wK");
    EXPECT_EQ(chess.whatAt("h1"), "wR");
    EXPECT_FALSE(chess.c0_wKingmoved);
    EXPECT_FALSE(chess.c0_w00);
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
    EXPECT_EQ(chess.movesToDo, "e1g1h1f1[0]");  // the presentation's queue is left alone
}

TEST(MoveExecution, PromotionChangesThePieceLetterInPlace) {
    ChessManager chess = fromFen("2r1k3/3P4/8/8/8/8/4P3/4K3 w - - 0 1");
    // The copy is made before any move, so the advance to d8 and the capture on c8 both start from
    // the same position.
    ChessManager capture = chess;
    const auto pawnAt = chess.curPositionList.find("wpd7");

    // The promotion piece has to be in this field before doMoveTo runs, since the call itself
    // takes just the two squares.
    chess.c0_from_engine_become = "N";
    chess.doMoveTo("d7", "d8");
    EXPECT_EQ(chess.curPositionList.find("wNd8"), pawnAt);
    EXPECT_EQ(chess.curMovesList, "d7d8[N]");
    EXPECT_EQ(chess.movesToDo, "d7d8[N]");
    EXPECT_EQ(chess.getLastMove(), "d7d8[N]");

    capture.c0_from_engine_become = "R";
    capture.doMoveTo("d7", "c8");
    EXPECT_EQ(capture.whatAt("c8"), "wR");
    // The captured rook's entry leaves the list; otherwise c8 would be held by two pieces.
    EXPECT_EQ(capture.curPositionList.find("bRc8"), std::string::npos);
    EXPECT_EQ(capture.curMovesList, "d7c8[R]");
    EXPECT_EQ(capture.c0_from_engine_become, "R");  // kept until the caller writes it
}

TEST(MoveExecution, PromotionWithoutChoiceBecomesQueenAndLogs) {
    ChessManager chess = fromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // The capture has to exist before the move, because the message is logged while doMoveTo runs.
    LogCapture log;
    chess.doMoveTo("a7", "a8");
    EXPECT_EQ(chess.whatAt("a8"), "wQ");
    EXPECT_EQ(chess.curMovesList, "a7a8[Q]");
    EXPECT_EQ(chess.getLastMove(), "a7a8[Q]");
    EXPECT_TRUE(log.contains("promote engine test"));
    // A replayed promotion keeps its piece.
    ChessManager replayed = fromFen("4k3/P7/8/8/8/8/8/4K3 w - - 0 1");
    // In a replay the piece comes from the bracket in the record, so the bishop appears although
    // no choice was set. The turn also passes to black, unlike after a plain doMoveTo.
    replayed.setStartPosition("a7a8[B]");
    EXPECT_EQ(replayed.whatAt("a8"), "wB");
    EXPECT_EQ(replayed.curMovingSide, PLAYER_2);
}

TEST(MoveExecution, EnPassantRemovesThePassedPawnAndQueuesOnlyTheCapturer) {
    ChessManager chess = afterMoves("e2e4a7a6e4e5d7d5");
    EXPECT_EQ(chess.c0_lastmovepawn, 4);
    chess.movesToDo = "";
    // The target d6 is empty, and the move counts as a capture because c0_lastmovepawn names the
    // d-file. The black pawn is removed from d5, not from the target square, and neither record
    // nor queue marks this.
    chess.doMoveTo("e5", "d6");
    EXPECT_EQ(chess.whatAt("d5"), "");
    EXPECT_EQ(chess.whatAt("d6"), "wp");
    EXPECT_EQ(chess.curMovesList, "e2e4a7a6e4e5d7d5e5d6");
    EXPECT_EQ(chess.movesToDo, "e5d6");
    // A move that is not a pawn's double step resets the value, so the right to capture en passant
    // lasts for one reply.
    EXPECT_EQ(chess.c0_lastmovepawn, 0);
}

TEST(MoveExecution, CornerMovesAndCapturesCloseCastling) {
    struct Case {
        const char* fen;
        const char* from;
        const char* to;
        // A pointer to member lets each row name the flag it expects, and the loop reads it with
        // the .* operator.
        bool ChessManager::*flag;
    };
    // The capture h1 to h8 has two rows because it closes a wing for both sides: white's rook has
    // left its corner and black's has been taken on its own. The last two rows step the king to
    // f1, once onto an empty square and once capturing.
    const Case cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h5", &ChessManager::c0_wRRockmoved},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h8", &ChessManager::c0_wRRockmoved},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1", "h8", &ChessManager::c0_bRRockmoved},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1", "a8", &ChessManager::c0_bLRockmoved},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8", "a1", &ChessManager::c0_wLRockmoved},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8", "a2", &ChessManager::c0_bLRockmoved},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "h8", "g8", &ChessManager::c0_bRRockmoved},
        {"4k3/8/8/8/8/8/8/R3K1nR w KQ - 0 1", "e1", "f1", &ChessManager::c0_wKingmoved},
        {"4k3/8/8/8/8/8/8/R3Kn1R w KQ - 0 1", "e1", "f1", &ChessManager::c0_wKingmoved},
    };
    for (const auto& c : cases) {
        ChessManager chess = fromFen(c.fen);
        chess.doMoveTo(c.from, c.to);
        EXPECT_TRUE(chess.*c.flag) << c.fen << " " << c.from << c.to;
    }
    // A bishop capturing a rook on h8 closes black's king side like a rook capture does.
    ChessManager bishop = fromFen("4k2r/8/8/8/8/8/8/B3K3 w k - 0 1");
    bishop.doMoveTo("a1", "h8");
    EXPECT_TRUE(bishop.c0_bRRockmoved);
    EXPECT_FALSE(bishop.dCanBeMoved("e8", "g8"));
}

TEST(MoveExecution, TakeBackReplaysFromTheStartingPosition) {
    ChessManager chess = afterMoves("e2e4e7e5");
    chess.takeBack();
    EXPECT_EQ(chess.curMovesList, "e2e4");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
    // The value is 5 again because it is rebuilt by replaying e2e4.
    EXPECT_EQ(chess.c0_lastmovepawn, 5);
    chess.takeBack();
    chess.takeBack();  // nothing left: the start again
    EXPECT_EQ(chess.curPositionList, kStartList);
    EXPECT_EQ(chess.curMovesList, "");

    // Black moves first in this position, so the replay must take the side to move from the saved
    // position and not assume white.
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K3 b - - 0 1";
    ChessManager fromSaved = fromFen(fen);
    play(fromSaved, "e8", "d8");
    play(fromSaved, "e2", "e4");
    fromSaved.takeBack();
    EXPECT_EQ(fromSaved.curMovesList, "e8d8");
    EXPECT_EQ(fromSaved.whatAt("e2"), "wp");
    EXPECT_EQ(fromSaved.curMovingSide, PLAYER_1);
    fromSaved.takeBack();
    fromSaved.takeBack();
    // getFEN ends its text with a space, which the loaded string does not have.
    EXPECT_EQ(fromSaved.getFEN(), fen + " ");
}

TEST(MoveExecution, GetLastMoveReadsTheLastRecord) {
    // The function reads curMovesList alone, so no position is set up. Records are four
    // characters, or seven with a bracket, and the last row checks that a bracket in an earlier
    // record does not confuse the split.
    const struct {
        const char* moves;
        const char* last;
    } cases[] = {{"", ""},
                 {"e2e4", "e2e4"},
                 {"e2e4e7e5g1f3b8c6f1c4f8c5e1g1[0]", "e1g1[0]"},
                 {"a7a8[Q]", "a7a8[Q]"},
                 {"a7a8[Q]e8d8", "e8d8"}};
    for (const auto& c : cases) {
        ChessManager chess;
        chess.curMovesList = c.moves;
        EXPECT_EQ(chess.getLastMove(), c.last) << c.moves;
    }
}

TEST(MoveExecution, MovesOutsideTheContractChangeNothing) {
    const struct {
        const char* fen;
        const char* from;
        const char* to;
    } cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "d4", "d5"},   // empty from-square
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "d3"},   // diagonal onto empty, nothing beside
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e2"},   // null move
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "e9"},   // off the board
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2x", "e3"},  // not a square name
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "", ""},
    };
    for (const auto& c : cases) {
        ChessManager chess = fromFen(c.fen);
        // An accepted move would overwrite this with 0 or a file number, so a nonzero start value
        // exposes a reset that happens before the move is rejected. It has to be set before the
        // snapshot is taken.
        chess.c0_lastmovepawn = 3;
        const Snapshot before(chess);
        chess.doMoveTo(c.from, c.to);
        EXPECT_TRUE(Snapshot(chess) == before) << c.from << c.to;
    }
    ChessManager chess = fromFen("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    const Snapshot before(chess);
    // moveTo is called directly through the probe, so it must turn down text that names no square
    // without relying on doMoveTo's checks.
    ChessManagerProbe(chess).moveTo("0-96", "25", true);
    ChessManagerProbe(chess).moveTo("", "", true);
    EXPECT_TRUE(Snapshot(chess) == before);
}

TEST(MoveExecution, GarbageMovesListNeverBreaksTheList) {
    const char* lists[] = {
        "e2e4e2",           "zzzz",       "e1e1", "e2e4[", "e2e4[Q", "a1h8h8a1e1g1[0]",
        "\xff\xfe\x01\x02", "e7e8[x]d8d1"};
    for (const char* moves : lists) {
        ChessManager chess;
        chess.setStartPosition(moves);
        const std::string& list = chess.curPositionList;
        // This has to be an ASSERT: with a length that is not a multiple of five, the substr below
        // could start past the end and throw.
        ASSERT_EQ(list.size() % 5, 0u) << moves;
        for (std::size_t at = 0; at < list.size(); at += 5) {
            const std::string square = list.substr(at + 2, 2);
            // find returns the first occurrence, so a match at this very offset means no earlier
            // entry holds the same square. Run over the whole list, this proves that no two pieces
            // share a square.
            EXPECT_EQ(list.find(square), at + 2) << moves << ": " << list;
        }
        // The rejected text may also have reached the history, so taking back must cope with it
        // and still leave a position that can be written.
        chess.takeBack();
        EXPECT_FALSE(chess.getFEN().empty());
    }
}

}  // namespace
}  // namespace chessroom::rules
