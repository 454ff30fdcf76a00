// The review of a game and the saved games: the game end keeps its result and lets the final
// position be seen through REVIEW; the review steps to the start and to the end with the
// pieces gliding, and gives the game back as it was; the LOAD screen opens a kept game in the
// review and refuses a damaged one with a message; the board changes between two positions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/game_record.h"
#include "game/game_review.h"
#include "platform/controls.h"
#include "platform/render_components.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"
#include "ui/message_box_script.h"

namespace chessroom::testing {
namespace {

using game::mainScript;

constexpr const char* kFoolsMate = "f2f3 e7e5 g2g4 d8h4";

class ReviewTest : public ScriptFixture {
  protected:
    platform::Node* node(const std::string& path) { return scene().find(path); }
    platform::Node* piece(const std::string& square) {
        platform::Node* pieces = node("PiecesParent");
        return pieces ? pieces->find("Piece_" + square) : nullptr;
    }
    std::string text(const std::string& path) {
        platform::Node* n = node(path);
        auto* t = n ? n->get<platform::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    bool blurred() {
        for (platform::BlurEffect* blur : scene().all<platform::BlurEffect>())
            if (blur->enabled()) return true;
        return false;
    }
    int piecesOnBoard() { return static_cast<int>(node("PiecesParent")->childCount()); }
    // A game between two people that ends in the fool's mate; the game-over screen follows.
    void playFoolsMate() {
        run(startGame(1) + "wait 6\n" + moves(kFoolsMate, false) + "until over 10\n");
    }
    static constexpr const char* kMoveText = "Canvas/AllParent/Review/MoveCard/Text";
};

TEST_F(ReviewTest, TheGameEndKeepsTheResultAndTheGameOverScreenOpensTheReview) {
    playFoolsMate();
    // The result stands on the HUD over the final position until the game-over screen.
    run("wait 1\n");
    EXPECT_EQ(mainScript::curScreen, "InGame");
    EXPECT_FALSE(blurred());
    EXPECT_TRUE(node("Canvas/AllParent/InGame/ResultBar")->activeInHierarchy());
    EXPECT_FALSE(node("Canvas/AllParent/InGame/HintBtn")->activeSelf());
    run("until screen GameOver 10\n");
    EXPECT_TRUE(blurred());
    run("click Canvas/AllParent/GameOver/ReviewBtn\nuntil screen Review 5\n");
    // The final position without the blur, the result on the title card.
    EXPECT_FALSE(blurred());
    EXPECT_NE(text("Canvas/AllParent/Review/TitleCard/Text").find("CHECKMATE"), std::string::npos);
    ASSERT_NE(piece("h4"), nullptr);
    EXPECT_EQ(piecesOnBoard(), 32);
    EXPECT_EQ(text(kMoveText), "2... Qh4#\n4 / 4");
    // Back (or CLOSE) returns to the game-over screen, blurred again.
    run("back\nuntil screen GameOver 5\n");
    EXPECT_TRUE(blurred());
    EXPECT_NE(piece("h4"), nullptr);
}

TEST_F(ReviewTest, StepsToTheStartAndToTheEndWithThePiecesGliding) {
    playFoolsMate();
    run("until screen GameOver 10\ncall openReview\nuntil screen Review 5\n");
    // The mate is marked as the check it is; the start has no check.
    EXPECT_TRUE(node("IndicatorCheckParent")->activeSelf());
    run("call reviewToStart\nwait 0.5\n");
    EXPECT_FALSE(node("IndicatorCheckParent")->activeSelf());
    EXPECT_EQ(text(kMoveText), "START\n0 / 4");
    for (const char* square : {"f2", "g2", "e7", "d8"}) EXPECT_NE(piece(square), nullptr) << square;
    EXPECT_EQ(piece("h4"), nullptr);
    EXPECT_EQ(piecesOnBoard(), 32);
    // One step: the pawn glides from f2 to f3 over several frames.
    const platform::Vec3 from = controller().getPiecePosition("f2");
    const platform::Vec3 target = controller().getPiecePosition("f3");
    run("call reviewForward\nwait 0.1\n");
    platform::Node* pawn = piece("f3");
    ASSERT_NE(pawn, nullptr);
    EXPECT_GT((pawn->position() - from).length(), 0.01f);
    EXPECT_GT((pawn->position() - target).length(), 0.01f);
    run("wait 0.5\n");
    EXPECT_LT((pawn->position() - target).length(), 1e-4f);
    EXPECT_EQ(text(kMoveText), "1. f3\n1 / 4");
    // Back at the start, then to the end; steps past either end change nothing.
    run("call reviewBack\ncall reviewBack\nwait 0.5\n");
    EXPECT_EQ(text(kMoveText), "START\n0 / 4");
    run("call reviewToEnd\nwait 0.5\ncall reviewForward\nwait 0.5\n");
    EXPECT_EQ(text(kMoveText), "2... Qh4#\n4 / 4");
    EXPECT_NE(piece("h4"), nullptr);
    EXPECT_EQ(piece("d8"), nullptr);
    EXPECT_EQ(piecesOnBoard(), 32);
    // The game itself was never touched.
    EXPECT_EQ(controller().cgManager->curMovesList, "f2f3e7e5g2g4d8h4");
}

// The step buttons that would lead past an end are faded and take no tap: ">" and ">|" at the
// last move, "<" and "|<" at the start.
TEST_F(ReviewTest, TheStepsPastEitherEndAreFadedAndDeaf) {
    playFoolsMate();
    run("until screen GameOver 10\ncall openReview\nuntil screen Review 5\nwait 0.5\n");
    const auto enabled = [&](const char* name) {
        platform::Node* n = node(std::string("Canvas/AllParent/Review/") + name);
        auto* button = n ? n->get<platform::Button>() : nullptr;
        auto* caption = n ? n->find("Text")->get<platform::Text>() : nullptr;
        EXPECT_TRUE(button && caption) << name;
        if (!button || !caption) return false;
        EXPECT_EQ(button->interactable, caption->color.a == 1.0f) << name << ": faded as deaf";
        return button->interactable;
    };
    const auto states = [&] {
        return std::vector<bool>{enabled("StartBtn"), enabled("BackBtn"), enabled("ForwardBtn"),
                                 enabled("EndBtn")};
    };
    // At the end: forward and to the end are off; a tap on ">" changes nothing.
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false, false}));
    run("click Canvas/AllParent/Review/ForwardBtn\nclick Canvas/AllParent/Review/EndBtn\n"
        "wait 0.5\n");
    EXPECT_EQ(text(kMoveText), "2... Qh4#\n4 / 4");
    run("click Canvas/AllParent/Review/BackBtn\nwait 0.5\n");
    EXPECT_EQ(states(), (std::vector<bool>{true, true, true, true}));
    run("click Canvas/AllParent/Review/StartBtn\nwait 0.5\n");
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true, true}));
    run("click Canvas/AllParent/Review/BackBtn\nwait 0.5\n");
    EXPECT_EQ(text(kMoveText), "START\n0 / 4");
    run("click Canvas/AllParent/Review/ForwardBtn\nwait 0.5\n");
    EXPECT_EQ(text(kMoveText), "1. f3\n1 / 4");
}

TEST_F(ReviewTest, ClosingAReviewFromThePauseMenuGivesTheGameBack) {
    run(startGame(1) + "wait 6\n" + moves("e2e4 d7d5 e4d5", false) + "wait 1\n");
    run("call pauseGameFunction\nuntil screen Pause 5\n"
        "click Canvas/AllParent/Pause/ReviewBtn\nuntil screen Review 5\n"
        "call reviewToStart\nwait 0.5\n");
    EXPECT_NE(piece("d7"), nullptr);
    EXPECT_EQ(piecesOnBoard(), 32);
    run("call closeReview\nuntil screen Pause 5\n");
    EXPECT_TRUE(controller().bGamePaused);
    EXPECT_EQ(piecesOnBoard(), 31);
    EXPECT_EQ(controller().cgManager->whatAt("d5"), "wp");
    ASSERT_NE(piece("d5"), nullptr);
    EXPECT_EQ(piece("d7"), nullptr);
    // The captured pawn is beside the board again, and play goes on.
    EXPECT_TRUE(node("PiecesOutParent")->activeSelf());
    run("back\nuntil screen InGame 5\nwait 0.5\n" + moves("d8d5", false));
    EXPECT_EQ(controller().cgManager->curMovesList, "e2e4d7d5e4d5d8d5");
}

class LoadScreenTest : public ReviewTest {
  protected:
    void SetUp() override {
        ReviewTest::SetUp();
        games_ = folder_ / "games";
        std::filesystem::create_directories(games_);
    }
    void writeGame(const std::string& name, const std::string& text) {
        std::ofstream(games_ / name) << text;
    }
    std::filesystem::path games_;
};

TEST_F(LoadScreenTest, ListsTheKeptGamesAndOpensOneInTheReview) {
    writeGame("2026-12-01_1000_Ann-Bob.pgn",
              "[Event \"A\"]\n[Date \"2026.12.01\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n"
              "[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n");
    writeGame("2026-12-02_1000_Cy-Di.pgn",
              "[Event \"B\"]\n[Date \"2026.12.02\"]\n[White \"Cy\"]\n[Black \"Di\"]\n"
              "[Result \"*\"]\n\n1. e4 *\n");
    run("wait 1\ncall goToLoadGame\nuntil screen LoadGame 5\n");
    // Newest first; the rows under them are hidden. The screen is titled as its button.
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Header"), "LOAD GAME");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row1/Text"), "Cy - Di");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row1/Detail"),
              "2026.12.02 10:00 \xC2\xB7 1 move \xC2\xB7 unfinished \xC2\xB7 *");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row2/Text"), "Ann - Bob");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row2/Detail"),
              "2026.12.01 10:00 \xC2\xB7 2 moves \xC2\xB7 checkmate \xC2\xB7 0-1");
    EXPECT_FALSE(node("Canvas/AllParent/LoadGame/Row3")->activeSelf());
    run("click Canvas/AllParent/LoadGame/Row2\nuntil screen Review 5\n");
    EXPECT_NE(piece("h4"), nullptr);
    EXPECT_EQ(text(kMoveText), "2... Qh4#\n4 / 4");
    run("call reviewToStart\nwait 0.5\n");
    EXPECT_NE(piece("d8"), nullptr);
    // Closing comes back to the list; nothing of a game was started or counted.
    run("call closeReview\nuntil screen LoadGame 5\n");
    EXPECT_EQ(controller().cgManager->curMovesList, "");
    EXPECT_EQ(piecesOnBoard(), 32);
    EXPECT_EQ(mainScript::totalGamesPlayedVsHuman + mainScript::totalGamesPlayedVsCPU, 0);
    run("back\nuntil screen MainMenu 5\n");
}

TEST_F(LoadScreenTest, ADamagedFileIsAMessageAndTheListStays) {
    writeGame("2026-12-03_1000_Bad.pgn", "[Event \"x\"]\n[Result \"*\"]\n\n1. e4 e5 2. Ke3 *\n");
    writeGame("2026-12-04_1000_Junk.pgn", std::string("\x01\x02garbage\xff\n[[[", 14));
    run("wait 1\ncall goToLoadGame\nuntil screen LoadGame 5\n");
    for (const char* row : {"Row1", "Row2"}) {
        SCOPED_TRACE(row);
        run(std::string("click Canvas/AllParent/LoadGame/") + row +
            "\nuntil screen MessageBox 5\n");
        EXPECT_NE(ui::messageBoxScript::msgText.find("CANNOT BE OPENED"), std::string::npos)
            << ui::messageBoxScript::msgText;
        run("back\nuntil screen LoadGame 5\n");
    }
    EXPECT_FALSE(controller().reviewOpen());
}

TEST_F(LoadScreenTest, ManyGamesArePagedAndLongNamesEndInAnEllipsis) {
    for (int i = 1; i <= 8; ++i)
        writeGame("2026-12-0" + std::to_string(i) + "_1000.pgn",
                  "[Date \"2026.12.0" + std::to_string(i) +
                      "\"]\n[White \"Bartholomew Alexander Smith-Jones\"]\n[Black \"Maximiliana "
                      "Rossweisse\"]\n"
                      "[Result \"*\"]\n\n1. e4 *\n");
    run("wait 1\ncall goToLoadGame\nuntil screen LoadGame 5\n");
    const std::string first = text("Canvas/AllParent/LoadGame/Row1/Text");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row1/Detail").substr(0, 10), "2026.12.08");
    EXPECT_EQ(first.substr(0, 10), "Bartholome");
    EXPECT_EQ(first.substr(first.size() - 3), "\xE2\x80\xA6") << first;
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Page"), "1 / 2");
    EXPECT_FALSE(node("Canvas/AllParent/LoadGame/PreviousBtn")->activeSelf());
    run("click Canvas/AllParent/LoadGame/NextBtn\nwait 0.2\n");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row2/Detail").substr(0, 10), "2026.12.01");
    EXPECT_FALSE(node("Canvas/AllParent/LoadGame/Row3")->activeSelf());
    EXPECT_FALSE(node("Canvas/AllParent/LoadGame/NextBtn")->activeSelf());
    // The second page's games open too.
    run("click Canvas/AllParent/LoadGame/Row2\nuntil screen Review 5\n");
    EXPECT_NE(piece("e4"), nullptr);
}

TEST_F(LoadScreenTest, LookingAtAKeptGameLeavesTheSavedGameToContinue) {
    writeGame("2026-12-01_1000.pgn", "[Result \"0-1\"]\n\n1. f3 e5 2. g4 Qh4# 0-1\n");
    run(startGame(1) + "wait 6\n" + moves("e2e4 e7e5", false) +
        "call quitToMainMenu\nuntil screen MainMenu 5\nwait 1\n");
    ASSERT_EQ(print("prefs sgSavedGameExists"), "sgSavedGameExists=1");
    run("call goToLoadGame\nuntil screen LoadGame 5\nclick Canvas/AllParent/LoadGame/Row1\n"
        "until screen Review 5\ncall reviewToStart\nwait 0.5\nback\nuntil screen LoadGame 5\n"
        "back\nuntil screen MainMenu 5\nwait 1\n");
    EXPECT_EQ(print("prefs sgSavedGameExists"), "sgSavedGameExists=1");
    run("call onClickContinueBtn\nuntil screen InGame 5\nwait 3\n" + moves("g1f3", false));
    EXPECT_EQ(controller().cgManager->curMovesList, "e2e4e7e5g1f3");
    EXPECT_EQ(piecesOnBoard(), 32);
}

// Two games of the same players on the same day read apart: when, how long, how each ended.
TEST_F(LoadScreenTest, GamesPlayedTheSameDayReadApart) {
    playFoolsMate();
    run("until screen GameOver 10\ncall quitToMainMenu\nuntil screen MainMenu 5\nwait 1\n"
        "call onClickPlayAgainBtn\nuntil screen InGame 5\nwait 6\n" +
        moves("e2e4 e7e5 g1f3", false) +
        "call callbackResign\nuntil screen GameOver 10\ncall quitToMainMenu\n"
        "until screen MainMenu 5\nwait 1\ncall goToLoadGame\nuntil screen LoadGame 5\n");
    const std::string resigned = text("Canvas/AllParent/LoadGame/Row1/Detail");
    const std::string mated = text("Canvas/AllParent/LoadGame/Row2/Detail");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row1/Text"), "Player 1 - Will");
    EXPECT_EQ(text("Canvas/AllParent/LoadGame/Row2/Text"), "Player 1 - Will");
    // "2027.01.05 21:04 · ...": today's date and a time of day come first.
    const std::string today = game::pgnDateToday();
    EXPECT_EQ(resigned.substr(0, 11), today + " ") << resigned;
    EXPECT_EQ(resigned[13], ':') << resigned;
    EXPECT_EQ(resigned.substr(16), " \xC2\xB7 2 moves \xC2\xB7 resigned \xC2\xB7 1-0");
    EXPECT_EQ(mated.substr(16), " \xC2\xB7 2 moves \xC2\xB7 checkmate \xC2\xB7 0-1");
}

TEST_F(LoadScreenTest, NoKeptGamesSaysSo) {
    run("wait 1\ncall goToLoadGame\nuntil screen LoadGame 5\n");
    EXPECT_TRUE(node("Canvas/AllParent/LoadGame/Empty")->activeSelf());
    EXPECT_FALSE(node("Canvas/AllParent/LoadGame/Row1")->activeSelf());
}

// The board changes between two positions: a move is one slide, a capture one slide and one
// piece leaving, castling two slides, a capture undone a piece coming back.
TEST(BoardChangeTest, MovesCapturesCastlingAndUndoneCaptures) {
    using game::BoardPiece;
    const std::vector<BoardPiece> before{
        {'w', 'K', "e1"}, {'w', 'R', "h1"}, {'b', 'p', "d5"}, {'w', 'p', "e4"}};
    const std::vector<BoardPiece> castled{
        {'w', 'K', "g1"}, {'w', 'R', "f1"}, {'b', 'p', "d5"}, {'w', 'p', "e4"}};
    const std::vector<BoardPiece> taken{{'w', 'K', "e1"}, {'w', 'R', "h1"}, {'w', 'p', "d5"}};
    const game::BoardChange castling = game::boardChange(before, castled);
    ASSERT_EQ(castling.slides.size(), 2u);
    EXPECT_TRUE(castling.leaving.empty() && castling.arriving.empty());
    const game::BoardChange capture = game::boardChange(before, taken);
    ASSERT_EQ(capture.slides.size(), 1u);
    EXPECT_EQ(capture.slides[0].piece.square, "e4");
    EXPECT_EQ(capture.slides[0].to, "d5");
    ASSERT_EQ(capture.leaving.size(), 1u);
    EXPECT_EQ(capture.leaving[0], (BoardPiece{'b', 'p', "d5"}));
    const game::BoardChange undone = game::boardChange(taken, before);
    ASSERT_EQ(undone.arriving.size(), 1u);
    EXPECT_EQ(undone.arriving[0], (BoardPiece{'b', 'p', "d5"}));
}

}  // namespace
}  // namespace chessroom::testing
