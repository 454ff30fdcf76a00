// The constant tables behind OBookMem. They are written by tools/bookgen from
// engine/book/repertoire.txt during the build; a build without a book links the empty
// tables of engine/book/empty_book_data.cpp, which find nothing.
#pragma once

namespace Mirelk::Chess::Engine {

extern const int kOBookIdx[3428];
extern const short kOBookMoves[2755];

}  // namespace Mirelk::Chess::Engine
