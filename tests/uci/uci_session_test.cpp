// chessroom-uci's command handling: the handshake and options, the position the engine is
// given, the game's levels, and the commands for testing.
#include "tools/uci/uci_session.h"

#include <gtest/gtest.h>

#include "engine/chess_engine.h"
#include "tests/uci/uci_test_support.h"

namespace chessroom::tools {
namespace {

// Feeds command lines to a session in the test's own process and checks the text it prints, the
// options it keeps and the position it holds, read back as a FEN. State lives in a RecordedSession
// and carries over from one batch of commands to the next, so a later go, perft or eval works on
// the position and options set before it. Expected values are mostly literal texts, FENs and node
// counts; for the four levels they come from the game engine, called directly on the same
// positions.
TEST(UciSession, HandshakeAnnouncesTheOptions) {
    RecordedSession s;
    const std::string out = s.runAndWait("uci\nisready\n");
    EXPECT_NE(out.find("id name Chess Room\n"), std::string::npos);
    for (const char* option :
         {"option name Level type combo default Full var Easy var Normal var Medium var Hard var "
          "Full\n",
          "option name UCI_LimitStrength type check default false\n",
          "option name UCI_Elo type spin", "option name Hash type spin default 16 min 1 max 1024\n",
          "option name Clear Hash type button\n", "option name OwnBook type check default true\n",
          "option name Threads type spin default 1 min 1 max ",
          "option name Move Overhead type spin default 30 min 0 max 5000\n"}) {
        EXPECT_NE(out.find(option), std::string::npos) << option;
    }
    EXPECT_LT(out.find("uciok\n"), out.find("readyok\n"));
    EXPECT_FALSE(s.session.run("quit"));
}

TEST(UciSession, SetOptionChangesKnownOptionsAndAcceptsUnknownOnesSilently) {
    RecordedSession s;
    // Accepted options print nothing, so the empty output is itself the check. The value "hard" in
    // lower case must be taken as Hard.
    EXPECT_EQ(s.runAndWait("setoption name Level value hard\nsetoption name Threads value 4\n"
                           "setoption name Clear Hash\nsetoption name Hash value 32\n"),
              "");
    EXPECT_EQ(s.session.options().level, PlayLevel::Hard);
    EXPECT_EQ(s.session.options().hashMegabytes, 32);
    // The range in the Hash message is the one the handshake announces, 1 to 1024, so a new range
    // has to change in both tests.
    const std::string out = s.runAndWait(
        "setoption name Level value Grandmaster\n"
        "setoption name Hash value 0\nsetoption name OwnBook value maybe\n");
    EXPECT_NE(out.find("info string ignoring Level value 'Grandmaster': choose Easy"),
              std::string::npos);
    EXPECT_NE(out.find("info string ignoring Hash value '0': give a whole number from 1 to 1024"),
              std::string::npos);
    EXPECT_NE(out.find("info string ignoring OwnBook value 'maybe': give true or false"),
              std::string::npos);
    // A refused value leaves the earlier one in place.
    EXPECT_EQ(s.session.options().level, PlayLevel::Hard);
    EXPECT_EQ(s.session.options().hashMegabytes, 32);
}

TEST(UciSession, LimitStrengthMapsTheEloOntoTheLevels) {
    // The pairs sit on the borders between levels: 999 is still Easy and 1000 is Normal, 1349 is
    // Medium and 1350 is Full.
    const std::pair<int, PlayLevel> cases[] = {{600, PlayLevel::Easy},    {999, PlayLevel::Easy},
                                               {1000, PlayLevel::Normal}, {1250, PlayLevel::Medium},
                                               {1349, PlayLevel::Medium}, {1350, PlayLevel::Full},
                                               {1800, PlayLevel::Full},   {2400, PlayLevel::Full}};
    for (const auto& [elo, level] : cases) {
        RecordedSession s;
        // Level is set to Easy so that it differs from what the Elo asks for from 1000 on: at 2400
        // Effective() must be Full although the Level option says Easy.
        s.runAndWait(
            "setoption name Level value Easy\nsetoption name UCI_LimitStrength value true\n"
            "setoption name UCI_Elo value " +
            std::to_string(elo) + "\n");
        EXPECT_EQ(s.session.options().Effective(), level) << elo;
        // The Elo only covers the Level option and does not overwrite it, so Easy comes back once
        // the limit is off.
        s.runAndWait("setoption name UCI_LimitStrength value false\n");
        EXPECT_EQ(s.session.options().Effective(), PlayLevel::Easy);
    }
}

// From 1350 on, a higher Elo gives the full search more nodes a move, and the top is unlimited.
TEST(UciSession, LimitStrengthGivesTheFullSearchMoreNodesForAHigherElo) {
    // Starting at 0 makes the first step, Elo 1350, prove that its node count is not 0, the value
    // that stands for no limit. The last step is 2050.
    std::uint64_t previous = 0;
    for (int elo = 1350; elo < 2100; elo += 50) {
        const Strength strength = StrengthForElo(elo);
        EXPECT_EQ(strength.level, PlayLevel::Full) << elo;
        EXPECT_GT(strength.nodes, previous) << elo;
        previous = strength.nodes;
    }
    // At 2100 the node limit is gone. At 1349 the count is 0 for another reason: the level there
    // is Medium, not the full search.
    EXPECT_EQ(StrengthForElo(2100).nodes, 0u);
    EXPECT_EQ(StrengthForElo(2400).nodes, 0u);
    EXPECT_EQ(StrengthForElo(1349).nodes, 0u);
    // The limited search stops by its nodes long before the depth go asks for.
    RecordedSession s;
    const std::string out = s.runAndWait(
        "setoption name OwnBook value false\nsetoption name UCI_LimitStrength value true\n"
        "setoption name UCI_Elo value 1350\nposition startpos\ngo depth 20\n");
    EXPECT_EQ(bestMoveOf(out).size(), 4u);
    EXPECT_EQ(out.find("info depth 20 "), std::string::npos) << out;
}

TEST(UciSession, MovesAreReplayedWithTheTrueClocks) {
    RecordedSession s;
    s.runAndWait("position startpos moves e2e4 e7e5 g1f3\n");
    // The clock reads 1 because g1f3 is the first move since the last pawn move, and the move
    // number rose to 2 after Black's e7e5.
    EXPECT_EQ(s.session.fen(), "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    // Knights out and back: the half-move clock counts the four moves.
    s.runAndWait("position startpos moves g1f3 g8f6 f3g1 f6g8\n");
    // The pieces are back where they started, but the counters are not: the move number goes up
    // after each of Black's two moves, from 1 to 3.
    EXPECT_EQ(s.session.fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 4 3");
    // A FEN start keeps its own counters.
    s.runAndWait("position fen 4k3/8/8/8/8/8/4P3/4K3 b - - 7 37 moves e8d7 e2e4\n");
    // e8d7 takes the counters from 7 and 37 to 8 and 38; then the pawn move e2e4 sets the clock
    // back to 0. The field e3 is written although no black pawn could capture there.
    EXPECT_EQ(s.session.fen(), "8/3k4/8/8/4P3/8/8/4K3 b - e3 0 38");
    // A FEN without its counters reads them as 0 and 1.
    s.runAndWait("position fen 4k3/8/8/8/8/8/4P3/4K3 w - -\n");
    EXPECT_EQ(s.session.fen(), "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
}

TEST(UciSession, IllegalMoveStopsThePositionBeforeIt) {
    RecordedSession s;
    // The moves before the illegal one stay played and those after it are dropped: d7d5 would be
    // legal after e2e4, yet Black is still to move.
    const std::string out = s.runAndWait("position startpos moves e2e4 e2e5 d7d5\n");
    EXPECT_NE(out.find("info string illegal move 'e2e5'"), std::string::npos);
    EXPECT_EQ(s.session.fen(), "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
}

TEST(UciSession, PromotionLetterIsPartOfTheMove) {
    RecordedSession s;
    // The fifth character names the piece in lower case for either side; White's new knight stands
    // as N in the FEN. A promotion is a pawn move, so the clock stays at 0.
    s.runAndWait("position fen 4k3/1P6/8/8/8/8/8/4K3 w - - 0 20 moves b7b8n\n");
    EXPECT_EQ(s.session.fen(), "1N2k3/8/8/8/8/8/8/4K3 b - - 0 20");
}

TEST(UciSession, RejectedFenSaysWhatIsWrongAndIsNotSearched) {
    RecordedSession s;
    // This FEN has two fields. The go after it must still be answered, since a GUI waits for one
    // bestmove per go; 0000 is UCI's way of writing no move.
    const std::string out = s.runAndWait("position fen 8/8/8 w\ngo depth 2\n");
    EXPECT_NE(out.find("info string refusing the position: a FEN has 4 to 6 fields"),
              std::string::npos);
    EXPECT_NE(out.find("info string no position to search"), std::string::npos);
    EXPECT_EQ(countOf(out, "bestmove"), 1);
    EXPECT_EQ(bestMoveOf(out), "0000");
}

TEST(UciSession, EachKindOfBadFenIsNamed) {
    // Some rows turn on one detail. With White to move the last move was Black's, so an en-passant
    // square can only lie on rank 6, not on e3. 2147483648 is one more than a signed 32-bit
    // integer holds. In the last row the rook on h1 checks the king on e1 although it is Black's
    // turn.
    const std::pair<const char*, const char*> cases[] = {
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1", "eight ranks of eight squares"},
        {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "'9', which is no piece letter"},
        {"rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
         "eight ranks of eight squares"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1", "side to move is 'w' or 'b'"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQxq - 0 1", "castling field"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e3 0 1", "en-passant field"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - -1 1", "half-move clock"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 2147483648", "full-move number"},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 0", "full-move number"},
        // Positions that cannot arise in play, refused as a saved game is.
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", "black has 0 kings; each side has exactly one king"},
        {"8/8/8/8/8/8/3k4/4K3 w - - 0 1", "the kings stand on neighbouring squares"},
        {"4k2P/8/8/8/8/8/8/4K3 w - - 0 1", "pawns never stand on the first or last rank"},
        {"QQQQkQQQ/QQQQQQQQ/8/8/8/8/8/4K3 b - - 0 1", "pieces beyond the starting set"},
        {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", "white is in check with black to move"},
    };
    for (const auto& [fen, problem] : cases) {
        // A new session for each row, so that no message or position from an earlier row can
        // satisfy the checks.
        RecordedSession s;
        const std::string out = s.runAndWait(std::string("position fen ") + fen + "\n");
        EXPECT_NE(out.find(std::string("info string refusing the position: ")), std::string::npos)
            << fen;
        EXPECT_NE(out.find(problem), std::string::npos) << fen << "\n" << out;
    }
}

// A castle right needs its king and its rook at home; a FEN that grants one without them has it
// dropped, with a line saying so, before anything is counted or searched.
TEST(UciSession, CastlingRightsThePlacementCannotHaveAreDropped) {
    // A null perft1 means that the row checks no move count.
    struct Case {
        const char* fen;
        const char* dropped;  // "" when every right stays
        const char* kept;     // the FEN the engine then holds
        const char* perft1;
    };
    // The counts show whether castling is among the moves. In the first row the king on e1 has 5
    // moves and the knight on h1 has 2, which makes 7; a castle would be the eighth. In the last
    // row the rooks have 10 and 9, the king 5 and the two castles 2, which makes 26.
    const Case cases[] = {
        {"4k3/8/8/8/8/8/8/4K2N w K - 0 1", "K", "4k3/8/8/8/8/8/8/4K2N w - - 0 1", "7\n"},
        {"4k3/8/8/8/8/8/8/N3K3 w Q - 0 1", "Q", "4k3/8/8/8/8/8/8/N3K3 w - - 0 1", "7\n"},
        {"r3k2n/8/8/8/8/8/8/4K3 b kq - 0 1", "k", "r3k2n/8/8/8/8/8/8/4K3 b q - 0 1", nullptr},
        {"n3k3/8/8/8/8/8/8/4K3 b q - 0 1", "q", "n3k3/8/8/8/8/8/8/4K3 b - - 0 1", nullptr},
        {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", "KQ", "r3k2r/8/8/8/8/8/8/R2K3R w kq - 0 1",
         nullptr},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "", "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
         "26\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        RecordedSession s;
        const std::string out = s.runAndWait(std::string("position fen ") + c.fen + "\n");
        if (*c.dropped == '\0') {
            // When nothing is dropped the session must stay silent, so a needless notice fails
            // too.
            EXPECT_EQ(out, "");
        } else {
            EXPECT_NE(out.find(std::string("info string dropping castling rights ") + c.dropped +
                               ": a right needs its king and rook"),
                      std::string::npos)
                << out;
        }
        EXPECT_EQ(s.session.fen(), c.kept);
        if (c.perft1 != nullptr) {
            EXPECT_EQ(s.runAndWait("perft 1\n"), c.perft1);
        }
    }
    // The engine never castles with a right it does not have.
    RecordedSession s;
    const std::string out = s.runAndWait(
        "setoption name OwnBook value false\nposition fen 4k3/8/8/8/8/8/8/4K2N w K - 0 1\n"
        "go depth 4\n");
    // The king cannot go from e1 to g1 in an ordinary move, so e1g1 could only be a castle.
    EXPECT_NE(bestMoveOf(out), "e1g1");
}

TEST(UciSession, ThreadsAndMoveOverheadAreOptions) {
    RecordedSession s;
    EXPECT_EQ(
        s.runAndWait("setoption name Threads value 3\nsetoption name Move Overhead value 100\n"),
        "");
    EXPECT_EQ(s.session.options().threads, 3);
    EXPECT_EQ(s.session.options().moveOverheadMs, 100);
    // Threads begins at 1, so 0 is already too low. Move Overhead allows 0, so it takes a negative
    // number to fall below its range.
    const std::string out =
        s.runAndWait("setoption name Threads value 0\nsetoption name Move Overhead value -5\n");
    // The text stops before the upper bound of Threads, which this test leaves open.
    EXPECT_NE(out.find("info string ignoring Threads value '0': give a whole number from 1 to "),
              std::string::npos);
    EXPECT_NE(
        out.find(
            "info string ignoring Move Overhead value '-5': give a whole number from 0 to 5000"),
        std::string::npos);
    EXPECT_EQ(s.session.options().threads, 3);
    EXPECT_EQ(s.session.options().moveOverheadMs, 100);
}

// The game's four levels: the answer of each is exactly the game engine's at that depth.
TEST(UciSession, LevelsAnswerExactlyAsTheGameEngine) {
    const char* fens[] = {
        "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10",
        "4k3/8/3p4/4p3/8/8/4Q3/4K3 w - - 0 10",
        "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 12",
        "r1bq1rk1/pp2bppp/2n1pn2/2pp4/3P4/2PBPN2/PP1N1PPP/R1BQ1RK1 w - - 0 8",
    };
    const char* levels[] = {"Easy", "Normal", "Medium", "Hard"};
    // The level's place in the array gives its depth: Easy searches 1 half-move deep, Normal 2,
    // Medium 3 and Hard 4.
    for (int depth = 1; depth <= 4; ++depth) {
        RecordedSession s;
        s.runAndWait(std::string("setoption name Level value ") + levels[depth - 1] + "\n");
        for (const char* fen : fens) {
            // The reference engine is new for each position, while the session answers all four in
            // a row, so anything it carried over that changed a move would show as a difference.
            Mirelk::Chess::Engine::ChessEngine game(false);
            const std::string expected =
                game.GetNextMove(fen, std::nullopt, depth).value_or("0000");
            // The clock of 100 ms must not cut a level's search short: the answer still has to
            // equal the one at the fixed depth.
            const std::string out =
                s.runAndWait(std::string("position fen ") + fen + "\ngo wtime 100\n");
            EXPECT_EQ(bestMoveOf(out), expected) << levels[depth - 1] << " " << fen;
        }
    }
    // The known answers of the rook mate position: Easy misses the mate, Normal sees it.
    RecordedSession s;
    const std::string easy = s.runAndWait(
        "setoption name Level value Easy\nposition fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 10\ngo\n");
    EXPECT_EQ(bestMoveOf(easy), "a1a7");
    // No position is sent here; go works on the one from the batch before, and only the level
    // differs.
    EXPECT_EQ(bestMoveOf(s.runAndWait("setoption name Level value Normal\ngo\n")), "a1a8");
}

TEST(UciSession, FinishedPositionsAnswerWithAScoreAndNoMove) {
    RecordedSession s;
    // The rook on a8 mates the king behind its own pawns, so the score is mate 0. In the next
    // position the queen on b6 covers a7, b7 and b8 but not a8: stalemate, scored cp 0. The last
    // call asks for the same stalemate again at a game level. The whole output is compared, so no
    // further line may appear.
    EXPECT_EQ(s.runAndWait("position fen R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 10\ngo depth 3\n"),
              "info depth 0 score mate 0\nbestmove 0000\n");
    EXPECT_EQ(s.runAndWait("position fen k7/8/1Q6/8/8/8/8/7K b - - 0 10\ngo movetime 100\n"),
              "info depth 0 score cp 0\nbestmove 0000\n");
    EXPECT_EQ(s.runAndWait("setoption name Level value Hard\ngo\n"),
              "info depth 0 score cp 0\nbestmove 0000\n");
}

TEST(UciSession, PerftCountsWithinItsLimitAndEvalScores) {
    RecordedSession s;
    // 8902 is the known number of three-move sequences from the starting position, counting each
    // side's move as one.
    EXPECT_EQ(s.runAndWait("position startpos\nperft 3\n"), "8902\n");
    EXPECT_EQ(s.runAndWait("eval\n"), "0\n");
    // A count runs to its end: a command after it, isready too, waits for its answer (only
    // stop ends it; PerftCanBeStopped).
    EXPECT_EQ(s.runAndWait("perft 0\neval\n"), "1\n0\n");
    EXPECT_EQ(s.runAndWait("perft 3\nisready\n"), "8902\nreadyok\n");
    // The count of 400, 20 moves times 20 replies, belongs to the starting position although a new
    // position follows at once: the running count is not disturbed by it. The 20 after it are
    // Black's replies to e2e4.
    EXPECT_EQ(s.runAndWait("perft 2\nposition startpos moves e2e4\nperft 1\n"), "400\n20\n");
    EXPECT_EQ(s.runAndWait("position startpos moves e2e4\neval\n"), "-48\n");
    // 9 is the first depth past the limit. A word and a missing number get the same message as a
    // number out of range.
    for (const char* bad : {"perft x\n", "perft 9\n", "perft 30\n", "perft\n"}) {
        EXPECT_NE(s.runAndWait(bad).find("info string perft needs a depth from 0 to 8"),
                  std::string::npos)
            << bad;
    }
}

TEST(UciSession, PerftCanBeStopped) {
    RecordedSession s;
    // runLines returns while the count is still running. Depth 8 from the start is about 85
    // billion sequences, so it cannot have ended after 50 ms. The exact comparison below also
    // rules out a partial count being printed.
    s.runLines("position startpos\nperft 8\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(s.runAndWait("stop\n"), "info string perft stopped\n");
}

TEST(UciSession, ErrorLinesQuoteAtMostEightyCharactersOfTheInput) {
    RecordedSession s;
    // One MiB of a single letter, placed in turn as the command, a move, a go word, a FEN field
    // and an option value, since each of these has its own error message.
    const std::string huge(1 << 20, 'q');
    for (const std::string& line :
         {huge, "position startpos moves " + huge, "go " + huge,
          "position fen " + huge + " w - - 0 1", "setoption name Level value " + huge}) {
        s.session.run(line);
        // Output may still come from a search on its own thread, so the session has to be idle
        // before the text is taken.
        s.session.waitIdle();
        const std::string out = s.take();
        EXPECT_NE(out.find("info string"), std::string::npos);
        // The 400 characters leave room for the message around the 80 quoted ones, yet an uncut
        // echo of the input would exceed them by far.
        EXPECT_LT(out.size(), 400u) << out.substr(0, 100);
    }
}

TEST(UciSession, UnknownCommandsGetAHint) {
    RecordedSession s;
    // Only the start of the hint is matched, so the commands it goes on to name can change without
    // touching this test.
    EXPECT_NE(
        s.runAndWait("frobnicate\n").find("info string unknown command 'frobnicate': use uci"),
        std::string::npos);
}

}  // namespace
}  // namespace chessroom::tools
