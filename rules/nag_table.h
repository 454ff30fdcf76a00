// The annotation glyph table of the PGN reader: numeric glyphs ("$14") and their descriptions.
//
// The table travels as one text, "[n] description " per entry, closed by the end mark "[xyz]",
// so that a description is found by searching for "[n]". Descriptions never contain "[".
#pragma once

#include <string>
#include <string_view>

namespace chessroom::rules {

// The whole table text: entries 0..154, 190..195 and 201 in ascending order, then "[xyz]".
std::string annotationGlyphTableText();

// Description of glyph `number` in `table` (a text built by annotationGlyphTableText): the text
// after "[number] " up to the next "[", without its trailing space. "" when the table has no
// such entry.
std::string annotationGlyphDescription(std::string_view table, int number);

}  // namespace chessroom::rules
