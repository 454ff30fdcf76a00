#include "tools/rules/rules_commands.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rules/position_check.h"
#include "tools/rules/notation_commands.h"
#include "tools/rules/quote_input.h"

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
    // dCanBeMoved answers for either colour; only the side to move may play.
    if (chess.whatAt(from).substr(0, 1) != colourOfSideToMove(chess)) return "illegal";
    if (!chess.dCanBeMoved(from, to)) return "illegal";
    chess.doMoveTo(from, to);
    chess.curMovingSide =
        chess.curMovingSide == rules::PLAYER_1 ? rules::PLAYER_2 : rules::PLAYER_1;
    return "ok";
}

// Length of the record that starts at `at`: 7 for "e7e8[Q]", 4 for "e2e4", 0 when the text
// there has neither shape.
std::string::size_type recordLength(const std::string& moves, std::string::size_type at) {
    if (!isSquare(moves, at) || !isSquare(moves, at + 2)) return 0;
    if (at + 4 >= moves.size() || moves[at + 4] != '[') return 4;
    const bool suffixOk = at + 6 < moves.size() &&
                          std::string("QRBN0").find(moves[at + 5]) != std::string::npos &&
                          moves[at + 6] == ']';
    return suffixOk ? 7 : 0;
}

// "" when the moves list is what the rules object itself records when these moves are played
// one by one from the starting position, each legal for the side to move; otherwise the reason.
// setStartPosition replays a list without any test, so a list from outside is checked here.
std::string movesListProblem(const ChessManager& chess, const std::string& moves) {
    ChessManager trial = chess;
    trial.setStartPosition("");
    int number = 1;
    for (std::string::size_type at = 0; at < moves.size(); ++number) {
        const auto length = recordLength(moves, at);
        const std::string record = moves.substr(at, length == 0 ? 4 : length);
        const std::string from = record.substr(0, 2);
        const std::string to = record.size() >= 4 ? record.substr(2, 2) : "";
        const std::string piece = length == 0 ? "" : trial.whatAt(from);
        trial.c0_from_engine_become =
            length == 7 && record[5] != '0' ? record.substr(5, 1) : std::string();
        const bool legal = !piece.empty() && piece.substr(0, 1) == colourOfSideToMove(trial) &&
                           trial.dCanBeMoved(from, to);
        if (legal) {
            trial.doMoveTo(from, to);
            trial.curMovingSide =
                trial.curMovingSide == rules::PLAYER_1 ? rules::PLAYER_2 : rules::PLAYER_1;
        }
        // The record must also carry exactly the suffix the move gets when it is played:
        // "[0]" for castling, the piece letter for a promotion, nothing otherwise. Only the
        // record just played is compared (the list before it matched already), so a long
        // list is checked in time linear in its length.
        const std::string& played = trial.curMovesList;
        if (!legal || played.size() != at + length ||
            played.compare(at, length, moves, at, length) != 0) {
            return "error: move " + std::to_string(number) + " (" + record +
                   ") of the moves list is not a legal move there; give the moves as history "
                   "prints them, for example moves e2e4e7e5g1f3";
        }
        at += length;
    }
    return "";
}

// The half-move clock and full-move number of the starting FEN (0 and 1 for the standard
// start, or where the FEN leaves them out).
std::pair<long, long> startClocks(const ChessManager& chess) {
    std::istringstream in(chess.startFEN);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    const auto number = [&fields](std::size_t i, long fallback) {
        long value = fallback;
        if (i >= fields.size()) return fallback;
        const char* end = fields[i].data() + fields[i].size();
        const auto read = std::from_chars(fields[i].data(), end, value);
        return read.ec == std::errc{} && read.ptr == end && value >= 0 ? value : fallback;
    };
    return {number(4, 0), std::max(1L, number(5, 1))};
}

// getFEN with the true half-move clock and full-move number: the starting FEN's, moved on by
// the moves played since (a pawn move or a capture sets the clock back to 0).
std::string fenWithClocks(const ChessManager& chess) {
    const std::string fen = chess.getFEN();
    std::istringstream in(fen);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    if (fields.size() != 6) return fen;
    auto [halfMoves, fullMoves] = startClocks(chess);
    ChessManager trial = chess;
    trial.setStartPosition("");
    const bool blackBegan = trial.curMovingSide == rules::PLAYER_2;
    const std::string& moves = chess.curMovesList;
    long plies = 0;
    for (std::string::size_type at = 0; at < moves.size(); ++plies) {
        const auto length = recordLength(moves, at);
        if (length == 0) return fen;  // a record of another form (Chess960 castling)
        const std::string from = moves.substr(at, 2), to = moves.substr(at + 2, 2);
        const std::string piece = trial.whatAt(from);
        const bool resets = (piece.size() == 2 && piece[1] == 'p') || !trial.whatAt(to).empty();
        halfMoves = resets ? 0 : halfMoves + 1;
        trial.c0_from_engine_become =
            length == 7 && moves[at + 5] != '0' ? moves.substr(at + 5, 1) : std::string();
        trial.doMoveTo(from, to);
        trial.curMovingSide =
            trial.curMovingSide == rules::PLAYER_1 ? rules::PLAYER_2 : rules::PLAYER_1;
        at += length;
    }
    fullMoves += (plies + (blackBegan ? 1 : 0)) / 2;
    // The rules object's own text ends with a space; so does this one.
    return fields[0] + " " + fields[1] + " " + fields[2] + " " + fields[3] + " " +
           std::to_string(halfMoves) + " " + std::to_string(fullMoves) + " ";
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

    const bool takesNoArgument = command == "start" || command == "legal" || command == "getfen" ||
                                 command == "list" || command == "history" || command == "queue" ||
                                 command == "undo";
    if (takesNoArgument && !rest.empty()) {
        out << "error: " << command << " takes no argument; type " << command << " alone\n";
        return;
    }

    if (command == "start") {
        chess = ChessManager();
        chess.startFEN = "";
        chess.setStartPosition("");
        out << "ok\n";
    } else if (command == "fen") {
        // An empty starting FEN would mean the standard start, not the position asked for.
        if (rest.empty()) {
            out << "error: fen needs a FEN text, for example fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1\n";
            return;
        }
        // The reader makes some board of any text; only a position that could arise in play
        // is taken, as for a saved game.
        const std::string problem = rules::positionProblem(rest);
        if (!problem.empty()) {
            out << "error: not a playable position: " << problem << "\n";
            return;
        }
        chess.startFEN = rest;
        chess.setStartPosition("");
        out << "ok\n";
    } else if (command == "moves") {
        // Chess960 castling records take their own form; such a list is replayed as given.
        const std::string problem = chess.c0_fischer ? "" : movesListProblem(chess, rest);
        if (!problem.empty()) {
            out << problem << "\n";
            return;
        }
        chess.setStartPosition(rest);
        out << "ok\n";
    } else if (command == "play") {
        out << play(chess, rest) << "\n";
    } else if (command == "legal") {
        out << join(legalMoves(chess)) << "\n";
    } else if (command == "getfen") {
        out << fenWithClocks(chess) << "\n";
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
        out << "error: unknown command " << quoteInput(command) << "; the commands are "
            << kKnownCommands << " and the notation commands\n";
    }
}

}  // namespace chessroom::tools
