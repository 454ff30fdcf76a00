// Pieces shared by the PGN reader and writer: the play state they save and restore around a
// walk through the moves, the texts that count as a game result, and text normalisation.
#pragma once

#include <string>
#include <string_view>

#include "rules/chess_manager.h"

namespace chessroom::rules::pgn {

// A token is a game result when it occurs anywhere in this text.
inline constexpr std::string_view kResultText =
    "[1:0][1-0][1 : 0][1 - 0][0:1][0-1][0 : 1][0 - 1][1/2][1 / 2] [0.5:0.5][1/2:1/2][1/2-1/2]"
    "[1/2 - 1/2][1/2 : 1/2][*]";

inline bool isResult(std::string_view token) {
    return !token.empty() && kResultText.find(token) != std::string_view::npos;
}

// Everything a walk through the moves changes on the instance. The walk executes the moves
// unrecorded on the instance itself, so the reader and the writer capture this first and put
// it back whatever the outcome.
struct SavedPlayState {
    std::string positionList;
    std::string movesList;
    TURN side = PLAYER_1;
    int lastMovePawn = 0;
    std::string become;
    std::string fromEngineBecome;
    bool wKingMoved = false, bKingMoved = false;
    bool wLRookMoved = false, wRRookMoved = false, bLRookMoved = false, bRRookMoved = false;
    bool wCastled = false, bCastled = false;
    bool isMoving = false;
    std::string inCheckFromPlace;
    std::string castlingDescriptor;

    static SavedPlayState capture(const ChessManager& c) {
        SavedPlayState s;
        s.positionList = c.curPositionList;
        s.movesList = c.curMovesList;
        s.side = c.curMovingSide;
        s.lastMovePawn = c.c0_lastmovepawn;
        s.become = c.c0_become;
        s.fromEngineBecome = c.c0_from_engine_become;
        s.wKingMoved = c.c0_wKingmoved;
        s.bKingMoved = c.c0_bKingmoved;
        s.wLRookMoved = c.c0_wLRockmoved;
        s.wRRookMoved = c.c0_wRRockmoved;
        s.bLRookMoved = c.c0_bLRockmoved;
        s.bRRookMoved = c.c0_bRRockmoved;
        s.wCastled = c.c0_w00;
        s.bCastled = c.c0_b00;
        s.isMoving = c.isMoving;
        s.inCheckFromPlace = c.inCheckFromPlace;
        s.castlingDescriptor = c.c0_fischer_cst;
        return s;
    }

    void restore(ChessManager& c) const {
        c.curPositionList = positionList;
        c.curMovesList = movesList;
        c.curMovingSide = side;
        c.c0_lastmovepawn = lastMovePawn;
        c.c0_become = become;
        c.c0_from_engine_become = fromEngineBecome;
        c.c0_wKingmoved = wKingMoved;
        c.c0_bKingmoved = bKingMoved;
        c.c0_wLRockmoved = wLRookMoved;
        c.c0_wRRockmoved = wRRookMoved;
        c.c0_bLRockmoved = bLRookMoved;
        c.c0_bRRockmoved = bRRookMoved;
        c.c0_w00 = wCastled;
        c.c0_b00 = bCastled;
        c.isMoving = isMoving;
        c.inCheckFromPlace = inCheckFromPlace;
        c.c0_fischer_cst = castlingDescriptor;
    }
};

// ASCII upper case; other bytes (UTF-8 included) unchanged.
inline std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// Position where `word` begins among 0..lastStart of `text`, or npos.
inline std::string::size_type findWithin(const std::string& text, std::string_view word,
                                         std::string::size_type lastStart) {
    for (std::string::size_type at = 0; at <= lastStart && at < text.size(); ++at) {
        if (text.compare(at, word.size(), word) == 0) return at;
    }
    return std::string::npos;
}

// PGN text as files hold it, made ready for the reader: line breaks and tabs become spaces,
// rest-of-line comments (";" outside tags and braces) and escape lines ("%" at a line start)
// are blanked out, and every run of spaces is collapsed to one space.
std::string normalizeLayout(std::string_view text);

}  // namespace chessroom::rules::pgn
