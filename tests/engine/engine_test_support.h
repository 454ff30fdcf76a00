// Shared helpers of the engine tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/chess_engine.h"

namespace Mirelk::Chess::Engine::testing {

inline std::unique_ptr<ChessEngine> makeEngine() {
    return std::make_unique<ChessEngine>(false);
}

inline constexpr const char* kStartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Square name -> engine index ("e2" -> 52).
inline int sq(const char* name) {
    return (name[0] - 'a') + 8 * ('8' - name[1]);
}

// The moves of the current ply as "e2e4/16:score" strings, in stack order.
inline std::vector<std::string> plyMoves(const ChessEngine& engine, bool withDetails = false) {
    std::vector<std::string> out;
    for (int i = engine.MoveBegin(engine.ply); i < engine.MoveEnd(engine.ply); ++i) {
        const ValuedMove& vm = engine.moveList[i];
        std::string text = vm.move.ToString().value_or("?");
        if (withDetails) {
            // Appended piece by piece: "/" + std::string trips a false -Wrestrict of g++ 12.
            text.append("/").append(std::to_string(vm.move.bits));
            text.append(":").append(std::to_string(vm.score));
        }
        out.push_back(text);
    }
    return out;
}

// The generated move from..to (first match), or the empty move.
inline Move findMove(const ChessEngine& engine, const char* text) {
    for (int i = engine.MoveBegin(engine.ply); i < engine.MoveEnd(engine.ply); ++i) {
        if (engine.moveList[i].move.ToString() == std::string(text)) return engine.moveList[i].move;
    }
    return Move::Empty();
}

}  // namespace Mirelk::Chess::Engine::testing

namespace Mirelk::Chess::Engine::testing {

// The engine's position as FEN text (the en-passant square as Make sets it).
inline std::string toFen(const ChessEngine& e) {
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int gap = 0;
        for (int column = 0; column < 8; ++column) {
            const int s = 8 * row + column;
            if (e.color[s] == EMPTY) {
                ++gap;
                continue;
            }
            if (gap) fen += static_cast<char>('0' + gap);
            gap = 0;
            const char letter = "pnbrqk"[e.piece[s]];
            fen += e.color[s] == LIGHT ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (gap) fen += static_cast<char>('0' + gap);
        if (row < 7) fen += '/';
    }
    fen += e.side == LIGHT ? " w " : " b ";
    std::string rights;
    if (e.castle & 1) rights += 'K';
    if (e.castle & 2) rights += 'Q';
    if (e.castle & 4) rights += 'k';
    if (e.castle & 8) rights += 'q';
    fen += rights.empty() ? "-" : rights;
    fen += ' ';
    if (e.ep >= 0 && e.ep < 64) {
        fen += static_cast<char>('a' + e.ep % 8);
        fen += static_cast<char>('8' - e.ep / 8);
    } else {
        fen += '-';
    }
    fen.append(" ").append(std::to_string(e.fifty)).append(" ").append(std::to_string(e.moves));
    return fen;
}

// A small deterministic generator for test walks.
struct TestRandom {
    std::uint32_t state;
    std::uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

// Plays up to `plies` random legal moves from the parsed position and returns the FEN of
// where the walk ended (earlier when a side has no legal move).
inline std::string randomWalk(ChessEngine& e, const std::string& startFen, int plies,
                              TestRandom& random) {
    e.ParseFEN(startFen);
    e.ply = 0;
    for (int step = 0; step < plies && e.ply < MAX_PLY - 2; ++step) {
        if (!e.GeneratePlyMoves()) break;
        std::vector<Move> legal;
        for (int i = e.MoveBegin(e.ply); i < e.MoveEnd(e.ply); ++i) {
            if (e.Make(e.moveList[i].move)) {
                legal.push_back(e.moveList[i].move);
                e.TakeBack();
            }
        }
        if (legal.empty()) break;
        e.Make(legal[random.next() % legal.size()]);
    }
    return toFen(e);
}

}  // namespace Mirelk::Chess::Engine::testing
