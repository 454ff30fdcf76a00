// The chessroom-rules command interpreter: one answer line per command, errors that say what
// to type, and the state commands reading the rules object's own texts.
#include "tools/rules/rules_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/log.h"
#include "rules/chess_manager.h"

namespace chessroom::rules {
namespace {

// Runs the lines one after another on one rules object; the answers, one per line.
std::vector<std::string> session(const std::vector<std::string>& lines) {
    // The rules object is local to the call, so no state passes from one session to the next, and
    // "play e2e4" works as a first line without "start".
    ChessManager chess;
    chess.setStartPosition("");
    std::vector<std::string> answers;
    for (const auto& line : lines) {
        // A fresh stream for each line keeps one command's answer apart from the next.
        std::ostringstream out;
        tools::runRulesCommand(chess, line, out);
        const std::string text = out.str();
        // This has to be tested on its own: for an empty text, size() - 1 wraps round to npos,
        // which is also what find returns, so the check below would pass.
        EXPECT_FALSE(text.empty()) << line;
        // The first newline must be the last character, so a missing newline and a second one both
        // fail. For "ok\n" both sides are 2.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one answer line for " << line;
        answers.push_back(text.substr(0, text.size() - 1));
    }
    return answers;
}

using Lines = std::vector<std::string>;

TEST(RulesCommands, PlayUndoAndTheStateTexts) {
    // The pieces keep their places in the list when they move: e4 stands between d2 and f2, and e5
    // between d7 and f7.
    const std::string list =
        "wpa2;wpb2;wpc2;wpd2;wpe4;wpf2;wpg2;wph2;wRa1;wNb1;wBc1;wQd1;wKe1;wBf1;wNg1;wRh1;"
        "bpa7;bpb7;bpc7;bpd7;bpe5;bpf7;bpg7;bph7;bRa8;bNb8;bBc8;bQd8;bKe8;bBf8;bNg8;bRh8;";
    // The refused e1e3 leaves no record, so "undo" takes back e7e5 and the history is e2e4. The
    // FEN then has black to move and e3 as the en-passant square. Its trailing space is part of
    // the expected text.
    EXPECT_EQ(session({"play e2e4", "play e7e5", "list", "history", "queue", "play e1e3", "undo",
                       "history", "getfen", "check w"}),
              (Lines{"ok", "ok", list, "e2e4e7e5", "e2e4e7e5", "illegal", "ok", "e2e4",
                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 ", "false"}));
}

TEST(RulesCommands, GetfenKeepsTheClocksOfTheFenGivenAndMovesThemOn) {
    // The king moves raise the first clock from 57 to 58 and then 59. The move number stays at 80
    // after white's move and becomes 81 after black's. Undo must bring back both values, 58 and
    // 80.
    EXPECT_EQ(session({"fen 4k3/8/8/8/8/8/8/4K3 w - - 57 80", "getfen", "play e1d1", "getfen",
                       "play e8d8", "getfen", "undo", "getfen"}),
              (Lines{"ok", "4k3/8/8/8/8/8/8/4K3 w - - 57 80 ", "ok",
                     "4k3/8/8/8/8/8/8/3K4 b - - 58 80 ", "ok", "3k4/8/8/8/8/8/8/3K4 w - - 59 81 ",
                     "ok", "4k3/8/8/8/8/8/8/3K4 b - - 58 80 "}));
    // A capture sets the clock back; with black to move first the number goes on after it.
    EXPECT_EQ(session({"fen 4k3/4p3/8/8/8/8/3r4/4K3 w - - 10 30", "play e1d2", "play e8d8",
                       "getfen", "fen 4k3/8/8/8/8/8/8/4K3 b - - 5 9", "play e8d8", "getfen",
                       "start", "moves e2e4e7e5g1f3", "getfen"}),
              (Lines{"ok", "ok", "ok", "3k4/4p3/8/8/8/8/3K4/8 w - - 1 31 ", "ok", "ok",
                     "3k4/8/8/8/8/8/8/4K3 w - - 6 10 ", "ok", "ok",
                     "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2 "}));
}

TEST(RulesCommands, PlayRefusesThePiecesOfTheSideNotToMove) {
    // The turn is tested in both directions: e7e5 is refused while white is to move, and d2d4
    // after e2e4 has passed the turn to black. Neither refused move enters the history.
    EXPECT_EQ(session({"play e7e5", "play e2e4", "play d2d4", "history"}),
              (Lines{"illegal", "ok", "illegal", "e2e4"}));
}

TEST(RulesCommands, PromotionLetterReachesTheBoard) {
    // "legal" gives the promotion once, as a7a8 without a piece. The letter is given with "play",
    // is recorded in brackets as a7a8[N], and puts a knight on a8 in the FEN.
    EXPECT_EQ(session({"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "legal", "play a7a8N", "history",
                       "queue", "getfen"}),
              (Lines{"ok", "a7a8 e1d1 e1d2 e1e2 e1f1 e1f2", "ok", "a7a8[N]", "a7a8[N]",
                     "N3k3/8/8/8/8/8/8/4K3 b - - 0 1 "}));
}

TEST(RulesCommands, EndingsAndAnEmptyLegalLine) {
    // Sixteen pawn moves and four knight moves, sorted as text, so b1 comes before b2.
    const std::string startMoves =
        "a2a3 a2a4 b1a3 b1c3 b2b3 b2b4 c2c3 c2c4 d2d3 d2d4 e2e3 e2e4 f2f3 f2f4 g1f3 g1h3 g2g3 "
        "g2g4 h2h3 h2h4";
    // The first game ends in mate on h4 and the second position is stalemate: the king on h8 is
    // not attacked but has no square. "mate" and "pate" must tell them apart, while "legal" gives
    // an empty line for both.
    EXPECT_EQ(session({"moves f2f3e7e5g2g4d8h4", "check w", "mate w", "pate w", "legal",
                       "fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "mate b", "pate b", "legal", "start",
                       "history", "legal"}),
              (Lines{"ok", "true", "true", "false", "", "ok", "false", "true", "", "ok", "",
                     startMoves}));
}

TEST(RulesCommands, BadLinesAnswerAnErrorAndChangeNothing) {
    // Answers 0 to 9 belong to bad lines, the empty line and the double space in "pate  w" among
    // them. Answers 10 and 11 read the state afterwards, so a line added here shifts the indexes
    // used below.
    const auto answers =
        session({"", "bogus", "play", "play e2", "play e2e4x", "play i2i4", "play e2e4q", "check",
                 "mate white", "pate  w", "history", "getfen"});
    // Calling rfind with position 0 can match only at the start, which makes it a prefix test.
    for (std::size_t i = 0; i <= 9; ++i) {
        EXPECT_EQ(answers[i].rfind("error: ", 0), 0u) << i << ": " << answers[i];
    }
    EXPECT_NE(answers[2].find("play e2e4"), std::string::npos);  // says what to type
    EXPECT_EQ(answers[10], "");
    // The untouched start position shows that "play e2e4x" and "play e2e4q" did not play the e2e4
    // they begin with.
    EXPECT_EQ(answers[11], "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ");
}

TEST(RulesCommands, MovesListMustBeTheRecordOfLegalMoves) {
    // Each bad list answers an error and leaves the game as it was.
    const char* bad[] = {
        "e2e5",                             // not a legal move
        "e7e5",                             // black piece on white's turn
        "e2e4e2e4",                         // from-square empty by then
        "e2e4e7",                           // trailing fragment
        "e2e4[Q]",                          // suffix the move does not get
        "e2e4e7e5g1f3b8c6f1c4f8c5e1g1",     // castling without [0]
        "e2e4e7e5g1f3b8c6f1c4f8c5e1g1[Q]",  // castling with a wrong suffix
        "e2e4[",                            // unfinished suffix
        "zzzz",
    };
    for (const char* moves : bad) {
        // The move played first gives the bad list something to destroy. An interpreter that
        // applied moves before finding the bad one would change the history read last.
        const auto answers = session({"play d2d4", std::string("moves ") + moves, "history"});
        EXPECT_EQ(answers[1].rfind("error: move ", 0), 0u) << moves << ": " << answers[1];
        EXPECT_EQ(answers[2], "d2d4") << moves;
    }
    // The capture has to exist before the session runs, as its content is checked afterwards.
    LogCapture log;  // the trial of a promotion without its piece is logged
    EXPECT_EQ(session({"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "moves a7a8"})[1].rfind("error: ", 0),
              0u);  // a promotion must name its piece
    EXPECT_TRUE(log.contains("promote engine test"));

    // The empty list is valid and gives an empty history. The other two cover castling with its
    // suffix and a list that ends in mate.
    const char* good[] = {"", "e2e4e7e5g1f3b8c6f1c4f8c5e1g1[0]", "f2f3e7e5g2g4d8h4"};
    for (const char* moves : good) {
        EXPECT_EQ(session({std::string("moves ") + moves, "history"}), (Lines{"ok", moves}));
    }
    // The list is replayed from the FEN position, not from the standard start. The promoted piece
    // takes the pawn's place in the list, between the two kings.
    EXPECT_EQ(session({"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "moves a7a8[N]e8d7", "list"}),
              (Lines{"ok", "ok", "bKd7;wNa8;wKe1;"}));
}

TEST(RulesCommands, FenTakesOnlyPositionsThatCouldAriseInPlay) {
    const struct {
        const char* fen;
        const char* answer;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/8 w - - 0 1",
         "error: not a playable position: white has 0 kings; each side has exactly one king"},
        {"4k3/8/8/8/8/8/8/8/4K3 w - - 0 1",
         "error: not a playable position: the placement has more than 8 ranks; a board has "
         "exactly 8"},
        {"4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1",
         "error: not a playable position: black is in check with white to move; the side not to "
         "move is never in check"},
    };
    for (const auto& c : cases) {
        // Refused, and the position stays as it was.
        EXPECT_EQ(session({std::string("fen ") + c.fen, "history", "list"})[0], c.answer);
        // This session has a move to lose, so its history shows that a refused FEN leaves the game
        // alone. The check above reads the answer alone.
        EXPECT_EQ(session({"play e2e4", std::string("fen ") + c.fen, "history"})[2], "e2e4");
    }
    // The placement has eight ranks, as a board needs, so the width of rank 2 is the one thing
    // left to object to.
    const std::string queens = "4k3/8/8/8/8/8/" + std::string(1000, 'Q') + "/4K3 w - - 0 1";
    const auto answers = session({"fen " + queens});
    EXPECT_EQ(answers[0],
              "error: not a playable position: rank 2 has more than 8 squares; every "
              "rank has exactly 8");
}

TEST(RulesCommands, UnknownCommandsAreQuotedShort) {
    const std::string word(100000, 'z');
    const std::string answer = session({word})[0];
    // The answer holds the first 80 characters and the full length. Comparing the prefix leaves
    // the list of commands after it free to change.
    EXPECT_EQ(answer.rfind("error: unknown command '" + std::string(80, 'z') +
                               "...' (100000 characters); the commands are ",
                           0),
              0u)
        << answer.substr(0, 200);
}

TEST(RulesCommands, ArgumentsWhereNoneOrOneIsExpected) {
    const auto answers = session({"play e2e4", "start now", "legal w", "getfen x", "list 1",
                                  "history all", "queue 2", "undo 2", "fen", "fen ", "history"});
    for (std::size_t i = 1; i <= 9; ++i) {
        EXPECT_EQ(answers[i].rfind("error: ", 0), 0u) << i << ": " << answers[i];
    }
    EXPECT_NE(answers[8].find("fen 4k3"), std::string::npos);  // says what to type
    // The move is still there, so "start now" did not restart the game and "undo 2" did not take a
    // move back.
    EXPECT_EQ(answers[10], "e2e4");
    // A trailing space is no argument.
    EXPECT_EQ(session({"play e2e4", "undo ", "history"}), (Lines{"ok", "ok", ""}));
}

}  // namespace
}  // namespace chessroom::rules
