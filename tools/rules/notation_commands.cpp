// The notation commands of chessroom-rules:
//   pgn <path>                 reads the file (at most 16 MiB) as PGN text: the moves list,
//                              then "ok" or "error"
//   topgn                      writes the game as PGN text, line by line, then "end"
//   san <colour> <move>        reads a written move: the move record, or "-"
//   tosan <colour> <record>    writes (and plays) a move record: the written move, or "-"
#include "tools/rules/notation_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "rules/chess_manager.h"
#include "rules/position_check.h"
#include "tools/rules/quote_input.h"

namespace chessroom::tools {

namespace {

// Largest PGN file the command reads; a game's text is a few kilobytes.
constexpr size_t kMaxPgnFileBytes = 16 * 1024 * 1024;

// Splits "<colour> <text>" into its two words; false when either is missing.
bool splitColourAndText(const std::string& rest, std::string& colour, std::string& text) {
    std::istringstream words(rest);
    return static_cast<bool>(words >> colour >> text);
}

// Reads at most kMaxPgnFileBytes from the file, whatever it is: the size is counted while
// reading, since devices and pipes report none. A FIFO or socket, which would wait for a writer,
// and a folder are refused; a device that has nothing to give at once ends the read. "" and the
// text, or the reason it cannot be read.
std::string readPgnText(const std::string& path, std::string& text) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::string("cannot open it (") + std::strerror(errno) + ")";
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) {
        problem = std::string("cannot examine it (") + std::strerror(errno) + ")";
    } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
        problem = "it is a FIFO or socket, which would wait for a writer; give a regular file";
    } else if (S_ISDIR(st.st_mode)) {
        problem = "it is a folder; give a PGN file";
    }
    std::vector<char> buffer(65536);
    while (problem.empty()) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) break;  // a device with nothing more to give now
        if (n < 0) {
            problem = std::string("cannot read it (") + std::strerror(errno) + ")";
        } else if (n == 0) {
            break;
        } else if (text.size() + static_cast<size_t>(n) > kMaxPgnFileBytes) {
            problem = "it is larger than 16 MiB; split it into games";
        } else {
            text.append(buffer.data(), static_cast<size_t>(n));
        }
    }
    ::close(fd);
    if (!problem.empty()) text.clear();
    return problem;
}

void readPgnFile(rules::ChessManager& chess, const std::string& path, std::ostream& out) {
    if (path.empty()) {
        out << "error: pgn needs a file path, for example pgn games/game1.pgn\nerror\n";
        return;
    }
    std::string text;
    const std::string problem = readPgnText(path, text);
    if (!problem.empty()) {
        out << "error: cannot use PGN file " << quoteInput(path) << ": " << problem << "\nerror\n";
        return;
    }
    // A FEN tag must describe a position that could arise in play, as any position from
    // outside; otherwise the instance stays as it was.
    rules::ChessManager reader = chess;
    const std::string moves = reader.getMovesFromPGN(text);
    if (!reader.startFEN.empty() && reader.startFEN != chess.startFEN) {
        const std::string fenProblem = rules::positionProblem(reader.startFEN);
        if (!fenProblem.empty()) {
            out << "error: the FEN tag of the PGN file is not a playable position: " << fenProblem
                << "\nerror\n";
            return;
        }
    }
    chess = reader;
    out << moves << "\n" << (chess.c0_errflag ? "error" : "ok") << "\n";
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
