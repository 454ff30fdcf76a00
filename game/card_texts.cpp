// The captured-material line of a player card.
#include "game/card_texts.h"

#include <string_view>

namespace chessroom::game {

namespace {

// The figure of a captured piece letter ("QRBNP"), in the colour of the side it belonged to:
// the outlined white figures and the filled black ones follow the same order from U+2654.
std::string_view figure(char letter, bool blackPiece) {
    static constexpr std::string_view kWhite[] = {"\u2655", "\u2656", "\u2657", "\u2658", "\u2659"};
    static constexpr std::string_view kBlack[] = {"\u265B", "\u265C", "\u265D", "\u265E", "\u265F"};
    constexpr std::string_view kLetters = "QRBNP";
    const std::size_t at = kLetters.find(letter);
    if (at == std::string_view::npos) return "";
    return blackPiece ? kBlack[at] : kWhite[at];
}

// Pieces of one kind written one by one up to this many; more are a figure and a count.
constexpr int kSpelledOut = 2;

}  // namespace

std::string capturedMaterialText(const Material& material, char colour) {
    const bool white = colour == 'w';
    const std::string& taken = white ? material.byWhite : material.byBlack;
    std::string text;
    for (std::size_t at = 0; at < taken.size();) {
        std::size_t end = at;
        while (end < taken.size() && taken[end] == taken[at]) ++end;
        const int count = static_cast<int>(end - at);
        const std::string_view glyph = figure(taken[at], white);
        if (count > kSpelledOut) {
            text += std::string(glyph) + "\u00D7" + std::to_string(count);
        } else {
            for (int i = 0; i < count; ++i) text += glyph;
        }
        at = end;
    }
    const int lead = white ? material.difference : -material.difference;
    if (lead > 0) text += (text.empty() ? "+" : " +") + std::to_string(lead);
    return text;
}

}  // namespace chessroom::game
