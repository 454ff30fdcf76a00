/*
 * Turns FEN text into a six-field form and stops at the first problem found. CheckFen splits the
 * text, fills in absent counters and rejoins the fields, then runs three stages from cheap to
 * costly: the field syntax, the rules check and a trial read by an engine. Each stage runs only
 * when the one before it found nothing, so later ones can rely on well-formed fields.
 */
#include "tools/uci/fen_check.h"

#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/chess_engine.h"
#include "rules/position_check.h"
#include "tools/uci/go_command.h"

namespace chessroom::tools {
namespace {

namespace E = Mirelk::Chess::Engine;

// What is wrong with the placement field, "" when it is eight ranks of eight squares.
std::string PlacementProblem(const std::string& placement) {
    // Counts the slashes passed, so eight full ranks end at 7 with 8 squares in the last.
    int rank = 0;
    int squares = 0;
    for (const char ch : placement) {
        if (ch == '/') {
            // Leaving here keeps squares different from 8, so the test after the loop reports the
            // short rank.
            if (squares != 8) break;
            ++rank;
            squares = 0;
        } else if (ch >= '1' && ch <= '8') {
            squares += ch - '0';
        } else if (ch != '\0' && std::strchr("pnbrqkPNBRQK", ch) != nullptr) {
            // strchr also finds the terminating zero of its string, hence the separate test for a
            // zero byte.
            ++squares;
        } else {
            return "the placement has " + Quote(std::string(1, ch)) +
                   ", which is no piece letter (PNBRQK, pnbrqk) or count 1 to 8";
        }
        if (squares > 8) break;
    }
    if (rank != 7 || squares != 8) {
        return "the placement needs eight ranks of eight squares each, separated by '/'";
    }
    return "";
}

// A whole number in low..high, or nothing.
bool ReadNumber(const std::string& text, long long low, long long high, long long& value) {
    // The end test refuses trailing text such as "12x"; a number too large for the type fails
    // through ec.
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end && value >= low && value <= high;
}

// Needs all six fields present, since it indexes them unchecked.
std::string FieldProblem(const std::vector<std::string>& fields) {
    if (std::string problem = PlacementProblem(fields[0]); !problem.empty()) return problem;
    if (fields[1] != "w" && fields[1] != "b") return "the side to move is 'w' or 'b'";
    if (fields[2] != "-" && fields[2].find_first_not_of("KQkq") != std::string::npos) {
        return "the castling field is '-' or some of K, Q, k, q";
    }
    const std::string& ep = fields[3];
    // The side was checked above, so anything but "w" is black here: "e3" passes only with "b".
    if (ep != "-" && !(ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' &&
                       (ep[1] == (fields[1] == "w" ? '6' : '3')))) {
        return "the en-passant field is '-' or the square behind the pawn just moved (rank 6 "
               "when white is to move, rank 3 when black is)";
    }
    long long value = 0;
    if (!ReadNumber(fields[4], 0, 9999, value)) {
        return "the half-move clock is a whole number from 0 to 9999";
    }
    if (!ReadNumber(fields[5], 1, 999999, value)) {
        return "the full-move number is a whole number from 1 to 999999";
    }
    return "";
}

}  // namespace

FenCheck CheckFen(const std::string& fen) {
    FenCheck check;
    std::istringstream in(fen);
    std::vector<std::string> fields;
    for (std::string field; in >> field;) fields.push_back(field);
    if (fields.size() < 4 || fields.size() > 6) {
        check.problem =
            "a FEN has 4 to 6 fields (placement, side, castling, en passant, "
            "half-move clock, full-move number), this one has " +
            std::to_string(fields.size());
        return check;
    }
    // The order matters: four fields gain "0" and then "1", five gain only the "1".
    if (fields.size() < 5) fields.push_back("0");
    if (fields.size() < 6) fields.push_back("1");
    for (const std::string& field : fields) check.fen += (check.fen.empty() ? "" : " ") + field;
    check.problem = FieldProblem(fields);
    if (check.problem.empty()) check.problem = rules::positionProblem(check.fen);
    if (!check.problem.empty()) return check;
    // A local engine does the reading, so no caller's board changes.
    E::ChessEngine reader(false);
    if (!reader.ParseFEN(check.fen)) check.problem = E::describe(reader.error);
    return check;
}

}  // namespace chessroom::tools
