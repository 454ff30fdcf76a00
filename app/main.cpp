// chessroom: the game. See usageText() for the options.
#include <cstdio>

#include "app/options.h"
#include "app/runners.h"

int main(int argc, char** argv) {
    using namespace chessroom::app;
    const ParseResult parsed = parseOptions(argc, argv);
    // A rejected command line prints its error with the usage text and exits with 2.
    if (!parsed.ok) {
        std::fprintf(stderr, "chessroom: %s\n%s", parsed.error.c_str(), usageText().c_str());
        return 2;
    }
    // The chosen runner's result becomes the exit code.
    return parsed.options.headless ? runHeadless(parsed.options) : runWindowed(parsed.options);
}
