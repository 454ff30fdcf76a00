// The annotation glyph table. Glyphs 0..139 carry the meanings every PGN program agrees on;
// 140..154, 190..195 and 201 are the common extensions that chess editors write.
#include "rules/nag_table.h"

#include <array>
#include <string>
#include <string_view>

#include "rules/chess_manager.h"

namespace chessroom::rules {

namespace {

// Holds a fixed table of numbered annotation glyphs and turns it into one searchable string, then
// finds single descriptions in such a string. The table is flattened into entries of the form "[n]
// description ", closed by an end mark, and the member function at the bottom appends that text to
// c0_NAGs. The lookup works on whatever text the caller passes in, not on the array, so writer and
// reader must agree on the format. They share one key builder for the start of an entry, and a
// compile-time check keeps the opening bracket out of descriptions, because that bracket is what
// ends an entry.
struct GlyphEntry {
    // Written in decimal between the brackets of the key. The lookup does not need the numbers to
    // be contiguous: the table jumps from 154 to 190, and a number in the gap is simply not found.
    int number;
    // A view of a string literal, which lives as long as the program, so the table owns no memory
    // and can be constexpr.
    std::string_view description;
};

// Ascending by number. Where a glyph has a customary symbol, it follows in parentheses.
constexpr std::array<GlyphEntry, 162> kGlyphs{{
    {0, "null annotation"},
    {1, "good move ('!')"},
    {2, "poor move ('?')"},
    {3, "very good move ('!!')"},
    {4, "very poor move ('?\?')"},
    {5, "speculative move ('!?')"},
    {6, "questionable move ('?!')"},
    {7, "forced move, all others lose quickly"},
    {8, "singular move, no reasonable alternatives"},
    {9, "worst move"},
    {10, "drawish position (=)"},
    {11, "equal chances, quiet position (=)"},
    {12, "equal chances, active position (=)"},
    {13, "unclear position (~)"},
    {14, "White has a slight advantage (+=)"},
    {15, "Black has a slight advantage (=+)"},
    {16, "White has a moderate advantage (+/-)"},
    {17, "Black has a moderate advantage (-/+)"},
    {18, "White has a decisive advantage (+-)"},
    {19, "Black has a decisive advantage (-+)"},
    {20, "White has a crushing advantage (Black should resign) (+--)"},
    {21, "Black has a crushing advantage (White should resign) (--+)"},
    {22, "White is in zugzwang"},
    {23, "Black is in zugzwang"},
    {24, "White has a slight space advantage"},
    {25, "Black has a slight space advantage"},
    {26, "White has a moderate space advantage"},
    {27, "Black has a moderate space advantage"},
    {28, "White has a decisive space advantage"},
    {29, "Black has a decisive space advantage"},
    {30, "White has a slight time (development) advantage"},
    {31, "Black has a slight time (development) advantage"},
    {32, "White has a moderate time (development) advantage"},
    {33, "Black has a moderate time (development) advantage"},
    {34, "White has a decisive time (development) advantage"},
    {35, "Black has a decisive time (development) advantage"},
    {36, "White has the initiative (^)"},
    {37, "Black has the initiative (^)"},
    {38, "White has a lasting initiative"},
    {39, "Black has a lasting initiative"},
    {40, "White has the attack (->)"},
    {41, "Black has the attack (->)"},
    {42, "White has insufficient compensation for material deficit"},
    {43, "Black has insufficient compensation for material deficit"},
    {44, "White has sufficient compensation for material deficit (=/~)"},
    {45, "Black has sufficient compensation for material deficit (=/~)"},
    {46, "White has more than adequate compensation for material deficit"},
    {47, "Black has more than adequate compensation for material deficit"},
    {48, "White has a slight center control advantage"},
    {49, "Black has a slight center control advantage"},
    {50, "White has a moderate center control advantage"},
    {51, "Black has a moderate center control advantage"},
    {52, "White has a decisive center control advantage"},
    {53, "Black has a decisive center control advantage"},
    {54, "White has a slight kingside control advantage"},
    {55, "Black has a slight kingside control advantage"},
    {56, "White has a moderate kingside control advantage"},
    {57, "Black has a moderate kingside control advantage"},
    {58, "White has a decisive kingside control advantage"},
    {59, "Black has a decisive kingside control advantage"},
    {60, "White has a slight queenside control advantage"},
    {61, "Black has a slight queenside control advantage"},
    {62, "White has a moderate queenside control advantage"},
    {63, "Black has a moderate queenside control advantage"},
    {64, "White has a decisive queenside control advantage"},
    {65, "Black has a decisive queenside control advantage"},
    {66, "White has a vulnerable first rank"},
    {67, "Black has a vulnerable first rank"},
    {68, "White has a well protected first rank"},
    {69, "Black has a well protected first rank"},
    {70, "White has a poorly protected king"},
    {71, "Black has a poorly protected king"},
    {72, "White has a well protected king"},
    {73, "Black has a well protected king"},
    {74, "White has a poorly placed king"},
    {75, "Black has a poorly placed king"},
    {76, "White has a well placed king"},
    {77, "Black has a well placed king"},
    {78, "White has a very weak pawn structure"},
    {79, "Black has a very weak pawn structure"},
    {80, "White has a moderately weak pawn structure"},
    {81, "Black has a moderately weak pawn structure"},
    {82, "White has a moderately strong pawn structure"},
    {83, "Black has a moderately strong pawn structure"},
    {84, "White has a very strong pawn structure"},
    {85, "Black has a very strong pawn structure"},
    {86, "White has poor knight placement"},
    {87, "Black has poor knight placement"},
    {88, "White has good knight placement"},
    {89, "Black has good knight placement"},
    {90, "White has poor bishop placement"},
    {91, "Black has poor bishop placement"},
    {92, "White has good bishop placement"},
    {93, "Black has good bishop placement"},
    {94, "White has poor rook placement"},
    {95, "Black has poor rook placement"},
    {96, "White has good rook placement"},
    {97, "Black has good rook placement"},
    {98, "White has poor queen placement"},
    {99, "Black has poor queen placement"},
    {100, "White has good queen placement"},
    {101, "Black has good queen placement"},
    {102, "White has poor piece coordination"},
    {103, "Black has poor piece coordination"},
    {104, "White has good piece coordination"},
    {105, "Black has good piece coordination"},
    {106, "White has played the opening very poorly"},
    {107, "Black has played the opening very poorly"},
    {108, "White has played the opening poorly"},
    {109, "Black has played the opening poorly"},
    {110, "White has played the opening well"},
    {111, "Black has played the opening well"},
    {112, "White has played the opening very well"},
    {113, "Black has played the opening very well"},
    {114, "White has played the middlegame very poorly"},
    {115, "Black has played the middlegame very poorly"},
    {116, "White has played the middlegame poorly"},
    {117, "Black has played the middlegame poorly"},
    {118, "White has played the middlegame well"},
    {119, "Black has played the middlegame well"},
    {120, "White has played the middlegame very well"},
    {121, "Black has played the middlegame very well"},
    {122, "White has played the ending very poorly"},
    {123, "Black has played the ending very poorly"},
    {124, "White has played the ending poorly"},
    {125, "Black has played the ending poorly"},
    {126, "White has played the ending well"},
    {127, "Black has played the ending well"},
    {128, "White has played the ending very well"},
    {129, "Black has played the ending very well"},
    {130, "White has slight counterplay"},
    {131, "Black has slight counterplay"},
    {132, "White has moderate counterplay"},
    {133, "Black has moderate counterplay"},
    {134, "White has decisive counterplay"},
    {135, "Black has decisive counterplay"},
    {136, "White has moderate time control pressure"},
    {137, "Black has moderate time control pressure"},
    {138, "White has severe time control pressure"},
    {139, "Black has severe time control pressure"},
    {140, "With the idea"},
    {141, "Aimed against"},
    {142, "Better move"},
    {143, "Worse move"},
    {144, "Equivalent move"},
    {145, "Editors Remark ('RR')"},
    {146, "Novelty ('N')"},
    {147, "Weak point"},
    {148, "Endgame"},
    {149, "Line"},
    {150, "Diagonal"},
    {151, "White has a pair of Bishops"},
    {152, "Black has a pair of Bishops"},
    {153, "Bishops of opposite color"},
    {154, "Bishops of same color"},
    {190, "Etc."},
    {191, "Doubled pawns"},
    {192, "Isolated pawn"},
    {193, "Connected pawns"},
    {194, "Hanging pawns"},
    {195, "Backwards pawn"},
    {201, "Diagram ('D', '#')"},
}};

// Runs at compile time through the static_assert below, so a bad table entry stops the build and
// costs nothing at run time. Only '[' matters: a ']' or a parenthesis inside a description does
// not disturb the lookup.
constexpr bool descriptionsAreSearchable() {
    for (const auto& entry : kGlyphs) {
        if (entry.description.find('[') != std::string_view::npos) return false;
    }
    return true;
}
// With a '[' inside, a description would come back cut off at that point, and its text could even
// be taken for the key of another entry.
static_assert(descriptionsAreSearchable(), "a description may not contain '[': lookups stop there");

// Gives the last entry a '[' to stop at, like every entry before it. The letters between the
// brackets keep it from matching a key, since keys are built from integers.
constexpr std::string_view kEndMark = "[xyz]";

// "[n] ", the text an entry starts with. Built by appending: GCC 12 misreports the
// literal + string form of this as an overlapping copy.
std::string entryKey(int number) {
    // The count comes first and the character second. Swapped, the arguments would still compile
    // but build a string of a different length and content.
    std::string key(1, '[');
    key += std::to_string(number);
    // The closing bracket keeps numbers with a common prefix apart: "[1] " does not match at "[14]
    // " or "[140] ". The space belongs to the key, so a description begins directly after it.
    key += "] ";
    return key;
}

}  // namespace

// Builds the whole text anew on each call, in array order. It begins "[0] null annotation [1] good
// move ('!') [2] " and ends with "[201] Diagram ('D', '#') [xyz]".
std::string annotationGlyphTableText() {
    std::string text;
    for (const auto& entry : kGlyphs) {
        text += entryKey(entry.number);
        text += entry.description;
        // This separator is not part of the description; the lookup strips it again.
        text += ' ';
    }
    text += kEndMark;
    return text;
}

// Searches from the front, so if a number occurs twice the first entry wins. For number 3 the key
// is "[3] ", the slice runs up to the '[' of "[4] ", and the result is "very good move ('!!')"
// once the separator is dropped.
std::string annotationGlyphDescription(std::string_view table, int number) {
    const std::string key = entryKey(number);
    const auto at = table.find(key);
    // An unknown number, such as 155 or a negative one, gives an empty string rather than an
    // error. An entry with an empty description would look the same to the caller.
    if (at == std::string_view::npos) return "";
    const auto start = at + key.size();
    auto end = table.find('[', start);
    // Covers a table text without an end mark: the last description then runs to the end of the
    // text.
    if (end == std::string_view::npos) end = table.size();
    std::string_view description = table.substr(start, end - start);
    // Removes one space at most, the separator. The empty test must come first, because back() on
    // an empty view is undefined.
    if (!description.empty() && description.back() == ' ') description.remove_suffix(1);
    // Copies the slice, so the result stays valid after the text behind the table view is gone.
    return std::string(description);
}

void ChessManager::c0_NAGs_define() {
    // Appends instead of assigning, so earlier content stays in front. A second call would repeat
    // the whole table; a lookup in that text would still stop at the first copy.
    c0_NAGs += annotationGlyphTableText();
}

}  // namespace chessroom::rules
