// The notation commands of chessroom-rules:
//   pgn <path>                 reads the file as PGN text: the moves list, then "ok" or "error"
//   topgn                      writes the game as PGN text, line by line, then "end"
//   san <colour> <move>        reads a written move: the move record, or "-"
//   tosan <colour> <record>    writes (and plays) a move record: the written move, or "-"
#include "tools/rules/notation_commands.h"

#include <fstream>
#include <sstream>
#include <string>

#include "rules/chess_manager.h"

namespace chessroom::tools {

namespace {

// Largest PGN file the command reads; a game's text is a few kilobytes.
constexpr std::streamoff kMaxPgnFileBytes = 16 * 1024 * 1024;

// Splits "<colour> <text>" into its two words; false when either is missing.
bool splitColourAndText(const std::string& rest, std::string& colour, std::string& text) {
    std::istringstream words(rest);
    return static_cast<bool>(words >> colour >> text);
}

void readPgnFile(rules::ChessManager& chess, const std::string& path, std::ostream& out) {
    if (path.empty()) {
        out << "error: pgn needs a file path, for example pgn games/game1.pgn\nerror\n";
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out << "error: cannot open PGN file " << path << "; check the path and permissions\n"
            << "error\n";
        return;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    if (size > kMaxPgnFileBytes) {
        out << "error: PGN file " << path << " is larger than 16 MiB; split it into games\n"
            << "error\n";
        return;
    }
    file.seekg(0, std::ios::beg);
    std::ostringstream text;
    text << file.rdbuf();
    out << chess.getMovesFromPGN(text.str()) << "\n" << (chess.c0_errflag ? "error" : "ok") << "\n";
}

void writePgn(rules::ChessManager& chess, std::ostream& out) {
    const std::string text = chess.putToPGN("");
    std::string::size_type at = 0;
    while (at <= text.size()) {
        const auto lineEnd = text.find("\r\n", at);
        if (lineEnd == std::string::npos) {
            out << text.substr(at) << "\n";
            break;
        }
        out << text.substr(at, lineEnd - at) << "\n";
        at = lineEnd + 2;
    }
    out << "end\n";
}

}  // namespace

bool runNotationCommand(rules::ChessManager& chess, const std::string& command,
                        const std::string& rest, std::ostream& out) {
    if (command == "pgn") {
        readPgnFile(chess, rest, out);
        return true;
    }
    if (command == "topgn") {
        writePgn(chess, out);
        return true;
    }
    if (command == "san" || command == "tosan") {
        std::string colour;
        std::string text;
        if (!splitColourAndText(rest, colour, text) || (colour != "w" && colour != "b")) {
            out << "error: " << command << " needs a colour (w or b) and a "
                << (command == "san" ? "written move, for example san w Nf3"
                                     : "move record, for example tosan w g1f3")
                << "\n";
            return true;
        }
        const std::string answer = command == "san" ? chess.c0_from_Crafty_standard(text, colour)
                                                    : chess.c0_to_Crafty_standard(text, colour);
        out << (answer.empty() ? "-" : answer) << "\n";
        return true;
    }
    return false;
}

}  // namespace chessroom::tools
