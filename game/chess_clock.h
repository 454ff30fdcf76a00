// The chess clock of a timed game: a time control (base minutes plus an increment per move),
// two remaining times, the side whose clock runs, a pause, and the flag that falls.
//
// Plain state advanced by the caller with the game's time step, so a game runs the same
// headless and in tests; nothing here reads a wall clock.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace chessroom::game {

// The time controls the set-up screen offers; Off is the default and keeps a game untimed.
enum class TimeControl { Off = 0, Blitz5 = 1, Rapid10 = 2, Rapid15 = 3 };

struct TimeControlTerms {
    TimeControl control;
    std::string_view label;  // as the set-up screen shows it
    int baseSeconds;
    int incrementSeconds;
};

inline constexpr std::array<TimeControlTerms, 4> kTimeControls{{
    {TimeControl::Off, "OFF", 0, 0},
    {TimeControl::Blitz5, "5+0", 300, 0},
    {TimeControl::Rapid10, "10+5", 600, 5},
    {TimeControl::Rapid15, "15+10", 900, 10},
}};

// The control stored under `index` (0..3); anything else is Off.
const TimeControlTerms& timeControlAt(int index);

class ChessClock {
  public:
    // Sets both clocks to the control's base time, white's turn, stopped. Off leaves it unused.
    void reset(TimeControl control);
    bool enabled() const { return terms_->control != TimeControl::Off; }
    const TimeControlTerms& terms() const { return *terms_; }

    // Starts (or restarts after a pause) the clock of `side` (0 white, 1 black).
    void start(int side);
    // The side that has just moved gets the increment; the other side's clock runs.
    void pressAfterMove(int sideThatMoved);
    void pause() { running_ = false; }
    void resume() { running_ = enabled() && flagFallen_ < 0; }
    bool running() const { return running_; }
    int sideToRun() const { return side_; }

    // Advances the running clock; answers the side whose flag fell in this step, else -1.
    int advance(double seconds);
    // The side whose flag has fallen, or -1.
    int flagFallen() const { return flagFallen_; }
    double remaining(int side) const { return remaining_[side & 1]; }
    // For a saved game: both remaining times and the side to run, stopped.
    void restore(double white, double black, int side);

  private:
    const TimeControlTerms* terms_ = &kTimeControls[0];
    std::array<double, 2> remaining_{0, 0};
    int side_ = 0;
    bool running_ = false;
    int flagFallen_ = -1;
};

// "4:59", "0:09.3" under ten seconds, "0:00" once fallen; hours as "1:05:00".
std::string clockText(double seconds);

}  // namespace chessroom::game
