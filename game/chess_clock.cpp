// The chess clock: remaining times, the running side, increments and the fallen flag.
#include "game/chess_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace chessroom::game {

const TimeControlTerms& timeControlAt(int index) {
    // An entry's place in kTimeControls must equal its enum value, since reset() looks the terms
    // up by that number.
    if (index < 0 || index >= static_cast<int>(kTimeControls.size())) return kTimeControls[0];
    return kTimeControls[static_cast<std::size_t>(index)];
}

void ChessClock::reset(TimeControl control) {
    terms_ = &timeControlAt(static_cast<int>(control));
    remaining_ = {static_cast<double>(terms_->baseSeconds),
                  static_cast<double>(terms_->baseSeconds)};
    side_ = 0;
    running_ = false;
    flagFallen_ = -1;
}

void ChessClock::start(int side) {
    side_ = side & 1;
    // An untimed game, or one whose flag has fallen, stays stopped, though side_ is still
    // recorded.
    running_ = enabled() && flagFallen_ < 0;
}

void ChessClock::pressAfterMove(int sideThatMoved) {
    if (!enabled() || flagFallen_ >= 0) return;
    remaining_[sideThatMoved & 1] += terms_->incrementSeconds;
    start(1 - (sideThatMoved & 1));
}

int ChessClock::advance(double seconds) {
    if (!running_ || seconds <= 0) return -1;
    double& left = remaining_[side_];
    left -= seconds;
    if (left > 0) return -1;
    // An overshoot is dropped: with 0.5 s left, a 0.75 s step leaves 0, not -0.25. Clearing
    // running_ means the fall is reported once.
    left = 0;
    running_ = false;
    flagFallen_ = side_;
    return side_;
}

// The terms are left as they are, so reset() with the game's control must come first; called
// afterwards it would overwrite both times.
void ChessClock::restore(double white, double black, int side) {
    remaining_ = {std::max(0.0, white), std::max(0.0, black)};
    side_ = side & 1;
    running_ = false;
    flagFallen_ = -1;
}

std::string clockText(double seconds) {
    if (!(seconds > 0)) return "0:00";
    char text[32];
    // Tenths under ten seconds, rounded up so that "0:00.0" is never shown while time is left.
    if (const double tenths = std::ceil(seconds * 10) / 10; tenths < 10) {
        std::snprintf(text, sizeof text, "0:%04.1f", tenths);
        return text;
    }
    // Rounded up like the tenths: 9.95 becomes 10.0, misses the branch above and shows "0:10";
    // 299.2 shows "5:00".
    const long whole = static_cast<long>(std::ceil(seconds));
    const long hours = whole / 3600, minutes = whole / 60 % 60, secs = whole % 60;
    if (hours > 0)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", minutes, secs);
    return text;
}

}  // namespace chessroom::game
