// PlayedGame: a game as a start position and the moves played from it, replayed on the
// engine's own board. It gives what a search of the current position needs beyond the board:
// the true half-move clock and full-move number, and the keys of the earlier positions, so that
// repetitions and the fifty-move rule are seen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine {

// A 64-bit position key for repetition tests and the transposition table: pieces, side to
// move, castle rights and an en-passant square only when a pawn of the side to move can take
// there (positions that differ only in an untakeable en-passant square are the same position).
std::uint64_t PositionKey(const ChessEngine& board);

// The FEN text of the board, with `fifty` as half-move clock and `fullMove` as full-move number.
std::string WriteFEN(const ChessEngine& board, int fullMove);

// The generated move of the current position whose text is `text` ("e2e4", "e7e8q") and that
// Make accepts; the empty move when there is none. The board is unchanged afterwards.
Move FindLegalMove(ChessEngine& board, std::string_view text);

// Whether the side to move has a legal move. The board is unchanged afterwards.
bool HasLegalMove(ChessEngine& board);

// The castle rights of `board` that its placement cannot have: a right needs its king on e1 (e8)
// and its rook on h1 or a1 (h8 or a8). Answers their FEN letters ("KQkq" order), "" when all
// rights are possible.
std::string ImpossibleCastling(const ChessEngine& board);

class PlayedGame {
  public:
    PlayedGame();

    // Starts from `fen` (the engine's reader). False, with `error` saying why, when the text is
    // not a FEN the engine can read; the game is then the standard start position. Castle rights
    // the placement cannot have are dropped (DroppedCastling names them), so no search ever
    // plays a castling without its king and rook.
    bool Start(std::string_view fen, std::string& error);
    // The castle rights the last Start dropped, as FEN letters; "" when it kept them all.
    const std::string& DroppedCastling() const { return droppedCastling_; }

    // Plays one move given as UCI text. False, with the position unchanged, when the text is not
    // a legal move of the current position.
    bool Play(std::string_view text);

    // The current position as FEN text (true half-move clock and full-move number).
    const std::string& Fen() const { return fen_; }
    // The keys of the positions before the current one, oldest first, back to the start.
    const std::vector<std::uint64_t>& EarlierKeys() const { return earlierKeys_; }
    int FullMove() const { return fullMove_; }
    bool WhiteToMove() const { return board_.side == LIGHT; }
    // Whether the side to move has a legal move, and whether its king is attacked.
    bool HasLegalMove() { return Engine::HasLegalMove(board_); }
    bool InCheck() const { return board_.InCheck(board_.side); }
    // Whether `text` is a legal move of the current position.
    bool IsLegal(std::string_view text) { return !FindLegalMove(board_, text).IsEmpty(); }

  private:
    ChessEngine board_;
    std::string fen_;
    std::string droppedCastling_;
    int fullMove_ = 1;
    std::vector<std::uint64_t> earlierKeys_;
};

inline constexpr const char* START_FEN = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace Mirelk::Chess::Engine
