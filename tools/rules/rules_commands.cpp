#include "tools/rules/rules_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tools/rules/notation_commands.h"

namespace chessroom::tools {

namespace {

using rules::ChessManager;

constexpr const char* kKnownCommands =
    "start, fen, moves, play, legal, getfen, check, mate, pate, list, history, queue, undo";

bool isSquare(const std::string& text, std::string::size_type at) {
    return at + 1 < text.size() && text[at] >= 'a' && text[at] <= 'h' && text[at + 1] >= '1' &&
           text[at + 1] <= '8';
}

std::string colourOfSideToMove(const ChessManager& chess) {
    return chess.curMovingSide == rules::PLAYER_1 ? "w" : "b";
}

std::string join(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// "play e2e4" / "play e7e8N": the answer line.
std::string play(ChessManager& chess, const std::string& move) {
    const bool shapeOk =
        (move.size() == 4 || move.size() == 5) && isSquare(move, 0) && isSquare(move, 2) &&
        (move.size() == 4 || std::string("QRBN").find(move[4]) != std::string::npos);
    if (!shapeOk)
        return "error: play needs <from><to>[Q|R|B|N], for example play e2e4 or play e7e8Q";
    const std::string from = move.substr(0, 2);
    const std::string to = move.substr(2, 2);
    chess.c0_from_engine_become = move.size() == 5 ? move.substr(4, 1) : "";
    if (!chess.dCanBeMoved(from, to)) return "illegal";
    chess.doMoveTo(from, to);
    chess.curMovingSide =
        chess.curMovingSide == rules::PLAYER_1 ? rules::PLAYER_2 : rules::PLAYER_1;
    return "ok";
}

}  // namespace

std::vector<std::string> legalMoves(ChessManager& chess) {
    const std::string colour = colourOfSideToMove(chess);
    std::vector<std::string> moves;
    for (char fromFile = 'a'; fromFile <= 'h'; ++fromFile) {
        for (char fromRank = '1'; fromRank <= '8'; ++fromRank) {
            const std::string from{fromFile, fromRank};
            if (chess.whatAt(from).substr(0, 1) != colour) continue;
            for (char toFile = 'a'; toFile <= 'h'; ++toFile) {
                for (char toRank = '1'; toRank <= '8'; ++toRank) {
                    const std::string to{toFile, toRank};
                    if (chess.dCanBeMoved(from, to)) moves.push_back(from + to);
                }
            }
        }
    }
    std::sort(moves.begin(), moves.end());
    return moves;
}

void runRulesCommand(ChessManager& chess, const std::string& line, std::ostream& out) {
    const auto space = line.find(' ');
    const std::string command = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);

    if (command == "start") {
        chess = ChessManager();
        chess.startFEN = "";
        chess.setStartPosition("");
        out << "ok\n";
    } else if (command == "fen") {
        chess.startFEN = rest;
        chess.setStartPosition("");
        out << "ok\n";
    } else if (command == "moves") {
        chess.setStartPosition(rest);
        out << "ok\n";
    } else if (command == "play") {
        out << play(chess, rest) << "\n";
    } else if (command == "legal") {
        out << join(legalMoves(chess)) << "\n";
    } else if (command == "getfen") {
        out << chess.getFEN() << "\n";
    } else if (command == "check" || command == "mate" || command == "pate") {
        if (rest != "w" && rest != "b") {
            out << "error: " << command << " needs the colour w or b, for example " << command
                << " w\n";
            return;
        }
        const bool answer = command == "check"  ? chess.isCheckToKing(rest)
                            : command == "mate" ? chess.isMateToKing(rest)
                                                : chess.isPateToKing(rest);
        out << (answer ? "true" : "false") << "\n";
    } else if (command == "list") {
        out << chess.curPositionList << "\n";
    } else if (command == "history") {
        out << chess.curMovesList << "\n";
    } else if (command == "queue") {
        out << chess.movesToDo << "\n";
    } else if (command == "undo") {
        chess.takeBack();
        out << "ok\n";
    } else if (!runNotationCommand(chess, command, rest, out)) {
        out << "error: unknown command '" << command << "'; the commands are " << kKnownCommands
            << " and the notation commands\n";
    }
}

}  // namespace chessroom::tools
