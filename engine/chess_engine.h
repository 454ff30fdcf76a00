// ChessEngine: the computer opponent. It keeps its own 64-square board, reads the position
// from FEN text on every request, searches it with iterative-deepening alpha-beta and
// answers one move as coordinate text.
//
// Invariants of the position: every square whose colour is EMPTY has piece EMPTY and the
// reverse; xside == 1 - side after a valid FEN; between a successful Make and its TakeBack
// the board is the child position and ply is one higher. After a request the board is the
// parsed position again and ply is 0.
//
// Nothing here throws, and nothing allocates during a search. Errors are status values:
// ParseFEN and the generators return false (the reason is in `error`), and a search that
// fails (move stack full, abort) unwinds through its callers, taking every move back.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_constants.h"
#include "engine/move.h"
#include "engine/obook_mem.h"

namespace Mirelk::Chess::Engine {

// Why the last ParseFEN, generator call or search failed. The texts are what the log shows.
enum class EngineError {
    None,
    FenTruncated,
    FenPlacementOverflow,
    FenBadNumber,
    MoveListFull,
    PawnOnLastRank,
    PlyLimit,
    Aborted,
};

const char* describe(EngineError error);

class ChessEngine {
  public:
    // The argument is kept for the callers' sake and not used: the book is always there.
    explicit ChessEngine(bool withOpeningBook = false);
    ChessEngine(const ChessEngine&) = delete;
    ChessEngine& operator=(const ChessEngine&) = delete;

    // ---- Requests -------------------------------------------------------------------

    // The engine's move for the position `fen` at level `depth` (1 Easy .. 4 Hard, limited
    // to 1..10), as "e2e4" / "e7e8q" text. During the first five full moves the opening book
    // answers when it knows the position. `repetitionMoveCandidate` ("e2e4" form, or nullopt)
    // names a root move that the search scores as a draw.
    // Answers std::nullopt when the FEN is malformed, when the side to move has no legal move,
    // or when a request is already running; a search error is logged and answered with the
    // best move found so far (nullopt when none). The engine is ready for the next request
    // in every case.
    std::optional<std::string> GetNextMove(std::string_view fen,
                                           std::optional<std::string_view> repetitionMoveCandidate,
                                           int depth);

    // Clears `thinking`; a running search stops at its next node. Safe from another thread.
    void AbortMove();

    // ---- Position and move machinery (also used by the book generator and the tools) --

    // Sets color, piece, side, xside, castle, ep, fifty and moves from FEN text. Does not
    // validate the position. False, with `error` saying why, when the text ends before a
    // field, the placement runs past h1, or a counter is not a decimal integer; the board
    // is then unspecified until the next successful parse.
    bool ParseFEN(std::string_view fen);
    // ParseFEN, then clears ply, heuristicHistory, pv and pvLength.
    bool Initialize(std::string_view fen);

    // The position hash in 0..2147483647; covers pieces, side, castle bits and en passant.
    int GetHashCode() const;

    // Appends the pseudo-legal moves (or only captures and promotions) of `side` at the
    // current ply to moveList[moveIndexList[ply] .. moveIndexList[ply + 1]). False when the
    // stack is full, the ply is too deep or a pawn stands on its last rank.
    bool GeneratePlyMoves();
    bool GeneratePlyCaptureMoves();
    void AddPlyMove(int from, int to, int bits);
    void AddPlyPromotionMove(int from, int to, int bits);

    // Makes the move; false (and the position unchanged) when it is illegal.
    bool Make(Move move);
    // Undoes the last move made by a successful Make.
    void TakeBack();

    // Whether the king of colour s is attacked; true when colour s has no king.
    bool InCheck(int s) const;
    // Whether any piece of colour s attacks `square` (empty or occupied).
    bool Attacks(int square, int s) const;

    // The static score of the position for the side to move, in hundredths of a pawn.
    int Evaluate();

    // The number of legal move sequences of `depth` plies from the current position, counted
    // with GeneratePlyMoves, Make and TakeBack. nullopt when depth is outside 0..30 - ply or
    // the generator fails.
    std::optional<std::uint64_t> Perft(int depth);

    // The squares of colour c's pieces of kind p (PAWN..KING), and of all of colour c's pieces;
    // read-only views for evaluations of other searches.
    SquareSet Pieces(int c, int p) const { return pieceSquares[c][p]; }
    SquareSet Occupied(int c) const { return occupancy[c]; }

    // The moves of ply p are moveList[MoveBegin(p) .. MoveEnd(p)).
    int MoveBegin(int p) const { return moveIndexList[p]; }
    int MoveEnd(int p) const { return moveIndexList[p + 1]; }

    // ---- State (public like every component's, for tools and tests) ----------------
    // Read the board freely, but change it only through ParseFEN, Make and TakeBack: they
    // keep the square sets and material of the private part in step with color and piece.

    int pawnRank[2][10] = {};  // evaluation scratch: row of the rearmost pawn per file + 1
    int pieceMat[2] = {};      // evaluation scratch: material other than pawns
    int pawnMat[2] = {};       // evaluation scratch: pawn material
    int color[SQUARE_NO] = {};
    int piece[SQUARE_NO] = {};
    int side = LIGHT;
    int xside = DARK;
    int castle = 0;
    int ep = -1;
    int fifty = 0;
    int ply = 0;
    int moves = 0;
    int heuristicHistory[SQUARE_NO][SQUARE_NO] = {};
    HistoryMove history[MAX_PLY] = {};
    Move repMove;
    OBookMem obookmem;
    ValuedMove moveList[MAX_MOV] = {};
    int moveIndexList[MAX_PLY] = {};  // [0] stays 0; nothing writes it
    Move pv[MAX_PLY][MAX_PLY] = {};
    int pvLength[MAX_PLY] = {};
    bool followPV = false;
    std::atomic<bool> thinking{false};

    // The reason of the last failure; None after a successful request.
    EngineError error = EngineError::None;
    // Nodes (Search and QuiescentSearch entries) of the last request, for the benchmarks.
    std::uint64_t searchNodes = 0;

  private:
    // Square sets kept in step with color and piece by PutPiece and ClearSquare (the only
    // writers of the board): the squares of each colour, and of each colour's pieces of each
    // kind. Walking a set from its lowest bit visits squares in index order, as a scan of
    // 0..63 would, so every loop over a set keeps the order of the board scan.
    std::uint64_t occupancy[2] = {};
    std::uint64_t pieceSquares[2][6] = {};
    // Material per colour, kept the same way: pieces other than pawns, and pawns.
    int pieceMaterial[2] = {};
    int pawnMaterial[2] = {};
    int minorPieceSquareSum[2] = {};  // knight and bishop table terms (minorPieceSquare)

    // The pawn terms of Evaluate are a function of the two pawn sets alone, so they are
    // remembered per pawn structure: pawnRank, each side's pawn term sum and, filled when first
    // needed, the king shelter terms by colour and king column (bit 8 * colour + column of
    // shelterKnown). An entry is used only when both sets match exactly; an empty entry holds
    // sets no board can have. The table is allocated once, by the constructor.
    struct PawnStructure {
        std::uint64_t white = ~std::uint64_t{0};
        std::uint64_t black = ~std::uint64_t{0};
        std::int8_t rank[2][10] = {};
        std::int16_t score[2] = {};
        std::uint16_t shelterKnown = 0;
        std::int16_t shelter[2][8] = {};
    };
    static constexpr int PAWN_STRUCTURE_SLOTS = 8192;  // a power of two
    std::unique_ptr<PawnStructure[]> pawnStructures;
    PawnStructure& EvaluatePawns();
    PawnStructure* currentPawns = nullptr;  // the entry of the Evaluate under way
    int KingShelter(int column, int c);

    void ClearSquare(int s) {
        const int c = color[s];
        if (c != EMPTY) {
            const std::uint64_t keep = ~(std::uint64_t{1} << s);
            occupancy[c] &= keep;
            const int p = piece[s];
            if (p >= PAWN && p <= KING) {
                pieceSquares[c][p] &= keep;
                (p == PAWN ? pawnMaterial : pieceMaterial)[c] -= pieceValue[p];
                minorPieceSquareSum[c] -= minorPieceSquare[c][p][s];
            }
        }
        color[s] = EMPTY;
        piece[s] = EMPTY;
    }
    // c is LIGHT or DARK and p a piece code.
    void PutPiece(int s, int c, int p) {
        ClearSquare(s);
        const std::uint64_t bit = std::uint64_t{1} << s;
        occupancy[c] |= bit;
        if (p >= PAWN && p <= KING) {
            pieceSquares[c][p] |= bit;
            (p == PAWN ? pawnMaterial : pieceMaterial)[c] += pieceValue[p];
            minorPieceSquareSum[c] += minorPieceSquare[c][p][s];
        }
        color[s] = c;
        piece[s] = p;
    }
    // Moves the piece on `from` to the empty square `to`; its material does not change.
    void MovePiece(int from, int to) {
        const int c = color[from];
        const int p = piece[from];
        const std::uint64_t both = (std::uint64_t{1} << from) | (std::uint64_t{1} << to);
        occupancy[c] ^= both;
        if (p >= PAWN && p <= KING) {
            pieceSquares[c][p] ^= both;
            minorPieceSquareSum[c] += minorPieceSquare[c][p][to] - minorPieceSquare[c][p][from];
        }
        color[to] = c;
        piece[to] = p;
        color[from] = EMPTY;
        piece[from] = EMPTY;
    }
    static int PopLowest(std::uint64_t& set) {
        const int s = std::countr_zero(set);
        set &= set - 1;
        return s;
    }

    void Think(int depth);
    int Search(int alpha, int beta, int depth, bool easyMode);
    int QuiescentSearch(int alpha, int beta, bool easyMode);
    void SortPV();
    void QuickSortMoveList(int from, int to);
    int PartitionMoveList(int from, int to);
    bool NonIncreasing(int from, int to) const;
    void UpdatePV(Move move);

    int EvalLightPawn(int square) const;
    int EvalDarkPawn(int square) const;
    int EvalLightKing(int square);
    int EvalDarkKing(int square);
    int EvalLightKingPawn(int file) const;
    int EvalDarkKingPawn(int file) const;
    // A middle-game king's shelter on that column: its pawn shield (files a-c or f-h) or the
    // open files around it (files d and e). A function of the pawn structure alone.
    int ShelterTerm(int column, bool dark) const;

    bool Fail(EngineError why) {
        error = why;
        return false;
    }
    bool Failed() const { return error != EngineError::None; }
    // Prepares moveIndexList[ply + 1] for a generator; false when the ply is too deep.
    bool BeginPly();
    template <bool kAllMoves>
    bool GenerateMoves();
    void PerftCount(int depth, std::uint64_t& count);
};

}  // namespace Mirelk::Chess::Engine
