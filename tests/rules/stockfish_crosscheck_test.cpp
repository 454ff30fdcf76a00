// Cross-check of the legal moves against an independent move generator.
//
// Positions come from seeded random legal play (driven through the chessroom-rules commands);
// for each, the "legal" answer must equal the moves Debian's stockfish counts with "go perft 1",
// promotions folded to from + to. Stockfish only serves as a black-box oracle here.
// CHESSROOM_RULES_SOAK=<games> adds that many long random games for a longer run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rules/chess_manager.h"
#include "tools/rules/rules_commands.h"

namespace chessroom::rules {
namespace {

constexpr const char* kStockfish = "/usr/games/stockfish";

struct Position {
    std::string fen;
    std::set<std::string> legal;
};

std::string command(ChessManager& chess, const std::string& line) {
    std::ostringstream out;
    tools::runRulesCommand(chess, line, out);
    std::string answer = out.str();
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// Plays random legal games from `startFen` ("" for the standard start), collecting every
// position met, with the moves the rules object calls legal.
void collect(const std::string& startFen, unsigned seed, int games, int plies,
             std::vector<Position>& positions) {
    std::mt19937 random(seed);
    for (int game = 0; game < games; ++game) {
        ChessManager chess;
        ASSERT_EQ(command(chess, startFen.empty() ? "start" : "fen " + startFen), "ok");
        for (int ply = 0; ply < plies; ++ply) {
            const std::vector<std::string> legal = words(command(chess, "legal"));
            positions.push_back({command(chess, "getfen"), {legal.begin(), legal.end()}});
            if (legal.empty()) break;
            std::string move =
                legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(random)];
            const std::string piece = chess.whatAt(move.substr(0, 2));
            if (piece[1] == 'p' && (move[3] == '8' || move[3] == '1')) {
                move += "QRBN"[std::uniform_int_distribution<int>(0, 3)(random)];
            }
            ASSERT_EQ(command(chess, "play " + move), "ok") << positions.back().fen << move;
        }
    }
}

// Runs stockfish once over all positions; one set of folded moves per position.
std::vector<std::set<std::string>> stockfishMoves(const std::vector<Position>& positions) {
    const auto script = std::filesystem::temp_directory_path() /
                        ("chessroom_rules_crosscheck_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (const auto& p : positions) out << "position fen " << p.fen << "\ngo perft 1\n";
        out << "quit\n";
    }
    std::vector<std::set<std::string>> result;
    const std::string run = std::string(kStockfish) + " < '" + script.string() + "' 2>/dev/null";
    FILE* pipe = popen(run.c_str(), "r");
    if (pipe != nullptr) {
        std::set<std::string> current;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            const std::string line = buffer;
            const auto colon = line.find(':');
            if (line.rfind("Nodes searched", 0) == 0) {
                result.push_back(current);
                current.clear();
            } else if ((colon == 4 || colon == 5) && line[0] >= 'a' && line[0] <= 'h') {
                current.insert(line.substr(0, 4));
            }
        }
        pclose(pipe);
    }
    std::filesystem::remove(script);
    return result;
}

TEST(StockfishCrossCheck, LegalMovesOfRandomGamesMatchStockfish) {
    if (!std::filesystem::exists(kStockfish)) {
        GTEST_SKIP() << kStockfish << " is not installed (apt-get install stockfish); the "
                     << "legal-move cross-check needs it as an oracle";
    }
    std::vector<Position> positions;
    collect("", 1, 5, 50, positions);
    // Castling on both wings with pieces in the way and rooks to lose.
    collect("r3k2r/pppq1ppp/2n1bn2/2b1p3/2B1P3/2N1BN2/PPPQ1PPP/R3K2R w KQkq - 0 1", 2, 3, 30,
            positions);
    // Promotions and en passant.
    collect("4k3/1P2P3/8/2pP4/5p2/8/4p1P1/R3K3 w Q c6 0 1", 3, 3, 25, positions);
    // A pin along the rank of an en-passant capture.
    collect("8/8/8/K2pP2r/8/8/8/7k w - d6 0 1", 4, 2, 15, positions);
    ASSERT_GE(positions.size(), 200u);
    // A longer soak on request: CHESSROOM_RULES_SOAK=<games> adds that many long games.
    if (const char* soak = std::getenv("CHESSROOM_RULES_SOAK")) {
        collect("", 100, std::atoi(soak), 160, positions);
    }

    const auto oracle = stockfishMoves(positions);
    ASSERT_EQ(oracle.size(), positions.size()) << "stockfish did not answer every position";
    int mismatches = 0;
    for (std::size_t i = 0; i < positions.size() && mismatches < 5; ++i) {
        if (positions[i].legal != oracle[i]) {
            ++mismatches;
            std::string ours, theirs;
            for (const auto& m : positions[i].legal) ours += m + " ";
            for (const auto& m : oracle[i]) theirs += m + " ";
            ADD_FAILURE() << positions[i].fen << "\n  rules:     " << ours
                          << "\n  stockfish: " << theirs;
        }
    }
}

}  // namespace
}  // namespace chessroom::rules
