// FEN text: writing the current position, reading a starting position.
//
// The writer keeps no half-move clock and derives the full-move number from the moves list.
// The reader never fails: unknown placement characters count as empty squares, missing fields
// mean white to move, no castling and no en-passant file.
#include <cctype>
#include <string>
#include <string_view>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

// Advances `at` past the current field and the spaces after it.
std::string::size_type nextField(const std::string& text, std::string::size_type at) {
    while (at < text.size() && text[at] != ' ') ++at;
    while (at < text.size() && text[at] == ' ') ++at;
    return at;
}

bool contains(const std::string& text, char c) {
    return text.find(c) != std::string::npos;
}

// Number of move records in a moves list: 7 characters when the fifth is "[", else 4.
int recordCount(const std::string& movesList) {
    int count = 0;
    std::string::size_type at = 0;
    while (at < movesList.size()) {
        at += at + 4 < movesList.size() && movesList[at + 4] == '[' ? 7 : 4;
        ++count;
    }
    return count;
}

}  // namespace

std::string ChessManager::getFEN() const {
    std::string fen;
    // Placement, rank 8 down to 1.
    for (int rank = 8; rank >= 1; --rank) {
        int run = 0;
        for (int file = 1; file <= 8; ++file) {
            const std::string piece = whatAt(c0_convE2(rank, file));
            if (piece.empty()) {
                ++run;
                continue;
            }
            if (run > 0) fen += std::to_string(run);
            run = 0;
            const auto letter = static_cast<unsigned char>(piece[1]);
            fen += static_cast<char>(piece[0] == 'w' ? std::toupper(letter) : std::tolower(letter));
        }
        if (run > 0) fen += std::to_string(run);
        if (rank > 1) fen += "/";
    }

    // Side to move.
    fen += curMovingSide == PLAYER_1 ? " w " : " b ";

    // Castling, from the flags alone.
    std::string castling;
    if (!c0_w00 && !c0_wKingmoved) {
        if (!c0_wRRockmoved) castling += "K";
        if (!c0_wLRockmoved) castling += "Q";
    }
    if (!c0_b00 && !c0_bKingmoved) {
        if (!c0_bRRockmoved) castling += "k";
        if (!c0_bLRockmoved) castling += "q";
    }
    fen += (castling.empty() ? "-" : castling) + " ";

    // En passant.
    std::string enPassant = "-";
    if (c0_lastmovepawn >= 1 && c0_lastmovepawn <= 8) {
        const std::string fileLetter = c0_convE2(1, c0_lastmovepawn).substr(0, 1);
        if (curMovesList.size() >= 4) {
            const std::string last = curMovesList.substr(curMovesList.size() - 4);
            const std::string to = last.substr(2, 2);
            const bool sameFile = last[0] == last[2];
            const bool fromSeven = last[1] == '7' && last[3] == '5';
            const bool fromTwo = last[1] == '2' && last[3] == '4';
            if (sameFile && last[0] == fileLetter[0] && (fromSeven || fromTwo) &&
                whatAt(to).size() == 2 && whatAt(to)[1] == 'p') {
                enPassant = fileLetter + (fromSeven ? "6" : "3");
            }
        } else {
            // No record to check it against (a position just read from FEN): the en-passant
            // file stands when the pawn that just advanced is where the advance put it.
            const bool whiteToMove = curMovingSide == PLAYER_1;
            const std::string pawn = whatAt(fileLetter + (whiteToMove ? "5" : "4"));
            if (pawn == (whiteToMove ? "bp" : "wp"))
                enPassant = fileLetter + (whiteToMove ? "6" : "3");
        }
    }
    fen += enPassant + " ";

    // Half-move clock, full-move number.
    fen += "0 " + std::to_string(1 + recordCount(curMovesList) / 2) + " ";
    return fen;
}

void ChessManager::setFEN(const std::string& c0_fen_str) {
    // Expand the placement: a digit 1..8 becomes that many ".".
    const auto firstSpace = c0_fen_str.find(' ');
    const std::string placement = c0_fen_str.substr(0, firstSpace);
    std::string work;
    for (const char c : placement) {
        const int run = parseInt(std::string(1, c));
        if (run >= 1 && run <= 8) {
            work.append(static_cast<std::string::size_type>(run), '.');
        } else {
            work += c;
        }
    }
    work += " ";
    if (firstSpace != std::string::npos) work += c0_fen_str.substr(firstSpace);

    // Walk the squares from a8.
    std::string list;
    int file = 1;
    int rank = 8;
    std::string::size_type at = 0;
    for (; at < work.size() && work[at] != ' ' && rank >= 1; ++at) {
        const char c = work[at];
        if (c == '/') {
            if (file != 1) {
                file = 1;
                --rank;
            }
            continue;
        }
        static constexpr std::string_view kBlack = "pnbrqk";
        static constexpr std::string_view kWhite = "PNBRQK";
        const bool black = kBlack.find(c) != std::string_view::npos;
        const bool white = kWhite.find(c) != std::string_view::npos;
        if (black || white) {
            const char letter =
                c == 'p' || c == 'P'
                    ? 'p'
                    : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            list += std::string(1, black ? 'b' : 'w') + letter + c0_convE2(rank, file) + ";";
        }
        if (++file > 8) {
            file = 1;
            --rank;
        }
    }

    // Side to move.
    at = nextField(work, at);
    const TURN side = at < work.size() && work[at] == 'b' ? PLAYER_2 : PLAYER_1;

    // Castling field; it also feeds the Chess960 descriptor.
    at = nextField(work, at);
    std::string castling = "-";
    if (at < work.size()) castling = work.substr(at, work.find(' ', at) - at);
    c0_fisch_castl_save(castling, list);

    // En-passant file; the rank is implied by the side to move. Anything but a file letter
    // gives no en-passant file.
    at = nextField(work, at);
    int enPassantFile = 0;
    if (at < work.size() && work[at] != '-') {
        enPassantFile = charCodeAt(work, static_cast<int>(at)) - 96;
        if (enPassantFile < 1 || enPassantFile > 8) enPassantFile = 0;
    }

    // The counters are not read. A right stands only with the king on its start square
    // and the rook on that corner: the castling test takes the rook flags for the rook's
    // presence, so a right the placement cannot have would let a king castle with no rook.
    const bool noCastling = contains(castling, '-');
    const auto stands = [&list](const char* king, const char* rook) {
        return list.find(king) != std::string::npos && list.find(rook) != std::string::npos;
    };
    setBoardSituation(list, noCastling, !contains(castling, 'Q') || !stands("wKe1;", "wRa1;"),
                      !contains(castling, 'K') || !stands("wKe1;", "wRh1;"), false, noCastling,
                      !contains(castling, 'q') || !stands("bKe8;", "bRa8;"),
                      !contains(castling, 'k') || !stands("bKe8;", "bRh8;"), false, enPassantFile,
                      curMovesList, side);
}

}  // namespace chessroom::rules
