// Square names, square codes, the text helpers, and the position list: finding, adding,
// removing and moving pieces by rewriting their entries.
//
// A square name is file letter + rank digit ("e2"); a square code is rank digit + file digit
// ("25"). The conversions do not validate: an out-of-range input gives an out-of-range output,
// which the board tests read as a square off the board. The helpers never read past the end
// of their input.
//
// Invariants kept by every routine of the position list: each entry is exactly five characters
// (colour letter, piece letter, square name, ";"), so entry k starts at 5k and its square name at
// 5k + 2; no two entries name the same square; entries keep the order in which they were added.
#include <string>
#include <utility>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

// Largest value parseInt accumulates; longer digit runs saturate instead of overflowing.
constexpr int kParseIntLimit = 100000000;

// Passes of c0_ReplaceAll beyond which a replacement is taken to be growing without end.
constexpr int kReplaceAllMaxPasses = 10000;

// Replaces every non-overlapping occurrence, left to right, in one pass. Returns whether any
// occurrence was found.
bool replaceOnePass(std::string& text, const std::string& find, const std::string& replacement) {
    std::string out;
    std::string::size_type start = 0;
    bool found = false;
    for (auto at = text.find(find); at != std::string::npos; at = text.find(find, start)) {
        out.append(text, start, at - start);
        out += replacement;
        start = at + find.size();
        found = true;
    }
    if (!found) return false;
    out.append(text, start, std::string::npos);
    text = std::move(out);
    return true;
}

constexpr std::string::size_type kEntrySize = 5;  // "wpa2;"
constexpr std::string::size_type kSquareOffset = 2;

bool isColourLetter(char c) {
    return c == 'w' || c == 'b';
}

bool isPieceLetter(char c) {
    return c == 'p' || c == 'N' || c == 'B' || c == 'R' || c == 'Q' || c == 'K';
}

}  // namespace

// ---- Square notation and text helpers -----------------------------------------------------

std::string ChessManager::c0_convE2(int c0_vertikali, int c0_horizontali) {
    return fromCharCode(c0_horizontali + 96) + std::to_string(c0_vertikali);
}

std::string ChessManager::c0_conv52(int c0_vertikali, int c0_horizontali) {
    return std::to_string(c0_vertikali) + std::to_string(c0_horizontali);
}

std::string ChessManager::c0_convH888(const std::string& c0_at8) {
    const std::string rank = c0_at8.size() > 1 ? c0_at8.substr(1, 1) : "";
    return std::to_string(parseInt(rank)) + std::to_string(charCodeAt(c0_at8, 0) - 96);
}

std::string ChessManager::c0_convE777(const std::string& c0_verthoriz) {
    const std::string file = c0_verthoriz.size() > 1 ? c0_verthoriz.substr(1, 1) : "";
    return fromCharCode(parseInt(file) + 96) + c0_verthoriz.substr(0, 1);
}

int ChessManager::charCodeAt(const std::string& str, int at) {
    if (at < 0 || static_cast<std::string::size_type>(at) >= str.size()) return 0;
    return static_cast<unsigned char>(str[static_cast<std::string::size_type>(at)]);
}

std::string ChessManager::fromCharCode(int cd) {
    // Texts are UTF-8; codes beyond ASCII are encoded so that the result stays valid text.
    std::string out;
    if (cd < 0 || cd > 0x10FFFF) return out;
    const auto code = static_cast<unsigned>(cd);
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

int ChessManager::parseInt(const std::string& nstr) {
    int value = 0;
    for (const char c : nstr) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value >= kParseIntLimit) return kParseIntLimit;
    }
    return value;
}

std::string ChessManager::c0_ReplaceAll(const std::string& Source, const std::string& stringToFind,
                                        const std::string& stringToReplace) {
    std::string text = Source;
    if (stringToFind.empty()) return text;
    // A replacement that contains the search text would never let the search text vanish:
    // one pass is all that can be done for it.
    if (stringToReplace.find(stringToFind) != std::string::npos) {
        replaceOnePass(text, stringToFind, stringToReplace);
        return text;
    }
    for (int pass = 0; pass < kReplaceAllMaxPasses; ++pass) {
        if (!replaceOnePass(text, stringToFind, stringToReplace)) break;
    }
    return text;
}

// ---- Position list ----------------------------------------------------------------------

bool ChessManager::isSquareName(const std::string& square) {
    return square.size() == 2 && square[0] >= 'a' && square[0] <= 'h' && square[1] >= '1' &&
           square[1] <= '8';
}

int ChessManager::codeDigit(const std::string& code, std::string::size_type at) {
    return at < code.size() ? parseInt(code.substr(at, 1)) : 0;
}

std::string::size_type ChessManager::squareIndex(const std::string& square) const {
    if (square.size() != 2) return std::string::npos;
    // Only the square positions are compared: a square name can occur nowhere else in a
    // well-formed list, and a stride scan cannot be fooled by a malformed one.
    for (auto at = kSquareOffset; at + 1 < curPositionList.size(); at += kEntrySize) {
        if (curPositionList[at] == square[0] && curPositionList[at + 1] == square[1]) return at;
    }
    return std::string::npos;
}

void ChessManager::renameSquare(const std::string& from, const std::string& to) {
    if (from == to || !isSquareName(to) || squareIndex(to) != std::string::npos) return;
    const auto at = squareIndex(from);
    if (at == std::string::npos) return;
    curPositionList[at] = to[0];
    curPositionList[at + 1] = to[1];
}

void ChessManager::addPiece(const std::string& c0_pstring) {
    // Only well-formed entries are taken: anything else would break the five-character
    // stride that every reader of the list relies on.
    if (c0_pstring.size() != 4 || !isColourLetter(c0_pstring[0]) || !isPieceLetter(c0_pstring[1]) ||
        !isSquareName(c0_pstring.substr(2, 2))) {
        return;
    }
    if (squareIndex(c0_pstring.substr(2, 2)) != std::string::npos) return;
    curPositionList += c0_pstring + ";";
}

void ChessManager::c0_clear_at(const std::string& c0_1_at) {
    const auto at = squareIndex(c0_1_at);
    if (at == std::string::npos) return;
    curPositionList.erase(at - kSquareOffset, kEntrySize);
}

void ChessManager::c0_just_move_piece(const std::string& c0_2_from, const std::string& c0_2_to) {
    if (c0_2_from == c0_2_to) return;
    c0_clear_at(c0_2_to);
    if (squareIndex(c0_2_from) == std::string::npos) return;
    renameSquare(c0_2_from, c0_2_to);
    movesToDo += c0_2_from + c0_2_to;
    isMoving = true;
}

void ChessManager::c0_and_promote_or_castle() {
    if (!c0_become.empty()) movesToDo += "[" + c0_become + "]";
}

std::string ChessManager::whatAt(const std::string& c0_Zstr1) const {
    const auto at = squareIndex(c0_Zstr1);
    if (at == std::string::npos) return "";
    return curPositionList.substr(at - kSquareOffset, 2);
}

std::string ChessManager::getKingPos(const std::string& c0_ZKcolor) const {
    if (c0_ZKcolor.size() != 1) return "";
    for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
         at += kEntrySize) {
        if (curPositionList[at] == c0_ZKcolor[0] && curPositionList[at + 1] == 'K') {
            const std::string square = curPositionList.substr(at + kSquareOffset, 2);
            return c0_convE2(parseInt(square.substr(1, 1)), charCodeAt(square, 0) - 96);
        }
    }
    return "";
}

void ChessManager::setBoardSituation(const std::string& c0_figlist, bool c0_wK, bool c0_wLR,
                                     bool c0_wRR, bool c0_w_00, bool c0_bK, bool c0_bLR,
                                     bool c0_bRR, bool c0_b_00, int c0_elpas,
                                     const std::string& c0_ml, TURN c0_s) {
    // Callers pass the instance's own list and moves list: copy them before clearing.
    const std::string figlist = c0_figlist;
    const std::string movesList = c0_ml;
    isMoving = false;
    curPositionList = "";
    // Entries may be packed together or separated by ";".
    std::string::size_type at = 0;
    while (at < figlist.size()) {
        addPiece(figlist.substr(at, 4));
        at += 4;
        if (at < figlist.size() && figlist[at] == ';') ++at;
    }
    c0_wKingmoved = c0_wK;
    c0_wLRockmoved = c0_wLR;
    c0_wRRockmoved = c0_wRR;
    c0_w00 = c0_w_00;
    c0_bKingmoved = c0_bK;
    c0_bLRockmoved = c0_bLR;
    c0_bRRockmoved = c0_bRR;
    c0_b00 = c0_b_00;
    c0_lastmovepawn = c0_elpas;
    c0_become = "";
    curMovesList = movesList;
    c0_from_engine_become = "";
    curMovingSide = c0_s;
}

}  // namespace chessroom::rules
