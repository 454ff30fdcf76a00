// Whole games and special moves played by taps through the headless script runner.
#include <gmock/gmock.h>

#include <fstream>

#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Adds nothing to ScriptFixture, from which startGame, moves, run, print, scene and controller
// come. Expectations here read both script output and live state, so the script's final waits
// decide what the later checks see.
class PlayTest : public ScriptFixture {};

// The mating move is tapped out rather than passed to moves(), so that the script can wait for the
// end of the game. White, the first player, loses: the game counts as played against a human but
// not won, and the mate counts as one check by the opponent.
TEST_F(PlayTest, FoolsMateByTapsEndsTheGameAndCountsIt) {
    const auto out = run(startGame(1) + moves("f2f3 e7e5 g2g4") +
                         "tap d8\ntap h4\nuntil over 10\nprint over\nprint stats\n"
                         "until screen GameOver 10\nprint screen\nprint prefs sgSavedGameExists\n");
    // Four print commands give four lines, in script order. The stats line is matched as a
    // substring, so it may carry further counters.
    EXPECT_THAT(out, ElementsAre("over=true draw=false message=CHECKMATE!",
                                 HasSubstr("totalGamesPlayedVsCPU=0 totalGamesWonVsCPU=0 "
                                           "totalGamesPlayedVsHuman=1 totalGamesWonVsHuman=0 "
                                           "totalDraws=0 totalEnPassant=0 totalPromotion=0 "
                                           "totalCheckToOpponent=0 totalCheckByOpponent=1"),
                                 "screen=GameOver", "sgSavedGameExists=0"));
    // Asks for the same counter in the stored preferences, so a count kept in the running game but
    // not written there fails here.
    EXPECT_EQ(print("prefs totalGamesPlayedVsHuman"), "totalGamesPlayedVsHuman=1");
}

TEST_F(PlayTest, ScriptFileThroughTheSameRunner) {
    // A file that fails to open throws nothing: it just leaves the script text empty.
    std::ifstream file(std::string(CHESSROOM_TEST_DATA_DIR) + "/scripts/hvh_fools_mate.txt");
    std::stringstream text;
    text << file.rdbuf();
    const auto out = run(text.str());
    // Must stop the test on a mismatch, since the lines below index into the output.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0], "over=true draw=false message=CHECKMATE!");
    EXPECT_EQ(out[2], "screen=GameOver");
}

// White's tenth move, c8 to e6, leaves Black without a legal move and not in check: the king
// stands on g6 and the pawn on f6, pinned along the rank, shields it. A draw counts as a game
// played but adds no win.
TEST_F(PlayTest, LoydsStalemateIsADraw) {
    const auto out = run(startGame(1) +
                         moves("e2e3 a7a5 d1h5 a8a6 h5a5 h7h5 h2h4 a6h6 a5c7 f7f6 c7d7 e8f7 "
                               "d7b7 d8d3 b7b8 d3h7 b8c8 f7g6") +
                         "tap c8\ntap e6\nuntil over 10\nprint over\n");
    EXPECT_THAT(out, ElementsAre("over=true draw=true message=STALEMATE, DRAW"));
    EXPECT_EQ(controller().totalDraws, 1);
    EXPECT_EQ(controller().totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(controller().totalGamesWonVsHuman, 0);
}

// The placement after g1f3 stands on the board after half-moves 1, 5 and 9. The eight moves played
// first bring it up twice, so the game still runs at the first print; the tapped g1 to f3 is the
// third time and ends it.
TEST_F(PlayTest, ThirdOccurrenceOfAPlacementIsADraw) {
    const auto out = run(startGame(1) + moves("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8") +
                         "print over\ntap g1\ntap f3\nuntil over 10\nprint over\n");
    EXPECT_THAT(out, ElementsAre("over=false draw=false message=",
                                 "over=true draw=true message=DRAW BY THREEFOLD REPETITION"));
    EXPECT_EQ(controller().repeatCountTFR, 3);
}

// Castling is entered as the king's two-square move alone, e1g1 and e8c8; the rooks must follow by
// themselves, h1 to f1 and a8 to d8.
TEST_F(PlayTest, CastlingBothWaysMovesKingAndRook) {
    run(startGame(1) + moves("e2e4 e7e5 g1f3 b8c6 f1c4 d7d6 e1g1 c8g4 d2d3 d8d7 b1c3 e8c8"));
    // The match covers the placement and the side to move and stops there, leaving out the
    // remaining FEN fields.
    EXPECT_THAT(print("fen"),
                HasSubstr("2kr1bnr/pppq1ppp/2np4/4p3/2B1P1b1/2NP1N2/PPP2PPP/R1BQ1RK1 w"));
    // Piece nodes are named after the square they stand on. The FEN shows the position, and these
    // lookups show that the scene agrees: king and rook are found at their new squares and nothing
    // is left at the old ones.
    platform::Node* pieces = scene().find("PiecesParent");
    for (const char* square : {"g1", "f1", "c8", "d8"})
        EXPECT_NE(pieces->find(std::string("Piece_") + square), nullptr) << square;
    for (const char* square : {"e1", "h1", "e8", "a8"})
        EXPECT_EQ(pieces->find(std::string("Piece_") + square), nullptr) << square;
    // The last step of black's castling was the rook's: the red marks show a8 and d8.
    EXPECT_EQ(controller().moveAnimator().movement().from, "a8");
    EXPECT_EQ(controller().moveAnimator().movement().to, "d8");
}

// The reply a7a6 is a filler that lets White's pawn reach e5 first. Then d7d5 must come directly
// before e5d6, because the right to take en passant lasts for one move. The taken pawn stood on
// d5, not on the target d6.
TEST_F(PlayTest, EnPassantTakesThePawnBesideTheTarget) {
    const auto out = run(startGame(1) + moves("e2e4 a7a6 e4e5 d7d5 e5d6") + "print stats\n");
    EXPECT_THAT(out[0], HasSubstr("totalEnPassant=1"));
    EXPECT_THAT(print("fen"), HasSubstr("rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b"));
    platform::Node* out0 = scene().find("PiecesOutParent/b0");
    ASSERT_NE(out0, nullptr);
    EXPECT_EQ(scene().find("PiecesParent/Piece_d5"), nullptr);
    // Black's losses go to the black array from slot 0 and are counted at index 1, matching the
    // node b0 among the pieces out.
    EXPECT_EQ(controller().capturedPiecesBlackArray[0], "p");
    EXPECT_EQ(controller().capturedCountArray[1], 1);
}

// White's h-pawn takes on g5, h6 and g7, and Black's last move is g8f6. White is then to move with
// the pawn on g7, and the tests promote by taking the rook on h8.
const char* kToPromotion = "h2h4 g7g5 h4g5 h7h6 g5h6 f8g7 h6g7 g8f6";

// Slider value 0 promotes to a queen without asking, so the script can go straight from the two
// taps to waiting for idle.
TEST_F(PlayTest, PromotionWithThePresetPiece) {
    run("call onToPromoteSliderValueChange 0\n" + startGame(1) + moves(kToPromotion) +
        "tap g7\ntap h8\nuntil idle 10\n");
    EXPECT_THAT(print("fen"), HasSubstr("rnbqk2Q/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b"));
    EXPECT_EQ(controller().totalPromotion, 1);
    // Moves are listed without separators, four characters for a half-move, and the promotion adds
    // its piece in brackets: g7h8[Q].
    EXPECT_EQ(print("moves"), "moves=h2h4g7g5h4g5h7h6g5h6f8g7h6g7g8f6g7h8[Q]");
}

// Slider value 4 makes the game ask. The move is completed by the button on PromoteAsk, so the
// wait for idle comes after that click and the return to InGame.
TEST_F(PlayTest, PromotionAskedOnThePromoteAskScreen) {
    const auto out =
        run("call onToPromoteSliderValueChange 4\n" + startGame(1) + moves(kToPromotion) +
            "tap g7\ntap h8\nuntil screen PromoteAsk 5\nwait 1\nprint screen\n"
            "click Canvas/AllParent/PromoteAsk/KnightBtn\nuntil screen InGame 5\nuntil idle 10\n");
    EXPECT_THAT(out, ElementsAre("screen=PromoteAsk"));
    EXPECT_THAT(print("fen"), HasSubstr("rnbqk2N/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b"));
}

// The choice shows the four pieces of the set in play in the mover's colour; back or CANCEL
// plays nothing and leaves the pawn where it was, still the player's to move.
TEST_F(PlayTest, ThePromotionChoiceShowsThePiecesAndCanBeLeft) {
    // The piece set is changed before the game starts, so the set2 picture names below show that
    // the buttons follow the set in play.
    run("call onToPromoteSliderValueChange 4\ncall onClickChangePiecesTexture\n" + startGame(1) +
        moves(kToPromotion) + "tap g7\ntap h8\nuntil screen PromoteAsk 5\n");
    const char* buttons[4] = {"QueenBtn", "RookBtn", "BishopBtn", "KnightBtn"};
    const char* pictures[4] = {"wQ", "wR", "wB", "wN"};
    for (int i = 0; i < 4; ++i) {
        platform::Node* n =
            scene().find(std::string("Canvas/AllParent/PromoteAsk/") + buttons[i] + "/Piece");
        auto* image = n ? n->get<platform::Image>() : nullptr;
        // These asserts keep the name check from dereferencing a missing image or an unset sprite.
        ASSERT_NE(image, nullptr) << buttons[i];
        ASSERT_TRUE(image->sprite) << buttons[i];
        EXPECT_EQ(image->sprite->name, std::string("Pieces2D/set2/") + pictures[i]);
    }
    const std::string before = print("fen");
    run("back\nuntil screen InGame 5\nwait 1\n");
    EXPECT_EQ(print("fen"), before);
    EXPECT_EQ(controller().cgManager->whatAt("g7"), "wp");
    // Leaving the choice keeps the pawn selected. The script below taps g7 again before h8, so the
    // choice must also open when the pawn is already selected.
    EXPECT_EQ(controller().selectedPieceAt, "g7");
    EXPECT_TRUE(controller().waitingForMove);
    // Asked again, the choice can be left with its button too, then made.
    run("tap g7\ntap h8\nuntil screen PromoteAsk 5\nwait 0.5\n"
        "click Canvas/AllParent/PromoteAsk/CancelBtn\nuntil screen InGame 5\nwait 0.5\n");
    EXPECT_EQ(print("fen"), before);
    run("tap g7\ntap h8\nuntil screen PromoteAsk 5\nwait 0.5\n"
        "click Canvas/AllParent/PromoteAsk/RookBtn\nuntil screen InGame 5\nuntil idle 10\n");
    // The position differs from the saved one only after a piece is chosen: the two cancelled
    // attempts left no trace, and the rook now stands on h8.
    EXPECT_THAT(print("fen"), HasSubstr("rnbqk2R/pppppp2/5n2/8/8/8/PPPPPPP1/RNBQKBNR b"));
}

// White is to move, so e7 is the wrong side's piece and the first tap on e5 has nothing to move.
// Then e2 is selected, and e5 is three squares ahead, out of its reach.
TEST_F(PlayTest, TapsOnTheWrongSideOrIllegalTargetsChangeNothing) {
    run(startGame(1) + "tap e7\ntap e5\ntap e2\ntap e5\nwait 1\n");
    EXPECT_EQ(print("moves"), "moves=");
    // The selection and its indicators stay after an illegal target.
    EXPECT_EQ(controller().selectedPieceAt, "e2");
    EXPECT_EQ(scene().find("MoveIndicatorsParent")->childCount(), 3);  // blue + e3 + e4
}

// Between two humans one undo takes back one half-move: after e4d5 is undone it is White's turn
// again, with the black pawn back on d5.
TEST_F(PlayTest, UndoBetweenTwoHumansBringsTheCapturedPieceBack) {
    run(startGame(1) + moves("e2e4 d7d5 e4d5") + "wait 2\n");
    // Checked before the undo, so that the missing node afterwards proves a removal and not a
    // capture that never showed.
    ASSERT_NE(scene().find("PiecesOutParent/b0"), nullptr);
    run("click Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn\nwait 2\n");
    EXPECT_THAT(print("fen"), HasSubstr("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w"));
    EXPECT_EQ(scene().find("PiecesOutParent/b0"), nullptr);
    EXPECT_NE(scene().find("PiecesParent/Piece_d5"), nullptr);
    EXPECT_EQ(controller().capturedCountArray[1], 0);
    // A second undo in a row is allowed, a third is not offered.
    run("call undoMove\nwait 2\n");
    EXPECT_EQ(print("moves"), "moves=e2e4");
    EXPECT_FALSE(
        scene().find("Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn")->activeSelf());
    // The click goes to the button now switched off and must leave the move list as it was.
    run("click Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn\nwait 1\n");
    EXPECT_EQ(print("moves"), "moves=e2e4");
}

// A quick tap whose press and release reach the game in one frame (a browser can deliver a
// touch that way) selects and moves a piece as a tap held over a frame does.
TEST_F(PlayTest, TapPressedAndReleasedInOneFrameMovesAPiece) {
    run(startGame(1));
    for (const char* square : {"e2", "e4"}) {
        platform::Vec2 point;
        ASSERT_TRUE(host_->tapPointFor(square, point)) << square;
        session_->runtime().input().click(point);
        // Runs frames so that the queued click is handled before the next one is sent; the piece
        // has to be selected before its target is tapped.
        run("wait 1");
        // The conversion to std::string compares the characters; two plain char pointers would
        // compare addresses.
        if (square == std::string("e2")) {
            EXPECT_EQ(print("selected"), "selected=e2");
        }
    }
    run("until waiting 10");
    EXPECT_EQ(print("moves"), "moves=e2e4");
}

}  // namespace
}  // namespace chessroom::testing
