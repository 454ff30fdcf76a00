// Replaying a game on the engine's board: the 64-bit position key, the FEN writer and move
// lookup by UCI text.
#include "engine/played_game.h"

#include <array>
#include <bit>

namespace Mirelk::Chess::Engine {
namespace {

// Fixed pseudo-random keys (splitmix64 from a constant seed), so keys are the same in every
// run: 12 piece kinds x 64 squares, then side, castle rights and en-passant files.
struct PositionKeys {
    // The index is 64 * kind + square, with white's pawn to king as kinds 0 to 5 and black's as 6
    // to 11; a black king on square 63 uses 64 * 11 + 63 = 767, the last entry.
    std::array<std::uint64_t, 12 * 64> pieces{};
    std::uint64_t blackToMove = 0;
    // Indexed by the whole four-bit mask of rights, so entry 0 (no rights) mixes in a key of its
    // own too.
    std::array<std::uint64_t, 16> castle{};
    std::array<std::uint64_t, 8> epFile{};
};

// Advances `state` through the reference, so successive calls give successive numbers; the sums
// and products wrap modulo 2^64, as unsigned arithmetic defines.
constexpr std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr PositionKeys makeKeys() {
    PositionKeys keys;
    std::uint64_t state = 0x43686573735226ULL;
    // The keys come from one running sequence, so reordering these fills or resizing an array
    // changes the keys drawn afterwards.
    for (std::uint64_t& key : keys.pieces) key = splitmix64(state);
    keys.blackToMove = splitmix64(state);
    for (std::uint64_t& key : keys.castle) key = splitmix64(state);
    for (std::uint64_t& key : keys.epFile) key = splitmix64(state);
    return keys;
}

constexpr PositionKeys kKeys = makeKeys();

// Whether a pawn of the side to move stands where it could take en passant on `ep`.
bool EnPassantTakeable(const ChessEngine& board) {
    const int ep = board.ep;
    if (ep < 0 || ep >= SQUARE_NO) return false;
    const int column = columnOf(ep);
    // White pawns take towards lower indices (from ep + 7 / ep + 9), black ones towards higher.
    const int forward = board.side == LIGHT ? 8 : -8;
    for (const int dc : {-1, 1}) {
        const int c = column + dc;
        // Without this test the index would wrap into a neighbouring row: for ep = 16 (a6), white
        // to move and dc = -1, `from` would be 16 + 8 - 1 = 23, which is h6.
        if (c < 0 || c > 7) continue;
        const int from = ep + forward + dc;
        if (from < 0 || from >= SQUARE_NO) continue;
        if (board.color[from] == board.side && board.piece[from] == PAWN) return true;
    }
    return false;
}

int CastleBitOf(char letter) {
    switch (letter) {
        case 'K':
            return CASTLE_WHITE_KING;
        case 'Q':
            return CASTLE_WHITE_QUEEN;
        case 'k':
            return CASTLE_BLACK_KING;
        default:
            return CASTLE_BLACK_QUEEN;
    }
}

// `piece` indexes the string directly, so it must lie in PAWN..KING; WriteFEN passes over empty
// squares before calling.
char LetterOf(int colour, int piece) {
    const char letter = "pnbrqk"[piece];
    return colour == LIGHT ? static_cast<char>(letter - 'a' + 'A') : letter;
}

}  // namespace

std::uint64_t PositionKey(const ChessEngine& board) {
    std::uint64_t key = 0;
    // Walks the piece sets (the board's pieces, as a scan of its squares would find them).
    for (int c = LIGHT; c <= DARK; ++c) {
        for (int p = PAWN; p <= KING; ++p) {
            const std::uint64_t* row = &kKeys.pieces[64 * (p + (c == LIGHT ? 0 : 6))];
            // `set & (set - 1)` clears the lowest set bit: from binary 1010 the loop takes square
            // 1, then 1000 leaves square 3, then the set is empty.
            for (SquareSet set = board.Pieces(c, p); set != 0; set &= set - 1) {
                key ^= row[std::countr_zero(set)];
            }
        }
    }
    if (board.side == DARK) key ^= kKeys.blackToMove;
    key ^= kKeys.castle[board.castle & 15];
    if (EnPassantTakeable(board)) key ^= kKeys.epFile[columnOf(board.ep)];
    // Neither `fifty` nor the move number enters the key, so a position that comes up again later
    // gets the same key.
    return key;
}

std::string WriteFEN(const ChessEngine& board, int fullMove) {
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int gap = 0;
        for (int column = 0; column < 8; ++column) {
            const int s = 8 * row + column;
            // An empty square shows as a piece value outside PAWN..KING. The run counted in `gap`
            // is written before the next piece or at the row's end, so a lone white king on column
            // 4 gives "4K3".
            if (board.piece[s] < PAWN || board.piece[s] > KING) {
                ++gap;
                continue;
            }
            if (gap > 0) fen.push_back(static_cast<char>('0' + gap));
            gap = 0;
            fen.push_back(LetterOf(board.color[s], board.piece[s]));
        }
        if (gap > 0) fen.push_back(static_cast<char>('0' + gap));
        if (row < 7) fen.push_back('/');
    }
    fen += board.side == LIGHT ? " w " : " b ";
    std::string rights;
    if (board.castle & CASTLE_WHITE_KING) rights += 'K';
    if (board.castle & CASTLE_WHITE_QUEEN) rights += 'Q';
    if (board.castle & CASTLE_BLACK_KING) rights += 'k';
    if (board.castle & CASTLE_BLACK_QUEEN) rights += 'q';
    fen += rights.empty() ? "-" : rights;
    fen += ' ';
    // The square is written whether or not a pawn can take there, unlike in PositionKey. Square 44
    // is row 5, column 4, which gives "e3".
    if (board.ep >= 0 && board.ep < SQUARE_NO) {
        fen.push_back(static_cast<char>('a' + columnOf(board.ep)));
        fen.push_back(static_cast<char>('8' - rowOf(board.ep)));
    } else {
        fen += '-';
    }
    fen += ' ' + std::to_string(board.fifty) + ' ' + std::to_string(fullMove);
    return fen;
}

Move FindLegalMove(ChessEngine& board, std::string_view text) {
    if (!board.GeneratePlyMoves()) return Move::Empty();
    for (int i = board.MoveBegin(board.ply); i < board.MoveEnd(board.ply); ++i) {
        const Move move = board.moveList[i].move;
        if (move.ToString() != text) continue;
        // The generated list can hold moves that Make refuses, so the match is tried on the board.
        // A refused Make needs no TakeBack, and the answer is then empty without looking further.
        if (!board.Make(move)) return Move::Empty();
        board.TakeBack();
        return move;
    }
    return Move::Empty();
}

bool HasLegalMove(ChessEngine& board) {
    if (!board.GeneratePlyMoves()) return false;
    for (int i = board.MoveBegin(board.ply); i < board.MoveEnd(board.ply); ++i) {
        if (!board.Make(board.moveList[i].move)) continue;
        board.TakeBack();
        return true;
    }
    return false;
}

std::string ImpossibleCastling(const ChessEngine& board) {
    struct Right {
        int bit;
        char letter;
        int colour;
        int kingSquare;
        int rookSquare;
    };
    static constexpr Right kRights[] = {
        {CASTLE_WHITE_KING, 'K', LIGHT, E1, H1},
        {CASTLE_WHITE_QUEEN, 'Q', LIGHT, E1, A1},
        {CASTLE_BLACK_KING, 'k', DARK, E8, H8},
        {CASTLE_BLACK_QUEEN, 'q', DARK, E8, A8},
    };
    const auto holds = [&board](int square, int colour, int piece) {
        return board.color[square] == colour && board.piece[square] == piece;
    };
    std::string letters;
    for (const Right& right : kRights) {
        if ((board.castle & right.bit) == 0) continue;
        // A missing king costs its colour both rights, a missing rook just one: with "KQ" set, the
        // king on e1 and a white rook on a1 but none on h1, the result is "K".
        if (!holds(right.kingSquare, right.colour, KING) ||
            !holds(right.rookSquare, right.colour, ROOK)) {
            letters.push_back(right.letter);
        }
    }
    return letters;
}

PlayedGame::PlayedGame() {
    std::string ignored;
    Start(START_FEN, ignored);
}

bool PlayedGame::Start(std::string_view fen, std::string& error) {
    earlierKeys_.clear();
    error.clear();
    if (!board_.Initialize(fen)) {
        error = describe(board_.error);
        board_.Initialize(START_FEN);
    }
    fullMove_ = board_.moves < 1 ? 1 : board_.moves;
    droppedCastling_ = ImpossibleCastling(board_);
    // The castle field is a plain number of the board, outside its piece sets.
    for (const char letter : droppedCastling_) board_.castle &= ~CastleBitOf(letter);
    // Written after the impossible rights are cleared, so the text does not hand them on to a
    // reader of Fen().
    fen_ = WriteFEN(board_, fullMove_);
    return error.empty();
}

bool PlayedGame::Play(std::string_view text) {
    const Move move = FindLegalMove(board_, text);
    if (move.IsEmpty()) return false;
    // Taken before Make, so this is the key of the position being left. FindLegalMove has already
    // made this move and taken it back, which is why the result of Make is not tested below.
    earlierKeys_.push_back(PositionKey(board_));
    board_.Make(move);
    // The turn has passed by now, so white to move means black has just moved: from the start
    // position the number stays 1 after e2e4 and becomes 2 after e7e5. It must be updated before
    // the FEN is written.
    if (board_.side == LIGHT) ++fullMove_;
    fen_ = WriteFEN(board_, fullMove_);
    // Back to ply 0, so a game of any length fits the engine's per-ply arrays.
    board_.Initialize(fen_);
    return true;
}

}  // namespace Mirelk::Chess::Engine
