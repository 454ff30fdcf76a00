// Move legality, check, checkmate and stalemate.
#include <gtest/gtest.h>

#include <cctype>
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
using testing::play;

// One row of the tables below. The first field doubles as the test's name, so it must be unique
// within its table.
struct MoveCase {
    const char* what;
    const char* position;  // a FEN text, or a moves list from the start when it has no "/"
    const char* from;
    const char* to;
    bool legal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MoveCase. Without it a failed case would be printed as raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.what << ": " << c.from << c.to << " in " << c.position;
}

// A FEN placement has slashes and a moves list has none, so one character tells them apart. An
// empty string counts as a moves list without moves and gives the start position.
ChessManager positionOf(const std::string& position) {
    return position.find('/') != std::string::npos ? fromFen(position) : afterMoves(position);
}

// Parameterised fixture for the tables. The plain tests further down share its name as their suite
// name but do not use it.
class Legality : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Legality, DCanBeMovedAnswersForThePieceOnTheFromSquare) {
    const auto& c = GetParam();
    ChessManager chess = positionOf(c.position);
    // Kept as text, so the comparison also notices a changed order of the entries, not just a
    // moved piece. The order matters because the check test reports the first attacker in the
    // list.
    const std::string listBefore = chess.curPositionList;
    EXPECT_EQ(chess.dCanBeMoved(c.from, c.to), c.legal) << c.what;
    EXPECT_EQ(chess.curPositionList, listBefore) << c.what;
}

std::string caseName(const ::testing::TestParamInfo<MoveCase>& info) {
    // GoogleTest accepts letters, digits and underscores in these names, so other characters are
    // replaced. Two labels that become equal this way would be rejected as duplicates.
    std::string name = info.param.what;
    for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // may hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

// Both sides hold both rights and the squares between kings and rooks are empty, so all four
// castlings are legal here.
constexpr const char* kCastle = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";

// The answer goes by the piece on the from square and not by whose turn it is, which is why
// black's e7e5 is legal with white to move. Names that are no squares, such as a9 or a2x, are
// answered with false.
INSTANTIATE_TEST_SUITE_P(StartPosition, Legality,
                         ::testing::Values(MoveCase{"pawn_one", "", "e2", "e3", true},
                                           MoveCase{"pawn_two", "", "e2", "e4", true},
                                           MoveCase{"knight_f3", "", "g1", "f3", true},
                                           MoveCase{"knight_h3", "", "g1", "h3", true},
                                           MoveCase{"pawn_three", "", "e2", "e5", false},
                                           MoveCase{"king_onto_own_pawn", "", "e1", "e2", false},
                                           MoveCase{"knight_onto_own_pawn", "", "b1", "d2", false},
                                           MoveCase{"black_while_white_moves", "", "e7", "e5",
                                                    true},
                                           MoveCase{"empty_from", "", "e4", "e5", false},
                                           MoveCase{"off_board_target", "", "a2", "a9", false},
                                           MoveCase{"bad_square_name", "", "a2x", "a3", false},
                                           MoveCase{"bishop_blocked", "", "c1", "e3", false}),
                         caseName);

// The exposed king is the least obvious case. King a5, pawns d5 and e5 and rook h5 share a rank.
// Taking en passant removes both pawns from it at once and opens the rook's line to the king. The
// same position without the rook is legal. The expired case adds one quiet move by each side,
// after which the capture is no longer allowed.
INSTANTIATE_TEST_SUITE_P(
    Pawns, Legality,
    ::testing::Values(
        MoveCase{"two_through_piece", "4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2", "e4", false},
        MoveCase{"two_onto_piece", "4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", "e2", "e4", false},
        MoveCase{"one_before_piece", "4k3/8/8/8/4n3/8/4P3/4K3 w - - 0 1", "e2", "e3", true},
        MoveCase{"straight_onto_enemy", "4k3/8/8/8/8/4n3/4P3/4K3 w - - 0 1", "e2", "e3", false},
        MoveCase{"black_two_blocked", "4k3/4p3/4N3/8/8/8/8/4K3 b - - 0 1", "e7", "e5", false},
        MoveCase{"diagonal_onto_empty", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", "e2", "d3", false},
        MoveCase{"diagonal_capture", "4k3/8/8/8/8/3n4/4P3/4K3 w - - 0 1", "e2", "d3", true},
        MoveCase{"backwards", "4k3/8/8/8/8/4P3/8/4K3 w - - 0 1", "e3", "e2", false},
        MoveCase{"promotion_push", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "a8", true},
        MoveCase{"promotion_capture", "1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7", "b8", true},
        MoveCase{"en_passant", "e2e4a7a6e4e5d7d5", "e5", "d6", true},
        MoveCase{"en_passant_black", "a2a3e7e5a3a4e5e4d2d4", "e4", "d3", true},
        MoveCase{"en_passant_expired", "e2e4a7a6e4e5d7d5h2h3h7h6", "e5", "d6", false},
        MoveCase{"en_passant_wrong_file", "e2e4a7a6e4e5d7d5", "e5", "f6", false},
        MoveCase{"en_passant_exposes_king", "8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", "e5", "d6", false},
        MoveCase{"en_passant_no_pin", "8/8/8/K2pP3/8/8/8/7k w - d6 0 1", "e5", "d6", true},
        MoveCase{"en_passant_file_without_pawn", "8/8/8/K3P3/8/8/8/7k w - d6 0 1", "e5", "d6",
                 false}),
    caseName);

// A pinned piece may still move along the line of the pin: the rook on e2 can go to e5 or take on
// e7, but d2 would uncover the king. The king may take the rook on e2 if it stands alone, but not
// while the one on d2 protects it. In check, a move is legal only if it ends the check, so d2e2
// passes and a1a2 does not.
INSTANTIATE_TEST_SUITE_P(
    PinsAndKings, Legality,
    ::testing::Values(
        MoveCase{"pinned_bishop", "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2", "d3", false},
        MoveCase{"pinned_rook_along_pin", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e5", true},
        MoveCase{"pinned_rook_takes_pinner", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "e7", true},
        MoveCase{"pinned_rook_off_pin", "4k3/4r3/8/8/8/8/4R3/4K3 w - - 0 1", "e2", "d2", false},
        MoveCase{"king_next_to_king", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "d4", false},
        MoveCase{"king_diagonal_to_king", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "e4", false},
        MoveCase{"king_away", "8/8/8/3k4/8/3K4/8/8 w - - 0 1", "d3", "c3", true},
        MoveCase{"king_onto_attacked", "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "e1", "e2", false},
        MoveCase{"king_along_attacked_rank", "4k3/8/8/8/8/8/r7/4K3 w - - 0 1", "e1", "f1", true},
        MoveCase{"king_takes_protected", "4k3/8/8/8/8/8/3rr3/4K3 w - - 0 1", "e1", "e2", false},
        MoveCase{"king_takes_unprotected", "4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", "e1", "e2", true},
        MoveCase{"king_two_squares_not_castling", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", "e1", "e3",
                 false},
        MoveCase{"must_answer_check", "4k3/4r3/8/8/8/8/8/R3K3 w Q - 0 1", "a1", "a2", false},
        MoveCase{"move_ignoring_check", "4k3/4r3/8/8/8/8/8/3RK3 w - - 0 1", "d1", "d2", false},
        MoveCase{"interpose", "4k3/4r3/8/8/8/8/3R4/4K3 w - - 0 1", "d2", "e2", true},
        MoveCase{"queen_line_blocked", "4k3/8/8/8/8/8/2P5/1Q2K3 w - - 0 1", "b1", "d3", false},
        MoveCase{"queen_knight_jump", "4k3/8/8/8/8/8/8/1Q2K3 w - - 0 1", "b1", "c3", false},
        MoveCase{"knight_jumps_over", "4k3/8/8/8/8/8/PPP5/1N2K3 w - - 0 1", "b1", "c3", true}),
    caseName);

// The king may not castle out of check, across an attacked square or onto one. The bishop on b5
// attacks f1 and so stops the king side but not the queen side. On b1 an attack does no harm,
// since just the rook passes there, but a piece on it blocks the way. In the last row both kings
// have gone out and come back: the path is clear, and the flag alone forbids castling.
INSTANTIATE_TEST_SUITE_P(
    CastlingRules, Legality,
    ::testing::Values(
        MoveCase{"white_king_side", kCastle, "e1", "g1", true},
        MoveCase{"white_queen_side", kCastle, "e1", "c1", true},
        MoveCase{"black_king_side", kCastle, "e8", "g8", true},
        MoveCase{"black_queen_side", kCastle, "e8", "c8", true},
        MoveCase{"in_check_king_side", "r3k2r/8/8/8/4r3/8/8/R3K2R w KQ - 0 1", "e1", "g1", false},
        MoveCase{"in_check_queen_side", "r3k2r/8/8/8/4r3/8/8/R3K2R w KQ - 0 1", "e1", "c1", false},
        MoveCase{"through_attacked_f1", "4k3/8/8/1b6/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false},
        MoveCase{"other_wing_fine", "4k3/8/8/1b6/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true},
        MoveCase{"onto_attacked_g1", "4k1r1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "g1", false},
        MoveCase{"through_attacked_d1", "3rk3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", false},
        MoveCase{"onto_attacked_c1", "2r1k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", false},
        MoveCase{"attacked_b1_is_fine", "1r2k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1", "c1", true},
        MoveCase{"occupied_b1", "4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1", "e1", "c1", false},
        MoveCase{"occupied_f1", "4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1", "e1", "g1", false},
        MoveCase{"no_queen_side_right", "4k3/8/8/8/8/8/8/R3K2R w K - 0 1", "e1", "c1", false},
        MoveCase{"no_king_side_right", "4k3/8/8/8/8/8/8/R3K2R w Q - 0 1", "e1", "g1", false},
        MoveCase{"black_through_d8", "r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", "e8", "c8", false},
        MoveCase{"black_other_wing", "r3k2r/8/8/8/8/8/8/3RK3 b kq - 0 1", "e8", "g8", true},
        MoveCase{"black_occupied_b8", "rn2k2r/8/8/8/8/8/8/4K3 b kq - 0 1", "e8", "c8", false},
        MoveCase{"after_king_moved", "e2e4e7e5e1e2e8e7e2e1e7e8g1f3g8f6f1c4f8c5", "e1", "g1",
                 false}),
    caseName);

TEST(Legality, CastlingRefusedInChess960Mode) {
    ChessManager chess = fromFen(kCastle);
    // Set after the position is read, so the rights are the ones that allow both castlings in
    // standard mode. The mode alone makes the difference, and an ordinary king step such as e1f1
    // stays legal.
    chess.c0_fischer = true;
    EXPECT_FALSE(chess.dCanBeMoved("e1", "g1"));
    EXPECT_FALSE(chess.dCanBeMoved("e1", "c1"));
    EXPECT_TRUE(chess.dCanBeMoved("e1", "f1"));
}

TEST(Legality, CaptureFromOrOnACornerClosesThatWing) {
    // The rook comes back to a1 after capturing from it: its flag stays set.
    ChessManager rook = fromFen("4k3/8/8/8/8/n7/8/R3K2R w KQ - 0 1");
    // The rook leaves its corner by capturing the knight. Once it is back, a1 looks as it did at
    // the start, so only the flag can tell that the right is gone.
    play(rook, "a1", "a3");
    play(rook, "e8", "d7");
    play(rook, "a3", "a1");
    play(rook, "d7", "e8");
    EXPECT_EQ(rook.whatAt("a1"), "wR");
    EXPECT_FALSE(rook.dCanBeMoved("e1", "c1"));
    EXPECT_TRUE(rook.dCanBeMoved("e1", "g1"));

    // A bishop takes the rook on a8: black's queen side is closed for good.
    ChessManager corner = fromFen("r3k2r/8/8/8/4B3/8/8/4K3 w kq - 0 1");
    // A copy taken before the capture serves as the control: with black to move it shows that
    // castling on the queen side was possible until the rook was taken.
    ChessManager untouched = corner;
    untouched.curMovingSide = PLAYER_2;
    EXPECT_TRUE(untouched.dCanBeMoved("e8", "c8"));
    play(corner, "e4", "a8");
    EXPECT_FALSE(corner.dCanBeMoved("e8", "c8"));
    // The loss concerns one wing. King e8 and rook h8 are untouched, so the king side stays open.
    EXPECT_TRUE(corner.dCanBeMoved("e8", "g8"));
}

TEST(Legality, TestsRestoreTheStateTheyTouch) {
    // One position that offers white promotion on b7, en passant on d6 and both castlings. These
    // moves change more than a from and a to square, so taking them back is the hardest.
    ChessManager chess = fromFen("r3k2r/pP6/8/3pP3/8/8/8/R3K2R w KQkq d6 0 1");
    // No promotion piece is chosen, so the trial promotions have to manage without one. The log
    // check at the end depends on this.
    chess.c0_from_engine_become = "";
    // A marker value: a trial move that cleared or filled this field would be noticed.
    chess.movesToDo = "x";
    const std::string list = chess.curPositionList;
    // The FEN text adds what the list does not hold: side to move, castling rights and the en
    // passant square.
    const std::string fen = chess.getFEN();
    // Has to exist before the trial moves, since the message checked at the end is logged while
    // they run.
    LogCapture log;
    const char* tried[][2] = {{"b7", "a8"}, {"b7", "b8"}, {"e5", "d6"}, {"e1", "g1"}, {"e1", "c1"}};
    for (const auto& move : tried) EXPECT_TRUE(chess.dCanBeMoved(move[0], move[1])) << move[1];
    // The answers do not matter here. The searches for a legal reply are run for their side
    // effects.
    chess.isMateToKing("w");
    chess.isPateToKing("b");
    EXPECT_EQ(chess.curPositionList, list);
    EXPECT_EQ(chess.getFEN(), fen);
    EXPECT_EQ(chess.c0_become, "");
    EXPECT_EQ(chess.movesToDo, "x");
    EXPECT_EQ(chess.curMovesList, "");
    EXPECT_FALSE(chess.isMoving);
    EXPECT_TRUE(log.contains("promote engine test"));  // a trial promotion without a choice
}

TEST(Check, ReportsTheFirstAttackerInListOrder) {
    // Rook e8 and bishop b4 both give check; a list read from FEN starts with rank 8.
    ChessManager chess = fromFen("k3r3/8/8/8/1b6/8/8/4K3 w - - 0 1");
    // The rook's entry precedes the bishop's, because rank 8 is read before rank 4. The search
    // stops at that first hit, so a double check is reported as one square.
    EXPECT_TRUE(chess.isCheckToKing("w"));
    EXPECT_EQ(chess.inCheckFromPlace, "e8");
    EXPECT_FALSE(chess.isCheckToKing("b"));
    EXPECT_EQ(chess.inCheckFromPlace, "e8");  // kept until a test finds another attacker

    ChessManager reordered;
    // The same pieces with the bishop listed before the rook, so the reported square changes to
    // b4. A list set directly keeps its own order, unlike one read from FEN.
    ChessManagerProbe(reordered).setBoardSituation("wKe1;bBb4;bRe8;bKa8;", true, true, true, false,
                                                   true, true, true, false, 0, "", PLAYER_1);
    EXPECT_TRUE(reordered.isCheckToKing("w"));
    EXPECT_EQ(reordered.inCheckFromPlace, "b4");
}

TEST(Check, AttackPatternsOfEachPiece) {
    // White's king stands on e1 throughout. Black pawns attack downwards, so the one on d2 gives
    // check and those on e2 and d1 do not. In the blocked case the knight on d1 stands between the
    // rook and the king.
    const struct {
        const char* fen;
        bool whiteInCheck;
    } cases[] = {
        {"4k3/8/8/8/8/8/3p4/4K3 w - - 0 1", true},   // pawn diagonally ahead
        {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", false},  // pawn straight ahead does not attack
        {"4k3/8/8/8/8/8/8/3pK3 w - - 0 1", false},   // nor beside
        {"4k3/8/8/8/8/5n2/8/4K3 w - - 0 1", true},   // knight
        {"4k3/8/8/8/8/8/8/r2NK3 w - - 0 1", false},  // rook blocked
        {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", true},    // rook
        {"4k3/8/8/8/8/8/8/4K2q w - - 0 1", true},    // queen along the rank
        {"4k3/8/8/b7/8/8/8/4K3 w - - 0 1", true},    // bishop
        {"8/8/8/8/8/8/5k2/4K3 w - - 0 1", true},     // king next to king
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", false},
    };
    for (const auto& c : cases) {
        ChessManager chess = fromFen(c.fen);
        EXPECT_EQ(chess.isCheckToKing("w"), c.whiteInCheck) << c.fen;
    }
}

TEST(MateAndStalemate, TableOfEndings) {
    // Mate needs check and stalemate excludes it, so no row has both. In the capture row the queen
    // on g7 is protected by its king, so black's king cannot take it, but the rook on g8 can. In
    // the back-rank row black's own pawns take away the squares f7, g7 and h7. In the pawn row f2
    // covers e1 and g1, and the king on f3 covers e2, g2 and the pawn.
    const struct {
        const char* what;
        const char* position;
        const char* colour;
        bool check, mate, pate;
    } cases[] = {
        {"start", "", "w", false, false, false},
        {"fools_mate", "f2f3e7e5g2g4d8h4", "w", true, true, false},
        {"fools_mate_winner", "f2f3e7e5g2g4d8h4", "b", false, false, false},
        {"queen_mate", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "b", true, true, false},
        {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "b", false, false, true},
        {"check_with_escape", "7k/8/6K1/8/8/8/8/Q7 b - - 0 1", "b", true, false, false},
        {"check_answered_by_capture", "6rk/6Q1/6K1/8/8/8/8/8 b - - 0 1", "b", true, false, false},
        {"back_rank_mate", "3R2k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "b", true, true, false},
        {"stalemate_pawn_blocked", "8/8/8/8/8/5k2/5p2/5K2 w - - 0 1", "w", false, false, true},
    };
    for (const auto& c : cases) {
        ChessManager chess = positionOf(c.position);
        // The three questions go to the same manager one after another, so an answer that left the
        // position changed would spoil the next.
        EXPECT_EQ(chess.isCheckToKing(c.colour), c.check) << c.what;
        EXPECT_EQ(chess.isMateToKing(c.colour), c.mate) << c.what;
        EXPECT_EQ(chess.isPateToKing(c.colour), c.pate) << c.what;
    }
}

TEST(MateAndStalemate, UnknownColourIsNeverMateOrStalemate) {
    // White really is mated here, so reading "W" or "ww" as white would give true and be noticed.
    // Just the exact strings "w" and "b" name a side.
    ChessManager chess = afterMoves("f2f3e7e5g2g4d8h4");
    for (const char* colour : {"", "x", "ww", "W"}) {
        EXPECT_FALSE(chess.isCheckToKing(colour)) << colour;
        EXPECT_FALSE(chess.isMateToKing(colour)) << colour;
        EXPECT_FALSE(chess.isPateToKing(colour)) << colour;
    }
}

TEST(MateAndStalemate, NoLegalMoveWithoutCheckIsNotMate) {
    ChessManager chess = fromFen("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    // Black has no legal move but is not in check. The inner routine, called with true, reports
    // the missing moves, and isMateToKing must still say no because there is no check.
    EXPECT_TRUE(ChessManagerProbe(chess).isMate("b", true));  // no legal move at all
    EXPECT_FALSE(chess.isMateToKing("b"));
}

}  // namespace
}  // namespace chessroom::rules
