// The layout of the opening book tables (engine/obook_data.h): ob_idx holds pairs (key step,
// candidate count) in ascending key order, ob_moves the candidates concatenated in the same
// order. This file lays a repertoire out, checks a layout, and writes it as C++ source.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bookgen/repertoire.h"

namespace chessroom::bookgen {

// The largest number of candidates one position may hold.
inline constexpr int kMaxCandidates = 9;

struct BookTables {
    std::vector<int> idx;
    std::vector<short> moves;
    int positions = 0;  // pairs in use; the rest of idx is padding (0, 0)
    int moveCount = 0;  // entries of moves in use; the rest is 0
};

struct LayoutResult {
    BookTables tables;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    bool ok() const { return errors.empty(); }
};

// Sorts the positions by key and fills tables of exactly idxSize and movesSize entries.
// Errors: more positions or candidates than the tables hold, or a layout that CheckLayout
// refuses. A book smaller than the tables is padded at the end (a warning).
LayoutResult LayOutBook(const Repertoire& repertoire, int idxSize, int movesSize);

// The faults of a laid-out table, empty when it is sound: an odd idx size, a key of 0 or
// below, a key that is not above the previous one, a count of 0 or above kMaxCandidates,
// counts that do not fit in moves, and padding that is not (0, 0) pairs at the end.
std::vector<std::string> CheckLayout(std::span<const int> idx, std::span<const short> moves);

// The source of a .cpp that defines kOBookIdx and kOBookMoves of engine/obook_data.h.
std::string WriteTablesSource(const BookTables& tables, std::string_view repertoireName);

}  // namespace chessroom::bookgen
