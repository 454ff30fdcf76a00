// bookgen: builds the opening book tables from the repertoire.
//
//   bookgen <repertoire.txt> <output.cpp>
//
// Replays every line of the repertoire with the engine's move machinery, merges transposed
// positions, lays the book out as engine/obook_data.h declares it, prints the positions per
// ply and the totals, and writes the tables. Any error is printed with what to do, no output
// is left behind (so the build runs it again), and the exit status is 1.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/chess_engine.h"
#include "engine/obook_mem.h"
#include "tools/bookgen/book_layout.h"
#include "tools/bookgen/repertoire.h"

namespace {

using Mirelk::Chess::Engine::ChessEngine;
using Mirelk::Chess::Engine::OBookMem;
namespace bookgen = chessroom::bookgen;

int failWith(const std::vector<std::string>& errors, const std::filesystem::path& output) {
    for (const std::string& e : errors) std::cerr << "bookgen: error: " << e << "\n";
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: bookgen <repertoire.txt> <output.cpp>\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];

    // The repertoire text.
    std::ifstream in(input, std::ios::binary);
    if (!in) return failWith({"cannot read " + input.string() + "; check the path"}, output);
    std::stringstream text;
    text << in.rdbuf();

    // Replay and merge.
    auto engine = std::make_unique<ChessEngine>(false);
    const std::string name = input.filename().string();
    bookgen::RepertoireResult read = bookgen::ReadRepertoire(text.str(), name, *engine);
    if (!read.ok()) return failWith(read.errors, output);

    // Lay out and check.
    const bookgen::LayoutResult layout =
        bookgen::LayOutBook(read.repertoire, OBookMem::OB_IDX_SIZE, OBookMem::OB_MOVES_SIZE);
    for (const std::string& w : layout.warnings) std::cerr << "bookgen: warning: " << w << "\n";
    if (!layout.ok()) return failWith(layout.errors, output);

    // The figures.
    std::cout << "bookgen: " << read.repertoire.lines << " lines; positions after 0.."
              << bookgen::kMaxLineMoves - 1 << " half-moves:";
    for (const int n : read.repertoire.positionsPerPly()) std::cout << " " << n;
    std::cout << "; " << layout.tables.positions << " positions, " << layout.tables.moveCount
              << " candidates; ob_idx " << layout.tables.idx.size() << " entries, ob_moves "
              << layout.tables.moves.size() << " entries\n";

    // Write beside the target and rename, so a failed write never leaves half a table.
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bookgen::WriteTablesSource(layout.tables, "engine/book/" + name);
        if (!out) return failWith({"cannot write " + temporary.string()}, output);
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error)
        return failWith({"cannot rename " + temporary.string() + ": " + error.message()}, output);
    return 0;
}
