// Reading the opening repertoire: lines of coordinate moves from the start position, replayed
// with the engine's own move machinery and merged into one book position per hash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/chess_engine.h"

namespace chessroom::bookgen {

// The book ends at black's fourth move: a line holds at most this many moves.
inline constexpr int kMaxLineMoves = 8;

// One position of the book with its candidates in the order of their first appearance.
struct RepertoirePosition {
    int key = 0;            // GetHashCode of the position
    int ply = 0;            // half-moves from the start position
    std::string firstPath;  // the moves of the line that first reaches it
    std::vector<short> candidates;
};

struct Repertoire {
    std::vector<RepertoirePosition> positions;  // in the order they are first reached
    int lines = 0;                              // lines read (comments and blanks not counted)
    int candidateCount() const;
    // The number of positions after 0 .. kMaxLineMoves - 1 half-moves.
    std::vector<int> positionsPerPly() const;
};

struct RepertoireResult {
    Repertoire repertoire;
    std::vector<std::string> errors;  // "name:line: what is wrong and what to do"
    bool ok() const { return errors.empty(); }
};

// Reads `text` (named `sourceName` in messages). Each non-blank line, after removing a '#'
// comment, is a sequence of moves like e2e4 played from the standard start position.
// Refused, each with a message naming the line: a word that is not a move of two squares, a
// move the engine does not generate or Make refuses, a line longer than kMaxLineMoves, a line
// that adds no candidate to the earlier ones, and two different positions with the same hash.
// The engine's position is overwritten.
RepertoireResult ReadRepertoire(std::string_view text, std::string_view sourceName,
                                Mirelk::Chess::Engine::ChessEngine& engine);

}  // namespace chessroom::bookgen
