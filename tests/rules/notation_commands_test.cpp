// The notation commands of chessroom-rules: pgn, topgn, san, tosan.
#include "tools/rules/notation_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::tools {
namespace {

// Expects every command passed in to be recognised, even when its input is bad: such errors appear
// in the returned text, not in the result of runNotationCommand().
std::string run(rules::ChessManager& chess, const std::string& command, const std::string& rest) {
    std::ostringstream out;
    EXPECT_TRUE(runNotationCommand(chess, command, rest, out)) << command;
    return out.str();
}

TEST(NotationCommands, PgnReadsAFileAndReportsTheOutcome) {
    rules::ChessManager chess;
    chess.setStartPosition("");
    const std::string data = CHESSROOM_TEST_DATA_DIR;
    // The moves come out as one unbroken string of from and to squares, followed by a status line.
    EXPECT_EQ(run(chess, "pgn", data + "/pgn/two_games.pgn"), "e2e4e7e5f1c4b8c6d1h5g8f6h5f7\nok\n");
    const std::string missing = run(chess, "pgn", data + "/pgn/no_such_file.pgn");
    EXPECT_NE(missing.find("error: cannot use PGN file '" + data +
                           "/pgn/no_such_file.pgn': cannot open it (No such file or directory)"),
              std::string::npos)
        << missing;
    // The last six characters are the closing status line, which a failed read also prints after
    // its message.
    EXPECT_EQ(missing.substr(missing.size() - 6), "error\n");
    EXPECT_EQ(run(chess, "pgn", "").substr(0, 20), "error: pgn needs a f");
}

TEST(NotationCommands, PgnRefusesFoldersAndUnplayableFenTags) {
    rules::ChessManager chess;
    chess.setStartPosition("");
    EXPECT_EQ(run(chess, "pgn", CHESSROOM_TEST_DATA_DIR),
              "error: cannot use PGN file '" CHESSROOM_TEST_DATA_DIR
              "': it is a folder; give a PGN file\nerror\n");

    const std::string path = ::testing::TempDir() + "adjacent_kings.pgn";
    {
        std::ofstream file(path);
        // The black king on d2 and the white king on e1 touch diagonally, so the position is
        // refused before the move is read. The enclosing block closes the file, which flushes it
        // before the command opens it.
        file << "[FEN \"8/8/8/8/8/8/3k4/4K3 w - - 0 1\"]\n\n1. Kf2 *\n";
    }
    EXPECT_EQ(run(chess, "pgn", path),
              "error: the FEN tag of the PGN file is not a playable position: the kings stand on "
              "neighbouring squares\nerror\n");
    EXPECT_EQ(chess.startFEN, "");  // the instance is left as it was
    std::remove(path.c_str());
}

TEST(NotationCommands, TopgnPrintsTheTextLineByLineThenEnd) {
    rules::ChessManager chess;
    chess.setStartPosition("");
    chess.getMovesFromPGN("[Event \"x\"]\n[Result \"1-0\"]\n1. e4 1-0");
    // Replaces the moves but keeps the tags read above. The output therefore joins the old headers
    // and result with the new moves e4 e5.
    chess.setStartPosition("e2e4e7e5");
    EXPECT_EQ(run(chess, "topgn", ""), "[Event \"x\"]\n[Result \"1-0\"]\n\n1. e4 e5  1-0\nend\n");
}

TEST(NotationCommands, SanAndTosanConvertBothWays) {
    rules::ChessManager chess;
    chess.setStartPosition("");
    EXPECT_EQ(run(chess, "san", "w Nf3"), "g1f3\n");
    // No white knight can reach f4 from the start position; a move that cannot be converted gives
    // a dash, not an error.
    EXPECT_EQ(run(chess, "san", "w Nf4"), "-\n");
    EXPECT_EQ(run(chess, "tosan", "w g1f3"), "Nf3\n");
    EXPECT_EQ(chess.curMovingSide, rules::PLAYER_2);
    EXPECT_EQ(run(chess, "tosan", "w e2e5"), "-\n");
    // The letter in the argument picks the side, so a black move converts although no white move
    // was given before it.
    EXPECT_EQ(run(chess, "tosan", "b e7e5"), "e5\n");
    EXPECT_EQ(run(chess, "san", "x Nf3").substr(0, 30), "error: san needs a colour (w o");
    // A colour without a move is answered with the same usage error as an unknown colour letter.
    EXPECT_EQ(run(chess, "tosan", "w").substr(0, 32), "error: tosan needs a colour (w o");
}

TEST(NotationCommands, OtherCommandsAreNotTheirs) {
    rules::ChessManager chess;
    std::ostringstream out;
    // False means the command was not handled; nothing is written, so the caller can still treat
    // it as another kind of command.
    EXPECT_FALSE(runNotationCommand(chess, "play", "e2e4", out));
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace chessroom::tools
