/*
 * Reads the game the options name into a request. The PGN path is looked at first; parseOptions
 * has already refused a command line with both.
 */
#include "app/opening.h"

namespace chessroom::app {

std::optional<game::OpeningRequest> openingFrom(const AppOptions& options) {
    if (options.pgnPath.empty() && options.fenText.empty()) return std::nullopt;
    game::OpeningRequest request;
    request.twoPlayers = options.friendPlays;
    request.game = options.pgnPath.empty() ? game::loadFen(options.fenText)
                                           : game::loadPgnFile(options.pgnPath, options.gameNumber);
    return request;
}

}  // namespace chessroom::app
