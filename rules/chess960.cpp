// Chess960 castling: the castling descriptor and the execution of castling codes.
//
// The descriptor records, for each side, where the king started and which rooks may castle:
// "{wK}wKb1;{bK}bKb8;" followed by rook records "{wLR}wRa1;", "{wRR}wRh1;", "{bLR}...",
// "{bRR}..." (L: queen side, the rook's file before the king's; R: king side). A castling code
// ("00**" king side, "000*" queen side) stands in a moves list where a from + to pair would, and
// is executed by rewriting the king's and the rook's entries in the position list.
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

constexpr std::string::size_type kEntrySize = 5;  // "wRa1;"
constexpr std::string::size_type kEntryText = 4;  // "wRa1"

const std::string kKingSideCode = "00**";
const std::string kQueenSideCode = "000*";

// Index of the entry (four characters, without ";") in the list, searched only at entry
// boundaries so that a malformed list cannot produce a match across two entries.
std::string::size_type entryIndex(const std::string& list, const std::string& entry) {
    for (std::string::size_type at = 0; at + kEntryText <= list.size(); at += kEntrySize) {
        if (list.compare(at, kEntryText, entry) == 0) return at;
    }
    return std::string::npos;
}

// Index of the first entry of that colour and piece letter, or npos.
std::string::size_type pieceIndex(const std::string& list, char colour, char piece) {
    for (std::string::size_type at = 0; at + kEntryText <= list.size(); at += kEntrySize) {
        if (list[at] == colour && list[at + 1] == piece) return at;
    }
    return std::string::npos;
}

// The four characters after `tag` in the descriptor, or "" when the tag is absent.
std::string recordAfter(const std::string& descriptor, const std::string& tag) {
    const auto at = descriptor.find(tag);
    if (at == std::string::npos || at + tag.size() + kEntryText > descriptor.size()) return "";
    return descriptor.substr(at + tag.size(), kEntryText);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void ChessManager::c0_fisch_castl_save(const std::string& c0_fen_c, const std::string& c0_fen_pos) {
    // Both kings must be on the board.
    c0_fischer_cst = "";
    const auto white = pieceIndex(c0_fen_pos, 'w', 'K');
    const auto black = pieceIndex(c0_fen_pos, 'b', 'K');
    if (white == std::string::npos || black == std::string::npos) return;

    // The king records.
    c0_fischer_cst = "{wK}" + c0_fen_pos.substr(white, kEntrySize) + "{bK}" +
                     c0_fen_pos.substr(black, kEntrySize);
    const char whiteKingFile = c0_fen_pos[white + 2];
    const char blackKingFile = c0_fen_pos[black + 2];

    // Rights given by rook files (a..h for black, A..H for white).
    for (const char colour : {'b', 'w'}) {
        const char kingFile = colour == 'w' ? whiteKingFile : blackKingFile;
        const char rank = colour == 'w' ? '1' : '8';
        for (char file = 'a'; file <= 'h'; ++file) {
            const char letter = colour == 'w' ? static_cast<char>(file - 'a' + 'A') : file;
            if (c0_fen_c.find(letter) == std::string::npos) continue;
            const std::string rook{colour, 'R', file, rank};
            if (entryIndex(c0_fen_pos, rook) == std::string::npos) continue;
            const std::string tag = std::string("{") + colour + (file < kingFile ? "LR}" : "RR}");
            c0_fischer_cst += tag + rook + ";";
        }
    }

    // Rights given by the standard letters: each wing takes the first suitable rook of its
    //    side's back rank in list order. A rook elsewhere on the board can never castle.
    for (std::string::size_type at = 0; at + kEntrySize <= c0_fen_pos.size(); at += kEntrySize) {
        const char colour = c0_fen_pos[at];
        if (c0_fen_pos[at + 1] != 'R' || (colour != 'w' && colour != 'b')) continue;
        const bool isWhite = colour == 'w';
        if (c0_fen_pos[at + 3] != (isWhite ? '1' : '8')) continue;
        const char file = c0_fen_pos[at + 2];
        const char kingFile = isWhite ? whiteKingFile : blackKingFile;
        const std::string queenTag = isWhite ? "{wLR}" : "{bLR}";
        const std::string kingTag = isWhite ? "{wRR}" : "{bRR}";
        const std::string entry = c0_fen_pos.substr(at, kEntrySize);
        if (!contains(c0_fischer_cst, queenTag) && contains(c0_fen_c, isWhite ? "Q" : "q") &&
            file < kingFile) {
            c0_fischer_cst += queenTag + entry;
        } else if (!contains(c0_fischer_cst, kingTag) && contains(c0_fen_c, isWhite ? "K" : "k") &&
                   file > kingFile) {
            c0_fischer_cst += kingTag + entry;
        }
    }
}

void ChessManager::c0_fischer_adjustmoved() {
    // Only reopens wings: nothing here ever closes one.
    if (contains(c0_fischer_cst, "{bK}")) {
        if (contains(c0_fischer_cst, "{bLR}")) {
            c0_bLRockmoved = c0_bKingmoved = c0_b00 = false;
        }
        if (contains(c0_fischer_cst, "{bRR}")) {
            c0_bRRockmoved = c0_bKingmoved = c0_b00 = false;
        }
    }
    if (contains(c0_fischer_cst, "{wK}")) {
        if (contains(c0_fischer_cst, "{wLR}")) {
            c0_wLRockmoved = c0_wKingmoved = c0_w00 = false;
        }
        if (contains(c0_fischer_cst, "{wRR}")) {
            c0_wRRockmoved = c0_wKingmoved = c0_w00 = false;
        }
    }
}

bool ChessManager::c0_fischer_try_castle(const std::string& c0_code) {
    const bool kingSide = c0_code.compare(0, 4, kKingSideCode) == 0;
    if (!kingSide && c0_code.compare(0, 4, kQueenSideCode) != 0) return false;
    const bool white = curMovingSide == PLAYER_1;
    const char colour = white ? 'w' : 'b';
    const char rank = white ? '1' : '8';

    // The old entries come from the descriptor; they must still stand on the back rank.
    const std::string oldKing = recordAfter(c0_fischer_cst, white ? "{wK}" : "{bK}");
    const std::string rookTag = std::string("{") + colour + (kingSide ? "RR}" : "LR}");
    const std::string oldRook = recordAfter(c0_fischer_cst, rookTag);
    if (oldKing.size() != kEntryText || oldRook.size() != kEntryText) return false;
    if (oldKing[0] != colour || oldKing[1] != 'K' || oldKing[3] != rank) return false;
    if (oldRook[0] != colour || oldRook[1] != 'R' || oldRook[3] != rank) return false;
    const auto kingAt = entryIndex(curPositionList, oldKing);
    const auto rookAt = entryIndex(curPositionList, oldRook);
    if (kingAt == std::string::npos || rookAt == std::string::npos) return false;

    // The targets must be free, or held by the castling king or rook themselves, so that no
    //    two entries ever name the same square.
    const std::string kingTarget{kingSide ? 'g' : 'c', rank};
    const std::string rookTarget{kingSide ? 'f' : 'd', rank};
    for (const std::string& target : {kingTarget, rookTarget}) {
        const auto at = squareIndex(target);
        if (at != std::string::npos && at - 2 != kingAt && at - 2 != rookAt) return false;
    }

    // Castling closes both wings of the side for the rest of the game.
    if (white) {
        c0_wLRockmoved = c0_wRRockmoved = c0_wKingmoved = c0_w00 = true;
    } else {
        c0_bLRockmoved = c0_bRRockmoved = c0_bKingmoved = c0_b00 = true;
    }
    c0_lastmovepawn = 0;

    // Both entries change their square in place, so the list keeps its order.
    curPositionList.replace(kingAt + 2, 2, kingTarget);
    curPositionList.replace(rookAt + 2, 2, rookTarget);
    return true;
}

void ChessManager::c0_fischer_cstl_move(const std::string& c0_moving, bool c0_draw) {
    if (c0_moving.size() < 4) return;
    const std::string code = c0_moving.substr(0, 4);
    if (code == kKingSideCode || code == kQueenSideCode) {
        // Nothing is recorded; the caller flips the side to move. An inconsistent descriptor
        // leaves the position as it was.
        c0_fischer_try_castle(code);
        return;
    }
    c0_moveto(c0_convH888(c0_moving.substr(0, 2)), c0_convH888(c0_moving.substr(2, 2)), c0_draw);
}

std::string ChessManager::c0_fischer_cst_fCr(const std::string& c0_move) const {
    if (!c0_fischer) return "";
    const auto startsWith = [&](const char* prefix) { return c0_move.rfind(prefix, 0) == 0; };
    if (startsWith("O-O-O") || startsWith("0-0-0")) return kQueenSideCode;
    if (startsWith("O-O") || startsWith("0-0")) return kKingSideCode;
    return "";
}

std::string ChessManager::c0_fischer_cst_tCr(const std::string& c0_move) const {
    if (!c0_fischer) return "";
    if (c0_move.compare(0, 4, kQueenSideCode) == 0) return "0-0-0";
    if (c0_move.compare(0, 4, kKingSideCode) == 0) return "0-0";
    return "";
}

}  // namespace chessroom::rules
