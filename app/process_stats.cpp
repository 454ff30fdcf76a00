/*
 * Reads CPU time from getrusage and memory and start time from /proc, and turns them into the text
 * of two reports. StateMeter splits CPU time between drawn and skipped frames: each frame()
 * charges the CPU used since the previous call, so begin() must come first and frame() once per
 * frame. FrameMeter keeps the frame times of a whole run and works out its percentiles only when
 * figures() is called, and formatFigures() prints them. A reading that fails comes back as 0 or -1
 * instead of stopping the program.
 */
#include "app/process_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

// Defined by app/heap_counter.cpp where the program counts its heap.
extern "C" std::size_t chessroom_live_heap_bytes() __attribute__((weak));
// Weak symbols: where heap_counter.cpp is not linked in, both addresses are null, so each has to
// be tested before it is called.
extern "C" std::size_t chessroom_peak_heap_bytes() __attribute__((weak));

namespace chessroom::app {

double processCpuSeconds() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // A timeval holds whole seconds and microseconds apart: 2 s and 500000 us give 2.5.
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

namespace {

// A "Name:   N kB" line of /proc/self/status, in MiB; 0 when there is none.
double statusMiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching back from position 0 can match only at the start of the line, which makes this
        // a prefix test. The callers include the colon in the name, so a longer field name cannot
        // match.
        if (line.rfind(name, 0) == 0) {
            std::istringstream fields(line.substr(name.size()));
            double kib = 0;
            fields >> kib;
            // The kernel's kB here are 1024 bytes, so 51200 kB gives 50 MiB.
            return kib / 1024.0;
        }
    }
    return 0;
}

}  // namespace

double residentMiB() {
    return statusMiB("VmRSS:");
}

double privateResidentMiB() {
    return statusMiB("RssAnon:");
}

double ownHeapMiB() {
    if (chessroom_live_heap_bytes == nullptr) return -1;
    return static_cast<double>(chessroom_live_heap_bytes()) / (1024.0 * 1024.0);
}

double ownHeapPeakMiB() {
    if (chessroom_peak_heap_bytes == nullptr) return -1;
    return static_cast<double>(chessroom_peak_heap_bytes()) / (1024.0 * 1024.0);
}

double residentPeakMiB() {
    return statusMiB("VmHWM:");
}

double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::ifstream uptime("/proc/uptime");
    std::string text;
    double up = 0;
    if (!std::getline(stat, text) || !(uptime >> up)) return -1;
    // Field 22 (start time in clock ticks since boot) counts from the one after the command
    // name, which is in parentheses and may hold blanks.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    // The rest begins at field 3, the process state, which is why the count below starts at 3.
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        // Both times count from boot: with an uptime of 500.25 s, a start at tick 48000 and 100
        // ticks a second, the process is 20.25 s old.
        if (i == 22) return up - std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

// firstPicture_ keeps its value on purpose: it belongs to the whole process, while everything else
// starts again with each state.
void StateMeter::begin() {
    start_ = Clock::now();
    cpuStart_ = cpuLast_ = processCpuSeconds();
    drawn_ = skipped_ = 0;
    drawnCpu_ = skippedCpu_ = 0;
    longestFrameMs_ = 0;
}

// The CPU difference runs from the last call to this one, so work done between two frames is
// charged to the later one.
void StateMeter::frame(bool drawn, double frameMs) {
    longestFrameMs_ = std::max(longestFrameMs_, frameMs);
    if (firstPicture_ < 0 && drawn) firstPicture_ = secondsSinceProcessStart();
    const double cpu = processCpuSeconds();
    (drawn ? drawnCpu_ : skippedCpu_) += cpu - cpuLast_;
    ++(drawn ? drawn_ : skipped_);
    cpuLast_ = cpu;
}

std::string StateMeter::report(const std::string& state) const {
    const double wall = std::chrono::duration<double>(Clock::now() - start_).count();
    const double cpu = processCpuSeconds() - cpuStart_;
    const auto perFrame = [](double seconds, long frames) {
        // A state may have no drawn or no skipped frames; its mean is then 0 rather than a
        // division by zero.
        return frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    };
    char text[512];
    std::snprintf(text, sizeof text,
                  "perf %s frames=%ld drawn=%ld skipped=%ld seconds=%.2f drawn_cpu_ms=%.2f "
                  "skipped_cpu_ms=%.3f cpu_percent=%.1f resident_mib=%.0f private_mib=%.0f "
                  "heap_mib=%.1f heap_peak_mib=%.1f resident_peak_mib=%.0f at_s=%.2f "
                  "first_picture_s=%.2f longest_frame_ms=%.1f\n",
                  state.c_str(), drawn_ + skipped_, drawn_, skipped_, wall,
                  perFrame(drawnCpu_, drawn_), perFrame(skippedCpu_, skipped_),
                  wall > 0 ? 100.0 * cpu / wall : 0.0, residentMiB(), privateResidentMiB(),
                  ownHeapMiB(), ownHeapPeakMiB(), residentPeakMiB(), secondsSinceProcessStart(),
                  firstPicture_, longestFrameMs_);
    return text;
}

std::string formatFigures(const WindowRunFigures& f) {
    // Both lines are optional. The second is appended at the current end of the text, so it also
    // works when the first was left out.
    char menu[128] = "";
    if (f.mainMenuSeconds >= 0)
        std::snprintf(menu, sizeof menu, "main menu after: %.2f s\n", f.mainMenuSeconds);
    if (f.loadingDoneSeconds >= 0)
        std::snprintf(menu + std::strlen(menu), sizeof menu - std::strlen(menu),
                      "loading work done after: %.2f s\n", f.loadingDoneSeconds);
    char text[640];
    std::snprintf(text, sizeof text,
                  "frames: %ld\n"
                  "frame time: median %.2f ms, 99th percentile %.2f ms\n"
                  "cpu per frame after the first second: %.2f ms (all threads), %.0f%% of one "
                  "core (%s)\n"
                  "first frame after: %.0f ms\n"
                  "%s"
                  "longest frame: %.1f ms\n"
                  "resident memory after start-up: %.0f MiB\n",
                  f.frames, f.medianMs, f.p99Ms, f.cpuMsPerFrame, f.cpuPercentOfOneCore,
                  f.pacedByClock ? "paced by the clock at 60 Hz" : "vsync or unthrottled",
                  f.firstFrameMs, menu, f.longestFrameMs, f.residentAfterStartMiB);
    return text;
}

void FrameMeter::frameShown(Clock::time_point frameStart) {
    const Clock::time_point now = Clock::now();
    ++frameCount_;
    // The first frame feeds only the start-up figures and never enters frameMs_, so figures()
    // reports one frame fewer than frames().
    if (frameCount_ == 1) {
        startUp_.firstFrameMs = std::chrono::duration<double, std::milli>(now - runStart_).count();
        startUp_.residentAfterStartMiB = residentMiB();
        firstShown_ = now;
        return;
    }
    // Frame 60 sets the baseline for CPU and wall time, but its own duration still counts in the
    // percentiles.
    if (frameCount_ == kWarmUpFrames) {
        cpuAtWarm_ = processCpuSeconds();
        warmShown_ = now;
    }
    frameMs_.push_back(std::chrono::duration<double, std::milli>(now - frameStart).count());
}

void FrameMeter::loadingWorkDone() {
    // A negative value means not yet recorded, so later calls leave the first time in place.
    if (startUp_.loadingDoneSeconds < 0)
        startUp_.loadingDoneSeconds =
            std::chrono::duration<double>(Clock::now() - runStart_).count();
}

void FrameMeter::mainMenuShown() {
    if (startUp_.mainMenuSeconds < 0)
        startUp_.mainMenuSeconds = std::chrono::duration<double>(Clock::now() - runStart_).count();
}

WindowRunFigures FrameMeter::figures(bool pacedByClock) const {
    WindowRunFigures f = startUp_;
    std::vector<double> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, as FrameStats does.
    auto rank = [&sorted](double p) {
        if (sorted.empty()) return 0.0;
        // Five samples at p = 50 give ceil(2.5) = 3, the third smallest, at index 2. The clamps
        // below keep the index inside the list.
        const auto r = static_cast<std::size_t>(std::ceil(p / 100.0 * sorted.size()));
        return sorted[std::min(sorted.size() - 1, r > 0 ? r - 1 : 0)];
    };
    f.frames = static_cast<long>(sorted.size());
    f.medianMs = rank(50);
    f.p99Ms = rank(99);
    f.longestFrameMs = sorted.empty() ? 0.0 : sorted.back();
    // A run of 60 frames or fewer has no frames past the baseline and leaves both CPU figures at
    // 0.
    const long warmFrames = frameCount_ - kWarmUpFrames;
    if (warmFrames > 0) {
        // The wall time ends at this call, not at the last frame, so idle time before asking for
        // the figures lowers the CPU percentage.
        const double wall = std::chrono::duration<double>(Clock::now() - warmShown_).count();
        const double cpu = processCpuSeconds() - cpuAtWarm_;
        f.cpuMsPerFrame = cpu * 1000.0 / static_cast<double>(warmFrames);
        f.cpuPercentOfOneCore = wall > 0 ? 100.0 * cpu / wall : 0;
    }
    f.pacedByClock = pacedByClock;
    return f;
}

}  // namespace chessroom::app
