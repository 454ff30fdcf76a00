// Kept games and the intake of PGN and FEN texts: one file per game that never overwrites
// another, the games of a multi-game file, and clear refusals of what cannot be played.
#include "game/game_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace chessroom::game {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder under the temporary directory. SetUp only clears the path and
// does not create it, so a test that needs a folder makes it itself, and keepGame is also seen
// working where none exists yet.
class GamesFolder : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps two runs at the same time apart, the test name two tests of one
        // run.
        folder_ = fs::temp_directory_path() /
                  ("chessroom_games_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by a run that stopped before TearDown would be counted as this test's own.
        // Removing a path that does not exist is no error.
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string folder() const { return (folder_ / "games").string(); }
    fs::path folder_;
};

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The two games differ in tags, length, moves and result, so picking the wrong one shows at once.
// The refusal cases also use this text for game numbers outside 1 to 2.
constexpr const char* kTwoGames =
    "[Event \"One\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n"
    "1. e4 e5 2. Qh5 Nc6 3. Bc4 Nf6 4. Qxf7# 1-0\n\n"
    "[Event \"Two\"]\n[White \"C\"]\n[Black \"D\"]\n[Result \"0-1\"]\n\n"
    "1. f3 e5 2. g4 Qh4# 0-1\n";

TEST_F(GamesFolder, EachGameGetsANewFileAndNothingIsOverwritten) {
    std::string error;
    const std::string first = keepGame(folder(), "[Event \"1\"]\n*\n", "Alice", "Bob", error);
    // The same players again, at nearly the same moment: a name made from the time and the players
    // alone could be the first file's name.
    const std::string second = keepGame(folder(), "[Event \"2\"]\n*\n", "Alice", "Bob", error);
    ASSERT_EQ(error, "");
    ASSERT_NE(first, "");
    ASSERT_NE(second, first);
    EXPECT_EQ(fileText(first), "[Event \"1\"]\n*\n");
    EXPECT_EQ(fileText(second), "[Event \"2\"]\n*\n");
    EXPECT_EQ(fs::path(first).parent_path(), fs::path(folder()));
}

TEST_F(GamesFolder, APlayersNameCannotLeaveTheFolder) {
    std::string error;
    // Both names hold slashes or dots that would climb out of the folder if they went into the
    // path as they are. The parent check catches a slash that survived, the check after it a
    // leftover "..".
    const std::string path = keepGame(folder(), "*\n", "../../etc/x", ".hidden/..", error);
    ASSERT_NE(path, "");
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(folder()));
    EXPECT_EQ(fs::path(path).filename().string().find(".."), std::string::npos);
}

TEST_F(GamesFolder, AFolderThatCannotBeMadeIsReportedNotThrown) {
    fs::create_directories(folder_);
    // A plain file now holds the folder's path, so the folder cannot be created. The temporary
    // stream closes at the end of the statement, so the file is there before keepGame runs.
    std::ofstream(folder()) << "a file where the folder should be";
    std::string error;
    EXPECT_EQ(keepGame(folder(), "*\n", "A", "B", error), "");
    EXPECT_NE(error.find("could not be made"), std::string::npos);
}

TEST_F(GamesFolder, TheListShowsNewestFirstWithPlayersTimeLengthAndResult) {
    EXPECT_TRUE(listKeptGames(folder()).empty());  // no folder yet
    fs::create_directories(folder());
    // The Date tag holds no time of day, so the 10:00 expected below has to come from the 100000
    // in the file's name.
    std::ofstream(folder() + "/2026-01-01_100000_A-vs-B.pgn")
        << "[Date \"2026.01.01\"]\n[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 1-0\n";
    std::ofstream(folder() + "/2026-02-01_100000_C-vs-D.pgn")
        << "[Date \"2026.02.01\"]\n[White \"C\"]\n[Black \"D\"]\n[Result \"*\"]\n\n*\n";
    std::ofstream(folder() + "/notes.txt") << "not a game";
    const auto games = listKeptGames(folder());
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].summary, "C - D");
    // The escapes are the two UTF-8 bytes of a middle dot. The space after each pair matters: a
    // digit or a letter from A to F directly behind would be read as part of the escape.
    EXPECT_EQ(games[0].details, "2026.02.01 10:00 \xC2\xB7 0 moves \xC2\xB7 unfinished \xC2\xB7 *");
    EXPECT_EQ(games[1].summary, "A - B");
    EXPECT_EQ(games[1].details, "2026.01.01 10:00 \xC2\xB7 1 move \xC2\xB7 1-0");
}

TEST(PgnIntake, EachGameOfAMultiGameFileCanBeChosen) {
    const LoadedGame first = loadPgnText(kTwoGames, 1, "two.pgn");
    EXPECT_EQ(first.error, "");
    // The moves are from and to squares run together with no separator: seven plies of four
    // characters each.
    EXPECT_EQ(first.moves, "e2e4e7e5d1h5b8c6f1c4g8f6h5f7");
    const LoadedGame second = loadPgnText(kTwoGames, 2, "two.pgn");
    EXPECT_EQ(second.error, "");
    EXPECT_EQ(second.moves, "f2f3e7e5g2g4d8h4");
    // Calling front() on an empty list is undefined, so the test must stop here if there are no
    // tags.
    ASSERT_FALSE(second.tags.empty());
    EXPECT_EQ(second.tags.front(), (std::pair<std::string, std::string>{"Event", "Two"}));
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The message need only be a part of the error.
struct RefusalCase {
    const char* name;
    const char* text;
    int number;
    const char* message;
};

class PgnRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(PgnRefusal, SaysWhatIsWrongAndWhatToDo) {
    const RefusalCase& c = GetParam();
    const LoadedGame game = loadPgnText(c.text, c.number, "f.pgn");
    EXPECT_NE(game.error.find(c.message), std::string::npos) << game.error;
    // A refusal hands out no moves at all: in the illegal_move case 1. e4 e5 could be played, yet
    // those two plies are not returned.
    EXPECT_EQ(game.moves, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, PgnRefusal,
    testing::Values(RefusalCase{"empty", "", 1, "f.pgn holds no game"},
                    RefusalCase{"blank", "\n\n  \n", 1, "f.pgn holds no game"},
                    RefusalCase{"past_the_last", kTwoGames, 3,
                                "f.pgn holds 2 games; choose a game from 1 to 2"},
                    RefusalCase{"zero", kTwoGames, 0, "choose a game from 1 to 2"},
                    RefusalCase{"illegal_move", "[Event \"x\"]\n\n1. e4 e5 2. Ke3 *\n", 1,
                                "Game 1 of f.pgn has a move that cannot be played"},
                    RefusalCase{"impossible_start", "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n\n*\n", 1,
                                "starts from an impossible position"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PgnIntake, AMissingFileOrAFolderIsAMessage) {
    EXPECT_NE(loadPgnFile("/nonexistent/x.pgn", 1).error.find("was not found"), std::string::npos);
    // The path exists but is a directory, which gets its own message rather than "was not found".
    EXPECT_NE(loadPgnFile("/tmp", 1).error.find("is not a file"), std::string::npos);
}

TEST(PgnIntake, AGameFromItsOwnPositionPlaysOnFromThere) {
    const LoadedGame game =
        loadPgnText("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1\"]\n\n1. O-O-O Ke7 *\n",
                    1, "f.pgn");
    ASSERT_EQ(game.error, "");
    rules::ChessManager chess;
    // The loaded game is plain data until this call puts its position and moves on the rules
    // object. White's castling takes the king to c1 and the rook to d1, and after Ke7 it is
    // White's turn again.
    applyLoadedGame(game, chess);
    EXPECT_EQ(chess.whatAt("c1"), "wK");
    EXPECT_EQ(chess.whatAt("d1"), "wR");
    EXPECT_EQ(chess.curMovingSide, rules::PLAYER_1);
    EXPECT_FALSE(chess.c0_fischer);
}

TEST(FenIntake, CastlingRightsAreTakenAsTheTextSays) {
    // Kings and rooks all stand at home, so for White only the "K" in the rights field separates
    // the short side from the long one. The line break at the end must not spoil the reading.
    const LoadedGame game = loadFen("r3k2r/8/8/8/8/8/8/R3K2R w Kq - 0 1\n");
    ASSERT_EQ(game.error, "");
    rules::ChessManager chess;
    applyLoadedGame(game, chess);
    EXPECT_TRUE(chess.dCanBeMoved("e1", "g1"));
    EXPECT_FALSE(chess.dCanBeMoved("e1", "c1"));
    chess.doMoveTo("e1", "g1");
    // The side is set by hand because the next two checks ask about Black's king.
    chess.curMovingSide = rules::PLAYER_2;
    EXPECT_TRUE(chess.dCanBeMoved("e8", "c8"));
    EXPECT_FALSE(chess.dCanBeMoved("e8", "g8"));
}

TEST(FenIntake, AnImpossiblePositionIsRefusedWithTheReason) {
    EXPECT_NE(loadFen("8/8/8/8/8/8/8/8 w - - 0 1").error.find("cannot be played"),
              std::string::npos);
    // An empty text is refused in the same way as a board without kings.
    EXPECT_NE(loadFen("").error.find("cannot be played"), std::string::npos);
}

}  // namespace
}  // namespace chessroom::game
