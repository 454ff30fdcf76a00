// The LOAD screen's lines of a kept game: games of the same players on the same day read apart
// by their time, length and ending, for the files the game writes now and for older ones.
#include "game/kept_game_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_record.h"
#include "rules/chess_manager.h"

namespace chessroom::game {
namespace {

struct SummaryCase {
    const char* name;
    const char* text;
    const char* fileName;
    const char* players;
    const char* details;
};

// The file's own time in the cases that fall back to it: 2026-03-04 05:06 local time.
std::time_t fileTime() {
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class KeptGameLines : public testing::TestWithParam<SummaryCase> {};

TEST_P(KeptGameLines, TellWhenHowLongHowItEndedAndTheResult) {
    const SummaryCase& c = GetParam();
    const KeptGameSummary s = summarizeKeptGame(c.text, c.fileName, fileTime());
    EXPECT_EQ(s.players, c.players);
    EXPECT_EQ(s.details, c.details);
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptGameLines,
    testing::Values(
        SummaryCase{"written_now",
                    "[Date \"2027.01.05\"]\n[White \"Player 1\"]\n[Black \"Will\"]\n"
                    "[Result \"0-1\"]\n[Time \"21:04:05\"]\n[BlackLevel \"Hard\"]\n"
                    "[PlyCount \"4\"]\n\n1. f3 e5 2. g4 Qh4# {checkmate} 0-1\n",
                    "2027-01-05_210407_Player1-vs-Will.pgn", "Player 1 - Will (Hard)",
                    "2027.01.05 21:04 \xC2\xB7 2 moves \xC2\xB7 checkmate \xC2\xB7 0-1"},
        SummaryCase{"resigned",
                    "[Date \"2027.01.05\"]\n[White \"Player 1\"]\n[Black \"Will\"]\n"
                    "[Result \"0-1\"]\n[Time \"21:30:00\"]\n\n1. e4 e5 2. Qh5 {resigned} 0-1\n",
                    "x.pgn", "Player 1 - Will",
                    "2027.01.05 21:30 \xC2\xB7 2 moves \xC2\xB7 resigned \xC2\xB7 0-1"},
        // Kept before the game wrote its time: the file name's time, the moves counted, a
        // mate read from the last move.
        SummaryCase{"older_mate",
                    "[Date \"2026.12.01\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n[Result \"0-1\"]\n\n"
                    "1. f3 e5 2. g4 Qh4# 0-1\n",
                    "2026-12-01_1030_Ann-Bob.pgn", "Ann - Bob",
                    "2026.12.01 10:30 \xC2\xB7 2 moves \xC2\xB7 checkmate \xC2\xB7 0-1"},
        SummaryCase{"older_decided_without_mate",
                    "[Date \"2026.12.01\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n[Result \"1-0\"]\n\n"
                    "1. e4 1-0\n",
                    "2026-12-01_103000_Ann-vs-Bob.pgn", "Ann - Bob",
                    "2026.12.01 10:30 \xC2\xB7 1 move \xC2\xB7 1-0"},
        SummaryCase{"older_on_time",
                    "[Date \"2026.12.01\"]\n[White \"Ann\"]\n[Black \"Bob\"]\n[Result \"1-0\"]\n"
                    "[Termination \"time forfeit\"]\n\n1. e4 e5 1-0\n",
                    "2026-12-01_103000_Ann-vs-Bob.pgn", "Ann - Bob",
                    "2026.12.01 10:30 \xC2\xB7 1 move \xC2\xB7 on time \xC2\xB7 1-0"},
        SummaryCase{"unfinished", "[White \"C\"]\n[Black \"D\"]\n[Result \"*\"]\n\n*\n",
                    "2026-02-01_100000_C-vs-D.pgn", "C - D",
                    "2026.02.01 10:00 \xC2\xB7 0 moves \xC2\xB7 unfinished \xC2\xB7 *"},
        // From elsewhere: numbers against their moves, glyphs, a variation and comments inside
        // the moves; no date or time but the file's own.
        SummaryCase{"from_elsewhere",
                    "[Event \"Club\"]\n[Date \"????.??.??\"]\n[Result \"1/2-1/2\"]\n\n"
                    "1.e4 {best by test} e5 (1...c5 2.Nf3 {Sicilian}) 2.Nf3 $1 Nc6\n"
                    "3.Bb5 a6 ; the Ruy Lopez\n1/2-1/2\n",
                    "club.pgn", "? - ?", "2026.03.04 05:06 \xC2\xB7 3 moves \xC2\xB7 1/2-1/2"}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

// The ending the game writes reads back as the LOAD line's, and the moves still read back
// through the rules library past the comment.
TEST(KeptGameRecord, TheEndingAndLengthWrittenReadBack) {
    rules::ChessManager chess;
    chess.setStartPosition("f2f3e7e5g2g4d8h4");
    GameTags tags;
    tags.date = "2027.01.05";
    tags.time = "21:04:05";
    tags.white = "Player 1";
    tags.black = "Will";
    tags.blackLevel = "Easy";
    tags.result = "0-1";
    tags.ending = "draw by {odd} repetition";
    const std::string pgn = pgnText(chess, tags);
    EXPECT_NE(pgn.find("[PlyCount \"4\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Time \"21:04:05\"]"), std::string::npos) << pgn;
    const KeptGameSummary s = summarizeKeptGame(pgn, "a.pgn", 0);
    EXPECT_EQ(s.details,
              "2027.01.05 21:04 \xC2\xB7 2 moves \xC2\xB7 draw by {odd) repetition "
              "\xC2\xB7 0-1");
    rules::ChessManager reader;
    EXPECT_EQ(reader.getMovesFromPGN(pgn), "f2f3e7e5g2g4d8h4");
    EXPECT_FALSE(reader.c0_errflag);
}

TEST(KeptGameRecord, TheMoveTextIsCountedByItsPliesAlone) {
    const MoveTextFacts facts =
        moveTextFacts("[Result \"*\"]\n\n1. e4 e5 2. O-O-O?! $6 {a} (2. d4) 12...Nxe4+ *\n");
    EXPECT_EQ(facts.plies, 4);
    EXPECT_EQ(facts.lastMove, "Nxe4+");
    EXPECT_EQ(facts.closingComment, "");
    EXPECT_EQ(facts.result, "*");
}

}  // namespace
}  // namespace chessroom::game
