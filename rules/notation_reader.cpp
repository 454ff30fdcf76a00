// Reading a written move (standard algebraic notation, as PGN text has it) into a move record.
//
// The result names the piece of the given colour that can legally make the move in the current
// position ("e2e4", "e7e8[Q]", "e1g1[0]"), a Chess960 castling code, or "" when no piece can.
// The position is left as it was: the legality tests restore their trial moves.
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

constexpr std::string::size_type kEntrySize = 5;  // "wpa2;"

bool isFileLetter(char c) {
    return c >= 'a' && c <= 'h';
}

bool isRankDigit(char c) {
    return c >= '1' && c <= '8';
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The piece letter a promotion may produce, upper-cased; 0 for anything else.
char promotionLetter(char c) {
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return (upper == 'Q' || upper == 'R' || upper == 'B' || upper == 'N') ? upper : 0;
}

// Removes every character of `characters` from `text`.
std::string withoutAny(const std::string& text, const std::string& characters) {
    std::string out;
    for (const char c : text) {
        if (characters.find(c) == std::string::npos) out += c;
    }
    return out;
}

}  // namespace

std::string ChessManager::c0_from_Crafty_standard(const std::string& c0_move,
                                                  const std::string& c0_color47) {
    const bool white = c0_color47 == "w";
    const char colour = white ? 'w' : 'b';
    const char lastRank = white ? '8' : '1';
    // Full legality of a move; a promotion is tested with its own piece, so the test needs no
    // default (which it would log). The caller's promotion choice is left as it was.
    const auto legal = [this](const std::string& from, const std::string& to, char promotion) {
        const std::string choice = c0_from_engine_become;
        if (promotion != 0) c0_from_engine_become = std::string(1, promotion);
        const bool ok = c0_can_be_moved(c0_convH888(from), c0_convH888(to), false);
        c0_from_engine_become = choice;
        return ok;
    };

    // Normalise: drop "ep"; a promotion letter written straight after the last rank gets
    //    its "=" ("e8Q" reads as "e8=Q").
    std::string move = c0_ReplaceAll(c0_move, "ep", "");
    for (const char* rank : {"8", "1"}) {
        for (const char* piece : {"Q", "R", "B", "N"}) {
            move = c0_ReplaceAll(move, std::string(rank) + piece, std::string(rank) + "=" + piece);
        }
    }

    // Chess960 castling is taken as written; the executor checks the descriptor.
    const std::string code = c0_fischer_cst_fCr(move);
    if (!code.empty()) return code;

    // Castling, through the king's move test.
    const bool queenSide = startsWith(move, "O-O-O") || startsWith(move, "0-0-0");
    const bool kingSide = !queenSide && (startsWith(move, "O-O") || startsWith(move, "0-0"));
    if (queenSide || kingSide) {
        const std::string rank = white ? "1" : "8";
        const std::string target = (queenSide ? "c" : "g") + rank;
        // Only the king castles: the move test alone would let a rook on e1 "castle" too.
        const std::string king{colour, 'K'};
        if (whatAt(target) == king || whatAt("e" + rank) != king) return "";
        if (!c0_can_be_moved(rank + "5", rank + (queenSide ? "3" : "7"), false)) return "";
        return "e" + rank + target + "[0]";
    }

    // The promotion suffix, when "=" is present: "[Q]" and the like. A promotion to anything
    // but a queen, rook, bishop or knight is no move.
    const auto equals = move.find('=');
    std::string suffix;
    if (equals != std::string::npos) {
        const char letter = equals + 1 < move.size() ? promotionLetter(move[equals + 1]) : 0;
        if (letter == 0) return "";
        suffix = std::string("[") + letter + "]";
    }

    // Pawn-capture shorthand: two neighbouring files ("ed": the e-pawn takes on the d-file).
    if (move.size() >= 2 && isFileLetter(move[0]) && isFileLetter(move[1]) &&
        (move[1] - move[0] == 1 || move[0] - move[1] == 1)) {
        for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
             at += kEntrySize) {
            if (curPositionList[at] != colour || curPositionList[at + 1] != 'p' ||
                curPositionList[at + 2] != move[0]) {
                continue;
            }
            const int rank = curPositionList[at + 3] - '0' + (white ? 1 : -1);
            if (rank < 1 || rank > 8) continue;
            const std::string from = curPositionList.substr(at + 2, 2);
            const std::string to = std::string(1, move[1]) + std::to_string(rank);
            const bool promotes = to[1] == lastRank;
            const char letter = suffix.empty() ? 'Q' : suffix[1];
            if (!legal(from, to, promotes ? letter : 0)) continue;
            if (promotes) return from + to + "[" + letter + "]";
            return suffix.empty() ? from + to : "";
        }
        return "";
    }

    // The piece letter; none for a pawn.
    char piece = 'p';
    if (!move.empty() && std::string("NBRQK").find(move[0]) != std::string::npos) {
        piece = move[0];
        move.erase(0, 1);
    }
    // The promotion part is cut off; signs, captures and annotations are dropped.
    const auto cut = move.find('=');
    if (cut != std::string::npos) move.erase(cut);
    move = withoutAny(move, "+-xX#!?");

    // The target square; the source filters before it.
    if (move.size() < 2) return "";
    const std::string target = move.substr(move.size() - 2);
    if (!isFileLetter(target[0]) || !isRankDigit(target[1])) return "";
    char rankFilter = 0;
    char fileFilter = 0;
    if (move.size() >= 3 && isRankDigit(move[move.size() - 3])) {
        rankFilter = move[move.size() - 3];
        if (move.size() >= 4 && isFileLetter(move[move.size() - 4])) {
            fileFilter = move[move.size() - 4];
        }
    } else if (move.size() >= 3 && isFileLetter(move[move.size() - 3])) {
        fileFilter = move[move.size() - 3];
    }

    // A promotion belongs to a pawn reaching the last rank, and such a pawn always promotes:
    // without a letter it becomes a queen, and the record says so.
    const bool promotes = piece == 'p' && target[1] == lastRank;
    if (!promotes && !suffix.empty()) return "";
    if (promotes && suffix.empty()) suffix = "[Q]";

    // The first piece in list order that passes the filters and may legally move there.
    for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
         at += kEntrySize) {
        if (curPositionList[at] != colour || curPositionList[at + 1] != piece) continue;
        if (fileFilter != 0 && curPositionList[at + 2] != fileFilter) continue;
        if (rankFilter != 0 && curPositionList[at + 3] != rankFilter) continue;
        const std::string from = curPositionList.substr(at + 2, 2);
        if (legal(from, target, promotes ? suffix[1] : 0)) return from + target + suffix;
    }
    // No piece can.
    return "";
}

}  // namespace chessroom::rules
