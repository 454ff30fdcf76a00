// Frame pacing: where the swap waits for the display (vsync) the pacer does nothing; where it
// does not (Xvfb, the offscreen driver, a compositor that ignores the interval) it sleeps to
// the next 1/60 s tick, so an idle game never spins a core. Unthrottled runs skip both.
#pragma once

#include <chrono>
#include <vector>

namespace chessroom::platform::window {

class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    FramePacer(bool displayHasVsync, bool unthrottled, double rateHz = 60.0);

    // Call once per frame after the swap; sleeps as needed. A frame that was not swapped
    // (nothing changed) did not wait for the display, so it is paced by the clock even where
    // the display has vsync.
    void endFrame(bool swapped = true);
    // The clock-paced rate in frames per second (the game's target frame rate); values
    // outside 1..1000 are clamped.
    void setRate(double rateHz);
    // Whether endFrame() sleeps.
    bool pacesByClock() const { return pacing_; }

    // When a swap that should wait for the display returns at once for many frames running,
    // the display gives no vsync after all: switch to clock pacing. Returns true once when
    // that happens.
    bool noteSwapDuration(double seconds);

  private:
    bool pacing_;
    bool unthrottled_;
    Clock::duration period_;
    Clock::time_point next_;
    int fastSwaps_ = 0;
};

// Frame times collected over a run, for --stats.
class FrameStats {
  public:
    void add(double milliseconds) { samples_.push_back(milliseconds); }
    std::size_t count() const { return samples_.size(); }
    // Percentile 0..100 of the samples (nearest rank); 0 when empty.
    double percentile(double p) const;
    double median() const { return percentile(50); }

  private:
    std::vector<double> samples_;
};

}  // namespace chessroom::platform::window
