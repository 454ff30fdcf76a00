// Writing a move record in standard algebraic notation ("Nbd2", "exd6", "e8=N+", "O-O").
//
// The writer executes the move (unrecorded) and flips the side to move, so a caller walks a
// whole moves list by calling it once per record. A record that cannot be played for the given
// colour gives "" and changes nothing.
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

constexpr std::string::size_type kEntrySize = 5;  // "wpa2;"

}  // namespace

std::string ChessManager::c0_to_Crafty_standard(const std::string& c0_move,
                                                const std::string& c0_color47) {
    const bool white = c0_color47 == "w";
    const char colour = white ? 'w' : 'b';
    const auto flipSide = [this] {
        curMovingSide = curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
    };

    // Chess960 castling codes.
    const std::string castling = c0_fischer_cst_tCr(c0_move);
    if (!castling.empty()) {
        if (!c0_fischer_try_castle(c0_move.substr(0, 4))) return "";
        flipSide();
        return castling;
    }

    // The mover and the promotion letter.
    if (c0_move.size() < 4) return "";
    const std::string from = c0_move.substr(0, 2);
    const std::string to = c0_move.substr(2, 2);
    if (!isSquareName(from) || !isSquareName(to)) return "";
    c0_from_engine_become = c0_move.size() > 5 ? c0_move.substr(5, 1) : "";
    const std::string mover = whatAt(from);
    if (mover.size() != 2 || mover[0] != colour) return "";
    const char piece = mover[1];

    // A pawn reaching the last rank always promotes.
    if (piece == 'p' && (to[1] == '8' || to[1] == '1') && c0_from_engine_become.empty()) {
        c0_from_engine_become.assign(1, 'Q');
    }

    // Only legal moves are written.
    const std::string fromCode = c0_convH888(from);
    const std::string toCode = c0_convH888(to);
    if (!c0_can_be_moved(fromCode, toCode, false)) return "";

    // Disambiguation against another piece of the same kind that could go there too.
    std::string prefix;
    if (piece != 'p') {
        int sameKind = 0;
        for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
             at += kEntrySize) {
            if (curPositionList[at] == colour && curPositionList[at + 1] == piece) ++sameKind;
        }
        for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
             at += kEntrySize) {
            if (curPositionList[at] != colour || curPositionList[at + 1] != piece) continue;
            const std::string other = curPositionList.substr(at + 2, 2);
            if (other == from || !c0_can_be_moved(c0_convH888(other), toCode, false)) continue;
            prefix = (sameKind > 2 || other[0] == from[0]) ? from + "-" : from.substr(0, 1);
            break;
        }
    }

    // Execute; a shorter list afterwards means a capture (en passant included).
    const auto lengthBefore = curPositionList.size();
    c0_moveto(fromCode, toCode, false);
    flipSide();
    const bool captured = curPositionList.size() < lengthBefore;

    // Castling is written without any suffix.
    if (piece == 'K' && from == (white ? "e1" : "e8")) {
        if (to == (white ? "g1" : "g8")) return "O-O";
        if (to == (white ? "c1" : "c8")) return "O-O-O";
    }

    // Piece letter, disambiguation, capture, target, promotion.
    std::string text = piece == 'p' ? prefix : std::string(1, piece) + prefix;
    if (captured) {
        if (!text.empty() && text.back() == '-') text.pop_back();
        text += "x";
        if (text[0] == 'x') text = from.substr(0, 1) + text;
    }
    text += to;
    if (!c0_from_engine_become.empty() && piece == 'p') text += "=" + c0_from_engine_become;

    // Check and mate of the other side.
    //     The mate test tries pawn moves to the last rank too: it gets a promotion piece so that
    //     it needs no default (which it would log); its answer does not depend on the piece.
    const std::string opponent = white ? "b" : "w";
    if (c0_is_check_to_king(opponent)) {
        const std::string choice = c0_from_engine_become;
        if (choice.empty()) c0_from_engine_become.assign(1, 'Q');
        text += c0_is_mate_to_king(opponent, true) ? "#" : "+";
        c0_from_engine_become = choice;
    }
    return text;
}

}  // namespace chessroom::rules
