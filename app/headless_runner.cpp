#include <iostream>

#include "app/opening.h"
#include "app/runners.h"
#include "app/script_host.h"

namespace chessroom::app {

// The game scene without a window: a script drives it frame by frame at the fixed step.
int runHeadless(const AppOptions& options) {
    if (options.scriptPath.empty()) {
        std::cerr << "chessroom: --headless needs --script FILE (one command per line)\n";
        return 2;
    }
    game::GameSessionConfig config;
    config.prefsPath =
        options.prefsPath.empty() ? platform::Preferences::defaultPath() : options.prefsPath;
    if (options.seed) config.seed = *options.seed;
    config.screenWidth = static_cast<float>(options.width);
    config.screenHeight = static_cast<float>(options.height);
    if (options.displayScale > 0) config.contentScale = options.displayScale;
    config.opening = openingFrom(options);
    return runScriptFile(options.scriptPath, config, options.fixedDt, std::cout, std::cerr);
}

}  // namespace chessroom::app
