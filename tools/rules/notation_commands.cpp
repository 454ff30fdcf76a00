#include "tools/rules/notation_commands.h"

namespace chessroom::tools {

bool runNotationCommand(rules::ChessManager&, const std::string&, const std::string&,
                        std::ostream&) {
    return false;
}

}  // namespace chessroom::tools
