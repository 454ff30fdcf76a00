// Calls of components' operations by name, after a delay in game seconds.
//
// Semantics the game relies on:
// - A delay of 0 runs in the scheduled-calls phase of the next frame, even at time scale 0.
// - A positive delay counts game time: it stands still while the time scale is 0.
// - A repeating call runs first after `firstDelay`, then every `interval`, at most once per
//   frame (an interval shorter than a frame gives one call per frame).
// - Calls are dropped when their owner is destroyed; an owner that is inactive still gets them.
// - cancel(owner, name) removes every pending call of that name, cancelAll(owner) all of them;
//   a call cancelled during the phase (by an earlier call) does not run.
// Only operations without an argument can be scheduled; the name is checked when scheduling.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace chessroom::platform {

class Component;
class Clock;

class Scheduler {
  public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}

    bool schedule(Component& owner, const std::string& op, double delaySeconds);
    bool scheduleRepeating(Component& owner, const std::string& op, double firstDelay,
                           double interval);
    void cancel(const Component& owner, const std::string& op);
    void cancelAll(const Component& owner);
    bool isScheduled(const Component& owner, const std::string& op) const;
    // Everything pending, of all owners (a scene change drops them).
    void clear();
    size_t pendingCount() const { return entries_.size(); }

    // The scheduled-calls phase of a frame.
    void runDue();

  private:
    struct Entry {
        long id = 0;
        std::weak_ptr<Component> owner;
        const Component* ownerKey = nullptr;
        std::string op;
        double due = 0;
        double interval = 0;
        bool repeating = false;
        long scheduledFrame = 0;
    };
    const Clock& clock_;
    std::vector<Entry> entries_;
    long nextId_ = 1;
};

}  // namespace chessroom::platform
