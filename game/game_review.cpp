// The review's positions, their texts and the board changes between two of them.
#include "game/game_review.h"

#include <algorithm>
#include <cstdlib>

#include "game/game_history.h"
#include "game/game_record.h"

namespace chessroom::game {

namespace {

// Move records of a moves list: four characters, seven with a bracketed suffix ("e7e8[Q]").
std::vector<std::string> recordsOf(const std::string& moves) {
    std::vector<std::string> records;
    // A tail of fewer than four characters is dropped, so "e2e4e7" gives one record. An empty list
    // gives none.
    for (std::string::size_type at = 0; at + 4 <= moves.size();) {
        const std::string::size_type length = at + 4 < moves.size() && moves[at + 4] == '[' ? 7 : 4;
        records.push_back(moves.substr(at, length));
        at += length;
    }
    return records;
}

bool isSquare(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}

// Squares between two squares, as a king walks (the larger of the file and rank distance).
int distance(const std::string& a, const std::string& b) {
    // From e1 to g1 is 2, and from a1 to b3 is also 2, since a diagonal step covers a file and a
    // rank at once.
    return std::max(std::abs(a[0] - b[0]), std::abs(a[1] - b[1]));
}

}  // namespace

std::vector<BoardPiece> piecesOfPositionList(const std::string& list) {
    std::vector<BoardPiece> pieces;
    // Entries start five characters apart but only four are required, so the last piece counts
    // even without its closing semicolon.
    for (std::string::size_type at = 0; at + 4 <= list.size(); at += 5) {
        BoardPiece p{list[at], list[at + 1], list.substr(at + 2, 2)};
        // An entry with another colour letter or a square off the board is skipped; the piece
        // letter is taken as it stands.
        if ((p.colour == 'w' || p.colour == 'b') && isSquare(p.square)) pieces.push_back(p);
    }
    return pieces;
}

// Pieces compare by colour, letter and square, so one that stayed put is found in both lists and
// drops out. A pawn on e7 that becomes a queen on e8 shares no letter with it: the pawn ends in
// leaving, the queen in arriving.
BoardChange boardChange(const std::vector<BoardPiece>& from, const std::vector<BoardPiece>& to) {
    auto contains = [](const std::vector<BoardPiece>& list, const BoardPiece& p) {
        return std::find(list.begin(), list.end(), p) != list.end();
    };
    std::vector<BoardPiece> gone, come;
    for (const BoardPiece& p : from)
        if (!contains(to, p)) gone.push_back(p);
    for (const BoardPiece& p : to)
        if (!contains(from, p)) come.push_back(p);
    BoardChange change;
    std::vector<bool> taken(come.size(), false);
    for (const BoardPiece& p : gone) {
        int best = -1;
        for (std::size_t i = 0; i < come.size(); ++i) {
            if (taken[i] || come[i].colour != p.colour || come[i].letter != p.letter) continue;
            // The strict comparison keeps the earlier candidate on a tie. Pieces choose in the
            // order of `from`, so an earlier one may take the square nearest to a later one.
            if (best < 0 || distance(p.square, come[i].square) <
                                distance(p.square, come[static_cast<std::size_t>(best)].square))
                best = static_cast<int>(i);
        }
        if (best < 0) {
            change.leaving.push_back(p);
            continue;
        }
        // Each arrival serves one slide only; otherwise two rooks could glide to the same square.
        taken[static_cast<std::size_t>(best)] = true;
        change.slides.push_back({p, come[static_cast<std::size_t>(best)].square});
    }
    for (std::size_t i = 0; i < come.size(); ++i)
        if (!taken[i]) change.arriving.push_back(come[i]);
    return change;
}

GameReview::GameReview(const rules::ChessManager& chess)
    : startFEN_(chess.startFEN),
      fischer_(chess.c0_fischer),
      records_(recordsOf(chess.curMovesList)),
      san_(sanMoves(chess)) {
    // A scratch object set up with no moves tells which side begins, for the standard start as
    // well as for a FEN.
    rules::ChessManager start;
    start.c0_fischer = fischer_;
    start.startFEN = startFEN_;
    start.setStartPosition("");
    blackBegan_ = start.curMovingSide == rules::PLAYER_2;
    firstMove_ = startFEN_.empty() ? 1 : fenCounters(startFEN_).fullMove;
    // plyCount() reads records_, which the initialiser list has already filled.
    shown_ = plyCount();
    shownChess_ = chessAt(shown_);
}

bool GameReview::show(int ply) {
    const int clamped = std::clamp(ply, 0, plyCount());
    // An unchanged ply skips the replay. In a 40-ply game, show(99) while ply 40 is shown answers
    // false.
    if (clamped == shown_) return false;
    shown_ = clamped;
    shownChess_ = chessAt(shown_);
    return true;
}

std::string GameReview::positionAt(int ply) const {
    return chessAt(ply).curPositionList;
}

// Replays the first `ply` records on a fresh object, so the cost grows with the ply and
// shownChess_ is left alone.
rules::ChessManager GameReview::chessAt(int ply) const {
    rules::ChessManager chess;
    chess.c0_fischer = fischer_;
    chess.startFEN = startFEN_;
    std::string moves;
    for (int i = 0; i < std::clamp(ply, 0, plyCount()); ++i)
        moves += records_[static_cast<std::size_t>(i)];
    chess.setStartPosition(moves);
    return chess;
}

std::string GameReview::lastRecord() const {
    return shown_ > 0 ? records_[static_cast<std::size_t>(shown_ - 1)] : "";
}

std::string GameReview::shownMoveText() const {
    if (shown_ == 0) return "START";
    // Counts plies as if White had begun. With Black beginning at move 12, the first ply has index
    // 1 and reads "12... ", the second has index 2 and reads "13. ".
    const int index = shown_ - 1 + (blackBegan_ ? 1 : 0);
    const std::string number =
        std::to_string(firstMove_ + index / 2) + (index % 2 == 0 ? ". " : "... ");
    const std::size_t at = static_cast<std::size_t>(shown_ - 1);
    const std::string& record = records_[at];
    // The notation writer stops at a record it refuses; the square names stand in for it.
    const std::string san =
        at < san_.size() ? san_[at] : record.substr(0, 2) + "-" + record.substr(2, 2);
    return number + san;
}

std::string GameReview::progressText() const {
    return std::to_string(shown_) + " / " + std::to_string(plyCount());
}

}  // namespace chessroom::game
