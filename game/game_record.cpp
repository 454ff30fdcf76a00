// Move list, PGN text and material of a game, built on a copy of the rules object.
#include "game/game_record.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <sstream>

#include "game/game_history.h"

namespace chessroom::game {

namespace {

// Length of the move record at `at`: 7 with a bracketed suffix ("e7e8[Q]"), else 4.
std::string::size_type recordLength(const std::string& moves, std::string::size_type at) {
    return at + 4 < moves.size() && moves[at + 4] == '[' ? 7 : 4;
}

std::vector<std::string> moveRecords(const std::string& moves) {
    std::vector<std::string> records;
    for (std::string::size_type at = 0; at + 4 <= moves.size();) {
        const auto length = recordLength(moves, at);
        records.push_back(moves.substr(at, length));
        at += length;
    }
    return records;
}

bool isMoveNumber(const std::string& token) {
    return !token.empty() && token.back() == '.';
}

bool isResultToken(const std::string& token) {
    return token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*";
}

// The written moves of the rules library's PGN text: header lines and move numbers left out.
std::vector<std::string> writtenMoves(const std::string& pgn) {
    std::vector<std::string> moves;
    std::istringstream lines(pgn);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.front() == '[') continue;
        std::istringstream words(line);
        std::string token;
        while (words >> token) {
            if (!isMoveNumber(token) && !isResultToken(token)) moves.push_back(token);
        }
    }
    return moves;
}

bool blackToMoveIn(const std::string& fen) {
    const auto space = fen.find(' ');
    return space != std::string::npos && space + 1 < fen.size() && fen[space + 1] == 'b';
}

// Long form of a record the notation writer cannot write ("e7e5" -> "e7-e5").
std::string longForm(const std::string& record) {
    std::string text = record.substr(0, 2) + "-" + record.substr(2, 2);
    if (record.size() == 7 && record[5] != '0') text += "=" + record.substr(5, 1);
    return text;
}

constexpr int pieceValue(char piece) {
    switch (piece) {
        case 'Q':
            return 9;
        case 'R':
            return 5;
        case 'B':
        case 'N':
            return 3;
        case 'p':
            return 1;
        default:
            return 0;
    }
}

// Piece letters in the order the captured row shows them, with the standard set's counts.
constexpr std::array<std::pair<char, int>, 5> kStandardSet{
    {{'Q', 1}, {'R', 2}, {'B', 2}, {'N', 2}, {'p', 8}}};

// Count of each piece letter of one colour on the board.
std::array<int, 5> countPieces(const std::string& positionList, char colour) {
    std::array<int, 5> counts{};
    for (std::string::size_type at = 0; at + 2 <= positionList.size(); at += 5) {
        if (positionList[at] != colour) continue;
        for (std::size_t i = 0; i < kStandardSet.size(); ++i) {
            if (positionList[at + 1] == kStandardSet[i].first) ++counts[i];
        }
    }
    return counts;
}

// What the other side took from `counts`: the standard set less what is left, where each
// piece beyond the standard count stands for one pawn promoted.
std::string takenFrom(const std::array<int, 5>& counts) {
    int promoted = 0;
    for (std::size_t i = 0; i + 1 < kStandardSet.size(); ++i)
        promoted += std::max(0, counts[i] - kStandardSet[i].second);
    std::string taken;
    for (std::size_t i = 0; i < kStandardSet.size(); ++i) {
        const int left = counts[i] + (kStandardSet[i].first == 'p' ? promoted : 0);
        const int missing = std::max(0, kStandardSet[i].second - left);
        taken += std::string(static_cast<std::size_t>(missing),
                             kStandardSet[i].first == 'p' ? 'P' : kStandardSet[i].first);
    }
    return taken;
}

int materialValue(const std::array<int, 5>& counts) {
    int value = 0;
    for (std::size_t i = 0; i < kStandardSet.size(); ++i)
        value += counts[i] * pieceValue(kStandardSet[i].first);
    return value;
}

std::string tagLine(const std::string& name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
        if (c == '"' || c == '\\') escaped += '\\';
        if (c != '\r' && c != '\n') escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\r\n";
}

// A text that can stand in a PGN comment: no closing brace, one line.
std::string commentText(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '}' ? ')' : (c == '\r' || c == '\n') ? ' ' : c;
    return out;
}

// The move text wrapped at 79 columns, as PGN export format asks.
std::string wrapped(const std::string& text) {
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        if (!line.empty() && line.size() + 1 + word.size() > 79) {
            out += line + "\r\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += line + "\r\n";
    return out;
}

// The moves of `moves` written by the rules library from the position `startFEN` (White to
// move in it, or the standard start for "").
std::vector<std::string> writtenFrom(const rules::ChessManager& chess, const std::string& startFEN,
                                     const std::string& moves) {
    rules::ChessManager walk = chess;
    walk.startFEN = startFEN;
    walk.c0_PGN_header.clear();
    walk.c0_PG_viewer = false;
    walk.setStartPosition("");
    return writtenMoves(walk.putToPGN(moves));
}

// The board seen from the other side: ranks in reverse order, colours swapped, White to move
// where Black was. A move of Black's is then a move of White's on the mirrored squares, and its
// notation is the same but for the rank digits.
std::string mirroredFen(const std::string& fen) {
    std::istringstream fields(fen);
    std::string placement, side, castling = "-", enPassant = "-";
    fields >> placement >> side >> castling >> enPassant;
    std::vector<std::string> ranks;
    std::istringstream rankText(placement);
    for (std::string rank; std::getline(rankText, rank, '/');) ranks.insert(ranks.begin(), rank);
    const auto swapCase = [](std::string text) {
        for (char& c : text)
            c = std::isupper(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(c)))
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    };
    std::string mirrored;
    for (const std::string& rank : ranks)
        mirrored += (mirrored.empty() ? "" : "/") + swapCase(rank);
    if (enPassant.size() == 2 && enPassant[1] >= '1' && enPassant[1] <= '8')
        enPassant[1] = static_cast<char>('9' - (enPassant[1] - '0'));
    return mirrored + (side == "b" ? " w " : " b ") + swapCase(castling) + " " + enPassant;
}

// Rank digits mirrored: the squares of "e7e5" become "e2e4", "Kd8" becomes "Kd1".
std::string mirroredRanks(std::string text) {
    for (char& c : text)
        if (c >= '1' && c <= '8') c = static_cast<char>('9' - (c - '0'));
    return text;
}

}  // namespace

std::vector<std::string> sanMoves(const rules::ChessManager& chess) {
    const std::vector<std::string> records = moveRecords(chess.curMovesList);
    std::vector<std::string> san;
    if (!blackToMoveIn(chess.startFEN)) {
        san = writtenFrom(chess, chess.startFEN, chess.curMovesList);
    } else if (!records.empty()) {
        // The writer begins with White: Black's first move is written on the mirrored board,
        // and the rest from the position after it.
        const std::string first = records.front();
        const std::string record = mirroredRanks(first.substr(0, 4)) + first.substr(4);
        const std::vector<std::string> opening =
            writtenFrom(chess, mirroredFen(chess.startFEN), record);
        if (!opening.empty()) {
            san.push_back(mirroredRanks(opening.front()));
            rules::ChessManager after = chess;
            after.setStartPosition(first);
            const std::vector<std::string> rest =
                writtenFrom(chess, after.getFEN(), chess.curMovesList.substr(first.size()));
            san.insert(san.end(), rest.begin(), rest.end());
        }
    }
    // Whatever the writer could not write stays readable in long form.
    for (std::size_t i = san.size(); i < records.size(); ++i) san.push_back(longForm(records[i]));
    return san;
}

std::string moveListText(const std::vector<std::string>& san, bool blackBegan, int firstMove) {
    std::string text;
    const std::size_t offset = blackBegan ? 1 : 0;
    const auto number = [firstMove](std::size_t ply) {
        return std::to_string(static_cast<long long>(firstMove) + static_cast<long long>(ply / 2));
    };
    for (std::size_t i = 0; i < san.size(); ++i) {
        const std::size_t ply = i + offset;
        const bool white = ply % 2 == 0;
        const std::string move = i + 1 == san.size() ? "[" + san[i] + "]" : san[i];
        if (white) {
            if (!text.empty()) text += '\n';
            text += number(ply) + ". " + move;
        } else if (i == 0) {
            text += number(ply) + "... " + move;
        } else {
            text += " " + move;
        }
    }
    return text;
}

std::string localTimeNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    return std::strftime(text, sizeof text, format, &local) ? text : "";
}

std::string pgnDateToday() {
    return localTimeNow("%Y.%m.%d");
}

std::string pgnTimeNow() {
    return localTimeNow("%H:%M:%S");
}

std::string sanOfNextMove(const rules::ChessManager& chess, const std::string& record) {
    rules::ChessManager next = chess;
    next.curMovesList += record;
    const std::vector<std::string> san = sanMoves(next);
    return san.empty() ? longForm(record) : san.back();
}

std::string pgnText(const rules::ChessManager& chess, const GameTags& tags) {
    std::string text = tagLine("Event", tags.event) + tagLine("Site", "Chess Room") +
                       tagLine("Date", tags.date.empty() ? pgnDateToday() : tags.date) +
                       tagLine("Round", "-") + tagLine("White", tags.white) +
                       tagLine("Black", tags.black) + tagLine("Result", tags.result);
    text += tagLine("Time", tags.time.empty() ? pgnTimeNow() : tags.time);
    if (!tags.whiteType.empty()) text += tagLine("WhiteType", tags.whiteType);
    if (!tags.blackType.empty()) text += tagLine("BlackType", tags.blackType);
    if (!tags.whiteLevel.empty()) text += tagLine("WhiteLevel", tags.whiteLevel);
    if (!tags.blackLevel.empty()) text += tagLine("BlackLevel", tags.blackLevel);
    const std::vector<std::string> san = sanMoves(chess);
    text += tagLine("PlyCount", std::to_string(san.size()));
    if (!tags.termination.empty()) text += tagLine("Termination", tags.termination);
    if (!chess.startFEN.empty()) text += tagLine("SetUp", "1") + tagLine("FEN", startFenOf(chess));
    text += "\r\n";

    const bool blackBegan = blackToMoveIn(chess.startFEN);
    const long long firstMove = chess.startFEN.empty() ? 1 : fenCounters(chess.startFEN).fullMove;
    std::string moves;
    for (std::size_t i = 0; i < san.size(); ++i) {
        const std::size_t ply = i + (blackBegan ? 1 : 0);
        const std::string number = std::to_string(firstMove + static_cast<long long>(ply / 2));
        if (ply % 2 == 0)
            moves += number + ". ";
        else if (i == 0)
            moves += number + "... ";
        moves += san[i] + " ";
    }
    if (!tags.ending.empty()) moves += "{" + commentText(tags.ending) + "} ";
    return text + wrapped(moves + tags.result);
}

Material materialOf(const std::string& positionList) {
    const auto white = countPieces(positionList, 'w');
    const auto black = countPieces(positionList, 'b');
    Material m;
    m.byWhite = takenFrom(black);
    m.byBlack = takenFrom(white);
    m.difference = materialValue(white) - materialValue(black);
    return m;
}

bool canStillMate(const std::string& positionList, char colour) {
    const auto counts = countPieces(positionList, colour);
    // Index order of the standard set: queen, rook, bishop, knight, pawn.
    if (counts[0] > 0 || counts[1] > 0 || counts[4] > 0) return true;
    return counts[2] + counts[3] >= 2;
}

}  // namespace chessroom::game
