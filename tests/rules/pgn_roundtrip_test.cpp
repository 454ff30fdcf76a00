// Round trip: games of seeded random legal play, written as PGN text and read back, give the
// same moves list, and replaying that list reaches the position the play reached. Half of the
// games start from a FEN position taken from the middle of another game (with white to move,
// since the writer numbers the first record as white's), so en-passant rights from FEN text
// and lost castling rights are covered too.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/log.h"
#include "rules/chess_manager.h"

namespace chessroom::rules {
namespace {

// Games per run; CHESSROOM_ROUNDTRIP_GAMES raises it for a longer soak.
constexpr int kDefaultGames = 150;
constexpr int kMaxPlies = 140;

int gamesToPlay() {
    const char* value = std::getenv("CHESSROOM_ROUNDTRIP_GAMES");
    const int games = value != nullptr ? std::atoi(value) : 0;
    return games > 0 ? games : kDefaultGames;
}

std::string squareName(int index) {
    return {static_cast<char>('a' + index % 8), static_cast<char>('1' + index / 8)};
}

// Plays one random legal move for the side to move, the way the game controller does; false
// when the side has none (mate or stalemate).
bool playRandomMove(ChessManager& chess, std::mt19937& rng) {
    const char colour = chess.curMovingSide == PLAYER_1 ? 'w' : 'b';
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at + 5 <= chess.curPositionList.size(); at += 5) {
        if (chess.curPositionList[at] == colour)
            pieces.push_back(chess.curPositionList.substr(at + 2, 2));
    }
    std::shuffle(pieces.begin(), pieces.end(), rng);
    std::array<int, 64> targets{};
    for (int i = 0; i < 64; ++i) targets[i] = i;
    static constexpr const char* kPromotions[] = {"Q", "R", "B", "N"};
    for (const std::string& from : pieces) {
        std::shuffle(targets.begin(), targets.end(), rng);
        for (const int target : targets) {
            const std::string to = squareName(target);
            chess.c0_from_engine_become = kPromotions[rng() % 4];
            if (!chess.dCanBeMoved(from, to)) continue;
            chess.doMoveTo(from, to);
            chess.curMovingSide = chess.curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
            chess.movesToDo = "";
            chess.isMoving = false;
            return true;
        }
    }
    return false;
}

void playRandomGame(ChessManager& chess, std::mt19937& rng, int plies) {
    for (int ply = 0; ply < plies && playRandomMove(chess, rng); ++ply) {
    }
}

TEST(PgnRoundTrip, RandomGamesReadBackToTheSameMovesAndPosition) {
    std::mt19937 rng(20240315);
    const int games = gamesToPlay();
    int promotions = 0;
    int castlings = 0;
    for (int game = 0; game < games; ++game) {
        ChessManager player;
        if (game % 2 == 1) {
            // A starting position from the middle of another random game.
            ChessManager source;
            source.setStartPosition("");
            playRandomGame(source, rng, 1 + static_cast<int>(rng() % 40));
            if (source.curMovingSide == PLAYER_2 && !playRandomMove(source, rng)) continue;
            player.startFEN = source.getFEN();
        }
        player.setStartPosition("");
        playRandomGame(player, rng, kMaxPlies);

        LogCapture writerLog;
        const std::string text = player.putToPGN("");
        EXPECT_TRUE(writerLog.lines().empty()) << "game " << game;
        ASSERT_FALSE(player.c0_errflag) << "game " << game << ": " << player.curMovesList;

        ChessManager reader;
        reader.setStartPosition("");
        LogCapture log;
        const std::string moves = reader.getMovesFromPGN(text);
        EXPECT_TRUE(log.lines().empty()) << "game " << game << ": " << log.lines().front();
        ASSERT_FALSE(reader.c0_errflag) << "game " << game << ":\n" << text;
        ASSERT_EQ(moves, player.curMovesList) << "game " << game << ":\n" << text;

        reader.setStartPosition(moves);
        EXPECT_EQ(reader.curPositionList, player.curPositionList) << "game " << game;
        EXPECT_EQ(reader.getFEN(), player.getFEN()) << "game " << game;
        EXPECT_EQ(reader.curMovingSide, player.curMovingSide) << "game " << game;

        for (std::size_t at = moves.find('['); at != std::string::npos;
             at = moves.find('[', at + 1)) {
            ++(moves[at + 1] == '0' ? castlings : promotions);
        }
    }
    // The sample must exercise the special moves, or it proves little.
    EXPECT_GT(promotions, 0);
    EXPECT_GT(castlings, 0);
}

}  // namespace
}  // namespace chessroom::rules
