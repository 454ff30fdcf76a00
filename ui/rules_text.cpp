/*
 * Holds the wording of the chess rules as a fixed table of titles and bodies, handed out by
 * reference through one function.
 */
#include "ui/rules_text.h"

namespace chessroom::ui {

// The reference stays valid until the program ends, and so do the title and body pointers, which
// point at string literals; callers need not copy or free anything. The position in the array is a
// tab's only identity, so reordering the entries changes what each index means.
const std::array<RulesTab, kRulesTabCount>& rulesTabs() {
    // Adjacent literals are joined with nothing between them, so each piece must carry its own
    // trailing space or "\n\n"; without the space in "light square in each " the next word would
    // run on. A blank line is also where paragraphsOf() in ui/paged_text.cpp cuts a text. The
    // array's size is fixed by kRulesTabCount: a sixth entry would not compile, but a missing one
    // would, leaving null pointers for its title and body.
    static const std::array<RulesTab, kRulesTabCount> tabs{{
        {"BASICS",
         "Two players, White and Black, take turns to move one piece each. White moves first.\n\n"
         "The board has 8 files (a to h) and 8 ranks (1 to 8), with a light square in each "
         "player's right-hand corner. Each side starts with 8 pawns on its second rank and, "
         "behind them, rook, knight, bishop, queen, king, bishop, knight, rook; the queen "
         "stands on the square of her own colour.\n\n"
         "A piece moves to an empty square or to one held by an enemy piece, which it "
         "captures and takes off the board. Only the knight may pass over other pieces.\n\n"
         "You win by checkmating the other king."},
        {"PIECES",
         "King: one square in any direction.\n\n"
         "Queen: any number of squares in a straight line along a file, a rank or a "
         "diagonal.\n\n"
         "Rook: any number of squares along a file or a rank.\n\n"
         "Bishop: any number of squares along a diagonal, so it stays on squares of one "
         "colour.\n\n"
         "Knight: in an L, two squares along a file or rank and then one to the side; it "
         "jumps over anything in between.\n\n"
         "Pawn: one square straight ahead onto an empty square, or two from its starting "
         "square when both are empty. It captures one square diagonally ahead, never "
         "straight ahead, and never moves back."},
        {"SPECIAL",
         "Castling: the king moves two squares towards one of its rooks and that rook jumps "
         "to the square the king crossed. Allowed only if neither piece has moved yet, the "
         "squares between them are empty, and the king is not in check, does not cross a "
         "square an enemy piece attacks and does not land in check.\n\n"
         "En passant: when a pawn advances two squares and lands beside an enemy pawn, that "
         "pawn may capture it as if it had moved only one square, moving diagonally behind "
         "it. This is allowed on the very next move only.\n\n"
         "Promotion: a pawn that reaches the far rank becomes a queen, rook, bishop or knight "
         "of the same colour, as its player chooses."},
        {"CHECK",
         "A king that an enemy piece could capture is in check. The player in check must end "
         "it at once: move the king, capture the attacker, or put a piece between them. No "
         "move may leave your own king in check.\n\n"
         "Checkmate: the king is in check and no move ends it. The game is over and the "
         "player who gave mate wins.\n\n"
         "Stalemate: the player to move is not in check but has no legal move. The game ends "
         "in a draw."},
        {"DRAWS",
         "A drawn game has no winner. This game ends in a draw when:\n\n"
         "- the player to move has no legal move and is not in check (stalemate);\n\n"
         "- the same arrangement of the pieces comes up for the third time (threefold "
         "repetition);\n\n"
         "- neither side can ever mate: kings alone, king and one bishop or knight against "
         "king, or bishops all on squares of one colour (insufficient material);\n\n"
         "- seventy-five moves by each side pass without a capture or a pawn move. After "
         "fifty such moves the player to move is offered the draw, and may claim it or play "
         "on.\n\n"
         "You can also offer a draw from the pause menu."},
    }};
    // The limits in the texts, such as the third repetition and the fifty and seventy-five moves,
    // are plain prose that nothing here derives from code, so a change to the game's rules has to
    // be carried over by hand. Moves are counted there for each side: seventy-five means 150
    // single turns.
    return tabs;
}

}  // namespace chessroom::ui
