// Cross-check of the legal moves against an independent move generator.
//
// Positions come from seeded random legal play (driven through the chessroom-rules commands);
// for each, the "legal" answer must equal the moves Debian's stockfish counts with "go perft 1",
// promotions folded to from + to, the check test must agree with stockfish's checkers, and the
// written FEN with stockfish's own reading of it. Stockfish only serves as a black-box oracle here.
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

// What the rules object and stockfish each say about one position.
struct Verdict {
    std::string fen;              // rules: getFEN; stockfish: its own FEN of the position
    std::set<std::string> legal;  // from + to, promotions folded
    bool inCheck = false;         // the side to move
};

// The first three FEN fields: placement, side, castling. (Stockfish writes an en-passant
// square only when a capture is possible, so the fourth field differs by design.)
std::string boardFields(const std::string& fen) {
    std::istringstream in(fen);
    std::string placement, side, castling;
    in >> placement >> side >> castling;
    return placement + " " + side + " " + castling;
}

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
             std::vector<Verdict>& positions) {
    std::mt19937 random(seed);
    for (int game = 0; game < games; ++game) {
        ChessManager chess;
        ASSERT_EQ(command(chess, startFen.empty() ? "start" : "fen " + startFen), "ok");
        for (int ply = 0; ply < plies; ++ply) {
            const std::vector<std::string> legal = words(command(chess, "legal"));
            const std::string side = chess.curMovingSide == PLAYER_1 ? "w" : "b";
            const bool inCheck = command(chess, "check " + side) == "true";
            positions.push_back({command(chess, "getfen"), {legal.begin(), legal.end()}, inCheck});
            // With no legal move the check test alone tells mate from stalemate.
            EXPECT_EQ(command(chess, "mate " + side), legal.empty() && inCheck ? "true" : "false");
            EXPECT_EQ(command(chess, "pate " + side), legal.empty() && !inCheck ? "true" : "false");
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

// Runs stockfish over all positions with one command each (`perCommand`, after "position
// fen ...") and hands every output line to `read`.
template <typename Reader>
void runStockfish(const std::vector<Verdict>& positions, const std::string& perCommand,
                  Reader read) {
    const auto script = std::filesystem::temp_directory_path() /
                        ("chessroom_rules_crosscheck_" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(script);
        for (const auto& p : positions)
            out << "position fen " << p.fen << "\n" << perCommand << "\n";
        out << "quit\n";
    }
    const std::string run = std::string(kStockfish) + " < '" + script.string() + "' 2>/dev/null";
    if (FILE* pipe = popen(run.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n') line.pop_back();
            read(line);
        }
        pclose(pipe);
    }
    std::filesystem::remove(script);
}

// Stockfish's verdicts, one per position. "go perft 1" runs on stockfish's search thread, so
// its output may overtake a later "d": the two commands run in separate passes.
std::vector<Verdict> stockfishVerdicts(const std::vector<Verdict>& positions) {
    std::vector<Verdict> result;
    std::set<std::string> moves;
    runStockfish(positions, "go perft 1", [&](const std::string& line) {
        const auto colon = line.find(':');
        if (line.rfind("Nodes searched", 0) == 0) {
            result.push_back({"", moves, false});
            moves.clear();
        } else if ((colon == 4 || colon == 5) && line[0] >= 'a' && line[0] <= 'h') {
            moves.insert(line.substr(0, 4));
        }
    });
    std::size_t next = 0;
    runStockfish(positions, "d", [&](const std::string& line) {
        if (next >= result.size()) return;
        if (line.rfind("Fen: ", 0) == 0) {
            result[next].fen = line.substr(5);
        } else if (line.rfind("Checkers:", 0) == 0) {  // the last line of "d"
            result[next].inCheck = line.find_first_not_of(' ', 9) != std::string::npos;
            ++next;
        }
    });
    if (next != result.size()) result.resize(next);
    return result;
}

TEST(StockfishCrossCheck, LegalMovesCheckAndFenOfRandomGamesMatchStockfish) {
    if (!std::filesystem::exists(kStockfish)) {
        GTEST_SKIP() << kStockfish << " is not installed (apt-get install stockfish); the "
                     << "legal-move cross-check needs it as an oracle";
    }
    std::vector<Verdict> positions;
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

    const auto oracle = stockfishVerdicts(positions);
    ASSERT_EQ(oracle.size(), positions.size()) << "stockfish did not answer every position";
    int mismatches = 0;
    for (std::size_t i = 0; i < positions.size() && mismatches < 5; ++i) {
        const Verdict& ours = positions[i];
        const Verdict& theirs = oracle[i];
        if (ours.legal != theirs.legal || ours.inCheck != theirs.inCheck ||
            boardFields(ours.fen) != boardFields(theirs.fen)) {
            ++mismatches;
            std::string ourMoves, theirMoves;
            for (const auto& m : ours.legal) ourMoves += m + " ";
            for (const auto& m : theirs.legal) theirMoves += m + " ";
            ADD_FAILURE() << "rules:     " << ours.fen << (ours.inCheck ? " (check)" : "") << "\n  "
                          << ourMoves << "\nstockfish: " << theirs.fen
                          << (theirs.inCheck ? " (check)" : "") << "\n  " << theirMoves;
        }
    }
}

}  // namespace
}  // namespace chessroom::rules
