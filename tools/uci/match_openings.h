// The balanced openings chessroom-match starts its games from: main lines of the common
// openings, six to eight plies deep, each played with both colours.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace chessroom::tools {

inline std::vector<std::vector<std::string>> MatchOpenings() {
    static const char* const kLines[] = {
        "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",            // Ruy Lopez
        "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6",            // Queen's Gambit Declined
        "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6",  // Sicilian, open
        "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6",  // King's Indian
        "e2e4 e7e6 d2d4 d7d5 b1c3 g8f6",            // French
        "e2e4 c7c6 d2d4 d7d5 e4e5 c8f5",            // Caro-Kann, advance
        "c2c4 e7e5 b1c3 g8f6 g1f3 b8c6",            // English, four knights
        "d2d4 g8f6 c2c4 e7e6 g1f3 b7b6",            // Queen's Indian
        "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5",            // Italian
        "d2d4 d7d5 c2c4 c7c6 g1f3 g8f6",            // Slav
        "g1f3 d7d5 g2g3 g8f6 f1g2 e7e6",            // Reti
        "e2e4 d7d6 d2d4 g8f6 b1c3 g7g6",            // Pirc
        "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4",            // Nimzo-Indian
        "e2e4 c7c5 b1c3 b8c6 g2g3 g7g6",            // Sicilian, closed
        "e2e4 e7e5 g1f3 g8f6 f3e5 d7d6 e5f3 f6e4",  // Petroff
        "d2d4 f7f5 g2g3 g8f6 f1g2 e7e6",            // Dutch
        "c2c4 c7c5 g1f3 g8f6 b1c3 b8c6",            // English, symmetrical
        "e2e4 c7c5 g1f3 e7e6 d2d4 c5d4 f3d4 b8c6",  // Sicilian, Taimanov
        "d2d4 d7d5 g1f3 g8f6 c1f4 e7e6",            // London
        "e2e4 e7e5 b1c3 g8f6 g1f3 b8c6",            // Four knights
    };
    std::vector<std::vector<std::string>> openings;
    for (const char* line : kLines) {
        std::istringstream in(line);
        std::vector<std::string> moves;
        for (std::string move; in >> move;) moves.push_back(move);
        openings.push_back(moves);
    }
    return openings;
}

}  // namespace chessroom::tools
