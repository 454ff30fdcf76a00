// Construction, FEN intake and the position hash.
#include <algorithm>
#include <climits>

#include "engine/chess_engine.h"
#include "engine/zobrist_keys.h"

namespace Mirelk::Chess::Engine {
namespace {

// The white space that a culture-invariant integer parse trims: tab .. carriage return, space.
bool isBlank(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// A decimal integer with optional blanks around it and an optional sign, as the FEN's
// counters are read. nullopt for anything else, including a value outside int.
std::optional<int> parseInteger(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    long long value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + (ch - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

// The piece code of a FEN letter, EMPTY for anything else.
int pieceOfLetter(char letter) {
    switch (letter) {
        case 'P':
        case 'p':
            return PAWN;
        case 'N':
        case 'n':
            return KNIGHT;
        case 'B':
        case 'b':
            return BISHOP;
        case 'R':
        case 'r':
            return ROOK;
        case 'Q':
        case 'q':
            return QUEEN;
        case 'K':
        case 'k':
            return KING;
        default:
            return EMPTY;
    }
}

}  // namespace

const char* describe(EngineError error) {
    switch (error) {
        case EngineError::None:
            return "no error";
        case EngineError::FenTruncated:
            return "FEN text ends before all six fields: give placement, side, castling, "
                   "en passant, half-move clock and full-move number";
        case EngineError::FenPlacementOverflow:
            return "FEN piece placement runs past square h1: give at most 64 squares";
        case EngineError::FenBadNumber:
            return "FEN half-move clock or full-move number is not a decimal integer";
        case EngineError::MoveListFull:
            return "Move list full: the search stacked more than 1280 moves";
        case EngineError::PawnOnLastRank:
            return "Pawn on its last rank: the position cannot come from a game";
        case EngineError::PlyLimit:
            return "Ply limit: the search went deeper than 31 plies";
        case EngineError::Aborted:
            return "Invalid operation: the search was aborted";
    }
    return "unknown error";
}

ChessEngine::ChessEngine(bool /*withOpeningBook*/)
    : pawnStructures(std::make_unique<PawnStructure[]>(PAWN_STRUCTURE_SLOTS)) {}

bool ChessEngine::ParseFEN(std::string_view fen) {
    const std::size_t n = fen.size();
    // Empty board.
    for (int s = 0; s < SQUARE_NO; ++s) {
        color[s] = EMPTY;
        piece[s] = EMPTY;
    }
    for (int c = LIGHT; c <= DARK; ++c) {
        occupancy[c] = 0;
        pieceMaterial[c] = 0;
        pawnMaterial[c] = 0;
        minorPieceSquareSum[c] = 0;
        for (std::uint64_t& set : pieceSquares[c]) set = 0;
    }

    // Placement, up to the first space. Digits skip squares; the twelve piece letters
    //    place a piece; any other character changes nothing, but like a letter it needs a
    //    square on the board. s is capped at 64 so a long run of digits cannot overflow it.
    std::size_t i = 0;
    int s = 0;
    for (;; ++i) {
        if (i >= n) return Fail(EngineError::FenTruncated);
        const char ch = fen[i];
        if (ch == ' ') break;
        if (ch >= '1' && ch <= '8') {
            s = std::min(s + (ch - '0'), SQUARE_NO);
            continue;
        }
        if (s >= SQUARE_NO) return Fail(EngineError::FenPlacementOverflow);
        const int p = pieceOfLetter(ch);
        if (p != EMPTY) {
            PutPiece(s, (ch >= 'A' && ch <= 'Z') ? LIGHT : DARK, p);
            ++s;
        }
    }

    // Side to move; any other letter leaves side and xside as they were.
    if (i + 1 >= n) return Fail(EngineError::FenTruncated);
    if (fen[i + 1] == 'w') {
        side = LIGHT;
        xside = DARK;
    } else if (fen[i + 1] == 'b') {
        side = DARK;
        xside = LIGHT;
    }

    // Castling from i + 3; j ends up on the space after the field.
    std::size_t j = i + 3;
    if (j >= n) return Fail(EngineError::FenTruncated);
    castle = 0;
    if (fen[j] == '-') {
        ++j;
    } else {
        for (;; ++j) {
            if (j >= n) return Fail(EngineError::FenTruncated);
            const char ch = fen[j];
            if (ch == ' ') break;
            if (ch == 'K') castle |= CASTLE_WHITE_KING;
            if (ch == 'Q') castle |= CASTLE_WHITE_QUEEN;
            if (ch == 'k') castle |= CASTLE_BLACK_KING;
            if (ch == 'q') castle |= CASTLE_BLACK_QUEEN;
        }
    }

    // En passant at j + 1: "-" or a square of two characters.
    std::size_t field = j + 1;
    if (field >= n) return Fail(EngineError::FenTruncated);
    if (fen[field] == '-') {
        ep = -1;
        field += 1;
    } else {
        if (field + 1 >= n) return Fail(EngineError::FenTruncated);
        const int file = static_cast<unsigned char>(fen[field]) - 'a';
        const int rank = '8' - static_cast<unsigned char>(fen[field + 1]);
        ep = file + 8 * rank;
        field += 2;
    }

    // Half-move clock: after the space that follows the en-passant field, up to the next
    //    space. 7. Full-move number: everything after that space.
    const std::size_t clockStart = field + 1;
    if (clockStart >= n) return Fail(EngineError::FenTruncated);
    const std::size_t clockEnd = fen.find(' ', clockStart);
    if (clockEnd == std::string_view::npos) return Fail(EngineError::FenTruncated);
    const std::optional<int> clock = parseInteger(fen.substr(clockStart, clockEnd - clockStart));
    const std::optional<int> number = parseInteger(fen.substr(clockEnd + 1));
    if (!clock || !number) return Fail(EngineError::FenBadNumber);
    fifty = *clock;
    moves = *number;
    return true;
}

bool ChessEngine::Initialize(std::string_view fen) {
    error = EngineError::None;
    if (!ParseFEN(fen)) return false;
    ply = 0;
    for (auto& row : heuristicHistory) {
        for (int& counter : row) counter = 0;
    }
    for (auto& row : pv) {
        for (Move& move : row) move = Move::Empty();
    }
    for (int& length : pvLength) length = 0;
    return true;
}

int ChessEngine::GetHashCode() const {
    std::int64_t h = 0;
    for (int s = 0; s < SQUARE_NO; ++s) {
        if (piece[s] == EMPTY) continue;
        const int kind = piece[s] + (color[s] == LIGHT ? 0 : 6);
        h ^= zobristKeys[64 * kind + s];
    }
    if (side == LIGHT) h ^= zobristKeys[ZOBRIST_WHITE_TO_MOVE];
    for (int bit = 0; bit < 4; ++bit) {
        if (castle & (1 << bit)) h ^= zobristKeys[ZOBRIST_CASTLE + bit];
    }
    if (ep >= 40 && ep <= 47) {
        h ^= zobristKeys[ZOBRIST_EP_RANK3 + ep % 8];
    } else if (ep >= 16 && ep <= 23) {
        h ^= zobristKeys[ZOBRIST_EP_RANK6 + ep % 8];
    }
    // Every key's upper half repeats its bit 31, so the fold gives the lower half or its
    // complement: never negative.
    const auto bitsOf = static_cast<std::uint64_t>(h);
    const auto folded =
        static_cast<std::uint32_t>(bitsOf) ^ static_cast<std::uint32_t>(bitsOf >> 32);
    return static_cast<int>(folded);
}

}  // namespace Mirelk::Chess::Engine
