// Algebraic notation: reading written moves into move records, and writing (and playing)
// move records as written moves.
#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "rules/chess_manager.h"
#include "tests/rules/chess_manager_probe.h"
#include "tests/rules/test_positions.h"

namespace chessroom::rules {
namespace {

using testing::afterMoves;
using testing::fromFen;

struct ReadCase {
    const char* fen;  // "" for the standard start
    const char* colour;
    const char* written;
    const char* record;  // "" when no piece can make the move
};

ChessManager position(const char* fen) {
    // The text is wrapped in a string because comparing two char pointers would compare addresses.
    return std::string(fen).empty() ? afterMoves("") : fromFen(fen);
}

// Both white pawns can take on d5, so the file letter in the written move has to decide between
// them.
constexpr const char* kPawnsE4C4 = "4k3/8/8/3p4/2P1P3/8/8/4K3 w - - 0 1";
constexpr const char* kPawnOnE7 = "8/4P3/8/8/8/8/8/k3K3 w - - 0 1";
// Both knights reach d2, one from the b-file and one from the f-file.
constexpr const char* kKnightsB1F3 = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
// Both rooks reach a3 along the same file, so only a rank digit or a full from-square can tell
// them apart.
constexpr const char* kRooksA1A5 = "4k3/8/8/R7/8/8/8/R3K3 w - - 0 1";
constexpr const char* kCastlingReady = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";

TEST(NotationReading, WrittenMovesGiveTheRecordOfThePieceThatMakesThem) {
    // Some rows are shorthand: "ed" gives no rank and is resolved to the e-pawn's capture on d5,
    // and a bare "e8" promotes to a queen. A king as promotion piece, or "=" with no letter,
    // yields no record. The colour argument decides whose piece is sought, not the side to move:
    // black's castling is read from a position where white is to move.
    const ReadCase cases[] = {
        {"", "w", "e4", "e2e4"},
        {"", "w", "Nf3", "g1f3"},
        {"", "w", "Nc3", "b1c3"},
        {"", "w", "e5", ""},
        {"", "w", "Nd2", ""},
        {"", "b", "e5", "e7e5"},
        {"", "b", "Nf6!?", "g8f6"},
        {"", "w", "e2-e4", "e2e4"},
        {"", "w", "Ng1-f3+", "g1f3"},
        {kPawnsE4C4, "w", "exd5", "e4d5"},
        {kPawnsE4C4, "w", "cxd5", "c4d5"},
        {kPawnsE4C4, "w", "ed", "e4d5"},
        {kPawnsE4C4, "w", "ed5", "e4d5"},
        {kPawnsE4C4, "w", "cXd5#", "c4d5"},
        {kPawnsE4C4, "w", "fe", ""},
        {kPawnOnE7, "w", "e8Q", "e7e8[Q]"},
        {kPawnOnE7, "w", "e8=Q", "e7e8[Q]"},
        {kPawnOnE7, "w", "e8=Q+", "e7e8[Q]"},
        {kPawnOnE7, "w", "e8=N", "e7e8[N]"},
        {kPawnOnE7, "w", "e8=n", "e7e8[N]"},
        {kPawnOnE7, "w", "e8", "e7e8[Q]"},
        {kPawnOnE7, "w", "e8=K", ""},
        {kPawnOnE7, "w", "e8=", ""},
        {kKnightsB1F3, "w", "Nbd2", "b1d2"},
        {kKnightsB1F3, "w", "Nfd2", "f3d2"},
        {kKnightsB1F3, "w", "Nd2", "f3d2"},  // first in list order: rank 3 before rank 1
        {kRooksA1A5, "w", "R1a3", "a1a3"},
        {kRooksA1A5, "w", "R5a3", "a5a3"},
        {kRooksA1A5, "w", "Ra1-a3", "a1a3"},
        {kCastlingReady, "w", "O-O", "e1g1[0]"},
        {kCastlingReady, "w", "0-0", "e1g1[0]"},
        {kCastlingReady, "w", "O-O-O", "e1c1[0]"},
        {kCastlingReady, "b", "O-O-O+", "e8c8[0]"},
        {kCastlingReady, "b", "0-0", "e8g8[0]"},
        {"", "w", "O-O", ""},
        {"4k3/8/8/8/8/8/8/4R1K1 w - - 0 1", "w", "O-O", ""},
        {"", "w", "", ""},
        {"", "w", "x", ""},
        {"", "w", "--", ""},
        {"", "w", "Z9", ""},
        {"", "w", "Qz9", ""},
    };
    for (const ReadCase& c : cases) {
        ChessManager chess = position(c.fen);
        // Reading has to leave the board as it found it, whether or not a piece is found for the
        // move.
        const std::string before = chess.curPositionList;
        EXPECT_EQ(ChessManagerProbe(chess).fromCraftyStandard(c.written, c.colour), c.record)
            << c.written << " in " << c.fen;
        EXPECT_EQ(chess.curPositionList, before) << c.written;
    }
}

TEST(NotationReading, CastlingIsRefusedWhenNotLegal) {
    // The f1 square is attacked by the black rook on f8.
    ChessManager chess = fromFen("4kr2/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    ChessManagerProbe probe(chess);
    EXPECT_EQ(probe.fromCraftyStandard("O-O", "w"), "");
    // On the queen side the king crosses d1 and lands on c1. The rook on f8 attacks neither, so
    // this wing stays open while the other is refused.
    EXPECT_EQ(probe.fromCraftyStandard("O-O-O", "w"), "e1c1[0]");
}

TEST(NotationReading, ReadingAPromotionLogsNothing) {
    ChessManager chess = fromFen(kPawnOnE7);
    LogCapture log;
    // doMoveTo logs when a promotion has no choice set, and it takes the choice from
    // c0_from_engine_become. Reading must trigger neither effect: the rook is known from the text
    // alone and the field stays empty.
    EXPECT_EQ(ChessManagerProbe(chess).fromCraftyStandard("e8=R", "w"), "e7e8[R]");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(chess.c0_from_engine_become, "");
}

TEST(NotationReading, Chess960CastlingTextGivesItsCode) {
    ChessManager chess = afterMoves("");
    // With this flag set, castling text becomes a four-character code, as wide as a pair of
    // squares. It is returned even here, where bishop and knight still stand between king and
    // rook, while the standard rules give an empty record for the same position.
    chess.c0_fischer = true;
    ChessManagerProbe probe(chess);
    EXPECT_EQ(probe.fromCraftyStandard("O-O", "w"), "00**");
    EXPECT_EQ(probe.fromCraftyStandard("0-0-0", "b"), "000*");
}

struct WriteCase {
    const char* fen;
    const char* colour;
    const char* record;
    const char* written;
};

TEST(NotationWriting, RecordsAreWrittenInShortAlgebraicNotation) {
    // A from-file is added when another piece of the kind can reach the target, as in "Rad1".
    // Rooks on a1 and a5 share a file, so the full square is written: "Ra1-a3", or "Ra1xa3" for a
    // capture. With the second rook on h1, which cannot reach a3, plain "Ra3" is enough. Qc7 and
    // Qf7 stalemate the king, and since it is not in check they get no mark.
    const WriteCase cases[] = {
        {"", "w", "e2e4", "e4"},
        {"", "w", "g1f3", "Nf3"},
        {kPawnsE4C4, "w", "e4d5", "exd5"},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "w", "e5d6", "exd6"},
        {kPawnOnE7, "w", "e7e8[N]", "e8=N"},
        {kPawnOnE7, "w", "e7e8", "e8=Q"},
        {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", "w", "e7d8[Q]", "exd8=Q+"},
        {kKnightsB1F3, "w", "b1d2", "Nbd2"},
        {kRooksA1A5, "w", "a1a3", "Ra1-a3"},
        {"4k3/8/8/R7/8/p7/8/R3K3 w - - 0 1", "w", "a1a3", "Ra1xa3"},
        {"4k3/8/8/8/8/8/8/RN2K2R w - - 0 1", "w", "a1a3", "Ra3"},
        {"4k3/8/8/8/8/8/4K3/R6R w - - 0 1", "w", "a1d1", "Rad1"},
        {"4k3/8/8/8/8/2Q5/8/Q3KQ2 w - - 0 1", "w", "c3c1", "Qc3-c1"},
        {kCastlingReady, "w", "e1g1[0]", "O-O"},
        {kCastlingReady, "b", "e8c8[0]", "O-O-O"},
        {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", "w", "e1g1[0]", "O-O"},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", "w", "a1a8", "Ra8+"},
        {"6k1/5ppp/8/8/8/8/8/R3K3 w - - 0 1", "w", "a1a8", "Ra8#"},
        {"k7/8/1Q6/8/8/8/8/4K3 w - - 0 1", "w", "b6c7", "Qc7"},
        {"7k/8/6Q1/8/8/8/8/4K3 w - - 0 1", "w", "g6f7", "Qf7"},
        {"", "b", "e2e4", ""},
        {"", "w", "e2e5", ""},
        {"", "w", "e3e4", ""},
        {"", "w", "e2", ""},
        {"", "w", "z9e4", ""},
    };
    for (const WriteCase& c : cases) {
        ChessManager chess = position(c.fen);
        const std::string before = chess.curPositionList;
        const TURN side = chess.curMovingSide;
        const std::string written = ChessManagerProbe(chess).toCraftyStandard(c.record, c.colour);
        EXPECT_EQ(written, c.written) << c.record << " in " << c.fen;
        // An empty result means the move was refused, and a refusal must leave both board and turn
        // untouched.
        if (written.empty()) {
            EXPECT_EQ(chess.curPositionList, before) << c.record;
            EXPECT_EQ(chess.curMovingSide, side) << c.record;
        } else {
            // The turn is flipped from what it was, not set from the colour argument. Black's
            // castling row starts with white to move and still has to end with the other side.
            EXPECT_NE(chess.curMovingSide, side) << c.record;
        }
        EXPECT_EQ(chess.curMovesList, "") << c.record;
    }
}

TEST(NotationWriting, WritingPlaysTheMoveUnrecorded) {
    ChessManager chess = afterMoves("");
    ChessManagerProbe probe(chess);
    EXPECT_EQ(probe.toCraftyStandard("e2e4", "w"), "e4");
    EXPECT_EQ(chess.whatAt("e4"), "wp");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
    // The double step is stored as for a played move, so an en passant reply can follow, though
    // neither record nor queue receives anything.
    EXPECT_EQ(chess.c0_lastmovepawn, 5);
    EXPECT_EQ(chess.curMovesList, "");
    EXPECT_EQ(chess.movesToDo, "");
    EXPECT_EQ(probe.toCraftyStandard("e7e5", "b"), "e5");
    EXPECT_EQ(probe.toCraftyStandard("g1f3", "w"), "Nf3");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
}

TEST(NotationWriting, Chess960CastlingCodesAreWrittenWithZeros) {
    ChessManager chess;
    chess.c0_fischer = true;
    // The start position must be assigned before setStartPosition, which builds the board from it.
    // Kings stand on the b-file here, so the king side takes white's from b1 to g1.
    chess.startFEN = "rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w HAha - 0 1";
    chess.setStartPosition("");
    ChessManagerProbe probe(chess);
    EXPECT_EQ(probe.toCraftyStandard("00**", "w"), "0-0");
    EXPECT_EQ(chess.whatAt("g1"), "wK");
    EXPECT_EQ(chess.curMovingSide, PLAYER_2);
    EXPECT_EQ(probe.toCraftyStandard("000*", "b"), "0-0-0");
    // The rook has come from a8 to d8, the same square as in standard queen-side castling.
    EXPECT_EQ(chess.whatAt("d8"), "bR");
    // Both white wings are closed now, and the descriptor's king record is stale.
    EXPECT_EQ(probe.toCraftyStandard("00**", "w"), "");
    // Two moves were written and the third refused, so the turn is white's again.
    EXPECT_EQ(chess.curMovingSide, PLAYER_1);
}

TEST(NotationRoundTrip, EveryLegalMoveOfAPositionReadsBackFromItsWrittenForm) {
    // A crowded middle game with pins, promotions both ways and several same-kind pieces.
    const char* fens[] = {
        "r3k2r/pPp2ppp/1n3n2/3Pp3/1N2N3/5Q2/P1P2PpP/R3K2R w KQkq e6 0 1",
        "r3k2r/pPp2ppp/1n3n2/3Pp3/1N2N3/5Q2/P1P2PpP/R3K2R b KQkq - 0 1",
        "4k3/8/8/2Q1Q3/8/2Q5/8/4K3 w - - 0 1",
        "1r2k3/8/8/3N1N2/8/3N1N2/8/R3K2R w KQ - 0 1",
    };
    for (const char* fen : fens) {
        ChessManager chess = fromFen(fen);
        const std::string colour = chess.curMovingSide == PLAYER_1 ? "w" : "b";
        int moves = 0;
        for (int from = 0; from < 64; ++from) {
            // Index 0 is a1 and 63 is h8. Index 12, for example, gives file 4 and rank 1 counted
            // from zero, which is e2.
            const std::string f{static_cast<char>('a' + from % 8),
                                static_cast<char>('1' + from / 8)};
            // An empty square gives an empty string and is skipped here as well, so the piece
            // letter can be read below without a length check.
            if (chess.whatAt(f).substr(0, 1) != colour) continue;
            for (int to = 0; to < 64; ++to) {
                const std::string t{static_cast<char>('a' + to % 8),
                                    static_cast<char>('1' + to / 8)};
                // The first pass covers ordinary moves and queen promotions, the second just
                // knight promotions. Other moves skip the second pass, so none is counted twice.
                for (const char* promotion : {"", "[N]"}) {
                    const bool promotes = chess.whatAt(f)[1] == 'p' && (t[1] == '8' || t[1] == '1');
                    if (!promotes && promotion[0] != 0) continue;
                    const char letter = promotion[0] != 0 ? 'N' : 'Q';
                    // The choice is in place while dCanBeMoved tries the move. It is assigned anew
                    // on each pass, so the early continue below cannot carry an old letter
                    // forward.
                    chess.c0_from_engine_become = promotes ? std::string(1, letter) : std::string();
                    if (!chess.dCanBeMoved(f, t)) continue;
                    std::string record = f + t + (promotes ? (promotion[0] ? "[N]" : "[Q]") : "");
                    // A king's ordinary step covers one file at most, so a legal move from e to g
                    // or c can only be castling, whose record needs the [0] suffix.
                    if (chess.whatAt(f)[1] == 'K' && (f == "e1" || f == "e8") &&
                        (t[0] == 'g' || t[0] == 'c')) {
                        record = f + t + "[0]";
                    }
                    // The choice is cleared so that reading has to take the promotion piece from
                    // the written text.
                    chess.c0_from_engine_become = "";
                    // Writing plays the move, so each one gets a fresh manager. The original is
                    // used just for reading and stays valid for the whole scan.
                    ChessManager writer = fromFen(fen);
                    const std::string written =
                        ChessManagerProbe(writer).toCraftyStandard(record, colour);
                    ASSERT_FALSE(written.empty()) << record << " in " << fen;
                    EXPECT_EQ(ChessManagerProbe(chess).fromCraftyStandard(written, colour), record)
                        << written << " in " << fen;
                    ++moves;
                }
            }
        }
        // Without a lower bound the test would pass even if the scan found no legal moves at all.
        EXPECT_GT(moves, 10) << fen;
    }
}

}  // namespace
}  // namespace chessroom::rules
