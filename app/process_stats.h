// Figures about the running process for --stats: CPU time of all threads and resident memory.
#pragma once

#include <string>

namespace chessroom::app {

// User + system CPU seconds of every thread of the process so far.
double processCpuSeconds();
// Resident set size in MiB (from /proc/self/status); 0 where that is not available.
double residentMiB();

// The --stats report of a windowed run.
struct WindowRunFigures {
    long frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double cpuMsPerFrame = 0;
    double cpuPercentOfOneCore = 0;  // CPU time / wall time over the measured frames
    double firstFrameMs = 0;         // from the start of the run to the first frame shown
    double residentAfterStartMiB = 0;
    bool pacedByClock = false;
};
std::string formatFigures(const WindowRunFigures& figures);

}  // namespace chessroom::app
