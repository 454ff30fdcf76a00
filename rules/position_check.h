// Whether a FEN text describes a position that could arise in a game of chess.
//
// The FEN reader of the rules object is lenient by design: it never fails and makes some board
// of any text. A position that comes from outside the game (a saved game, a tool's command line,
// an engine request) is checked here first, because the rules object and the engine both assume
// a playable board: one king each, kings apart, the side that has just moved not left in check.
//
// Standard library only; no rules object is built, so the check is cheap enough for every
// saved game at start-up and for every fuzz input.
#pragma once

#include <string>
#include <string_view>

namespace chessroom::rules {

// "" when the position could arise in play; otherwise one sentence saying what is wrong, for
// example "white has 2 kings; each side has exactly one king". The sentence never quotes the
// input, so it is safe to log or print whatever the input was.
//
// Checked: the placement is eight ranks of eight squares, written with piece letters, the
// digits 1 to 8 and "/"; the side to move is "w" or "b" (a missing field means white, as the
// reader takes it); each side has exactly one king; the kings are not on neighbouring squares;
// no pawn stands on the first or last rank; each side has at most 16 pieces and at most 8
// pawns, where every piece beyond the starting set (a second queen, a third rook, bishop or
// knight) counts as a promoted pawn; the side not to move is not in check. The castling and
// en-passant fields are not checked: the reader takes from them only what fits the board.
std::string positionProblem(std::string_view fen);

}  // namespace chessroom::rules
