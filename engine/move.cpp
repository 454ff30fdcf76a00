#include "engine/move.h"

namespace Mirelk::Chess::Engine {
namespace {

// Square index -> "e2". Squares beyond the board (only a corrupt book entry could give one)
// still give two characters, computed the same way, so the text is never shorter.
void appendSquare(std::string& text, int square) {
    text.push_back(static_cast<char>('a' + square % 8));
    text.push_back(static_cast<char>('8' - square / 8));
}

}  // namespace

std::optional<std::string> Move::ToString() const {
    if (IsEmpty()) return std::nullopt;
    std::string text;
    text.reserve(5);
    appendSquare(text, from);
    appendSquare(text, to);
    // promote codes 1..4 are KNIGHT, BISHOP, ROOK, QUEEN.
    if (promote >= 1 && promote <= 4) text.push_back("nbrq"[promote - 1]);
    return text;
}

Move Move::ParseRegularCAN(std::string_view can) {
    if (can.size() < 4) return Empty();
    const auto square = [](char file, char rank) {
        const int index =
            (static_cast<unsigned char>(file) - 'a') + 8 * ('8' - static_cast<unsigned char>(rank));
        return static_cast<std::uint8_t>(index & 0xff);
    };
    Move move;
    move.from = square(can[0], can[1]);
    move.to = square(can[2], can[3]);
    return move;
}

}  // namespace Mirelk::Chess::Engine
