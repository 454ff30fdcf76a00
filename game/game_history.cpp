// The counters, the replay and the board's own draws of a game's history.
#include "game/game_history.h"

#include <charconv>
#include <limits>

namespace chessroom::game {

namespace {

// The FEN's fields, split at runs of blanks.
std::vector<std::string_view> fieldsOf(std::string_view fen) {
    // The fields are views into the caller's text and are valid only while that text lives.
    // Leading, trailing and repeated blanks make no empty fields.
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < fen.size()) {
        while (at < fen.size() && (fen[at] == ' ' || fen[at] == '\t')) ++at;
        const std::size_t end = fen.find_first_of(" \t", at);
        const std::size_t stop = end == std::string_view::npos ? fen.size() : end;
        if (stop > at) fields.push_back(fen.substr(at, stop - at));
        at = stop;
    }
    return fields;
}

// A counter field read as a whole decimal number within [lo, hi], else `fallback`.
int counterField(const std::vector<std::string_view>& fields, std::size_t index, int lo, int hi,
                 int fallback) {
    if (index >= fields.size()) return fallback;
    const std::string_view f = fields[index];
    int value = 0;
    const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
    // The number must fill the whole field: "12x" stops early, "-" has no digits and a huge value
    // overflows, and each of them gives the fallback.
    if (ec != std::errc() || end != f.data() + f.size() || value < lo || value > hi)
        return fallback;
    return value;
}

// A record's squares and promotion letter, when it is well formed: "e2e4", "e7e8[Q]" or a
// castling "e1g1[0]".
struct Record {
    // `suffix` is the character between the brackets, "0" for a castling, or empty for a plain
    // move.
    std::string from, to, suffix;
};

bool isSquare(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// Reads one record at `at` and moves `at` past it, by 4 characters or by 7 with a bracket: in
// "e2e4e7e8[Q]" it goes from 0 to 4 to 11. After a false answer `at` may or may not have moved, so
// the caller has to stop.
bool readRecord(const std::string& moves, std::size_t& at, Record& record) {
    if (at + 4 > moves.size()) return false;
    record.from = moves.substr(at, 2);
    record.to = moves.substr(at + 2, 2);
    record.suffix.clear();
    std::size_t length = 4;
    if (at + 4 < moves.size() && moves[at + 4] == '[') {
        if (at + 7 > moves.size() || moves[at + 6] != ']') return false;
        record.suffix = moves.substr(at + 5, 1);
        if (std::string_view("QRBN0").find(record.suffix[0]) == std::string_view::npos)
            return false;
        length = 7;
    }
    at += length;
    return isSquare(record.from) && isSquare(record.to);
}

std::string placementOf(const std::string& fen) {
    return fen.substr(0, fen.find(' '));
}

}  // namespace

FenCounters fenCounters(std::string_view fen) {
    const std::vector<std::string_view> fields = fieldsOf(fen);
    FenCounters c;
    // Half of the int range as the upper limit leaves room to add a game's plies to the counter
    // without overflow.
    c.halfMoves = counterField(fields, 4, 0, std::numeric_limits<int>::max() / 2, 0);
    c.fullMove = counterField(fields, 5, 1, std::numeric_limits<int>::max() / 2, 1);
    return c;
}

std::string fenPosition(std::string_view fen) {
    const std::vector<std::string_view> fields = fieldsOf(fen);
    std::string position;
    // The counters are left out and the fields joined by single blanks, so FENs that differ only
    // in counters or spacing give the same text.
    for (std::size_t i = 0; i < fields.size() && i < 4; ++i) {
        if (i > 0) position += ' ';
        position += fields[i];
    }
    return position;
}

std::string fenWithCounters(std::string_view fen, FenCounters counters) {
    std::vector<std::string_view> fields = fieldsOf(fen);
    // The rules object reads a missing field as white to move, no castling, no en passant.
    static constexpr std::string_view kMissing[] = {"8/8/8/8/8/8/8/8", "w", "-", "-"};
    std::string text;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) text += ' ';
        text += i < fields.size() ? fields[i] : kMissing[i];
    }
    return text + " " + std::to_string(counters.halfMoves) + " " +
           std::to_string(counters.fullMove);
}

std::string startFenOf(const rules::ChessManager& chess) {
    if (chess.startFEN.empty()) return "";
    return fenWithCounters(chess.startFEN, fenCounters(chess.startFEN));
}

namespace {

// The replay; the placements (a FEN written after every ply) only when they are wanted.
ReplayedGame replay(const std::string& startFEN, const std::string& moves, bool checkLegality,
                    bool keepPlacements) {
    // Plays the records one by one on an object of its own, so the caller's game is not changed.
    // At the first bad record it stops with `problem` set, and the counts cover the records
    // accepted before it.
    ReplayedGame game;
    rules::ChessManager walk;
    walk.c0_PG_viewer = false;
    walk.startFEN = startFEN;
    walk.setStartPosition("");
    game.halfMoveClock = startFEN.empty() ? 0 : fenCounters(startFEN).halfMoves;
    std::size_t at = 0;
    Record r;
    while (at < moves.size()) {
        const std::size_t recordAt = at;
        const std::string which = "record " + std::to_string(game.plies + 1);
        if (!readRecord(moves, at, r)) {
            game.problem = which + " is not a move";
            break;
        }
        const std::string record = moves.substr(recordAt, at - recordAt);
        // The piece is a colour letter and a kind, such as "wp", or empty for an empty square.
        // Both squares must be looked at before doMoveTo() changes the board.
        const std::string piece = walk.whatAt(r.from);
        const char toMove = walk.curMovingSide == rules::PLAYER_1 ? 'w' : 'b';
        if (checkLegality &&
            (piece.size() != 2 || piece[0] != toMove || !walk.dCanBeMoved(r.from, r.to))) {
            game.problem = which + " (" + record + ") is not a legal move";
            break;
        }
        const bool pawn = piece.size() == 2 && piece[1] == 'p';
        // A pawn that changes file takes a piece, en passant included.
        const bool took = !walk.whatAt(r.to).empty() || (pawn && r.from[0] != r.to[0]);
        // The promotion piece has to be set before the move is made. The "0" of a castling is no
        // piece, so it is passed as none.
        walk.c0_from_engine_become = r.suffix == "0" ? "" : r.suffix;
        const std::size_t before = walk.curMovesList.size();
        walk.doMoveTo(r.from, r.to);
        // The replay ends each move itself: it empties the pending moves, lowers the moving flag
        // and passes the turn. Without the turn change the next record's piece would have the
        // wrong colour for `toMove`.
        walk.movesToDo.clear();
        walk.isMoving = false;
        walk.curMovingSide =
            walk.curMovingSide == rules::PLAYER_1 ? rules::PLAYER_2 : rules::PLAYER_1;
        // The record the move writes must be the one stored (a castling or a promotion says so).
        if (checkLegality && walk.curMovesList.compare(before, std::string::npos, record) != 0) {
            game.problem = which + " (" + record + ") does not match its move";
            break;
        }
        // A pawn move or a capture sets the clock to 0 and any other move adds 1: from 3, a knight
        // move to an empty square gives 4, then a pawn move 0.
        game.halfMoveClock = pawn || took ? 0 : game.halfMoveClock + 1;
        game.captured.push_back(took ? 1 : 0);
        if (keepPlacements) game.placements.push_back(placementOf(walk.getFEN()));
        ++game.plies;
    }
    game.finalFen = walk.getFEN();
    return game;
}

}  // namespace

ReplayedGame replayGame(const std::string& startFEN, const std::string& moves, bool checkLegality) {
    return replay(startFEN, moves, checkLegality, true);
}

int halfMoveClockOf(const rules::ChessManager& chess) {
    // The clock is not stored but counted again from the start, so each call costs a replay of the
    // whole game. Legality checks and placements are left out to keep it cheaper.
    return replay(chess.startFEN, chess.curMovesList, false, false).halfMoveClock;
}

std::string fenWithTrueCounters(const rules::ChessManager& chess) {
    const FenCounters start = chess.startFEN.empty() ? FenCounters{} : fenCounters(chess.startFEN);
    const ReplayedGame game = replay(chess.startFEN, chess.curMovesList, false, false);
    // Set to the start alone, this object only tells which side moves first.
    rules::ChessManager first;
    first.startFEN = chess.startFEN;
    first.setStartPosition("");
    // Black's move completes a full move.
    const int plies = game.plies + (first.curMovingSide == rules::PLAYER_2 ? 1 : 0);
    // With Black to move first at full move 10, three plies count as 3 + 1 = 4 and add 2, giving
    // 12: Black's first and second moves each complete one.
    return fenWithCounters(chess.getFEN(), {game.halfMoveClock, start.fullMove + plies / 2});
}

bool noMatePossible(const std::string& positionList) {
    int knights = 0, bishops = 0;
    bool lightBishop = false, darkBishop = false;
    // Each entry takes five characters, with the kind at 1, the file at 2 and the rank at 3; the
    // last entry may lack its fifth.
    for (std::size_t at = 0; at + 4 <= positionList.size(); at += 5) {
        const char piece = positionList[at + 1];
        if (piece == 'K') continue;
        if (piece == 'N') {
            ++knights;
        } else if (piece == 'B') {
            ++bishops;
            // a1 is dark: file + rank even.
            const bool dark =
                ((positionList[at + 2] - 'a') + (positionList[at + 3] - '1')) % 2 == 0;
            (dark ? darkBishop : lightBishop) = true;
        } else {
            return false;  // a pawn, a rook or a queen
        }
    }
    // Both sides' pieces are counted together. Bare kings, or bishops all on one colour of square
    // however many, can't mate; beyond that only a single knight with no bishop counts, so two
    // knights answer false.
    if (knights == 0) return !(lightBishop && darkBishop);
    return knights == 1 && bishops == 0;
}

}  // namespace chessroom::game
