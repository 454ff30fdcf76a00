// Test access to the internal routines of ChessManager. Every test file of this folder uses this
// one definition (the class is a friend of ChessManager), so add forwarders here as needed.
#pragma once

#include <string>

#include "rules/chess_manager.h"

namespace chessroom::rules {

// Keeps no state of its own. Calls go straight to the manager it was built on, so a test can mix
// probe calls with direct reads of the manager's fields.
class ChessManagerProbe {
  public:
    // Binds to the caller's manager without copying it. The manager must outlive the probe, while
    // the probe itself may be a temporary used for a single call.
    explicit ChessManagerProbe(ChessManager& chess) : c_(chess) {}

    // Position list and move execution.
    void addPiece(const std::string& entry) { c_.addPiece(entry); }
    void clearAt(const std::string& square) { c_.c0_clear_at(square); }
    void justMovePiece(const std::string& from, const std::string& to) {
        c_.c0_just_move_piece(from, to);
    }
    // The eight bools are two groups of four, white's first. Swapping two of them still compiles,
    // so check the order at each call.
    void setBoardSituation(const std::string& figlist, bool wK, bool wLR, bool wRR, bool w00,
                           bool bK, bool bLR, bool bRR, bool b00, int elpas, const std::string& ml,
                           TURN side) {
        c_.setBoardSituation(figlist, wK, wLR, wRR, w00, bK, bLR, bRR, b00, elpas, ml, side);
    }
    void moveTo(const std::string& fromCode, const std::string& toCode, bool draw) {
        c_.c0_moveto(fromCode, toCode, draw);
    }

    // Legality.
    bool isEmpty(int rank, int file) const { return c_.c0_is_empty(rank, file); }
    bool isEnemy(int rank, int file, const std::string& color) const {
        return c_.c0_is_enemy(rank, file, color);
    }
    bool isEmptyLine(const std::string& from, const std::string& to) const {
        return c_.c0_D_is_emptyline(from, to);
    }
    bool canBeMoved(const std::string& fromCode, const std::string& toCode, bool attackOnly) {
        return c_.c0_can_be_moved(fromCode, toCode, attackOnly);
    }
    // With justMate true the answer is whether the side has no legal move, so a stalemated side
    // gives true as well. isMateToKing also requires check.
    bool isMate(const std::string& color, bool justMate) {
        return c_.c0_is_mate_to_king(color, justMate);
    }

    // FEN.
    void setFEN(const std::string& fen) { c_.setFEN(fen); }

    // Chess960 castling.
    void fischCastlSave(const std::string& castling, const std::string& list) {
        c_.c0_fisch_castl_save(castling, list);
    }
    // Works from the stored descriptor, so setFEN has to run first.
    void fischerAdjustMoved() { c_.c0_fischer_adjustmoved(); }
    void fischerCastlMove(const std::string& record, bool draw) {
        c_.c0_fischer_cstl_move(record, draw);
    }
    // Turns castling text such as "O-O" into a code, and fischerCstTCr turns a code back into
    // text. Both return an empty string for input they do not recognise.
    std::string fischerCstFCr(const std::string& move) const { return c_.c0_fischer_cst_fCr(move); }
    std::string fischerCstTCr(const std::string& move) const { return c_.c0_fischer_cst_tCr(move); }

    // Algebraic notation.
    std::string fromCraftyStandard(const std::string& move, const std::string& color) {
        // Algebraic text does not say who moves, so the colour is passed separately.
        return c_.c0_from_Crafty_standard(move, color);
    }
    std::string toCraftyStandard(const std::string& move, const std::string& color) {
        return c_.c0_to_Crafty_standard(move, color);
    }

    // PGN.
    bool parseString(const std::string& text) { return c_.c0_PG_parseString(text); }
    std::string replUrl(const std::string& text) const { return c_.c0_ReplUrl(text); }
    void nagsDefine() { c_.c0_NAGs_define(); }

  private:
    ChessManager& c_;
};

}  // namespace chessroom::rules
