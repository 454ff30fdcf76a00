// Figures about the running process for --stats: CPU time of all threads and resident memory.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace chessroom::app {

// User + system CPU seconds of every thread of the process so far.
double processCpuSeconds();
// Resident set size in MiB (from /proc/self/status); 0 where that is not available.
double residentMiB();
// The private part of it (RssAnon): what is not pages of mapped files such as the code of
// shared libraries, which every process using them shares and the system can drop at will.
double privateResidentMiB();
// What the program's own C++ code holds on the heap, in MiB; negative where the program
// does not count it (sanitizer builds and the tests leave the counter out).
double ownHeapMiB();
// The most the own heap has held so far, in MiB (negative where it is not counted), and the
// most the resident set has been (VmHWM).
double ownHeapPeakMiB();
double residentPeakMiB();
// Seconds since the process started (from /proc, to about 10 ms); negative where unknown.
double secondsSinceProcessStart();

// The figures of one state of a run (the menu, a camera flight, a settled board...) from
// the frames reported since begin(): frames drawn and skipped, the CPU time of all threads
// spent in each kind, CPU per second of wall time, memory. `perf` in a windowed script.
class StateMeter {
  public:
    using Clock = std::chrono::steady_clock;
    void begin();
    // After every frame, with whether it was drawn and how long it took from its start to
    // being shown (the pacing sleep left out); the first frame ever also marks the time of
    // the first picture.
    void frame(bool drawn, double frameMs = 0);
    // One line: "perf STATE frames=N drawn=N skipped=N seconds=S drawn_cpu_ms=X
    // skipped_cpu_ms=X cpu_percent=P resident_mib=M private_mib=M heap_mib=M heap_peak_mib=M
    // resident_peak_mib=M at_s=S first_picture_s=S longest_frame_ms=X" (CPU of all threads;
    // at_s: seconds since the process started; longest_frame_ms: the longest frame of the
    // state, what a player sees as a held frame).
    std::string report(const std::string& state) const;

  private:
    Clock::time_point start_ = Clock::now();
    double cpuStart_ = processCpuSeconds();
    double cpuLast_ = cpuStart_;
    double firstPicture_ = -1;
    long drawn_ = 0, skipped_ = 0;
    double drawnCpu_ = 0, skippedCpu_ = 0;
    double longestFrameMs_ = 0;
};

// The --stats report of a windowed run.
struct WindowRunFigures {
    long frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double cpuMsPerFrame = 0;
    double cpuPercentOfOneCore = 0;  // CPU time / wall time over the measured frames
    double firstFrameMs = 0;         // from the start of the run to the first frame shown
    double longestFrameMs = 0;       // the longest frame after the first
    double mainMenuSeconds = -1;     // from the start of the run to the main menu; -1: not shown
    double loadingDoneSeconds = -1;  // from the start of the run to the loading work's end
    double residentAfterStartMiB = 0;
    bool pacedByClock = false;
};
std::string formatFigures(const WindowRunFigures& figures);

// Collects the figures of a run frame by frame: the first frame marks the start-up time and
// memory, every later frame adds its time (drawing and swap, not the pacing sleep). CPU time
// is counted from frame kWarmUpFrames on: the first second compiles the rasteriser's shader
// variants and would hide the steady cost.
class FrameMeter {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr long kWarmUpFrames = 60;

    explicit FrameMeter(Clock::time_point runStart) : runStart_(runStart) {}
    // Call after the frame was shown, with the time the frame started.
    void frameShown(Clock::time_point frameStart);
    // Call once the main menu (the game scene's first frame) was shown: the player's start.
    void mainMenuShown();
    // Call once the loading screen's work was seen finished after a frame.
    void loadingWorkDone();
    long frames() const { return frameCount_; }
    // The figures so far; `pacedByClock` as the host reports it.
    WindowRunFigures figures(bool pacedByClock) const;

  private:
    Clock::time_point runStart_;
    Clock::time_point firstShown_{};
    Clock::time_point warmShown_{};
    double cpuAtWarm_ = 0;
    long frameCount_ = 0;
    WindowRunFigures startUp_;
    std::vector<double> frameMs_;
};

}  // namespace chessroom::app
