// The saved game across a restart of the program, and the preference store at start-up.
#include <gmock/gmock.h>

#include <fstream>

#include "core/log.h"
#include "game/array_prefs.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/widgets.h"
#include "script_fixture.h"

namespace chessroom::testing {
namespace {

using ::testing::HasSubstr;

// Covers what outlives a session: the saved game, the statistics and settings in the preference
// store, and the array and time formats they use. A test fills the store either by playing or with
// writePrefs, and then checks what a newly started session makes of it. The usual way back into a
// saved game is ContinueBtn, then the help screen, closed with "back", then InGame. Since
// startSession and writePrefs both begin a new session, controller() is fetched again after them.
// The last tests need no session and call ArrayPrefs and formatTime directly.
class SavedGameTest : public ScriptFixture {};

TEST_F(SavedGameTest, FirstStartUsesTheDefaults) {
    game::mainScript& m = controller();
    EXPECT_EQ(m.playerNames[0], "");
    EXPECT_EQ(m.playerNames[1], "Will");
    EXPECT_EQ(game::mainScript::chosenAvatar[0], 0);
    EXPECT_EQ(game::mainScript::chosenAvatar[1], 7);
    EXPECT_EQ(m.chessDifficulty, 1);
    EXPECT_TRUE(game::mainScript::undoOptionEnabled);
    EXPECT_TRUE(game::mainScript::soundEnabled);
    EXPECT_FLOAT_EQ(game::mainScript::musicVol, 0.75f);
    EXPECT_EQ(m.selectedBoardBorder, 3);
    // With no saved game there is nothing to continue, so the menu hides its button.
    EXPECT_FALSE(m.sgSavedGameExists);
    EXPECT_TRUE(m.player1isWhite);
    EXPECT_FALSE(
        scene().find("Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn")->activeSelf());
    // The counter already includes the start that is running.
    EXPECT_EQ(print("prefs startupCounter"), "startupCounter=1");
    // The pattern has to match the whole string: v1.2.3 passes, while v1.2 or a trailing suffix
    // fails.
    EXPECT_THAT(game::mainScript::version, ::testing::MatchesRegex("v[0-9]+\\.[0-9]+\\.[0-9]+"));
}

TEST_F(SavedGameTest, ContinueAfterARestartRestoresPositionAndCapturedPieces) {
    // The last two plies are captures on e5: the white knight takes a pawn and the black knight
    // takes it back. Each side has then lost one piece, which gives the stored 1|1, and it is
    // White's turn, the state in which the copy is saved.
    run(startGame(1) + moves("e2e4 e7e5 g1f3 b8c6 f3e5 c6e5") + "wait 1\n");
    const std::string savedFen = print("prefs sgSavedFEN");
    EXPECT_THAT(savedFen, HasSubstr("r1bqkbnr/pppp1ppp/8/4n3/4P3/8/PPPP1PPP/RNBQKB1R w"));
    EXPECT_EQ(print("prefs capturedCountArray"), "capturedCountArray=1|1");
    // Black to move now: the stored copy stays the one of the last move that left White to move.
    run(moves("d2d4") + "call quitToMainMenu\nuntil screen MainMenu 5\n");
    // Starts the program afresh on the same store. What is checked from here on was read from the
    // preferences.
    startSession();
    game::mainScript& m = controller();
    EXPECT_TRUE(m.sgSavedGameExists);
    EXPECT_EQ(m.sgModeSavedType, game::TWO_PLAYER);
    // The captured pieces beside the board are rebuilt at start-up, before the game is continued:
    // w0 is the white knight, b0 the black pawn.
    EXPECT_NE(scene().find("PiecesOutParent/w0"), nullptr);
    EXPECT_NE(scene().find("PiecesOutParent/b0"), nullptr);
    run("wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n"
        "until screen Help 5\nback\nuntil screen InGame 5\n");
    // Cuts the text at the side to move, so only the piece placement is compared. The current FEN
    // gets the "sgSavedFEN=" prefix because print returns the name together with the value.
    const auto placement = [](const std::string& fen) { return fen.substr(0, fen.find(" w ")); };
    EXPECT_EQ(placement("sgSavedFEN=" + m.cgManager->getFEN()), placement(savedFen));
    EXPECT_EQ(m.modeType, game::TWO_PLAYER);
    EXPECT_TRUE(m.waitingForMove);
    // 32 pieces less the two captured.
    EXPECT_EQ(scene().find("PiecesParent")->childCount(), 30);
    // Play goes on from there, and undo reaches back into the moves before the restart: two
    // plies in a row between two people, the piece captured by the earlier one back in place.
    run(moves("d2d4") + "call undoMove\nwait 2\ncall undoMove\nwait 2\n");
    EXPECT_EQ(print("moves"), "moves=e2e4e7e5g1f3b8c6f3e5");
    EXPECT_THAT(m.cgManager->getFEN(),
                HasSubstr("r1bqkbnr/pppp1ppp/2n5/4N3/4P3/8/PPPP1PPP/RNBQKB1R b KQkq"));
    // Index 0 counts captured white pieces. Undoing c6e5 returns the white knight, so w0 goes,
    // while the black pawn taken by f3e5 stays out as b0.
    EXPECT_EQ(m.capturedCountArray[0], 0);
    EXPECT_EQ(scene().find("PiecesOutParent/w0"), nullptr);
    EXPECT_NE(scene().find("PiecesOutParent/b0"), nullptr);
}

TEST_F(SavedGameTest, ContinueWithinTheRunResumesTheGameInMemory) {
    // The wait is short enough that the computer's answer is still pending; the next check makes
    // sure of it, since the rest of the test depends on that.
    run(startGame(0) + "tap e2\ntap e4\nwait 1.4\n");
    ASSERT_TRUE(controller().hasPendingComputerAnswer());
    // Leaving for the menu keeps the answer pending; continuing cancels it and asks again.
    run("call quitToMainMenu\nuntil screen MainMenu 5\n");
    game::mainScript& m = controller();
    // The " [ CPU ]" mark belongs to a game in progress and is gone from the name in the main
    // menu.
    EXPECT_EQ(m.playerNames[1], "Will");
    m.sgSavedGameExists = true;  // the first reply has not come yet; offer the button anyway
    run("call onClickContinueBtn\nuntil screen InGame 5\nuntil waiting 30\nuntil idle 10\n");
    // Each ply is four characters, so eight mean e2e4 and one reply. If the cancelled answer had
    // been played as well as the new one, the list would be longer. The length is compared because
    // the reply itself is not fixed.
    EXPECT_EQ(print("moves").size(), std::string("moves=").size() + 8);
    EXPECT_TRUE(m.tossDone);
}

TEST_F(SavedGameTest, UndoAgainstTheComputerBringsBothCapturedPiecesBack) {
    // Qxg7+ leaves Black one legal move, Kxg7: the computer's reply is a capture too.
    writePrefs(R"({"sgSavedGameExists": 1, "sgSavedFEN": "7k/6pp/8/8/8/8/8/K5Q1 w - - 0 1",
                  "sgModeSavedType": 0, "sgPlayerSaved1isWhite": 1, "capturedCountArray": "0|0"})");
    // After the two taps the script waits until it is the player's turn again, so the computer's
    // capture is on the board before the undo.
    run("wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n"
        "until screen Help 5\nback\nuntil screen InGame 5\n"
        "tap g1\ntap g7\nuntil idle 10\nuntil waiting 30\nuntil idle 10\n");
    ASSERT_EQ(print("moves"), "moves=g1g7h8g7");
    EXPECT_NE(scene().find("PiecesOutParent/w0"), nullptr);
    EXPECT_NE(scene().find("PiecesOutParent/b0"), nullptr);
    // One press takes back both plies here, the computer's reply and the player's move, unlike the
    // game between two people, where each undo takes one ply.
    run("click Canvas/AllParent/InGame/LeftSideBtnsParent/UndoMoveBtn/Btn\nwait 0.5\n");
    EXPECT_EQ(print("moves"), "moves=");
    EXPECT_EQ(scene().find("PiecesOutParent")->childCount(), 0);
    // Both squares of the capture are filled again: the queen is back on g1 and the pawn on g7.
    EXPECT_NE(scene().find("PiecesParent/Piece_g1"), nullptr);
    EXPECT_NE(scene().find("PiecesParent/Piece_g7"), nullptr);
    EXPECT_EQ(controller().capturedCountArray[0], 0);
    EXPECT_EQ(controller().capturedCountArray[1], 0);
}

// White ends a continued game with one move, in each mode: the result counts by mode and
// from player 1's side, the win sound follows a won game (and any end between two humans),
// and the result screen is the mode's.
TEST_F(SavedGameTest, TheEndOfAGameCountsAndSoundsByMode) {
    // The rook checks along the eighth rank and the king's own pawns on f7, g7 and h7 block its
    // way out.
    const char* kMateInOne = "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1";   // Ra8#
    // From b6 the queen covers a7, b7 and b8 but not a8 itself, so Black has no move and is not in
    // check.
    const char* kStalemateInOne = "k7/8/8/2Q5/8/8/8/7K w - - 0 1";  // Qb6
    // One continued game and what it should leave behind. The counters are seen from player 1:
    // checksTo are checks given by player 1, checksBy checks received, and a mate counts as a
    // check too. In the third case player 1 has Black, so White's mate is a game played but not
    // won, and the check moves to checksBy.
    struct Case {
        int mode;
        bool player1White;
        const char* fen;
        const char* taps;
        const char* message;
        int playedVsCpu, wonVsCpu, playedVsHuman, wonVsHuman, draws, checksTo, checksBy;
        bool winSoundAtOnce;
        const char* screen;
        const char* title;
    };
    const Case cases[] = {
        {0, true, kMateInOne, "a1 a8", "CHECKMATE!", 1, 1, 0, 0, 0, 1, 0, true, "GameOver",
         "GAME COMPLETE"},
        {1, true, kMateInOne, "a1 a8", "CHECKMATE!", 0, 0, 1, 1, 0, 1, 0, true, "GameOver",
         "GAME COMPLETE"},
        {1, false, kMateInOne, "a1 a8", "CHECKMATE!", 0, 0, 1, 0, 0, 0, 1, true, "GameOver",
         "GAME COMPLETE"},
        {2, true, kMateInOne, "a1 a8", "CHECKMATE!", 0, 0, 0, 0, 0, 1, 0, false, "GameOverSolo",
         "GAME OVER"},
        {0, true, kStalemateInOne, "c5 b6", "STALEMATE, DRAW", 1, 0, 0, 0, 1, 0, 0, false,
         "GameOver", "STALEMATE"},
        {1, true, kStalemateInOne, "c5 b6", "STALEMATE, DRAW", 0, 0, 1, 0, 1, 0, 0, true,
         "GameOver", "STALEMATE"},
    };
    // The expected counts are for one game, not running totals: each case begins a session whose
    // store holds only the saved game.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + std::to_string(c.mode) +
                     (c.player1White ? " white " : " black ") + c.message);
        // The record is joined from pieces; for the first case it ends with the FEN in quotes
        // followed by "sgModeSavedType": 0.
        writePrefs(std::string(R"({"sgSavedGameExists": 1, "sgPlayerSaved1isWhite": )" +
                               std::string(c.player1White ? "1" : "0") + R"(, "sgSavedFEN": ")") +
                   c.fen + R"(", "sgModeSavedType": )" + std::to_string(c.mode) + "}");
        const std::string taps = c.taps;
        // The taps field holds two squares with a space between, so "a1 a8" splits at offsets 0
        // and 3 into a1 and a8.
        run("wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n"
            "until screen Help 5\nback\nuntil screen InGame 5\n"
            "tap " +
            taps.substr(0, 2) + "\ntap " + taps.substr(3, 2) + "\nuntil over 10\n");
        game::mainScript& m = controller();
        EXPECT_EQ(m.lastResultMessage, c.message);
        // Asked as soon as the game is over, because the script below lets time run on until the
        // result screen, and a scheduled call may have fired by then.
        EXPECT_EQ(m.isScheduled("playGameWinSoundInvoke"), c.winSoundAtOnce);
        EXPECT_EQ(m.totalGamesPlayedVsCPU, c.playedVsCpu);
        EXPECT_EQ(m.totalGamesWonVsCPU, c.wonVsCpu);
        EXPECT_EQ(m.totalGamesPlayedVsHuman, c.playedVsHuman);
        EXPECT_EQ(m.totalGamesWonVsHuman, c.wonVsHuman);
        EXPECT_EQ(m.totalDraws, c.draws);
        EXPECT_EQ(m.totalCheckToOpponent, c.checksTo);
        EXPECT_EQ(m.totalCheckByOpponent, c.checksBy);
        // The winner is checked for decided games only. White makes the mating move in each such
        // case, so the winner is player 1 exactly when player 1 has White.
        if (!m.gameWasDraw) {
            EXPECT_EQ(m.gameWinner, c.player1White ? rules::PLAYER_1 : rules::PLAYER_2);
        }
        // A finished game is no longer offered for continuing.
        EXPECT_EQ(print("prefs sgSavedGameExists"), "sgSavedGameExists=0");
        run(std::string("until screen ") + c.screen + " 10\n");
        platform::Node* title =
            scene().find(std::string("Canvas/AllParent/") + c.screen + "/Title");
        // A missing title ends the whole test, including the cases still to come, since the next
        // line would use a null node.
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->get<platform::Text>()->text(), c.title);
        // The winner marker stands over the winner's avatar, whichever player won.
        if (std::string(c.screen) == "GameOver") {
            const std::string avatars = "Canvas/AllParent/GameOver/";
            platform::Node* marker = nullptr;
            // The marker can hang under either avatar, so both are searched, and its parent then
            // tells whom it marks. On a draw it still exists but is hidden.
            for (const char* avatar : {"Avatar1", "Avatar2"})
                if (platform::Node* n = scene().find(avatars + avatar + "/WinnerMarker"))
                    marker = n;
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->activeSelf(), !m.gameWasDraw);
            if (!m.gameWasDraw) {
                EXPECT_EQ(marker->parent()->name(),
                          m.gameWinner == rules::PLAYER_1 ? "Avatar1" : "Avatar2");
            }
        }
    }
}

// A stalemate whose placement is also its third occurrence ends as a repetition draw, and is
// counted as one draw.
TEST_F(SavedGameTest, AStalemateThatIsAlsoTheThirdOccurrenceCountsOneDraw) {
    writePrefs(R"({"sgSavedGameExists": 1, "sgPlayerSaved1isWhite": 1, "sgModeSavedType": 1,
                  "sgSavedFEN": "k7/8/8/2Q5/8/8/8/7K w - - 0 1"})");
    run("wait 1\nclick Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn\n"
        "until screen Help 5\nback\nuntil screen InGame 5\n");
    // The placement after Qb6 was seen twice before, with White to move.
    controller().threefoldRepetitionArray = {"k7/8/1Q6/8/8/8/8/7K", "k7/8/1Q6/8/8/8/8/7K"};
    run("tap c5\ntap b6\nuntil over 10\nuntil screen GameOver 10\n");
    // Both endings apply at once; the repetition is the one reported, and the counter must not
    // rise for each of them.
    EXPECT_EQ(controller().lastResultMessage, "DRAW BY THREEFOLD REPETITION");
    EXPECT_EQ(controller().totalDraws, 1);
    EXPECT_EQ(print("prefs totalDraws"), "totalDraws=1");
    EXPECT_EQ(controller().totalGamesPlayedVsHuman, 1);
    EXPECT_EQ(scene().find("Canvas/AllParent/GameOver/Title")->get<platform::Text>()->text(),
              "DRAW BY THREEFOLD REPETITION");
}

TEST_F(SavedGameTest, BlackIsKeptForTheNextGameAfterARestart) {
    // With player 1 as Black the computer opens, so the script waits for its move first. The
    // knight move g8 to f6 is legal after whichever first move White chooses.
    run(startGame(0, false) + "until waiting 30\nuntil idle 10\ntap g8\ntap f6\nwait 2\n");
    // The default is White, so the restart proves something only if Black was really stored. That
    // is why this is an ASSERT.
    ASSERT_EQ(print("prefs sgPlayerSaved1isWhite"), "sgPlayerSaved1isWhite=0");
    startSession();
    EXPECT_FALSE(controller().player1isWhite);
}

TEST_F(SavedGameTest, DamagedValuesReadAsDefaultsAndAreLogged) {
    // Created before the preferences are written, because the messages appear while the new
    // session reads them.
    LogCapture log;
    // Each value is wrong in its own way: text where a number belongs, a number where text
    // belongs, a border out of range, a count that is not a number, and a board without kings.
    // Each is replaced on its own, and the session still starts.
    writePrefs(R"({"chessDifficulty": "hard", "musicVol": "loud", "playerNames0": 5,
                  "selectedBoardBorder": 9, "sgSavedGameExists": 1, "sgSavedFEN": "8/8/8/8/8/8/8/8 w - - 0 1",
                  "capturedCountArray": "x|1", "capturedPiecesWhiteArray": "", "capturedPiecesBlackArray": ""})");
    game::mainScript& m = controller();
    EXPECT_EQ(m.chessDifficulty, 1);
    EXPECT_FLOAT_EQ(game::mainScript::musicVol, 0.75f);
    EXPECT_EQ(m.playerNames[0], "");
    EXPECT_EQ(m.selectedBoardBorder, 3);
    EXPECT_EQ(m.capturedCountArray[0], 0);
    EXPECT_TRUE(log.contains("\"chessDifficulty\" does not hold an integer"));
    EXPECT_TRUE(log.contains("\"capturedCountArray\" holds \"x|1\""));
    EXPECT_TRUE(log.contains("\"selectedBoardBorder\" holds 9"));
    // The game still starts and plays.
    run(startGame(1) + moves("e2e4"));
    EXPECT_EQ(print("moves"), "moves=e2e4");
}

// Here the parts of the saved game stand or fall together. The first record claims 40 captured
// pieces with all 32 still on the board; the second has a count and a captured piece that fit each
// other but an unreadable FEN, and they are dropped with it.
TEST_F(SavedGameTest, DamagedSavedGamesAreDroppedWhole) {
    const char* records[] = {
        R"({"sgSavedGameExists": 1, "capturedCountArray": "40|0",
            "sgSavedFEN": "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"})",
        R"({"sgSavedGameExists": 1, "sgSavedFEN": "zz/garbage w", "capturedCountArray": "1|0",
            "capturedPiecesWhiteArray": "Q"})",
        R"({"sgSavedGameExists": 1, "sgSavedFEN": ""})",
    };
    for (const char* record : records) {
        // A new capture for each record, so that a message from the one before cannot satisfy the
        // check.
        LogCapture log;
        writePrefs(record);
        EXPECT_FALSE(controller().sgSavedGameExists) << record;
        // Nothing lies beside the board and the full set stands on it, so no part of the damaged
        // record was used.
        EXPECT_EQ(scene().find("PiecesOutParent")->childCount(), 0) << record;
        EXPECT_EQ(scene().find("PiecesParent")->childCount(), 32) << record;
        EXPECT_TRUE(log.contains("; starting without it")) << record;
    }
}

TEST_F(SavedGameTest, FullResetZeroesTheStatisticsAtOnce) {
    // The mate on h4 is tapped by hand and followed by "until over", so the game is counted before
    // the reset.
    run(startGame(1) + moves("f2f3 e7e5 g2g4") + "tap d8\ntap h4\nuntil over 10\n");
    ASSERT_EQ(controller().totalGamesPlayedVsHuman, 1);
    run("call callbackResetGame\n");
    // The values in memory and those in the store are both checked; clearing only one side would
    // leave the old numbers on screen or bring them back later.
    EXPECT_EQ(controller().totalGamesPlayedVsHuman, 0);
    EXPECT_EQ(game::mainScript::totalTimeFormated, "- -");
    EXPECT_EQ(print("prefs totalGamesPlayedVsHuman"), "totalGamesPlayedVsHuman=0");
    // Nothing follows the equals sign, so the reset removed this entry instead of setting it to
    // zero.
    EXPECT_EQ(print("prefs startupCounter"), "startupCounter=");
}

struct IntArrayCase {
    const char* stored;
    std::vector<int> expected;
};

TEST(ArrayPrefsTest, IntegerArraysReadBackOrFallBackToTheDefault) {
    platform::Preferences store;
    // ArrayPrefs keeps a pointer to this local store, so it is set back to null at the end, before
    // the store is destroyed.
    game::ArrayPrefs::useStore(&store);
    game::ArrayPrefs::SetIntArray("a", {3, 0});
    EXPECT_EQ(store.getString("a"), "3|0");
    // The default is 5, which tells a fallback from padding: "7" is merely short and reads as 7
    // and 0, while too many parts or one bad part replace the whole array with 5 and 5. Signs are
    // accepted.
    const IntArrayCase cases[] = {
        {"3|0", {3, 0}}, {"7", {7, 0}}, {"1|2|3", {5, 5}},
        {"1|x", {5, 5}}, {"", {5, 5}},  {"-2|+4", {-2, 4}},
    };
    for (const IntArrayCase& c : cases) {
        store.setString("k", c.stored);
        EXPECT_EQ(game::ArrayPrefs::GetIntArray("k", 5, 2), c.expected) << c.stored;
    }
    EXPECT_EQ(game::ArrayPrefs::GetIntArray("missing", 5, 2), (std::vector<int>{5, 5}));
    // An entry stored as an integer is not text to split, so it reads as the default too.
    store.setInt("number", 3);
    EXPECT_EQ(game::ArrayPrefs::GetIntArray("number", 5, 2), (std::vector<int>{5, 5}));
    game::ArrayPrefs::useStore(nullptr);
}

TEST(ArrayPrefsTest, TextArraysKeepEveryPartAndLineFeedSeparators) {
    platform::Preferences store;
    game::ArrayPrefs::useStore(&store);
    std::vector<std::string> letters(16);
    letters[0] = "p";
    letters[1] = "N";
    letters[2] = "Q";
    game::ArrayPrefs::SetStringArray("t", letters);
    // Sixteen parts need fifteen separators: two between the three letters and thirteen after
    // them. Empty parts at the end are kept, or the array would come back shorter.
    EXPECT_EQ(store.getString("t"), "p\nN\nQ" + std::string(13, '\n'));
    const std::vector<std::string> back = game::ArrayPrefs::GetStringArray("t", "", 16);
    EXPECT_EQ(back, letters);
    EXPECT_EQ(game::ArrayPrefs::GetStringArray("missing", "-", 3),
              (std::vector<std::string>{"-", "-", "-"}));
    game::ArrayPrefs::SetStringArray("c", {"a", "b"}, ',');
    // This form takes the separator second, then the default and the count. The count of 1 does
    // not cut the stored text: both parts come back, whereas an integer array with too many parts
    // falls back to its default.
    EXPECT_EQ(game::ArrayPrefs::GetStringArray("c", ',', "", 1),
              (std::vector<std::string>{"a", "b"}));
    game::ArrayPrefs::useStore(nullptr);
}

// Parts that are zero are left out, and hours and minutes bring their own trailing space: 3661 is
// 3600 + 60 + 1 and gives all three, 7200 gives "2h " with the space. Zero and negative times show
// as dashes.
TEST(FormatTimeTest, HoursMinutesSecondsWithoutZeros) {
    const std::pair<int, const char*> cases[] = {{0, "- -"},  {-5, "- -"},        {59, "59s"},
                                                 {60, "1m "}, {3661, "1h 1m 1s"}, {7200, "2h "}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(game::mainScript::formatTime(seconds), text);
}

}  // namespace
}  // namespace chessroom::testing
