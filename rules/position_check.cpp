// The playable-position check of FEN texts from outside the game (see position_check.h).
#include "rules/position_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace chessroom::rules {

namespace {

// Square index = rank * 8 + file, rank 0 being the first rank, file 0 the a-file; '.' is empty.
using Board = std::array<char, 64>;

constexpr std::string_view kPieceLetters = "pnbrqkPNBRQK";

// Ranks are counted from 0 in the code and from 1 in the messages, so rank 7 is reported as "rank
// 8".
std::string rankName(int rank) {
    return "rank " + std::to_string(rank + 1);
}

// Reads the placement field into `board`; the problem when it is not 8 ranks of 8 squares.
std::string readPlacement(std::string_view placement, Board& board) {
    board.fill('.');
    // FEN lists the eighth rank first, so the walk starts at rank 7 and counts down while the file
    // counts up from 0.
    int rank = 7;
    int file = 0;
    for (const char c : placement) {
        if (c == '/') {
            // A rank's width is known only when its "/" arrives. The last rank has no "/" after
            // it, so the same test is repeated after the loop.
            if (file != 8) {
                return rankName(rank) + " has " + std::to_string(file) +
                       " squares; every rank has exactly 8";
            }
            // The eighth "/" takes rank from 0 to -1 and returns here, before a negative rank
            // could be used as a board index.
            if (--rank < 0) return "the placement has more than 8 ranks; a board has exactly 8";
            file = 0;
            continue;
        }
        int squares = 1;
        if (c >= '1' && c <= '8') {
            squares = c - '0';
        } else if (kPieceLetters.find(c) == std::string_view::npos) {
            return "the placement holds a character that is neither a piece letter (PNBRQK, "
                   "pnbrqk), a digit 1 to 8 nor \"/\"";
        }
        // This must come before the write below: it keeps file at 7 or less for a letter, so the
        // index stays inside the 64 squares. For "ppppppp2" the file is 7 when the digit comes,
        // and 7 + 2 = 9 is refused.
        if (file + squares > 8) {
            return rankName(rank) + " has more than 8 squares; every rank has exactly 8";
        }
        // The digit 1 also covers one square, so squares == 1 alone does not mean a piece; without
        // the second test a '1' would be stored on the board as if it were one.
        if (squares == 1 && !(c >= '1' && c <= '8')) board[rank * 8 + file] = c;
        file += squares;
    }
    // Eight ranks need seven separators, which bring rank down to 0. With six of them rank is
    // still 1, and the message reports 8 - 1 = 7 ranks.
    if (rank > 0) {
        return "the placement has " + std::to_string(8 - rank) +
               " ranks; a board has exactly 8, separated by \"/\"";
    }
    if (file != 8) {
        return rankName(rank) + " has " + std::to_string(file) +
               " squares; every rank has exactly 8";
    }
    return "";
}

// Lets the attack search probe coordinates past the edge, since holds() asks this before it
// computes an index.
bool onBoard(int rank, int file) {
    return rank >= 0 && rank < 8 && file >= 0 && file < 8;
}

char pieceOf(bool white, char lower) {
    return white ? static_cast<char>(std::toupper(static_cast<unsigned char>(lower))) : lower;
}

// True when a piece of the given colour attacks the square.
bool attackedBy(const Board& board, int square, bool white) {
    // The search runs outwards from the target: for each kind of piece it looks at the squares
    // from which such a piece would reach this one, instead of generating the moves of every
    // attacker.
    const int rank = square / 8;
    const int file = square % 8;
    const auto holds = [&](int r, int f, char lower) {
        return onBoard(r, f) && board[r * 8 + f] == pieceOf(white, lower);
    };
    // A white pawn attacks upwards, so it stands one rank below the square it attacks.
    const int pawnRank = white ? rank - 1 : rank + 1;
    // For a target on e8 (rank 7, file 4) and white attackers, pawnRank is 6, so the squares
    // probed are d7 and f7.
    if (holds(pawnRank, file - 1, 'p') || holds(pawnRank, file + 1, 'p')) return true;
    constexpr int kKnightSteps[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                        {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
    for (const auto& step : kKnightSteps) {
        if (holds(rank + step[0], file + step[1], 'n')) return true;
    }
    constexpr int kDirections[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                       {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& direction : kDirections) {
        // A direction with a zero component runs along a rank or file and is a rook's line; the
        // others are diagonals and belong to the bishop. The queen is tested on both.
        const bool straight = direction[0] == 0 || direction[1] == 0;
        const char slider = straight ? 'r' : 'b';
        int r = rank + direction[0];
        int f = file + direction[1];
        // A king reaches one square only, so it is looked for at the first step and not along the
        // rest of the line.
        if (holds(r, f, 'k')) return true;
        for (; onBoard(r, f); r += direction[0], f += direction[1]) {
            const char piece = board[r * 8 + f];
            // The continue still runs the loop's step, so the ray slides on over empty squares.
            // The first piece met ends it, because whatever stands behind that piece is blocked.
            if (piece == '.') continue;
            if (piece == pieceOf(white, slider) || piece == pieceOf(white, 'q')) return true;
            break;
        }
    }
    return false;
}

// The tally of one colour. kingSquare stays -1 without a king and holds the last one found when
// there are several, so it is meaningful only once kings is known to be 1.
struct SideCount {
    int kings = 0;
    int kingSquare = -1;
    int pawns = 0;
    int queens = 0;
    int rooks = 0;
    int bishops = 0;
    int knights = 0;

    int total() const { return kings + pawns + queens + rooks + bishops + knights; }
    // Pieces beyond the starting set, each of which must have been a pawn once.
    int promoted() const {
        // The difference is clamped at 0 so that a missing piece does not offset an extra one:
        // three queens and no rooks give 2 + 0, not 2 - 2.
        const auto beyond = [](int count, int start) { return count > start ? count - start : 0; };
        return beyond(queens, 1) + beyond(rooks, 2) + beyond(bishops, 2) + beyond(knights, 2);
    }
};

SideCount countSide(const Board& board, bool white) {
    SideCount count;
    for (int square = 0; square < 64; ++square) {
        const char piece = board[square];
        // Upper case means white, so a piece is skipped when its case disagrees with the colour
        // asked for.
        if (piece == '.' || (std::isupper(static_cast<unsigned char>(piece)) != 0) != white) {
            continue;
        }
        switch (std::tolower(static_cast<unsigned char>(piece))) {
            case 'k':
                ++count.kings;
                count.kingSquare = square;
                break;
            case 'p':
                ++count.pawns;
                break;
            case 'q':
                ++count.queens;
                break;
            case 'r':
                ++count.rooks;
                break;
            case 'b':
                ++count.bishops;
                break;
            // readPlacement lets only the six piece letters onto the board, so what is left here
            // is a knight.
            default:
                ++count.knights;
                break;
        }
    }
    return count;
}

std::string materialProblem(const SideCount& count, const std::string& side) {
    if (count.kings != 1) {
        return side + " has " + std::to_string(count.kings) +
               (count.kings == 1 ? " king" : " kings") + "; each side has exactly one king";
    }
    if (count.total() > 16) {
        return side + " has " + std::to_string(count.total()) + " pieces; a side has at most 16";
    }
    if (count.pawns > 8) {
        return side + " has " + std::to_string(count.pawns) + " pawns; a side has at most 8";
    }
    // Catches what the two limits above let through: a king, 7 pawns and 3 queens are only 11
    // pieces, but 7 pawns + 2 extra queens = 9, one more than the pawns a side starts with.
    if (count.pawns + count.promoted() > 8) {
        return side + " has " + std::to_string(count.pawns) + " pawns and " +
               std::to_string(count.promoted()) +
               " pieces beyond the starting set; every extra piece is a promoted pawn, so "
               "together they are at most 8";
    }
    return "";
}

// The side-to-move field: 'w' or 'b', white when the field is missing; nullopt when it is
// anything else.
std::optional<bool> whiteToMove(std::string_view fen, std::string_view::size_type placementEnd) {
    // Several spaces before the field are skipped. In "8/8 b - -" placementEnd is 3, the field
    // starts at 4 and ends at 5, which leaves "b".
    auto at = fen.find_first_not_of(' ', placementEnd);
    if (at == std::string_view::npos) return true;
    const auto end = fen.find(' ', at);
    const std::string_view side = fen.substr(at, end == std::string_view::npos ? end : end - at);
    if (side == "w") return true;
    if (side == "b") return false;
    return std::nullopt;
}

}  // namespace

// The tests run from the text to the board to the rules, and the first problem found is the one
// returned. The order matters: the king tests index the board by kingSquare and so need the
// material test to have passed.
std::string positionProblem(std::string_view fen) {
    if (fen.empty()) return "the FEN text is empty";
    // The reader takes the placement from the very start of the text, up to the first space.
    if (fen[0] == ' ') return "the FEN text starts with a space; it starts with the placement";
    // Without a space find gives npos, the largest value of its type, so min picks the text's
    // length and the whole text is the placement.
    const auto placementEnd = std::min(fen.find(' '), fen.size());
    Board board;
    std::string problem = readPlacement(fen.substr(0, placementEnd), board);
    if (!problem.empty()) return problem;

    const std::optional<bool> white = whiteToMove(fen, placementEnd);
    // This asks whether the optional holds a value, not whether white is to move; the colour
    // itself is read as *white below.
    if (!white) return "the side to move is neither \"w\" nor \"b\"";

    const SideCount whites = countSide(board, true);
    const SideCount blacks = countSide(board, false);
    problem = materialProblem(whites, "white");
    if (problem.empty()) problem = materialProblem(blacks, "black");
    if (!problem.empty()) return problem;

    // Rank and file are compared separately because square indexes mislead at the edge: h1 is 7
    // and a2 is 8, yet they are seven files apart.
    const int rankApart = std::abs(whites.kingSquare / 8 - blacks.kingSquare / 8);
    const int fileApart = std::abs(whites.kingSquare % 8 - blacks.kingSquare % 8);
    if (rankApart <= 1 && fileApart <= 1) return "the kings stand on neighbouring squares";

    for (int file = 0; file < 8; ++file) {
        for (const int rank : {0, 7}) {
            const char piece = board[rank * 8 + file];
            if (piece == 'p' || piece == 'P') {
                return std::string(piece == 'P' ? "a white" : "a black") + " pawn stands on " +
                       static_cast<char>('a' + file) + std::to_string(rank + 1) +
                       "; pawns never stand on the first or last rank";
            }
        }
    }

    // The side that has just moved cannot have left its own king in check.
    const SideCount& waiting = *white ? blacks : whites;
    // *white names the side to move, which is the attacker here, while the king examined belongs
    // to the other side.
    if (attackedBy(board, waiting.kingSquare, *white)) {
        return std::string(*white ? "black" : "white") + " is in check with " +
               (*white ? "white" : "black") + " to move; the side not to move is never in check";
    }
    return "";
}

}  // namespace chessroom::rules
