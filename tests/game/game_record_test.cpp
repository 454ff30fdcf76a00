// The move list, the PGN text of a finished game, captured material and the mating-material
// test: what the player cards, the move list panel and the kept games show.
#include "game/game_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace chessroom::game {
namespace {

// Ruy Lopez, exchange variation, with white castling short.
constexpr const char* kExchangeLopez = "e2e4e7e5g1f3b8c6f1b5a7a6b5c6d7c6e1g1[0]";

// The FEN has to be set before setStartPosition, which lays out that position and then plays the
// moves. An empty FEN stands for the usual starting position.
rules::ChessManager gameOf(const std::string& moves, const std::string& fen = "") {
    rules::ChessManager chess;
    chess.startFEN = fen;
    chess.setStartPosition(moves);
    return chess;
}

TEST(MoveList, ShortAlgebraicFromTheRulesLibraryWithCapturesAndCastling) {
    const auto chess = gameOf(kExchangeLopez);
    // The castling record e1g1[0] comes out as O-O, with its bracket gone, and a pawn's capture is
    // named by the file it left: d7c6 is dxc6.
    EXPECT_EQ(sanMoves(chess), (std::vector<std::string>{"e4", "e5", "Nf3", "Nc6", "Bb5", "a6",
                                                         "Bxc6", "dxc6", "O-O"}));
    // The game's own instance is untouched by the walk.
    EXPECT_EQ(chess.curMovesList, kExchangeLopez);
    // Nine plies were played, so the turn is Black's.
    EXPECT_EQ(chess.curMovingSide, rules::PLAYER_2);
}

TEST(MoveList, NumberedOneMoveALineWithTheLastPlyMarked) {
    EXPECT_EQ(moveListText({}), "");
    EXPECT_EQ(moveListText({"e4"}), "1. [e4]");
    EXPECT_EQ(moveListText({"e4", "e5", "Nf3"}), "1. e4 e5\n2. [Nf3]");
    EXPECT_EQ(moveListText({"e4", "e5"}), "1. e4 [e5]");
    // The flag says that Black began: the first ply stands alone after "1...", and the next pair
    // opens move 2. Without it Kd7 would be taken for White's move.
    EXPECT_EQ(moveListText({"Kd7", "Kf2", "Ke6"}, true), "1... Kd7\n2. Kf2 [Ke6]");
}

TEST(MoveList, AGameBlackBeganIsWrittenInShortAlgebraicAndAMoveTheWriterRefusesInLongForm) {
    const auto chess = gameOf("e8d7e1f2", "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(sanMoves(chess), (std::vector<std::string>{"Kd7", "Kf2"}));
    // Black's first move with a capture, a check, a castling and a promotion, each written as
    // on the board (the first of them on the board seen from White's side).
    EXPECT_EQ(sanMoves(gameOf("e8g8[0]b1c3", "r3k2r/8/8/8/8/8/p7/1N2K3 b kq - 0 1")),
              (std::vector<std::string>{"O-O", "Nc3"}));
    // The pawn takes the knight on b1 and becomes a queen, which checks the king on e1 along the
    // empty first rank, hence both the "x" and the "+".
    EXPECT_EQ(sanMoves(gameOf("a2b1[Q]e1d2", "4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1")),
              (std::vector<std::string>{"axb1=Q+", "Kd2"}));
    // An en passant capture: e3 is empty and the pawn taken stands on e4, so the "x" cannot be
    // found by looking at the target square.
    EXPECT_EQ(sanMoves(gameOf("d4e3h1h2", "4k3/8/8/8/3pP3/8/8/4K2R b K e3 0 1")),
              (std::vector<std::string>{"dxe3", "Rh2"}));
    // A record no piece can play (a damaged list) stays readable as its squares.
    EXPECT_EQ(sanMoves(gameOf("e8d7e1e3", "4k3/8/8/8/8/8/8/4K3 b - - 0 1")),
              (std::vector<std::string>{"Kd7", "e1-e3"}));
}

TEST(KeptGame, AGameBlackBeganIsNumberedFromItsFenAndReadsBack) {
    const std::string fen = "4k3/8/8/8/8/8/4P3/4K2R b K - 7 31";
    const auto chess = gameOf("e8d8h1h2d8e8", fen);
    GameTags tags;
    const std::string pgn = pgnText(chess, tags);
    // The tag lines end in a carriage return and a line feed, and SetUp comes directly before FEN.
    EXPECT_NE(pgn.find("[SetUp \"1\"]\r\n[FEN \"" + fen + "\"]"), std::string::npos) << pgn;
    // The FEN's last field is 31 with Black to move, so the first ply is "31..." and White's reply
    // opens move 32. No result was set in the tags, and the text ends in "*".
    EXPECT_NE(pgn.find("31... Kd8 32. Rh2 Ke8 *"), std::string::npos) << pgn;
    EXPECT_EQ(moveListText(sanMoves(chess), true, 31), "31... Kd8\n32. Rh2 [Ke8]");
    rules::ChessManager reader;
    reader.startFEN = fen;
    // The empty moves list puts this reader on the starting position before it is given the PGN.
    reader.setStartPosition("");
    EXPECT_EQ(reader.getMovesFromPGN(pgn), "e8d8h1h2d8e8");
}

TEST(KeptGame, PgnReadBackByTheRulesLibraryGivesTheSameMoves) {
    const auto chess = gameOf(kExchangeLopez);
    GameTags tags;
    tags.date = "2026.12.24";
    tags.white = "Alice";
    tags.black = "Computer";
    tags.blackLevel = "Hard";
    tags.result = "*";
    const std::string pgn = pgnText(chess, tags);
    EXPECT_NE(pgn.find("[Event \"Chess Room game\"]"), std::string::npos);
    EXPECT_NE(pgn.find("[Date \"2026.12.24\"]"), std::string::npos);
    EXPECT_NE(pgn.find("[White \"Alice\"]"), std::string::npos);
    EXPECT_NE(pgn.find("[BlackLevel \"Hard\"]"), std::string::npos);
    // The ninth ply is White's, so move 5 has no reply and the result follows it directly.
    EXPECT_NE(pgn.find("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. O-O *"), std::string::npos);

    rules::ChessManager reader;
    // The reader has to rebuild the full record from the short form, including the "[0]" after
    // castling, for the two lists to be equal.
    EXPECT_EQ(reader.getMovesFromPGN(pgn), kExchangeLopez);
    EXPECT_FALSE(reader.c0_errflag);
}

TEST(KeptGame, AGameFromAPositionCarriesItsFenAndReadsBack) {
    const std::string fen = "4k3/P7/8/8/8/8/8/4K3 w - - 0 1";
    const auto chess = gameOf("a7a8[Q]e8d7", fen);
    GameTags tags;
    tags.result = "1/2-1/2";
    tags.termination = "normal";
    const std::string pgn = pgnText(chess, tags);
    EXPECT_NE(pgn.find("[FEN \"" + fen + "\"]"), std::string::npos);
    // The new queen on a8 checks the king on e8 along the rank. The result tag also closes the
    // moves.
    EXPECT_NE(pgn.find("1. a8=Q+ Kd7 1/2-1/2"), std::string::npos);
    rules::ChessManager reader;
    // This reader was given no position, so it can only learn the start from the PGN's own FEN
    // tag.
    EXPECT_EQ(reader.getMovesFromPGN(pgn), "a7a8[Q]e8d7");
}

TEST(KeptGame, QuotesInANameCannotBreakTheTag) {
    GameTags tags;
    tags.white = "Al \"the\" \\ Cat\r\n[Result \"1-0\"]";
    const std::string pgn = pgnText(gameOf(""), tags);
    // Each quote and backslash gets a backslash in front, and the line break is dropped. The false
    // Result tag therefore stays inside the name instead of starting a line of its own.
    EXPECT_NE(pgn.find("[White \"Al \\\"the\\\" \\\\ Cat[Result \\\"1-0\\\"]\"]"),
              std::string::npos);
}

// byWhite lists the pieces White has taken, which are those missing from Black's set, and byBlack
// the reverse. The difference is White's material less Black's, in points.
struct MaterialCase {
    const char* name;
    const char* moves;
    const char* fen;
    const char* byWhite;
    const char* byBlack;
    int difference;
};

class CapturedMaterial : public testing::TestWithParam<MaterialCase> {};

TEST_P(CapturedMaterial, CountedAgainstTheStandardSet) {
    const MaterialCase& c = GetParam();
    // Only the final position is passed on, not the moves, so captures are worked out from what is
    // missing.
    const Material m = materialOf(gameOf(c.moves, c.fen).curPositionList);
    EXPECT_EQ(m.byWhite, c.byWhite);
    EXPECT_EQ(m.byBlack, c.byBlack);
    EXPECT_EQ(m.difference, c.difference);
}

// In the promotion case Black has a bare king, so White is credited with all fifteen other pieces.
// White has a king and a queen, so Black's list is the same without the Q, and the difference is
// the queen's 9. A bishop for a knight is 3 against 3, which gives 0.
INSTANTIATE_TEST_SUITE_P(
    Games, CapturedMaterial,
    testing::Values(MaterialCase{"start", "", "", "", "", 0},
                    MaterialCase{"bishop_for_knight", kExchangeLopez, "", "N", "B", 0},
                    MaterialCase{"pawn_up", "e2e4d7d5e4d5", "", "P", "", 1},
                    // A promoted queen counts as a queen; the pawn it was is what is missing.
                    MaterialCase{"promotion", "a7a8[Q]", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1",
                                 "QRRBBNNPPPPPPPP", "RRBBNNPPPPPPPP", 9}),
    [](const auto& info) { return std::string(info.param.name); });

// The colour is the side being asked about, whichever side is to move in the FEN.
struct MateCase {
    const char* fen;
    char colour;
    bool canMate;
};

class MatingMaterial : public testing::TestWithParam<MateCase> {};

TEST_P(MatingMaterial, ALoneKingOrOneMinorPieceNeverMates) {
    const MateCase& c = GetParam();
    EXPECT_EQ(canStillMate(gameOf("", c.fen).curPositionList, c.colour), c.canMate) << c.fen;
}

// One knight or one bishop is too little, but the two together are enough, as is a single pawn,
// which may still promote. The same pawn position is asked for both colours: true for its owner,
// false for the bare king.
INSTANTIATE_TEST_SUITE_P(Positions, MatingMaterial,
                         testing::Values(MateCase{"4k3/8/8/8/8/8/8/4K3 w - - 0 1", 'w', false},
                                         MateCase{"4k3/8/8/8/8/8/8/3NK3 w - - 0 1", 'w', false},
                                         MateCase{"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", 'w', false},
                                         MateCase{"4k3/8/8/8/8/8/8/2BNK3 w - - 0 1", 'w', true},
                                         MateCase{"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", 'w', true},
                                         MateCase{"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", 'b', false},
                                         MateCase{"4kr2/8/8/8/8/8/8/4K3 w - - 0 1", 'b', true}));

}  // namespace
}  // namespace chessroom::game
