/*
 * Holds frames to a schedule whose next deadline is next_. endFrame() sleeps until that deadline,
 * while noteSwapDuration() watches for swaps that return too quickly and can turn clock pacing on,
 * never off again.
 */
#include "platform/window/frame_pacer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace chessroom::platform::window {

FramePacer::FramePacer(bool displayHasVsync, bool unthrottled, double rateHz)
    : pacing_(!displayHasVsync && !unthrottled),
      unthrottled_(unthrottled),
      period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(1.0 / std::clamp(rateHz, 1.0, 1000.0)))),
      next_(Clock::now() + period_) {}

void FramePacer::setRate(double rateHz) {
    // NaN would pass through the clamp unchanged, so non-finite rates are ignored and the old
    // period stays.
    if (!std::isfinite(rateHz)) return;
    period_ = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::clamp(rateHz, 1.0, 1000.0)));
}

void FramePacer::endFrame(bool swapped) {
    if (unthrottled_ || (!pacing_ && swapped)) return;
    const auto now = Clock::now();
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
        // The deadline advances from the previous one, not from the wake-up time, so oversleeping
        // does not add up.
        next_ += period_;
    } else {
        // Late: start a new schedule from now rather than rushing to catch up.
        next_ = now + period_;
    }
}

bool FramePacer::noteSwapDuration(double seconds) {
    if (pacing_ || unthrottled_) return false;
    // A vsynced swap at 60 Hz or below blocks for milliseconds on most frames.
    fastSwaps_ = seconds < 0.0015 ? fastSwaps_ + 1 : 0;
    // The 30 fast swaps must be consecutive: a single slow one resets the count.
    if (fastSwaps_ < 30) return false;
    pacing_ = true;
    next_ = Clock::now() + period_;
    return true;
}

double FrameStats::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // With 4 samples, the 50th percentile has rank 2 and thus index 1; percentile 0 has rank 0 and
    // takes the smallest sample.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * sorted.size());
    const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace chessroom::platform::window
