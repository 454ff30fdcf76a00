#include "app/process_stats.h"

#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace chessroom::app {

double processCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024.0;
        }
    }
    return 0;
}

std::string formatFigures(const WindowRunFigures& f) {
    char text[512];
    std::snprintf(text, sizeof text,
                  "frames: %ld\n"
                  "frame time: median %.2f ms, 99th percentile %.2f ms\n"
                  "cpu per frame: %.2f ms (all threads), %.0f%% of one core (%s)\n"
                  "first frame after: %.0f ms\n"
                  "resident memory after start-up: %.0f MiB\n",
                  f.frames, f.medianMs, f.p99Ms, f.cpuMsPerFrame, f.cpuPercentOfOneCore,
                  f.pacedByClock ? "paced by the clock at 60 Hz" : "vsync or unthrottled",
                  f.firstFrameMs, f.residentAfterStartMiB);
    return text;
}

}  // namespace chessroom::app
