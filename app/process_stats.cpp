/*
 * Measures the process and a windowed run for the statistics report. FrameMeter is told about each
 * shown frame, keeps the first as start-up data and stores the times of the rest. figures() then
 * sorts those times and compares CPU and wall time with a baseline taken at the end of the
 * warm-up.
 */
#include "app/process_stats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace chessroom::app {

double processCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // 2 s and 500000 microseconds give 2.5.
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double residentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The six characters of the label are cut off and the number after it is in KiB: 51200
            // becomes 50 MiB.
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
                  "cpu per frame after the first second: %.2f ms (all threads), %.0f%% of one "
                  "core (%s)\n"
                  "first frame after: %.0f ms\n"
                  "resident memory after start-up: %.0f MiB\n",
                  f.frames, f.medianMs, f.p99Ms, f.cpuMsPerFrame, f.cpuPercentOfOneCore,
                  f.pacedByClock ? "paced by the clock at 60 Hz" : "vsync or unthrottled",
                  f.firstFrameMs, f.residentAfterStartMiB);
    return text;
}

void FrameMeter::frameShown(Clock::time_point frameStart) {
    const Clock::time_point now = Clock::now();
    ++frameCount_;
    // The first frame is kept out of frameMs_, so the reported frame count is one below frames().
    if (frameCount_ == 1) {
        startUp_.firstFrameMs = std::chrono::duration<double, std::milli>(now - runStart_).count();
        startUp_.residentAfterStartMiB = residentMiB();
        firstShown_ = now;
        return;
    }
    // Takes the baseline once frame 60 is shown; the CPU average covers the frames after it.
    if (frameCount_ == kWarmUpFrames) {
        cpuAtWarm_ = processCpuSeconds();
        warmShown_ = now;
    }
    frameMs_.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
}

WindowRunFigures FrameMeter::figures(bool pacedByClock) const {
    WindowRunFigures f = startUp_;
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, as FrameStats does.
    auto rank = [&sorted](double p) {
        if (sorted.empty()) return 0.0;
        // With 5 frames the median is ceil(2.5) = 3, so index 2; with 10 frames the 99th
        // percentile is ceil(9.9) = 10, so index 9.
        const auto r = static_cast<std::size_t>(std::ceil(p / 100.0 * sorted.size()));
        return sorted[std::min(sorted.size() - 1, r > 0 ? r - 1 : 0)];
    };
    f.frames = static_cast<long>(sorted.size());
    f.medianMs = rank(50);
    f.p99Ms = rank(99);
    const long warmFrames = frameCount_ - kWarmUpFrames;
    // A run of 60 frames or fewer leaves both CPU figures at 0.
    if (warmFrames > 0) {
        // Wall time runs up to this call, so figures() belongs right after the last frame. 0.5 s
        // of CPU over 2 s is 25%, and several busy threads can exceed 100%.
        const double wall = std::chrono::duration<double>(Clock::now() - warmShown_).count();
        const double cpu = processCpuSeconds() - cpuAtWarm_;
        f.cpuMsPerFrame = cpu * 1000.0 / static_cast<double>(warmFrames);
        f.cpuPercentOfOneCore = wall > 0 ? 100.0 * cpu / wall : 0;
    }
    f.pacedByClock = pacedByClock;
    return f;
}

}  // namespace chessroom::app
