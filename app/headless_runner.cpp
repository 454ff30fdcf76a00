#include <cstdio>

#include "app/runners.h"

namespace chessroom::app {

int runHeadless(const AppOptions&) {
    std::puts("Chess Room: the headless game is not built yet.");
    return 0;
}

}  // namespace chessroom::app
