// Review of a game move by move: the positions of a finished (or loaded, or paused) game from
// its start to its end, the ply shown, and what changes on the board between two shown
// positions, so the pieces can glide from one to the other.
//
// The review keeps a rules object of its own: the game's own instance is never touched, so
// leaving the review finds the game exactly as it was.
#pragma once

#include <string>
#include <vector>

#include "rules/chess_manager.h"

namespace chessroom::game {

// One piece on a square, as the rules object's position list writes it: colour 'w'/'b' and
// letter ("RNBQKp").
struct BoardPiece {
    char colour = 'w';
    char letter = 'p';
    std::string square;
    bool operator==(const BoardPiece&) const = default;
};

// The pieces of a position list ("wRa1;wNb1;...": five characters a piece).
std::vector<BoardPiece> piecesOfPositionList(const std::string& positionList);

// What changes on the board from one position to another: pieces that glide from a square to
// another, pieces that leave the board, pieces that come onto it (a capture undone, the piece
// a pawn became). Pieces that stay where they are do not appear.
struct BoardChange {
    struct Slide {
        BoardPiece piece;  // its square is the one it leaves
        std::string to;
    };
    std::vector<Slide> slides;
    std::vector<BoardPiece> leaving, arriving;
};
// Pairs each vanished piece with an appeared piece of the same colour and letter (the nearest
// one), so a move, a castling or several moves at once read as slides.
BoardChange boardChange(const std::vector<BoardPiece>& from, const std::vector<BoardPiece>& to);

class GameReview {
  public:
    // Reviews the game of `chess` (its starting position and moves list); shows its end.
    explicit GameReview(const rules::ChessManager& chess);

    int plyCount() const { return static_cast<int>(records_.size()); }
    // The ply shown: 0 = the starting position, plyCount() = the end.
    int shownPly() const { return shown_; }
    // Moves the shown ply (clamped to the game); answers whether it changed.
    bool show(int ply);

    // The position list of the shown ply (or of any ply).
    const std::string& positionList() const { return shownChess_.curPositionList; }
    std::string positionAt(int ply) const;
    // A rules object standing at the shown ply (for check and the checking piece), or at any.
    rules::ChessManager& shownChess() { return shownChess_; }
    rules::ChessManager chessAt(int ply) const;
    // The move record that led to the shown position ("e2e4", "e7e8[Q]"), "" at the start.
    std::string lastRecord() const;
    // The shown ply in short algebraic notation with its move number ("12. Nf3", "12... e5"),
    // "START" at the start.
    std::string shownMoveText() const;
    // The shown ply of all: "12 / 40".
    std::string progressText() const;

  private:
    std::string startFEN_;
    bool fischer_ = false;
    std::vector<std::string> records_;  // one move record per ply
    std::vector<std::string> san_;      // the same plies in short algebraic notation
    bool blackBegan_ = false;
    int firstMove_ = 1;  // the move number of the first ply's move
    int shown_ = 0;
    rules::ChessManager shownChess_;  // replayed once for each ply shown
};

}  // namespace chessroom::game
