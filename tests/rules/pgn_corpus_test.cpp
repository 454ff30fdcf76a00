// Reading PGN files as other programs write them: long headers, clock comments, web addresses,
// nested variations, glyphs, every result form, CR LF line endings, repeated black move numbers,
// a FEN start with black to move, several games in one file, Chess960. The expected moves lists
// were checked against an independent engine (same final position).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules {
namespace {

std::string readFixture(const std::string& name) {
    std::ifstream file(std::string(CHESSROOM_TEST_DATA_DIR) + "/pgn/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct CorpusGame {
    const char* file;
    const char* moves;
    std::size_t tags;
};

const CorpusGame kCorpus[] = {
    {"opera_game_crlf.pgn",
     "e2e4e7e5g1f3d7d6d2d4c8g4d4e5g4f3d1f3d6e5f1c4g8f6f3b3d8e7b1c3c7c6c1g5b7b5c3b5c6b5c4b5b8d7"
     "e1c1[0]a8d8d1d7d8d7h1d1e7e6b5d7f6d7b3b8d7b8d1d8",
     8},
    {"lichess_clock_comments.pgn", "e2e4e7e5d1h5g8f6h5e5f8e7f1c4e8g8[0]g1f3d7d6e5g3f6e4g3h3c8h3",
     16},
    {"annotated_variations.pgn",
     "d2d4d7d5c2c4e7e6b1c3g8f6c1g5f8e7e2e3e8g8[0]g1f3b8d7d1c2c7c5e1c1[0]d8a5c1b1c5d4e3d4d5c4f1c4"
     "d7b6c4d3h7h6g5h4c8d7f3e5f8d8f2f4d7e8",
     9},
    {"fen_black_to_move.pgn", "d4e3f2e3b2b1[Q]e3f4b1f5f4e3f7e6", 5},
    {"promotions_en_passant.pgn",
     "e2e4d7d5e4e5f7f5e5f6b8c6f6g7g8f6g7h8[N]c8g4h8f7e8f7f1e2g4e2d1e2e7e5e2h5f7g7d2d4e5d4g1f3"
     "d4d3e1g1[0]d3c2f1e1c2b1[R]a1b1d8d7h5g5g7f7f3e5c6e5e1e5",
     2},
    {"two_games.pgn", "e2e4e7e5f1c4b8c6d1h5g8f6h5f7", 2},
    {"chess960_castling.pgn", "00**000*d2d4e7e5", 5},
};

TEST(PgnCorpus, EachFileReadsToItsMovesList) {
    for (const CorpusGame& game : kCorpus) {
        const std::string text = readFixture(game.file);
        ASSERT_FALSE(text.empty()) << game.file;
        ChessManager chess;
        chess.setStartPosition("");
        EXPECT_EQ(chess.getMovesFromPGN(text), game.moves) << game.file;
        EXPECT_FALSE(chess.c0_errflag) << game.file;
        EXPECT_EQ(chess.c0_PGN_header.size(), game.tags) << game.file;
    }
}

TEST(PgnCorpus, FixturesKeepTheLayoutTheyStandFor) {
    // A checkout that rewrote line endings or tabs would make the corpus prove less.
    EXPECT_NE(readFixture("opera_game_crlf.pgn").find("\r\n"), std::string::npos);
    EXPECT_NE(readFixture("fen_black_to_move.pgn").find('\t'), std::string::npos);
}

TEST(PgnCorpus, HeaderValuesSurviveAsWritten) {
    ChessManager chess;
    chess.setStartPosition("");
    chess.getMovesFromPGN(readFixture("lichess_clock_comments.pgn"));
    ASSERT_GE(chess.c0_PGN_header.size(), 14u);
    EXPECT_EQ(chess.c0_PGN_header[1], "Site \"https://lichess.org/abcdEFGH\"");
    EXPECT_EQ(chess.c0_PGN_header[13],
              "Opening \"King's Pawn Game: Wayward Queen Attack, Kiddie Countergambit (a name long "
              "enough to wrap in narrow viewers)\"");
}

TEST(PgnCorpus, ReplayedMovesReachTheGamesFinalPosition) {
    // The final positions the independent engine reached (placement field).
    const struct {
        const char* file;
        const char* placement;
    } finals[] = {
        {"opera_game_crlf.pgn", "1n1Rkb1r/p4ppp/4q3/4p1B1/4P3/8/PPP2PPP/2K5"},
        {"annotated_variations.pgn", "r2rb1k1/pp2bpp1/1n2pn1p/q3N3/3P1P1B/2NB4/PPQ3PP/1K1R3R"},
        {"fen_black_to_move.pgn", "8/8/4k3/5q2/8/4K3/8/8"},
        {"promotions_en_passant.pgn", "r4b2/pppq1k1p/5n2/3pR1Q1/8/8/PP3PPP/1RB3K1"},
    };
    for (const auto& final : finals) {
        ChessManager chess;
        chess.setStartPosition("");
        const std::string moves = chess.getMovesFromPGN(readFixture(final.file));
        chess.setStartPosition(moves);
        const std::string fen = chess.getFEN();
        EXPECT_EQ(fen.substr(0, fen.find(' ')), final.placement) << final.file;
    }
}

}  // namespace
}  // namespace chessroom::rules
