// Executing moves on the position list, recording them, and setting or rebuilding a position
// from a moves list.
//
// A move is executed by rewriting entries in place (so the list keeps its order), deleting the
// captured entry, and moving the castling rook by renaming its square. Recording appends the
// move record to curMovesList and its piece movements to movesToDo. Taking a move back rebuilds
// everything by replaying the shortened moves list from the starting position.
#include <string>

#include "core/log.h"
#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

// The start position, white pawns a to h, white pieces a to h, then the same for black.
constexpr const char* kStartList =
    "wpa2;wpb2;wpc2;wpd2;wpe2;wpf2;wpg2;wph2;wRa1;wNb1;wBc1;wQd1;wKe1;wBf1;wNg1;wRh1;"
    "bpa7;bpb7;bpc7;bpd7;bpe7;bpf7;bpg7;bph7;bRa8;bNb8;bBc8;bQd8;bKe8;bBf8;bNg8;bRh8;";

// Length of the record that ends the moves list: 7 when it ends in "]", else 4 (never more
// than the list holds).
std::string::size_type lastRecordLength(const std::string& movesList) {
    const std::string::size_type wanted = !movesList.empty() && movesList.back() == ']' ? 7 : 4;
    return wanted < movesList.size() ? wanted : movesList.size();
}

// Letter the promoted pawn becomes: the caller's choice when it names a piece a pawn may
// become, otherwise a queen (logged, since the caller did not choose).
std::string promotionLetter(const std::string& chosen) {
    if (chosen.size() == 1) {
        switch (chosen[0]) {
            case 'Q':
            case 'R':
            case 'B':
            case 'N':
                return chosen;
            case 'q':
                return "Q";
            case 'r':
                return "R";
            case 'b':
                return "B";
            case 'n':
                return "N";
            default:
                break;
        }
    }
    logLine("promote engine test");
    return "Q";
}

}  // namespace

void ChessManager::c0_moveto(const std::string& c0_from_at, const std::string& c0_to_at,
                             bool c0_draw) {
    // Squares.
    const int fromRank = codeDigit(c0_from_at, 0);
    const int fromFile = codeDigit(c0_from_at, 1);
    const int toRank = codeDigit(c0_to_at, 0);
    const int toFile = codeDigit(c0_to_at, 1);
    const std::string from = c0_convE2(fromRank, fromFile);
    const std::string to = c0_convE2(toRank, toFile);
    // Outside the contract (off-board square, empty from-square, a null move, a diagonal pawn
    // move that neither captures nor passes a piece): nothing is executed and nothing changes.
    if (!isSquareName(from) || !isSquareName(to) || from == to) return;
    const std::string piece = whatAt(from);
    if (piece.empty()) return;
    const char colour = piece[0];
    const char letter = piece[1];
    const bool toWasEmpty = whatAt(to).empty();
    if (letter == 'p' && fromFile != toFile && toWasEmpty &&
        whatAt(c0_convE2(fromRank, toFile)).empty()) {
        return;
    }

    // A two-square advance below is the only thing that sets the en-passant file.
    c0_lastmovepawn = 0;

    // Queue the movement; only movesToDo and isMoving may change here.
    if (c0_draw) {
        c0_become = "";
        const std::string saved = curPositionList;
        c0_just_move_piece(from, to);
        curPositionList = saved;
    }

    // Capture; a capture on a corner closes that corner's castling.
    if (!toWasEmpty) {
        c0_clear_at(to);
        if (to == "a1") c0_wLRockmoved = true;
        if (to == "h1") c0_wRRockmoved = true;
        if (to == "a8") c0_bLRockmoved = true;
        if (to == "h8") c0_bRRockmoved = true;
    }

    // A rook leaving its corner.
    if (letter == 'R') {
        if (colour == 'w' && from == "a1") c0_wLRockmoved = true;
        if (colour == 'w' && from == "h1") c0_wRRockmoved = true;
        if (colour == 'b' && from == "a8") c0_bLRockmoved = true;
        if (colour == 'b' && from == "h8") c0_bRRockmoved = true;
    }

    // The king's first move; castling moves the rook by renaming its square.
    if (letter == 'K') {
        const bool white = colour == 'w';
        bool& kingMoved = white ? c0_wKingmoved : c0_bKingmoved;
        if (!kingMoved) {
            const std::string back = white ? "1" : "8";
            std::string rookFrom;
            std::string rookTo;
            if (from == "e" + back && to == "g" + back) {
                rookFrom = "h" + back;
                rookTo = "f" + back;
            } else if (from == "e" + back && to == "c" + back) {
                rookFrom = "a" + back;
                rookTo = "d" + back;
            }
            if (!rookFrom.empty()) {
                if (c0_draw) {
                    const std::string saved = curPositionList;
                    c0_just_move_piece(rookFrom, rookTo);
                    curPositionList = saved;
                }
                renameSquare(rookFrom, rookTo);
                (white ? c0_w00 : c0_b00) = true;
                c0_become.assign(1, '0');  // not = "0": g++ 12 -O3 warns falsely (-Wrestrict)
            }
            kingMoved = true;
        }
    }

    // Pawn: promotion in place before the move, en passant, two-square advance.
    if (letter == 'p') {
        if (toRank == 8 || toRank == 1) {
            const std::string promoted = promotionLetter(c0_from_engine_become);
            if (c0_draw) c0_become = promoted;
            const auto at = squareIndex(from);
            if (at != std::string::npos) curPositionList[at - 1] = promoted[0];
        }
        if (fromFile != toFile && toWasEmpty) c0_clear_at(c0_convE2(fromRank, toFile));
        if ((fromRank == 2 && toRank == 4) || (fromRank == 7 && toRank == 5)) {
            c0_lastmovepawn = fromFile;
        }
    }

    // The move itself.
    renameSquare(from, to);

    // Record.
    if (c0_draw) {
        curMovesList += from + to + (c0_become.empty() ? "" : "[" + c0_become + "]");
        c0_and_promote_or_castle();
    }
}

void ChessManager::doMoveTo(const std::string& c0_Zstr1, const std::string& c0_Zstr2) {
    if (!isSquareName(c0_Zstr1) || !isSquareName(c0_Zstr2)) return;
    c0_moveto(c0_convH888(c0_Zstr1), c0_convH888(c0_Zstr2), true);
}

void ChessManager::setStartPosition(const std::string& c0_mlist) {
    // The starting position.
    if (startFEN.empty()) {
        curPositionList = kStartList;
        c0_wKingmoved = c0_bKingmoved = false;
        c0_wLRockmoved = c0_wRRockmoved = c0_bLRockmoved = c0_bRRockmoved = false;
        c0_w00 = c0_b00 = false;
        c0_lastmovepawn = 0;
        curMovingSide = PLAYER_1;
    } else {
        setFEN(startFEN);
        if (c0_fischer) c0_fischer_adjustmoved();
    }

    // Nothing is being executed or recorded; the movement queue belongs to the presentation.
    c0_become = "";
    c0_from_engine_become = "";
    isMoving = false;
    curMovesList = "";

    // Replay without recording. A trailing fragment shorter than a record is ignored.
    const std::string moves = c0_mlist;
    std::string::size_type p = 0;
    while (p + 4 <= moves.size()) {
        const std::string from = moves.substr(p, 2);
        const std::string to = moves.substr(p + 2, 2);
        if (p + 4 < moves.size() && moves[p + 4] == '[') {
            c0_from_engine_become = p + 5 < moves.size() ? moves.substr(p + 5, 1) : "";
            p += 3;
        } else {
            c0_from_engine_become = "";
        }
        if (c0_fischer) {
            c0_fischer_cstl_move(from + to, false);
        } else {
            c0_moveto(c0_convH888(from), c0_convH888(to), false);
        }
        curMovingSide = curMovingSide == PLAYER_1 ? PLAYER_2 : PLAYER_1;
        p += 4;
    }

    // Settle the replayed position.
    if (!moves.empty()) {
        if (startFEN.empty()) {
            const std::string replayed = curPositionList;
            curPositionList = "";
            for (std::string::size_type at = 0; at + 4 <= replayed.size(); at += 5) {
                addPiece(replayed.substr(at, 4));
            }
        } else {
            setBoardSituation(curPositionList, c0_wKingmoved, c0_wLRockmoved, c0_wRRockmoved,
                              c0_w00, c0_bKingmoved, c0_bLRockmoved, c0_bRRockmoved, c0_b00,
                              c0_lastmovepawn, curMovesList, curMovingSide);
        }
    }

    curMovesList = moves;
}

void ChessManager::takeBack() {
    if (curMovesList.empty()) {
        setStartPosition("");
        return;
    }
    const std::string shortened =
        curMovesList.substr(0, curMovesList.size() - lastRecordLength(curMovesList));
    setStartPosition(shortened);
}

std::string ChessManager::getLastMove() const {
    if (curMovesList.empty()) return "";
    return curMovesList.substr(curMovesList.size() - lastRecordLength(curMovesList));
}

}  // namespace chessroom::rules
