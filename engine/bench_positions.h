// The fixed suite of the engine benchmarks: middle games and endgames, all past the opening
// book (full-move numbers above 5), each with one king per side and the side to move not
// giving check.
#pragma once

namespace chessroom::bench {

// Supplies labelled FEN positions as compile-time tables, one of middle games and one of endgames,
// for benchmarks to feed to the engine. Both members point at string literals, so entries own
// nothing and stay valid for the whole run. The last FEN field matters most: GetNextMove may
// answer from the opening book through full move 5, so a lower number could time a book lookup
// instead of a search.
struct BenchPosition {
    const char* name;
    const char* fen;
};

// The lowest full-move number here is 6 (earlyQueen, pinnedKnight), one above
// Settings_Default_OpeningBookMaxMoveNo. Special moves are covered too: in discovered the d7 pawn
// can promote by taking on c8, and kiwipete keeps all four castling rights. Each side has well
// over ENDGAME_PIECE_MATERIAL in pieces, so neither king starts on the endgame table; in
// heavyPieces White has 500 + 500 + 900 + 300 = 2200.
inline constexpr BenchPosition kMiddlegames[] = {
    {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 10"},
    {"promotionStorm", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 10"},
    {"discovered", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"},
    {"italianPins", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10"},
    {"queensGambit", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP2BPPP/R2QKB1R w KQ - 0 8"},
    {"ruyClosed", "r1bq1rk1/2p1bppp/p1np1n2/1p2p3/4P3/1BP2N1P/PP1P1PP1/RNBQR1K1 b - - 0 9"},
    {"najdorf", "rn1qkb1r/1p2pppp/p2p1n2/8/3NP1b1/2N5/PPP2PPP/R1BQKB1R w KQkq - 0 7"},
    {"kingsIndian", "r1bq1rk1/pppnn1bp/3p2p1/3Ppp2/2P1P3/2N2P2/PP2B1PP/R1BQNRK1 w - - 0 10"},
    {"frenchAdvance", "r1bqk2r/pp1nbppp/2n1p3/2ppP3/3P1P2/2P2N2/PP1N2PP/R1BQKB1R w KQkq - 0 8"},
    {"dragon", "r2q1rk1/pp2ppbp/2np1np1/8/3NP1b1/2N1BP2/PPPQ2PP/R3KB1R w KQ - 0 9"},
    {"sacrifice", "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 20"},
    {"scotch", "r1b1k2r/ppppnppp/2n2q2/2b5/3NP3/2P1B3/PP3PPP/RN1QKB1R w KQkq - 0 7"},
    {"earlyQueen", "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 0 6"},
    {"pinnedKnight", "r2qkbnr/ppp2ppp/2np4/4p3/2B1P1b1/5N2/PPPP1PPP/RNBQ1RK1 w kq - 0 6"},
    {"heavyPieces", "3r1rk1/p4ppp/1pn1bq2/2p5/2P5/1PN1PQ2/P4PPP/2R2RK1 w - - 0 18"},
    {"stonewall", "r4rk1/pp1b1ppp/1qn1pn2/3p4/1b1P4/2NBPN2/PPQ2PPP/R1B2RK1 w - - 0 11"},
    {"oppositeCastling", "2kr3r/ppp2ppp/2n1bq2/2b1p3/4P3/2NP1N2/PPP1BPPP/R2Q1RK1 w - - 0 11"},
    {"giuoco", "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7"},
    {"exchangeFrench", "rnbqr1k1/ppp2ppp/5n2/3p4/1b1P4/2NBP3/PP3PPP/R1BQK1NR w KQ - 0 7"},
    {"openCentre", "r1bqr1k1/pp3ppp/2nb1n2/3p4/3P4/2NB1N2/PP3PPP/R1BQR1K1 b - - 0 11"},
};

// Neither side has more than 900 in pieces (the queen in queenMate), below the limit of 1200, so
// both kings are scored with the endgame table. Castling rights come from the FEN field, not from
// piece placement: rookMate has king e1 and rook a1, but its "-" rules castling out.
inline constexpr BenchPosition kEndgames[] = {
    {"kingPawn", "8/8/4k3/8/2K5/8/3P4/8 w - - 0 50"},
    {"pawnMajority", "8/5pk1/6p1/8/8/6P1/5PK1/8 w - - 0 40"},
    {"rookMate", "8/8/8/3k4/8/8/8/R3K3 w - - 0 60"},
    {"queenMate", "8/8/8/8/4k3/8/8/3QK3 w - - 0 60"},
    {"blockedPawns", "8/2k5/8/3p4/3P4/8/5K2/8 w - - 0 45"},
    {"rookAndPawns", "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 30"},
    {"pawnRace", "8/p4pk1/1p4p1/8/8/1P4P1/P4PK1/8 w - - 0 35"},
    {"queensidePawns", "8/8/1p6/p1p2k2/P1P5/1P3K2/8/8 w - - 0 40"},
    {"rooksOpposed", "4r1k1/5ppp/8/8/8/8/5PPP/4R1K1 w - - 0 30"},
    {"bishopKnight", "6k1/8/8/8/3B4/8/2N5/4K3 w - - 0 50"},
    {"rookVersusRook", "8/8/3k4/8/8/4K3/1R6/5r2 w - - 0 55"},
    {"rookEnding", "2r3k1/5pp1/7p/8/8/6P1/5P1P/2R3K1 w - - 0 30"},
    {"queenVersusPawn", "8/1k6/8/1P6/8/8/6K1/q7 b - - 0 60"},
    {"backRank", "r5k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 30"},
};

}  // namespace chessroom::bench
