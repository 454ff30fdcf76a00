// An opening book that holds no position: every step and count is 0, so OBookGet answers 0
// for every key. Used where the real tables are not available (the book generator itself).
#include "engine/obook_data.h"

namespace Mirelk::Chess::Engine {

const int kOBookIdx[3428] = {};
const short kOBookMoves[2755] = {};

}  // namespace Mirelk::Chess::Engine
