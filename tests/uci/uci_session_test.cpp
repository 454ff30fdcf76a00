// chessroom-uci's command handling: the protocol lines, the position the engine is given,
// and the testing commands.
#include "tools/uci/uci_session.h"

#include <gtest/gtest.h>

#include <sstream>

namespace chessroom::tools {
namespace {

// Feeds the text to the session one line at a time and returns all output joined. The session
// belongs to the caller, so a second call continues from the position the first one left. The
// result of run is dropped here, so a quit line would not end the loop.
std::string runLines(UciSession& session, const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) session.run(line, out);
    return out.str();
}

TEST(UciSession, HandshakeAndReadiness) {
    UciSession session;
    const std::string out = runLines(session, "uci\nisready\n");
    EXPECT_NE(out.find("id name Chess Room\n"), std::string::npos);
    EXPECT_NE(out.find("id author "), std::string::npos);
    EXPECT_NE(out.find("uciok\n"), std::string::npos);
    EXPECT_NE(out.find("readyok\n"), std::string::npos);
    std::ostringstream sink;
    // Called directly because runLines discards the return value, which is false for quit.
    EXPECT_FALSE(session.run("quit", sink));
}

TEST(UciSession, MovesGoThroughTheRulesAndTheFullMoveNumberIsTheTrueOne) {
    UciSession session;
    runLines(session, "position startpos moves e2e4 e7e5 g1f3\n");
    EXPECT_EQ(session.fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 2");
    // A FEN start keeps its own count; black to move first adds one at black's move.
    runLines(session, "position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 0 37 moves e8d7 e2e4\n");
    EXPECT_EQ(session.fen(), "8/3k4/8/8/4P3/8/8/4K3 b - e3 0 38");
}

TEST(UciSession, IllegalMoveStopsThePositionBeforeIt) {
    UciSession session;
    // After e2e4 the square e2 is empty, so e2e5 fails. d7d5 would be legal for Black at that
    // point, yet it must not be played either: the expected FEN still has the pawn on d7.
    const std::string out = runLines(session, "position startpos moves e2e4 e2e5 d7d5\n");
    EXPECT_NE(out.find("illegal move 'e2e5'"), std::string::npos);
    EXPECT_EQ(session.fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

TEST(UciSession, PromotionLetterReachesTheRules) {
    UciSession session;
    runLines(session, "position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 20 moves b7b8n\n");
    // The lower-case n of the move becomes a white N, since White is the side promoting.
    EXPECT_EQ(session.fen(), "1N2k3/8/8/8/8/8/8/4K3 b - - 0 20");
}

TEST(UciSession, GoAnswersTheEnginesMove) {
    UciSession session;
    EXPECT_EQ(runLines(session, "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10\ngo depth 1\n"),
              "bestmove a1a7\n");
    // No position line is sent, so this also shows that go leaves its own move unplayed. a1a8
    // mates: the king on g8 is shut in by its own pawns.
    EXPECT_EQ(runLines(session, "go depth 2\n"), "bestmove a1a8\n");
    EXPECT_EQ(runLines(session, "go wtime 1000 btime 1000\n"), "bestmove a1a8\n");
    // Black is already mated here, and with no legal move the answer is the null move 0000.
    EXPECT_EQ(runLines(session, "position fen R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 10\ngo depth 3\n"),
              "bestmove 0000\n");
}

TEST(UciSession, PerftAndEvalOfTheCurrentPosition) {
    UciSession session;
    // From the start there are 20 first moves, 400 two-ply lines and 8902 three-ply lines.
    EXPECT_EQ(runLines(session, "position startpos\nperft 3\neval\n"), "8902\n0\n");
    EXPECT_EQ(runLines(session, "position startpos moves e2e4\neval\n"), "-48\n");
    EXPECT_NE(runLines(session, "perft x\n").find("perft needs a depth"), std::string::npos);
}

TEST(UciSession, UnknownCommandsGetAHint) {
    UciSession session;
    const std::string out = runLines(session, "frobnicate\n");
    EXPECT_NE(out.find("unknown command 'frobnicate'"), std::string::npos);
}

}  // namespace
}  // namespace chessroom::tools
