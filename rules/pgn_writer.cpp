// PGN writing: the header kept from the last read, the starting position, the moves in
// algebraic notation with move numbers, and the result.
//
// The moves are replayed from the starting position with the notation writer, which executes
// each one; the play state is saved first and put back at the end, so the instance ends as it
// began. Lines are separated by CR LF.
#include <string>
#include <vector>

#include "rules/chess_manager.h"
#include "rules/pgn_text.h"

namespace chessroom::rules {

namespace {

constexpr const char* kLineBreak = "\r\n";

// Length of the record at `at`: 7 when its fifth character is "[", else 4.
std::string::size_type recordLength(const std::string& moves, std::string::size_type at) {
    return at + 4 < moves.size() && moves[at + 4] == '[' ? 7 : 4;
}

}  // namespace

std::string ChessManager::putToPGN(const std::string& c0_moves_str) {
    // The moves to write; the play state to put back.
    const std::string moves = c0_moves_str.empty() ? curMovesList : c0_moves_str;
    const auto saved = pgn::SavedPlayState::capture(*this);
    c0_errflag = false;

    // The starting position, replayed from exactly as setStartPosition would.
    if (startFEN.empty()) {
        setStartPosition("");
    } else {
        setFEN(startFEN);
        if (c0_fischer) c0_fischer_adjustmoved();
    }
    c0_become = "";
    c0_from_engine_become = "";

    // Header: the tags as read (a stored FEN or, in Chess960 mode, setup tag is replaced by
    //    the starting position's own), then the starting position, then an empty line.
    std::vector<std::string> lines;
    std::string result;
    bool haveResult = false;
    for (const std::string& tag : c0_PGN_header) {
        const std::string upper = pgn::upperCase(tag);
        if (pgn::findWithin(upper, "FEN ", 3) != std::string::npos) continue;
        if (c0_fischer && pgn::findWithin(upper, "SETUP ", 3) != std::string::npos) continue;
        lines.push_back("[" + tag + "]");
        const auto at = pgn::findWithin(upper, "RESULT ", 3);
        if (!haveResult && at != std::string::npos) {
            result = c0_ReplaceAll(c0_ReplaceAll(tag.substr(at + 7), "'", ""), c0_peka, "");
            haveResult = true;
        }
    }
    if (!startFEN.empty()) {
        if (c0_fischer) lines.push_back("[SetUp 1]");
        lines.push_back("[FEN " + startFEN + "]");
    }
    std::string text;
    for (const std::string& line : lines) text += line + kLineBreak;
    if (!lines.empty()) text += kLineBreak;

    // The moves. The colour starts as black and flips before each record, so the first
    //    record is written as white's whatever side is to move: a game that black begins
    //    cannot be written and ends the walk at its first record.
    bool white = false;  // the colour of the record before the next one
    int moveNumber = 0;
    for (std::string::size_type at = 0; at < moves.size();) {
        const auto length = recordLength(moves, at);
        const std::string record = moves.substr(at, length);
        at += length;
        white = !white;
        if (white) ++moveNumber;
        const std::string written =
            c0_to_Crafty_standard(record, std::string(1, white ? 'w' : 'b'));
        if (written.empty()) {
            c0_errflag = true;
            break;
        }
        if (white) text += std::to_string(moveNumber) + ". ";
        text += written + " ";
    }

    // The result, after a complete move text.
    if (!c0_errflag) text += " " + result;

    // The instance as it was.
    saved.restore(*this);
    if (!startFEN.empty()) {
        setBoardSituation(curPositionList, c0_wKingmoved, c0_wLRockmoved, c0_wRRockmoved, c0_w00,
                          c0_bKingmoved, c0_bLRockmoved, c0_bRRockmoved, c0_b00, c0_lastmovepawn,
                          curMovesList, curMovingSide);
    }
    return text;
}

}  // namespace chessroom::rules
