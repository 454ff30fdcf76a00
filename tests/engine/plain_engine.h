// A plain engine for cross-checking: the same board, generator, evaluation and search written
// out the direct way, with whole-board scans, ray walks and no remembered pawn structures or
// square sets. The production engine must give the same generated lists, scores, node counts
// and answers; any shortcut that changes an answer shows up as a difference against this one.
//
// It reads only well-formed FEN text and stops (failed = true) on anything it cannot search,
// so the tests feed it game-like positions only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine_constants.h"
#include "engine/move.h"
#include "engine/zobrist_keys.h"

namespace Mirelk::Chess::Engine::testing {

// Holds one chess position in plain 64-entry arrays and picks a move by iterative-deepening
// alpha-beta search. GetNextMove sets the position up and calls Search with growing depth; Search
// hands over to Quiescent at depth 0, and both get their scores from Evaluate. Each node runs
// Generate, sorts its slice of the shared move list, then pairs each successful Make with a
// TakeBack. Generated moves may leave the king in check, and Make is what rejects them. All
// methods work on the same board, ply and side fields, so a Make without its TakeBack corrupts
// everything above it.
class PlainEngine {
  public:
    // Index 0 is a8 and 63 is h1, so e2 is 52 and light pawns move towards lower indexes. An empty
    // square holds EMPTY in both color and piece, and the two must change together.
    int color[64] = {};
    int piece[64] = {};
    // castle adds 1 and 2 for light's king and queen side, 4 and 8 for dark's. ep is the square
    // behind a pawn that just moved two steps, or -1. xside is the opponent of side.
    int side = LIGHT, xside = DARK, castle = 0, ep = -1, fifty = 0, ply = 0, moves = 0;
    int heuristicHistory[64][64] = {};
    // Entry ply holds what Make cannot recompute later: the move, the captured piece and the
    // castling, en-passant and fifty values from before it.
    HistoryMove history[MAX_PLY] = {};
    Move repMove;
    ValuedMove moveList[MAX_MOV] = {};
    // The moves of ply p lie in moveList from moveIndexList[p] up to, but not including,
    // moveIndexList[p + 1]. Entry 0 stays 0, and each Generate starts where the ply above ended.
    int moveIndexList[MAX_PLY] = {};
    // pv[p] holds the best line found from ply p, stored from index p up to pvLength[p] - 1, so
    // pv[0][0] is the move to play.
    Move pv[MAX_PLY][MAX_PLY] = {};
    int pvLength[MAX_PLY] = {};
    bool followPV = false;
    bool failed = false;
    std::uint64_t nodes = 0;
    // Castling scored like any move onto an occupied square (1000005 while the knight or
    // bishop still stands on g1/c1) instead of by its history counter.
    bool castleScoredAsCapture = false;

    // Expects all six FEN fields separated by single spaces. The scans have no end-of-text check
    // and rely on those spaces to stop. A '/' matches neither a digit nor a letter and is skipped,
    // since s already runs on to the next row.
    void ParseFEN(std::string_view fen) {
        for (int s = 0; s < 64; ++s) color[s] = piece[s] = EMPTY;
        std::size_t i = 0;
        int s = 0;
        for (; fen[i] != ' '; ++i) {
            const char ch = fen[i];
            if (ch >= '1' && ch <= '8') {
                s += ch - '0';
                continue;
            }
            const std::string_view letters = "pnbrqk";
            const char lower = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
            const std::size_t p = letters.find(lower);
            if (p != std::string_view::npos) {
                piece[s] = static_cast<int>(p);
                color[s] = ch >= 'A' && ch <= 'Z' ? LIGHT : DARK;
                ++s;
            }
        }
        if (fen[i + 1] == 'w') side = LIGHT, xside = DARK;
        if (fen[i + 1] == 'b') side = DARK, xside = LIGHT;
        // i is the space after the board, so i + 1 is the side and i + 3 the first castling
        // character. "KQkq" adds up to 1 + 2 + 4 + 8 = 15.
        std::size_t j = i + 3;
        castle = 0;
        if (fen[j] == '-') {
            ++j;
        } else {
            for (; fen[j] != ' '; ++j) {
                castle += fen[j] == 'K'   ? 1
                          : fen[j] == 'Q' ? 2
                          : fen[j] == 'k' ? 4
                          : fen[j] == 'q' ? 8
                                          : 0;
            }
        }
        std::size_t field = j + 1;
        if (fen[field] == '-') {
            ep = -1;
            field += 1;
        } else {
            // For "e3" this gives 4 + 8 * 5 = 44.
            ep = (fen[field] - 'a') + 8 * ('8' - fen[field + 1]);
            field += 2;
        }
        const std::size_t end = fen.find(' ', field + 1);
        fifty = std::stoi(std::string(fen.substr(field + 1, end - field - 1)));
        moves = std::stoi(std::string(fen.substr(end + 1)));
    }

    // Clears the history counters and best lines so that earlier searches cannot influence move
    // order. The failed flag is not reset here.
    void Initialize(std::string_view fen) {
        ParseFEN(fen);
        ply = 0;
        for (auto& row : heuristicHistory)
            for (int& v : row) v = 0;
        for (auto& row : pv)
            for (Move& m : row) m = Move::Empty();
        for (int& v : pvLength) v = 0;
    }

    // Computed from the whole board on each call. Every piece and colour pair has a block of 64
    // keys, dark pieces six blocks after light ones: a light knight (1) on e4 (36) uses key 100, a
    // dark one key 484.
    int GetHashCode() const {
        std::int64_t h = 0;
        for (int s = 0; s < 64; ++s) {
            if (piece[s] != EMPTY)
                h ^= zobristKeys[64 * (piece[s] + (color[s] == LIGHT ? 0 : 6)) + s];
        }
        if (side == LIGHT) h ^= zobristKeys[768];
        if (castle & 1) h ^= zobristKeys[769];
        if (castle & 2) h ^= zobristKeys[770];
        if (castle & 4) h ^= zobristKeys[771];
        if (castle & 8) h ^= zobristKeys[772];
        // Only en-passant squares on the third and sixth ranks are hashed, each rank with its own
        // eight keys: e3 (44) uses key 785 and e6 (20) key 777.
        if (ep >= 40 && ep <= 47) {
            h ^= zobristKeys[781 + ep % 8];
        } else if (ep >= 16 && ep <= 23) {
            h ^= zobristKeys[773 + ep % 8];
        }
        const auto bits = static_cast<std::uint64_t>(h);
        // Folds the 64-bit key into 32 bits by XOR of its two halves.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^
                                         static_cast<std::uint32_t>(bits >> 32));
    }

    // ---- Generation ---------------------------------------------------------------------

    void AddPlyMove(int from, int to, int bits) {
        // A pawn reaching the last row becomes four moves, knight to queen, scored 1000010 to
        // 1000040. A capture made while promoting gets no extra score.
        if ((bits & 16) && (side == LIGHT ? to <= 7 : to >= 56)) {
            for (int promote = KNIGHT; promote <= QUEEN; ++promote) {
                ValuedMove& e = Append();
                e.move = Move{u8(from), u8(to), u8(promote), u8(bits | 32)};
                e.score = 1000000 + 10 * promote;
            }
            return;
        }
        ValuedMove& e = Append();
        e.move = Move{u8(from), u8(to), 0, u8(bits)};
        // Captures rank by victim first, then by cheapest attacker: pawn takes queen scores
        // 1000040, queen takes pawn 999996. An en-passant target square is empty, so that move is
        // scored by its history counter like a quiet one.
        const bool capture = color[to] != EMPTY && (castleScoredAsCapture || !(bits & 2));
        e.score = capture ? 1000000 + 10 * piece[to] - piece[from] : heuristicHistory[from][to];
    }

    void Generate(bool all) {
        // Opens an empty slice for this ply; Append then moves its end forward. With all false
        // only captures, promotions and en passant are listed, which is what Quiescent wants.
        moveIndexList[ply + 1] = moveIndexList[ply];
        for (int i = 0; i < 64; ++i) {
            if (color[i] != side) continue;
            if (piece[i] == PAWN) {
                // Walked on the 10x12 board: the two diagonals (towards the a-file first), the
                // step ahead, then the double step from the home row. Without `all` only the
                // step onto the last row and the captures.
                const int ahead = side == LIGHT ? -10 : 10;
                const int homeRow = side == LIGHT ? 6 : 1;
                const int lastRow = side == LIGHT ? 0 : 7;
                for (const int diagonal : {ahead - 1, ahead + 1}) {
                    const int n = mailbox[mailbox64[i] + diagonal];
                    if (n != -1 && color[n] == xside) AddPlyMove(i, n, MOVE_PAWN | MOVE_CAPTURE);
                }
                const int step = mailbox[mailbox64[i] + ahead];
                if (step != -1 && color[step] == EMPTY && (all || step / 8 == lastRow)) {
                    AddPlyMove(i, step, MOVE_PAWN);
                    const int twoSteps = mailbox[mailbox64[step] + ahead];
                    // The home-row test has to come before the board access: from other rows the
                    // second step can leave the board, and twoSteps would then be -1.
                    if (all && i / 8 == homeRow && color[twoSteps] == EMPTY)
                        AddPlyMove(i, twoSteps, MOVE_PAWN | MOVE_PAWN_DOUBLE);
                }
                continue;
            }
            const int p = piece[i];
            for (int j = 0; j < offsets[p]; ++j) {
                // Follows one direction until the edge, a piece, or, for pieces that do not slide,
                // the first step. Empty squares are walked even when all is false, because a
                // capture may lie behind them.
                for (int n = i;;) {
                    n = mailbox[mailbox64[n] + offset[p][j]];
                    if (n == -1) break;
                    if (color[n] != EMPTY) {
                        if (color[n] == xside) AddPlyMove(i, n, 1);
                        break;
                    }
                    if (all) AddPlyMove(i, n, 0);
                    if (!slide[p]) break;
                }
            }
        }
        // Only the rights are tested here. Make checks that the path is empty, the rook present
        // and the king's squares free from attack.
        if (all) {
            if (side == LIGHT) {
                if (castle & 1) AddPlyMove(60, 62, 2);
                if (castle & 2) AddPlyMove(60, 58, 2);
            } else {
                if (castle & 4) AddPlyMove(4, 6, 2);
                if (castle & 8) AddPlyMove(4, 2, 2);
            }
        }
        // The column tests stop wrap-around: with ep on a6 (16), ep + 7 would be h6. For e6 (20)
        // the candidates are d5 (27) and f5 (29). The bits 21 are capture 1, en passant 4 and pawn
        // 16.
        if (ep != -1) {
            const int column = ep % 8;
            const int mover = side;
            const auto pawnAt = [&](int s) { return color[s] == mover && piece[s] == PAWN; };
            if (side == LIGHT) {
                if (column != 0 && pawnAt(ep + 7)) AddPlyMove(ep + 7, ep, 21);
                if (column != 7 && pawnAt(ep + 9)) AddPlyMove(ep + 9, ep, 21);
            } else {
                if (column != 0 && pawnAt(ep - 9)) AddPlyMove(ep - 9, ep, 21);
                if (column != 7 && pawnAt(ep - 7)) AddPlyMove(ep - 7, ep, 21);
            }
        }
    }

    // ---- Make and take back -------------------------------------------------------------

    bool Attacks(int sq, int s) const {
        // Answers whether colour s attacks the square, whatever stands on it. The target is
        // compared before the blocker test, so an occupied square can be found attacked. Pins are
        // ignored, as a pinned piece still guards squares against a king.
        for (int i = 0; i < 64; ++i) {
            if (color[i] != s) continue;
            const int column = i % 8;
            if (piece[i] == PAWN) {
                if (s == LIGHT && ((column != 0 && i - 9 == sq) || (column != 7 && i - 7 == sq)))
                    return true;
                if (s == DARK && ((column != 0 && i + 7 == sq) || (column != 7 && i + 9 == sq)))
                    return true;
                continue;
            }
            const int p = piece[i];
            for (int j = 0; j < offsets[p]; ++j) {
                for (int n = i;;) {
                    n = mailbox[mailbox64[n] + offset[p][j]];
                    if (n == -1) break;
                    if (n == sq) return true;
                    if (color[n] != EMPTY || !slide[p]) break;
                }
            }
        }
        return false;
    }

    bool InCheck(int s) const {
        for (int i = 0; i < 64; ++i) {
            if (piece[i] == KING && color[i] == s) return Attacks(i, s ^ 1);
        }
        // A side without a king counts as in check, so Make refuses each of its moves.
        return true;
    }

    // Returns false with the position unchanged when the move is illegal. The move bits are 1
    // capture, 2 castling, 4 en passant, 8 double pawn step, 16 pawn move and 32 promotion.
    bool Make(Move m) {
        const int from = m.from, to = m.to;
        if (m.bits & 2) {
            // All castling tests run before anything is changed, so these early returns need no
            // undo. On the queen side the b-file square must be empty but may be attacked, since
            // the king does not cross it.
            if (InCheck(side)) return false;
            int rookFrom = 0, rookTo = 0;
            const auto empty = [&](int s) { return color[s] == EMPTY; };
            switch (to) {
                case 62:
                    if (!empty(61) || !empty(62) || Attacks(61, xside) || Attacks(62, xside))
                        return false;
                    rookFrom = 63, rookTo = 61;
                    break;
                case 58:
                    if (!empty(57) || !empty(58) || !empty(59) || Attacks(58, xside) ||
                        Attacks(59, xside))
                        return false;
                    rookFrom = 56, rookTo = 59;
                    break;
                case 2:
                    if (!empty(1) || !empty(2) || !empty(3) || Attacks(2, xside) ||
                        Attacks(3, xside))
                        return false;
                    rookFrom = 0, rookTo = 3;
                    break;
                default:
                    if (!empty(5) || !empty(6) || Attacks(5, xside) || Attacks(6, xside))
                        return false;
                    rookFrom = 7, rookTo = 5;
                    break;
            }
            if (empty(rookFrom)) return false;
            color[rookTo] = color[rookFrom];
            piece[rookTo] = piece[rookFrom];
            color[rookFrom] = piece[rookFrom] = EMPTY;
        }
        // Must be saved before the target square and the rights are overwritten. For en passant
        // the stored capture is EMPTY, because the pawn taken stands elsewhere.
        history[ply] = HistoryMove{m, piece[to], castle, ep, fifty};
        ++ply;
        // Both squares are masked because a right can be lost at either end of a move, for
        // instance when a rook is captured on its corner.
        castle &= castleMask[from] & castleMask[to];
        // Set after every double step, whether or not an enemy pawn can use it: e2e4 lands on 36
        // and gives 44.
        ep = (m.bits & 8) ? (side == LIGHT ? to + 8 : to - 8) : -1;
        fifty = (m.bits & 17) ? 0 : fifty + 1;
        color[to] = side;
        piece[to] = (m.bits & 32) ? m.promote : piece[from];
        color[from] = piece[from] = EMPTY;
        // The captured pawn stands one row behind the target: light taking on e6 (20) removes e5
        // (28). This reads side, so it must come before the swap.
        if (m.bits & 4) {
            const int s = side == LIGHT ? to + 8 : to - 8;
            color[s] = piece[s] = EMPTY;
        }
        std::swap(side, xside);
        // After the swap xside is the player who just moved. If that king is attacked, the
        // completed move is undone through the normal TakeBack, which also restores ply and side.
        if (InCheck(xside)) {
            TakeBack();
            return false;
        }
        return true;
    }

    void TakeBack() {
        // Swapping first makes side the mover again, which all the restoring below depends on.
        std::swap(side, xside);
        --ply;
        const HistoryMove& h = history[ply];
        const Move m = h.move;
        castle = h.castle;
        ep = h.ep;
        fifty = h.fifty;
        color[m.from] = side;
        // The moved piece is read from the target before that square is cleared or refilled. A
        // promoted piece goes back as a pawn.
        piece[m.from] = (m.bits & 32) ? PAWN : piece[m.to];
        if (h.capture == EMPTY) {
            color[m.to] = piece[m.to] = EMPTY;
        } else {
            color[m.to] = xside;
            piece[m.to] = h.capture;
        }
        if (m.bits & 2) {
            const int rookHome = m.to == 2 ? 0 : m.to == 6 ? 7 : m.to == 58 ? 56 : 63;
            const int rookNow = m.to == 2 ? 3 : m.to == 6 ? 5 : m.to == 58 ? 59 : 61;
            color[rookHome] = side;
            piece[rookHome] = ROOK;
            color[rookNow] = piece[rookNow] = EMPTY;
        }
        // The capture field was EMPTY for en passant, so the target was cleared above and the pawn
        // is put back here on its own square.
        if (m.bits & 4) {
            const int s = side == LIGHT ? m.to + 8 : m.to - 8;
            color[s] = xside;
            piece[s] = PAWN;
        }
    }

    // ---- Evaluation ---------------------------------------------------------------------

    int pawnRank[2][10] = {};
    int pieceMat[2] = {};
    int pawnMat[2] = {};

    int Evaluate() {
        // Files run from 1 to 8, with 0 and 9 as pawnless borders, so neighbour lookups need no
        // edge tests. Light keeps its rearmost pawn's row (the largest), dark its own (the
        // smallest); 0 and 7 mean no pawn. This pass must finish before any scoring, which reads
        // these rows and the material sums.
        for (int f = 0; f < 10; ++f) pawnRank[LIGHT][f] = 0, pawnRank[DARK][f] = 7;
        pieceMat[0] = pieceMat[1] = pawnMat[0] = pawnMat[1] = 0;
        for (int i = 0; i < 64; ++i) {
            if (color[i] == EMPTY) continue;
            if (piece[i] == PAWN) {
                pawnMat[color[i]] += 100;
                const int f = i % 8 + 1, r = i / 8;
                if (color[i] == LIGHT && r > pawnRank[LIGHT][f]) pawnRank[LIGHT][f] = r;
                if (color[i] == DARK && r < pawnRank[DARK][f]) pawnRank[DARK][f] = r;
            } else {
                pieceMat[color[i]] += pieceValue[piece[i]];
            }
        }
        int score[2] = {pieceMat[0] + pawnMat[0], pieceMat[1] + pawnMat[1]};
        for (int i = 0; i < 64; ++i) {
            if (color[i] == EMPTY) continue;
            const int f = i % 8 + 1, row = i / 8;
            if (color[i] == LIGHT) {
                switch (piece[i]) {
                    case PAWN:
                        score[0] += EvalLightPawn(i);
                        break;
                    case KNIGHT:
                        score[0] += knightPcSq[i];
                        break;
                    case BISHOP:
                        score[0] += bishopPcSq[i];
                        break;
                    case ROOK:
                        // Without an own pawn on the file a rook earns 10, or 15 if the enemy has
                        // none there either. Row 1 is the seventh rank, so a light rook there on
                        // an open file gets 35.
                        if (pawnRank[LIGHT][f] == 0) score[0] += pawnRank[DARK][f] == 7 ? 15 : 10;
                        if (row == 1) score[0] += 20;
                        break;
                    case KING:
                        // Once the enemy's pieces other than pawns are worth 1200 or less, the
                        // king is scored by the endgame table instead of by its shelter.
                        score[0] += pieceMat[DARK] <= 1200 ? kingEndgamePcSq[i] : EvalLightKing(i);
                        break;
                    default:
                        break;
                }
            } else {
                switch (piece[i]) {
                    case PAWN:
                        score[1] += EvalDarkPawn(i);
                        break;
                    case KNIGHT:
                        score[1] += knightPcSq[flip[i]];
                        break;
                    case BISHOP:
                        score[1] += bishopPcSq[flip[i]];
                        break;
                    case ROOK:
                        if (pawnRank[DARK][f] == 7) score[1] += pawnRank[LIGHT][f] == 0 ? 15 : 10;
                        if (row == 6) score[1] += 20;
                        break;
                    case KING:
                        score[1] +=
                            pieceMat[LIGHT] <= 1200 ? kingEndgamePcSq[flip[i]] : EvalDarkKing(i);
                        break;
                    default:
                        break;
                }
            }
        }
        // The score is from the view of the side to move, as the sign changes in Search and
        // Quiescent require.
        return side == LIGHT ? score[0] - score[1] : score[1] - score[0];
    }

    // Pawns on a2 and a3 give this file row 6, so only the front pawn on a3 (row 5) pays the
    // doubled penalty.
    int EvalLightPawn(int sq) const {
        const int r = sq / 8, f = sq % 8 + 1;
        int v = pawnPcSq[sq];
        if (pawnRank[LIGHT][f] > r) v -= 10;
        // Isolated and backward exclude each other. A neighbouring file without a pawn holds 0 and
        // so also satisfies the backward test.
        if (pawnRank[LIGHT][f - 1] == 0 && pawnRank[LIGHT][f + 1] == 0) {
            v -= 20;
        } else if (pawnRank[LIGHT][f - 1] < r && pawnRank[LIGHT][f + 1] < r) {
            v -= 8;
        }
        // Passed means that no enemy pawn on the three files is still ahead; an empty file holds 7
        // and passes. The bonus grows from 20 on the second rank (row 6) to 120 on the seventh
        // (row 1).
        if (pawnRank[DARK][f - 1] >= r && pawnRank[DARK][f] >= r && pawnRank[DARK][f + 1] >= r)
            v += (7 - r) * 20;
        return v;
    }

    // Mirror of EvalLightPawn: comparisons are reversed, 7 marks an empty file, and flip maps the
    // square into the light-side table. The passed bonus is 20 on row 1 and 120 on row 6.
    int EvalDarkPawn(int sq) const {
        const int r = sq / 8, f = sq % 8 + 1;
        int v = pawnPcSq[flip[sq]];
        if (pawnRank[DARK][f] < r) v -= 10;
        if (pawnRank[DARK][f - 1] == 7 && pawnRank[DARK][f + 1] == 7) {
            v -= 20;
        } else if (pawnRank[DARK][f - 1] > r && pawnRank[DARK][f + 1] > r) {
            v -= 8;
        }
        if (pawnRank[LIGHT][f - 1] <= r && pawnRank[LIGHT][f] <= r && pawnRank[LIGHT][f + 1] <= r)
            v += r * 20;
        return v;
    }

    int OpenFiles(int c) const {
        int v = 0;
        // c counts from 0 while pawnRank files count from 1, so c to c + 2 covers the king's file
        // and both neighbours: c = 4 checks d, e and f.
        for (int i = c; i <= c + 2; ++i)
            if (pawnRank[LIGHT][i] == 0 && pawnRank[DARK][i] == 7) v -= 10;
        return v;
    }

    int EvalLightKing(int sq) const {
        const int c = sq % 8;
        int v = kingPcSq[sq];
        // A king on the a to c or f to h files is judged by the pawns of that wing, with the file
        // nearest the centre counting half. In the middle, open files count instead.
        if (c < 3) {
            v += EvalLightKingPawn(1) + EvalLightKingPawn(2) + EvalLightKingPawn(3) / 2;
        } else if (c > 4) {
            v += EvalLightKingPawn(8) + EvalLightKingPawn(7) + EvalLightKingPawn(6) / 2;
        } else {
            v += OpenFiles(c);
        }
        // Shelter matters less as the enemy loses pieces: -30 becomes -15 at 1550. Multiplying
        // first is essential, since the integer quotient alone would usually be 0.
        return v * pieceMat[DARK] / 3100;
    }

    int EvalDarkKing(int sq) const {
        const int c = sq % 8;
        int v = kingPcSq[flip[sq]];
        if (c < 3) {
            v += EvalDarkKingPawn(1) + EvalDarkKingPawn(2) + EvalDarkKingPawn(3) / 2;
        } else if (c > 4) {
            v += EvalDarkKingPawn(8) + EvalDarkKingPawn(7) + EvalDarkKingPawn(6) / 2;
        } else {
            v += OpenFiles(c);
        }
        return v * pieceMat[LIGHT] / 3100;
    }

    // An own pawn on its home row costs nothing, one step forward 10, further 20, and none 25. The
    // enemy part is added: own pawn on g3 with no dark pawn on the file gives -10 - 15 = -25.
    int EvalLightKingPawn(int f) const {
        const int own = pawnRank[LIGHT][f], enemy = pawnRank[DARK][f];
        int v = own == 6 ? 0 : own == 5 ? -10 : own != 0 ? -20 : -25;
        v += enemy == 7 ? -15 : enemy == 5 ? -10 : enemy == 4 ? -5 : 0;
        return v;
    }

    // The same penalties seen from dark's side, where the home row is 1 and an own value of 7
    // means no pawn.
    int EvalDarkKingPawn(int f) const {
        const int own = pawnRank[DARK][f], enemy = pawnRank[LIGHT][f];
        int v = own == 1 ? 0 : own == 2 ? -10 : own != 7 ? -20 : -25;
        v += enemy == 0 ? -15 : enemy == 2 ? -10 : enemy == 3 ? -5 : 0;
        return v;
    }

    // ---- Search -------------------------------------------------------------------------

    std::optional<std::string> GetNextMove(std::string_view fen, std::string_view candidate,
                                           int depth) {
        Initialize(fen);
        repMove = Move::ParseRegularCAN(candidate);
        nodes = 0;
        // Depth is held between 1 and 10. A final depth of 1 also sets easy, which turns off the
        // capture search at the leaves.
        const int d = depth < 1 ? 1 : depth > 10 ? 10 : depth;
        for (int i = 1; i <= d && !failed; ++i) {
            // Each round tries the previous round's best line first, which gives earlier cutoffs.
            // A score beyond 9000 either way is a forced mate, so deeper rounds are skipped.
            followPV = true;
            const int x = Search(-10000, 10000, i, d == 1);
            if (x > 9000 || x < -9000) break;
        }
        return pv[0][0].ToString();
    }

    int Search(int alpha, int beta, int depth, bool easy) {
        if (failed) return 0;
        if (depth == 0) return Quiescent(alpha, beta, easy);
        ++nodes;
        pvLength[ply] = ply;
        // Scores the position after the candidate root move as a draw, so that move is chosen only
        // when nothing better than 0 is found.
        if (ply == 1 && history[0].move == repMove) return 0;
        // Checks extend the search, so ply can go beyond the requested depth; this limit ends such
        // lines.
        if (ply >= 31) return Evaluate();
        // A side in check is searched one ply deeper: depth + c - 1 then leaves the depth
        // unchanged.
        const int c = InCheck(side) ? 1 : 0;
        Generate(true);
        if (followPV) SortPV();
        QuickSort(moveIndexList[ply], moveIndexList[ply + 1] - 1);
        bool any = false;
        for (int i = moveIndexList[ply]; i < moveIndexList[ply + 1]; ++i) {
            const Move m = moveList[i].move;
            if (!Make(m)) continue;
            // The window is negated and swapped for the opponent: 20 to 50 becomes -50 to -20, and
            // a reply worth -30 comes back as 30.
            const int x = -Search(-beta, -alpha, depth + c - 1, easy);
            TakeBack();
            any = true;
            if (x > alpha) {
                // Moves that raise alpha gain history, more at greater depth, and so sort earlier
                // among quiet moves later on.
                heuristicHistory[m.from][m.to] += depth + c;
                if (x >= beta) return beta;
                alpha = x;
                UpdatePV(m);
            }
        }
        // No legal move means mate or stalemate. Adding ply makes a quick mate worse for the loser
        // than a late one: -9999 at ply 1, -9997 at ply 3. The fifty-move draw is tested
        // afterwards, so a mate takes precedence.
        if (!any) return c ? -10000 + ply : 0;
        if (fifty >= 100) return 0;
        return alpha;
    }

    int Quiescent(int alpha, int beta, bool easy) {
        ++nodes;
        pvLength[ply] = ply;
        if (easy) return Evaluate();
        int x = Evaluate();
        if (ply >= 31) return x;
        // The side to move may decline every capture, so the static score already serves as a
        // lower bound.
        if (x >= beta) return beta;
        if (x > alpha) alpha = x;
        Generate(false);
        if (followPV) SortPV();
        QuickSort(moveIndexList[ply], moveIndexList[ply + 1] - 1);
        for (int i = moveIndexList[ply]; i < moveIndexList[ply + 1]; ++i) {
            const Move m = moveList[i].move;
            if (!Make(m)) continue;
            x = -Quiescent(-beta, -alpha, false);
            TakeBack();
            if (x > alpha) {
                if (x >= beta) return beta;
                alpha = x;
                UpdatePV(m);
            }
        }
        return alpha;
    }

    // Runs after TakeBack, so ply is the parent's again and row ply + 1 still holds the child's
    // line. If the child was a leaf its length is ply + 1, and the line is just this move.
    void UpdatePV(Move m) {
        pv[ply][ply] = m;
        for (int j = ply + 1; j < pvLength[ply + 1]; ++j) pv[ply][j] = pv[ply + 1][j];
        pvLength[ply] = pvLength[ply + 1];
    }

    void SortPV() {
        // followPV stays on only while the move from the last best line is found at each ply. The
        // bonus of 10000000 lifts that move above all captures and promotions.
        followPV = false;
        for (int i = moveIndexList[ply]; i < moveIndexList[ply + 1]; ++i) {
            if (moveList[i].move == pv[0][ply]) {
                followPV = true;
                moveList[i].score += 10000000;
                return;
            }
        }
    }

    // Sorts by falling score, recursing on the left part and looping on the right. Moves with
    // equal scores are not kept in generation order, and Search keeps the first of equally good
    // moves, so changing the swaps can change the answer.
    void QuickSort(int from, int to) {
        while (from < to) {
            const int p = Partition(from, to);
            QuickSort(from, p - 1);
            from = p + 1;
        }
    }

    int Partition(int from, int to) {
        // The first score is the pivot: 5, 9, 3, 7 becomes 5, 9, 7, 3 after one swap, then the
        // pivot moves to its place, giving 7, 9, 5, 3 and index 2.
        const int pivot = moveList[from].score;
        int i = from + 1, j = to;
        while (i <= j) {
            while (i <= j && moveList[i].score > pivot) ++i;
            while (i <= j && moveList[j].score <= pivot) --j;
            if (i < j) std::swap(moveList[i++], moveList[j--]);
        }
        std::swap(moveList[from], moveList[j]);
        return j;
    }

  private:
    static std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

    ValuedMove& Append() {
        const int k = moveIndexList[ply + 1];
        // When the list is full the last slot is handed out again without growing the slice, which
        // keeps the write in bounds. Search then returns 0 as soon as it sees failed.
        if (k >= MAX_MOV) {
            failed = true;
            return moveList[MAX_MOV - 1];
        }
        ++moveIndexList[ply + 1];
        return moveList[k];
    }
};

}  // namespace Mirelk::Chess::Engine::testing
