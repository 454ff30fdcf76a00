#include <cstdio>

#include "app/runners.h"

namespace chessroom::app {

int runWindowed(const AppOptions&) {
    std::puts("Chess Room: the window is not built yet. What works so far: the rules object,");
    std::puts("the engine and their command-line tools under build/release/tools.");
    return 0;
}

}  // namespace chessroom::app
