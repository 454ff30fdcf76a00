// chessroom: the game. See usageText() for the options.
#include <cstdio>

#include "app/options.h"
#include "app/runners.h"

// A bad command line gives the error and usage on stderr and exit code 2. Help wins over version
// when both are given; otherwise the chosen runner's result is the exit code.
int main(int argc, char** argv) {
    using namespace chessroom::app;
    const ParseResult parsed = parseOptions(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "chessroom: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    if (parsed.options.help || parsed.options.version) {
        std::fputs(parsed.options.help ? helpText().c_str() : versionText().c_str(), stdout);
        return 0;
    }
    return parsed.options.headless ? runHeadless(parsed.options) : runWindowed(parsed.options);
}
