// The two ways the program runs: frame by frame without a window, or in a window.
#pragma once

#include "app/options.h"

namespace chessroom::app {

// Each returns the process exit code.
int runHeadless(const AppOptions& options);
int runWindowed(const AppOptions& options);

}  // namespace chessroom::app
