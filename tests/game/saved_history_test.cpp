// A game continued after a restart of the program has the history of the same game played
// without the restart: its move list, numbering, PGN, review, repetitions and undo. A file of
// an earlier version (the position alone) still continues, and a move list that cannot be
// replayed falls back to the position with one line in the log.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/opening.h"
#include "app/options.h"
#include "core/log.h"
#include "game/game_review.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kContinue =
    "wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n"
    "until screen Help 5\nback\nuntil screen InGame 5\n";
constexpr const char* kLeave = "call quitToMainMenu\nuntil screen MainMenu 5\n";

class SavedHistoryTest : public ScriptFixture {
  protected:
    std::string joined(const std::string& what) {
        std::string text;
        for (const std::string& line : run("print " + what)) text += line + "\n";
        return text;
    }
    // The game's PGN without its [Time] tag: the moment of writing, which differs between two
    // writings of one game.
    std::string pgnWithoutTime() {
        std::string text;
        for (const std::string& line : run("print pgn"))
            if (line.rfind("[Time ", 0) != 0) text += line + "\n";
        return text;
    }
    // A new run of the program given these options (besides --prefs).
    void startWith(std::vector<const char*> args) {
        args.insert(args.begin(), "chessroom");
        const app::ParseResult parsed =
            app::parseOptions(static_cast<int>(args.size()), args.data());
        ASSERT_TRUE(parsed.ok) << parsed.error;
        host_.reset();
        session_.reset();
        game::GameSessionConfig config;
        config.prefsPath = prefsPath_.string();
        config.seed = 11;
        config.opening = app::openingFrom(parsed.options);
        session_ = std::make_unique<game::GameSession>(config);
        ASSERT_EQ(session_->buildError(), "");
        host_ = std::make_unique<app::GameScriptHost>(*session_, 1.0 / 60.0);
        run("wait 0.5\n");
    }
};

// Between two people: castling, captures and checks before the restart, more moves after it.
constexpr const char* kOpening = "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f6e4 d2d3 e4c5";
constexpr const char* kRest = "b1c3 d7d6 c1e3 f8e7 d1d2 e8g8";

TEST_F(SavedHistoryTest, AContinuedGameHasTheMoveListPgnAndReviewOfAnUninterruptedOne) {
    run(startGame(1) + moves(std::string(kOpening) + " " + kRest));
    const std::string moveList = joined("movelist");
    const std::string pgn = pgnWithoutTime();
    const std::string movesPlayed = print("moves");
    ASSERT_THAT(moveList, HasSubstr("8. Qd2 [O-O]"));

    writePrefs("{}");
    run(startGame(1) + moves(kOpening));
    EXPECT_EQ(print("prefs sgMovesList"),
              "sgMovesList=e2e4e7e5g1f3b8c6f1c4g8f6e1g1[0]f6e4d2d3e4c5");
    EXPECT_EQ(print("prefs sgStartFEN"), "sgStartFEN=");
    EXPECT_EQ(print("prefs sgHalfMoveClock"), "sgHalfMoveClock=1");
    run(kLeave);
    startSession();
    run(kContinue);
    EXPECT_EQ(run("print movelist").back(), "5. d3 [Nc5]");
    run(moves(kRest));
    EXPECT_EQ(print("moves"), movesPlayed);
    EXPECT_EQ(joined("movelist"), moveList);
    EXPECT_EQ(pgnWithoutTime(), pgn);
    run("call pauseGameFunction\nuntil screen Pause 5\ncall openReview\nuntil screen Review 5\n");
    ASSERT_NE(controller().review(), nullptr);
    EXPECT_EQ(controller().review()->plyCount(), 16);
    run("call reviewToStart\nwait 1\ncall reviewForward\n");
    EXPECT_EQ(controller().review()->shownMoveText(), "1. e4");
}

TEST_F(SavedHistoryTest, RepetitionsBeforeTheRestartCountTowardsThreefold) {
    // The knights go out and back twice: each placement of the round has been seen twice.
    run(startGame(1) + moves("g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8") + kLeave);
    startSession();
    run(std::string(kContinue) + moves("g1f3", false) + "until over 10\n");
    EXPECT_EQ(controller().lastResultMessage, "DRAW BY THREEFOLD REPETITION");
    EXPECT_EQ(controller().repeatCountTFR, 3);
    EXPECT_EQ(controller().totalDraws, 1);
}

TEST_F(SavedHistoryTest, AGameFromAPositionKeepsItsStartAndItsMoveNumbers) {
    startWith({"--fen", "4k3/8/8/8/8/8/4P3/R3K3 w Q - 7 31", "--friend"});
    run("until screen InGame 5\n" + moves("a1a7 e8f8 e2e4 f8g8"));
    const std::string pgn = joined("pgn");
    EXPECT_THAT(pgn, HasSubstr("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/R3K3 w Q - 7 31\"]\n"));
    EXPECT_THAT(pgn, HasSubstr("\n31. Ra7 Kf8 32. e4 Kg8 *"));
    EXPECT_EQ(print("prefs sgHalfMoveClock"), "sgHalfMoveClock=1");
    run(kLeave);
    startSession();
    run(kContinue);
    EXPECT_EQ(joined("pgn"), pgn);
    EXPECT_EQ(run("print movelist"),
              (std::vector<std::string>{"movelist:", "31. Ra7 Kf8", "32. e4 [Kg8]"}));
}

TEST_F(SavedHistoryTest, AFileOfAnEarlierVersionContinuesFromThePositionAlone) {
    writePrefs(R"({"sgSavedGameExists": 1, "sgModeSavedType": 1, "sgPlayerSaved1isWhite": 1,
                  "sgSavedFEN": "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 3 ",
                  "capturedCountArray": "0|0"})");
    LogCapture log;
    run(std::string(kContinue) + moves("f1b5"));
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(print("moves"), "moves=f1b5");
    EXPECT_EQ(run("print movelist").back(), "3. [Bb5]");
    EXPECT_THAT(joined("pgn"),
                HasSubstr("[FEN \"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 0 "
                          "3\"]\n\n3. Bb5 *"));
    // Undo cannot reach back beyond the saved position: it knows no move before it.
    run("call undoMove\nwait 2\ncall undoMove\nwait 2\n");
    EXPECT_EQ(print("moves"), "moves=");
    EXPECT_THAT(print("fen"),
                HasSubstr("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq"));
}

TEST_F(SavedHistoryTest, AMoveListThatCannotBeReplayedLeavesThePositionAndOneLogLine) {
    const char* kSaved = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2 ";
    const struct {
        const char* start;
        const char* moves;
        const char* why;
    } cases[] = {
        {"", "e2e4e7e6", "its moves do not lead to the saved position"},
        {"", "e2e4e2e4", "record 2 (e2e4) is not a legal move"},
        {"", "e2e4e7e5zz", "record 3 is not a move"},
        {"8/8/8/8/8/8/8/8 w - - 0 1", "e2e4e7e5", "each side has exactly one king"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " / " + c.moves);
        LogCapture log;
        writePrefs(
            std::string(R"({"sgSavedGameExists": 1, "sgModeSavedType": 1, "sgSavedFEN": ")") +
            kSaved + R"(", "sgStartFEN": ")" + c.start + R"(", "sgMovesList": ")" + c.moves +
            R"("})");
        const auto& lines = log.lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) {
                                    return l.find("continuing from its position alone") !=
                                           std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(log.contains(c.why));
        EXPECT_TRUE(controller().sgSavedGameExists);
        run(std::string(kContinue) + moves("g1f3"));
        EXPECT_EQ(print("moves"), "moves=g1f3");
        EXPECT_EQ(run("print movelist").back(), "2. [Nf3]");
    }
}

}  // namespace
}  // namespace chessroom::testing
