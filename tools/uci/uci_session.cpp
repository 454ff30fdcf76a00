/*
 * Answers UCI command lines around one piece of kept state, the FEN of the current position. A
 * position command replays its moves on a temporary rules object and stores the FEN that results;
 * go, perft, eval and the book commands then start from that stored text. The engine's own board
 * is not relied on between commands: perft and eval load the FEN again first, and go passes it
 * along with the search request.
 */
#include "tools/uci/uci_session.h"

#include <cctype>
#include <sstream>
#include <vector>

#include "engine/chess_engine.h"
#include "rules/chess_manager.h"
#include "tools/uci/book_commands.h"

namespace chessroom::tools {
namespace {

namespace E = Mirelk::Chess::Engine;

// Also compared as text in position(), so a "fen" argument spelling out exactly this string is
// treated like "startpos".
constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

// A whole decimal number in 0..limit, or -1.
int parseCount(const std::string& text, int limit) {
    // Nine digits give at most 999999999, which fits a 32-bit int, so the loop cannot overflow.
    // The limit counts characters, so leading zeros use it up too.
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (const char ch : text) {
        // The cast matters because isdigit is undefined for negative char values. A sign is not a
        // digit, so "-1" and "+4" are both refused.
        if (!std::isdigit(static_cast<unsigned char>(ch))) return -1;
        value = value * 10 + (ch - '0');
    }
    return value <= limit ? value : -1;
}

// A UCI move "e2e4" / "e7e8q": both squares on the board, an optional promotion letter.
bool isUciMove(const std::string& move) {
    const auto square = [&](std::size_t at) {
        return move[at] >= 'a' && move[at] <= 'h' && move[at + 1] >= '1' && move[at + 1] <= '8';
    };
    // The length test must come first: the lambda reads two characters without a bounds check.
    if (move.size() != 4 && move.size() != 5) return false;
    if (!square(0) || !square(2)) return false;
    return move.size() == 4 || std::string("qrbn").find(move[4]) != std::string::npos;
}

// The FEN's six fields with the last one replaced by `fullMove`.
std::string withFullMove(const std::string& fen, int fullMove) {
    std::vector<std::string> fields = words(fen);
    // Pads a short FEN so that index 5 exists.
    if (fields.size() < 6) fields.resize(6, "0");
    fields[5] = std::to_string(fullMove);
    std::string out;
    for (const std::string& field : fields) out += (out.empty() ? "" : " ") + field;
    return out;
}

}  // namespace

UciSession::UciSession() : engine_(std::make_unique<E::ChessEngine>(false)), fen_(kStartFen) {}

// Defined here because unique_ptr needs the complete ChessEngine type to delete it, and the header
// only declares the class.
UciSession::~UciSession() = default;

bool UciSession::run(const std::string& line, std::ostream& out) {
    const std::vector<std::string> parts = words(line);
    if (parts.empty()) return true;
    const std::string& command = parts[0];
    // The command is the first word, so find() lands on it even after leading blanks. The blank
    // left at the front of the rest disappears when words() splits it.
    const std::string rest = line.substr(line.find(command) + command.size());
    if (command == "uci") {
        out << "id name Chess Room\nid author the Chess Room developers\nuciok\n";
    } else if (command == "isready") {
        out << "readyok\n";
    } else if (command == "ucinewgame") {
        // Resets only the position; the engine object stays and nothing is printed.
        fen_ = kStartFen;
    } else if (command == "position") {
        position(rest, out);
    } else if (command == "go") {
        go(rest, out);
    } else if (command == "perft") {
        perft(rest, out);
    } else if (command == "eval") {
        eval(out);
    } else if (command == "quit") {
        return false;
    } else if (!runBookCommand(*engine_, fen_, command, out)) {
        out << "info string unknown command '" << command
            << "': use uci, isready, ucinewgame, position, go, perft, eval or quit\n";
    }
    return true;
}

void UciSession::position(const std::string& rest, std::ostream& out) {
    const std::vector<std::string> parts = words(rest);
    std::size_t next = 1;
    std::string startFen;
    if (!parts.empty() && parts[0] == "startpos") {
        startFen = kStartFen;
    } else if (!parts.empty() && parts[0] == "fen") {
        // Collects fields up to "moves" and joins them with single spaces, whatever the spacing of
        // the input.
        for (; next < parts.size() && parts[next] != "moves"; ++next) {
            startFen += (startFen.empty() ? "" : " ") + parts[next];
        }
    } else {
        out << "info string position needs 'startpos' or 'fen <FEN>', then optionally "
               "'moves <move>...'\n";
        // Leaves before fen_ is assigned, so the previous position stays current.
        return;
    }
    if (next < parts.size() && parts[next] == "moves") ++next;
    // The FEN's own full-move number and side to move; the writer restarts the count at 1.
    const std::vector<std::string> fields = words(startFen);
    // A missing, malformed or zero move number falls back to 1.
    int fullMove = fields.size() >= 6 ? parseCount(fields[5], 100000) : -1;
    if (fullMove < 1) fullMove = 1;
    const bool blackStarts = fields.size() >= 2 && fields[1] == "b";

    rules::ChessManager chess;
    // An empty startFEN stands for the standard start.
    chess.startFEN = startFen == kStartFen ? "" : startFen;
    chess.setStartPosition("");
    int plies = 0;
    for (; next < parts.size(); ++next) {
        const std::string& move = parts[next];
        if (!isUciMove(move)) {
            out << "info string ignoring '" << move << "' and what follows: moves look like e2e4 "
                << "or e7e8q\n";
            // Moves already played are kept, and fen_ is still written from them below.
            break;
        }
        const std::string from = move.substr(0, 2);
        const std::string to = move.substr(2, 2);
        // Set for every move, before the legality test, so that a promotion letter does not carry
        // over to a later move. UCI sends it in lower case, the rules object gets upper case.
        chess.c0_from_engine_become =
            move.size() == 5 ? std::string(1, static_cast<char>(std::toupper(move[4]))) : "";
        if (!chess.dCanBeMoved(from, to)) {
            out << "info string illegal move '" << move << "': the position stops before it\n";
            break;
        }
        chess.doMoveTo(from, to);
        // The turn is passed here, after doMoveTo, as the other callers of the rules object do.
        chess.curMovingSide =
            chess.curMovingSide == rules::PLAYER_1 ? rules::PLAYER_2 : rules::PLAYER_1;
        ++plies;
    }
    // The number rises after each Black move. From move 10 with Black to move, one ply gives 10 +
    // (1 + 1) / 2 = 11; with White to move it gives 10 + 1 / 2 = 10.
    fen_ = withFullMove(chess.getFEN(), fullMove + (plies + (blackStarts ? 1 : 0)) / 2);
}

void UciSession::go(const std::string& rest, std::ostream& out) {
    const std::vector<std::string> parts = words(rest);
    int depth = kDefaultGoDepth;
    // Only the exact form "depth N" is read; other arguments, or an N outside 0 to 1000, leave the
    // default depth.
    if (parts.size() == 2 && parts[0] == "depth") {
        const int asked = parseCount(parts[1], 1000);
        if (asked >= 0) depth = asked;
    }
    const std::optional<std::string> answer = engine_->GetNextMove(fen_, std::nullopt, depth);
    // "0000" is the UCI null move, sent when the search returns no move.
    out << "bestmove " << answer.value_or("0000") << "\n";
}

void UciSession::perft(const std::string& rest, std::ostream& out) {
    const std::vector<std::string> parts = words(rest);
    const int depth = parts.size() == 1 ? parseCount(parts[0], 30) : -1;
    if (depth < 0) {
        out << "info string perft needs a depth from 0 to 30, for example perft 4\n";
        return;
    }
    // Loads the stored position, since an earlier command may have left another one on the
    // engine's board.
    if (!engine_->Initialize(fen_)) {
        out << "info string " << E::describe(engine_->error) << "\n";
        return;
    }
    const std::optional<std::uint64_t> count = engine_->Perft(depth);
    if (!count) {
        out << "info string " << E::describe(engine_->error) << "\n";
        return;
    }
    out << *count << "\n";
}

void UciSession::eval(std::ostream& out) {
    // Evaluate takes no position, so the board must be loaded first.
    if (!engine_->Initialize(fen_)) {
        out << "info string " << E::describe(engine_->error) << "\n";
        return;
    }
    out << engine_->Evaluate() << "\n";
}

}  // namespace chessroom::tools
