// The chessroom-rules command interpreter: one answer line per command, errors that say what
// to type, and the state commands reading the rules object's own texts.
#include "tools/rules/rules_commands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rules/chess_manager.h"

namespace chessroom::rules {
namespace {

// Runs the lines one after another on one rules object; the answers, one per line.
std::vector<std::string> session(const std::vector<std::string>& lines) {
    ChessManager chess;
    chess.setStartPosition("");
    std::vector<std::string> answers;
    for (const auto& line : lines) {
        std::ostringstream out;
        tools::runRulesCommand(chess, line, out);
        const std::string text = out.str();
        EXPECT_FALSE(text.empty()) << line;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one answer line for " << line;
        answers.push_back(text.substr(0, text.size() - 1));
    }
    return answers;
}

TEST(RulesCommands, PlayUndoAndTheStateTexts) {
    const auto answers = session({"play e2e4", "play e7e5", "list", "history", "queue", "play e1e3",
                                  "undo", "history", "getfen", "check w"});
    EXPECT_EQ(answers[0], "ok");
    EXPECT_EQ(answers[1], "ok");
    EXPECT_EQ(answers[2].substr(0, 25), "wpa2;wpb2;wpc2;wpd2;wpe4;");
    EXPECT_EQ(answers[3], "e2e4e7e5");
    EXPECT_EQ(answers[4], "e2e4e7e5");
    EXPECT_EQ(answers[5], "illegal");
    EXPECT_EQ(answers[6], "ok");
    EXPECT_EQ(answers[7], "e2e4");
    EXPECT_EQ(answers[8], "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1 ");
    EXPECT_EQ(answers[9], "false");
}

TEST(RulesCommands, PromotionLetterReachesTheBoard) {
    const auto answers = session({"fen 4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "legal", "play a7a8N",
                                  "history", "queue", "getfen"});
    EXPECT_EQ(answers[1], "a7a8 e1d1 e1d2 e1e2 e1f1 e1f2");
    EXPECT_EQ(answers[2], "ok");
    EXPECT_EQ(answers[3], "a7a8[N]");
    EXPECT_EQ(answers[4], "a7a8[N]");
    EXPECT_EQ(answers[5], "N3k3/8/8/8/8/8/8/4K3 b - - 0 1 ");
}

TEST(RulesCommands, EndingsAndAnEmptyLegalLine) {
    const auto answers = session({"moves f2f3e7e5g2g4d8h4", "check w", "mate w", "pate w", "legal",
                                  "fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "mate b", "pate b", "legal",
                                  "start", "history", "legal"});
    EXPECT_EQ(answers[1], "true");
    EXPECT_EQ(answers[2], "true");
    EXPECT_EQ(answers[3], "false");
    EXPECT_EQ(answers[4], "");
    EXPECT_EQ(answers[6], "false");
    EXPECT_EQ(answers[7], "true");
    EXPECT_EQ(answers[8], "");
    EXPECT_EQ(answers[9], "ok");
    EXPECT_EQ(answers[10], "");
    EXPECT_EQ(answers[11].size(), 20u * 5u - 1u);  // twenty moves in the start position
}

TEST(RulesCommands, BadLinesAnswerAnErrorAndChangeNothing) {
    const auto answers =
        session({"", "bogus", "play", "play e2", "play e2e4x", "play i2i4", "play e2e4q", "check",
                 "mate white", "pate  w", "history", "getfen"});
    for (std::size_t i = 0; i <= 9; ++i) {
        EXPECT_EQ(answers[i].rfind("error: ", 0), 0u) << i << ": " << answers[i];
    }
    EXPECT_NE(answers[2].find("play e2e4"), std::string::npos);  // says what to type
    EXPECT_EQ(answers[10], "");
    EXPECT_EQ(answers[11], "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 ");
}

}  // namespace
}  // namespace chessroom::rules
