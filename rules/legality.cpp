// Move legality, check, checkmate and stalemate.
//
// There is no move generator. A move is legal when the piece's movement pattern allows it and a
// trial move, executed on this instance and undone by restoring the saved state, leaves the own
// king unattacked. Mate and stalemate try every own piece against every square of the board.
#include <cstdlib>
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

constexpr std::string::size_type kEntrySize = 5;

int sign(int value) {
    return (value > 0) - (value < 0);
}

bool onBoard(int rank, int file) {
    return rank >= 1 && rank <= 8 && file >= 1 && file <= 8;
}

bool isColour(const std::string& colour) {
    return colour == "w" || colour == "b";
}

}  // namespace

bool ChessManager::c0_is_empty(int c0_Zvert, int c0_Zhoriz) const {
    if (!onBoard(c0_Zvert, c0_Zhoriz)) return false;
    return squareIndex(c0_convE2(c0_Zvert, c0_Zhoriz)) == std::string::npos;
}

bool ChessManager::c0_D_is_empty(const std::string& c0_Zstr) const {
    if (!isSquareName(c0_Zstr)) return false;
    return c0_is_empty(c0_Zstr[1] - '0', c0_Zstr[0] - 'a' + 1);
}

bool ChessManager::c0_is_enemy(int c0_Zvert, int c0_Zhoriz, const std::string& c0_mycolor) const {
    if (!onBoard(c0_Zvert, c0_Zhoriz)) return false;
    const std::string piece = whatAt(c0_convE2(c0_Zvert, c0_Zhoriz));
    return !piece.empty() && piece.substr(0, 1) != c0_mycolor;
}

bool ChessManager::c0_D_is_enemy(const std::string& c0_Zstr, const std::string& c0_mycolor) const {
    if (!isSquareName(c0_Zstr)) return false;
    return c0_is_enemy(c0_Zstr[1] - '0', c0_Zstr[0] - 'a' + 1, c0_mycolor);
}

bool ChessManager::c0_is_emptyline(int c0_Zvert, int c0_Zhoriz, int c0_Zvert2,
                                   int c0_Zhoriz2) const {
    const int stepRank = sign(c0_Zvert2 - c0_Zvert);
    const int stepFile = sign(c0_Zhoriz2 - c0_Zhoriz);
    int rank = c0_Zvert + stepRank;
    int file = c0_Zhoriz + stepFile;
    // Squares off the common line walk off the board, and off-board squares are not empty,
    // so the walk always ends.
    while (rank != c0_Zvert2 || file != c0_Zhoriz2) {
        if (!c0_is_empty(rank, file)) return false;
        rank += stepRank;
        file += stepFile;
    }
    return true;
}

bool ChessManager::c0_D_is_emptyline(const std::string& c0_Zstr1,
                                     const std::string& c0_Zstr2) const {
    if (!isSquareName(c0_Zstr1) || !isSquareName(c0_Zstr2)) return false;
    return c0_is_emptyline(c0_Zstr1[1] - '0', c0_Zstr1[0] - 'a' + 1, c0_Zstr2[1] - '0',
                           c0_Zstr2[0] - 'a' + 1);
}

bool ChessManager::c0_can_be_moved(const std::string& c0_from_at, const std::string& c0_to_at,
                                   bool c0_just_move_or_eat) {
    // Squares and the moving piece.
    const int fr = codeDigit(c0_from_at, 0);
    const int ff = codeDigit(c0_from_at, 1);
    const int tr = codeDigit(c0_to_at, 0);
    const int tf = codeDigit(c0_to_at, 1);
    if (!onBoard(fr, ff)) return false;
    const std::string piece = whatAt(c0_convE2(fr, ff));
    if (piece.empty()) return false;
    const std::string colour = piece.substr(0, 1);
    const char letter = piece[1];

    // The target is empty or holds an enemy (which also rules out off-board and from==to).
    if (!c0_is_empty(tr, tf) && !c0_is_enemy(tr, tf, colour)) return false;

    // Movement pattern.
    bool result = false;
    const int dr = std::abs(tr - fr);
    const int df = std::abs(tf - ff);
    switch (letter) {
        case 'p': {
            const int direction = colour == "w" ? 1 : -1;
            if (tf == ff) {
                if (tr == fr + direction && c0_is_empty(tr, tf)) {
                    result = true;
                } else if (colour == "w" && fr == 2 && tr == 4) {
                    result = c0_is_empty(3, ff) && c0_is_empty(4, ff);
                } else if (colour == "b" && fr == 7 && tr == 5) {
                    result = c0_is_empty(6, ff) && c0_is_empty(5, ff);
                }
            } else if (df == 1 && tr == fr + direction) {
                if (c0_is_enemy(tr, tf, colour)) {
                    result = true;
                } else if (c0_lastmovepawn == tf &&
                           ((colour == "w" && tr == 6) || (colour == "b" && tr == 3))) {
                    // En passant needs the passed pawn beside the capturer: a FEN text can
                    // name an en-passant file without one, and capturing nothing diagonally
                    // is no move.
                    const std::string passed = whatAt(c0_convE2(fr, tf));
                    result =
                        passed.size() == 2 && passed[1] == 'p' && passed.substr(0, 1) != colour;
                }
            }
            break;
        }
        case 'N':
            result = dr + df == 3 && dr != 0 && df != 0;
            break;
        case 'B':
            result = dr == df && dr > 0 && c0_is_emptyline(fr, ff, tr, tf);
            break;
        case 'R':
            result = (dr == 0 || df == 0) && dr != df && c0_is_emptyline(fr, ff, tr, tf);
            break;
        case 'Q':
            result = (dr == df || dr == 0 || df == 0) && c0_is_emptyline(fr, ff, tr, tf);
            break;
        case 'K':
            if (dr <= 1 && df <= 1) {
                result = true;
            } else if (!c0_just_move_or_eat && !c0_fischer) {
                result = castlingAllowed(colour, fr, ff, tr, tf);
            }
            break;
        default:
            break;
    }

    // The own king must not be left attacked.
    if (result && !c0_just_move_or_eat) {
        result = !c0_is_attacked_king_before_move(c0_from_at, c0_to_at, colour);
    }
    return result;
}

bool ChessManager::castlingAllowed(const std::string& colour, int fr, int ff, int tr, int tf) {
    // The cheap conditions come first so that ordinary king moves need no check test. The
    // rook's presence is not looked at: the rook flags stand for it.
    const bool white = colour == "w";
    const int back = white ? 1 : 8;
    if (fr != back || ff != 5 || tr != back || (white ? c0_wKingmoved : c0_bKingmoved)) {
        return false;
    }
    const std::string home = c0_conv52(back, 5);
    if (tf == 3) {
        if (white ? c0_wLRockmoved : c0_bLRockmoved) return false;
        if (!c0_is_empty(back, 2) || !c0_is_empty(back, 3) || !c0_is_empty(back, 4)) return false;
        if (c0_is_check_to_king(colour)) return false;
        if (c0_is_attacked_king_before_move(home, c0_conv52(back, 4), colour)) return false;
        return !c0_is_attacked_king_before_move(home, c0_conv52(back, 3), colour);
    }
    if (tf == 7) {
        if (white ? c0_wRRockmoved : c0_bRRockmoved) return false;
        if (!c0_is_empty(back, 6) || !c0_is_empty(back, 7)) return false;
        if (c0_is_check_to_king(colour)) return false;
        if (c0_is_attacked_king_before_move(home, c0_conv52(back, 6), colour)) return false;
        return !c0_is_attacked_king_before_move(home, c0_conv52(back, 7), colour);
    }
    return false;
}

bool ChessManager::c0_is_attacked_king_before_move(const std::string& c0_Qfrom_at,
                                                   const std::string& c0_Qto_at,
                                                   const std::string& c0_Qcolor) {
    // Save everything an unrecorded move can change.
    const std::string savedList = curPositionList;
    const TURN savedSide = curMovingSide;
    const int savedLastMovePawn = c0_lastmovepawn;
    const std::string savedBecome = c0_become;
    const bool savedFlags[8] = {c0_wKingmoved,  c0_bKingmoved,  c0_wLRockmoved, c0_wRRockmoved,
                                c0_bLRockmoved, c0_bRRockmoved, c0_w00,         c0_b00};

    // Trial move, then the check test.
    c0_moveto(c0_Qfrom_at, c0_Qto_at, false);
    curMovingSide = curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
    const bool attacked = c0_is_check_to_king(c0_Qcolor);

    // Restore (inCheckFromPlace keeps what the test found).
    curPositionList = savedList;
    curMovingSide = savedSide;
    c0_lastmovepawn = savedLastMovePawn;
    c0_become = savedBecome;
    c0_wKingmoved = savedFlags[0];
    c0_bKingmoved = savedFlags[1];
    c0_wLRockmoved = savedFlags[2];
    c0_wRRockmoved = savedFlags[3];
    c0_bLRockmoved = savedFlags[4];
    c0_bRRockmoved = savedFlags[5];
    c0_w00 = savedFlags[6];
    c0_b00 = savedFlags[7];
    return attacked;
}

bool ChessManager::c0_is_check_to_king(const std::string& c0_ZKcolor) {
    // The king.
    const std::string king = getKingPos(c0_ZKcolor);
    if (king.empty()) return false;
    const std::string kingCode = c0_convH888(king);
    // Every enemy piece in list order; the first attacker is the one reported.
    for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
         at += kEntrySize) {
        if (curPositionList.compare(at, 1, c0_ZKcolor) == 0) continue;
        const std::string attackerCode = c0_convH888(curPositionList.substr(at + 2, 2));
        if (c0_can_be_moved(attackerCode, kingCode, true)) {
            inCheckFromPlace = c0_convE777(attackerCode);
            return true;
        }
    }
    return false;
}

bool ChessManager::c0_is_mate_to_king(const std::string& c0_ZKcolor, bool c0_just_mate) {
    if (!c0_just_mate && !c0_is_check_to_king(c0_ZKcolor)) return false;
    // Trial moves restore the list exactly, so walking it by index stays valid.
    for (std::string::size_type at = 0; at + kEntrySize <= curPositionList.size();
         at += kEntrySize) {
        if (curPositionList.compare(at, 1, c0_ZKcolor) != 0) continue;
        const std::string fromCode = c0_convH888(curPositionList.substr(at + 2, 2));
        for (int rank = 1; rank <= 8; ++rank) {
            for (int file = 1; file <= 8; ++file) {
                if (c0_can_be_moved(fromCode, c0_conv52(rank, file), false)) return false;
            }
        }
    }
    return true;
}

bool ChessManager::c0_is_pate_to_king(const std::string& c0_ZWcolor) {
    return c0_is_mate_to_king(c0_ZWcolor, true);
}

bool ChessManager::dCanBeMoved(const std::string& c0_Zstr1, const std::string& c0_Zstr2) {
    if (!isSquareName(c0_Zstr1) || !isSquareName(c0_Zstr2)) return false;
    return c0_can_be_moved(c0_convH888(c0_Zstr1), c0_convH888(c0_Zstr2), false);
}

bool ChessManager::isCheckToKing(const std::string& c0_ZKcolor) {
    if (!isColour(c0_ZKcolor)) return false;
    return c0_is_check_to_king(c0_ZKcolor);
}

bool ChessManager::isMateToKing(const std::string& c0_ZKcolor) {
    if (!isColour(c0_ZKcolor)) return false;
    return c0_is_mate_to_king(c0_ZKcolor, false);
}

bool ChessManager::isPateToKing(const std::string& c0_ZWcolor) {
    if (!isColour(c0_ZWcolor)) return false;
    return c0_is_pate_to_king(c0_ZWcolor) && !c0_is_mate_to_king(c0_ZWcolor, false);
}

}  // namespace chessroom::rules
