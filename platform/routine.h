// Routines: work spread over several frames, as a list of steps.
//
//   startRoutine(Routine()
//       .then([this] { text->setText(msg); })
//       .waitEndOfFrame()
//       .then([this] { layout->preferredHeight = text->preferredHeight(); }));
//
// Steps run in order; a `then` step runs at once and the routine goes on to the next step in
// the same call. Starting a routine runs its leading `then` steps immediately, up to the
// first wait. Waits resume in the routines phase of the frame (after the scheduled calls),
// except waitEndOfFrame, which resumes in the end-of-frame phase of the same frame (before
// destroyed objects are freed). A routine ends after its last step, when stopped, or when its
// owner is destroyed; deactivating the owner's node does not stop it. A step that throws is
// not caught: steps report failures by the state they change, like all components.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace chessroom::platform {

class Component;
class Clock;

struct Routine {
    enum class Kind { Then, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Until, EachFrame };
    struct Step {
        Kind kind = Kind::Then;
        std::function<void()> action;
        std::function<bool()> condition;  // Until: resume when true; EachFrame: go on while true
        double seconds = 0;
    };

    Routine& then(std::function<void()> action);
    Routine& waitFrame();
    Routine& waitEndOfFrame();
    Routine& waitGameSeconds(double seconds);
    Routine& waitRealSeconds(double seconds);
    // Checked in the routines phase of every frame, first on the frame after the wait starts.
    Routine& waitUntil(std::function<bool()> condition);
    // Calls `stepFn` once now and then once per frame while it returns true (a per-frame loop
    // such as an interpolation); the routine goes on when it returns false.
    Routine& eachFrame(std::function<bool()> stepFn);

    std::vector<Step> steps;
};

class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(long id) : id_(id) {}
    long id() const { return id_; }
    bool valid() const { return id_ != 0; }

  private:
    long id_ = 0;
};

class Routines {
  public:
    explicit Routines(const Clock& clock) : clock_(clock) {}

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& owner);
    bool isRunning(RoutineHandle handle) const;
    size_t runningCount() const;
    void clear();

    // The routines phase and the end-of-frame phase of a frame.
    void runFrame();
    void runEndOfFrame();

  private:
    struct Running {
        long id = 0;
        std::weak_ptr<Component> owner;
        const Component* ownerKey = nullptr;
        Routine routine;
        size_t next = 0;  // index of the current step
        double waitStart = 0;
        long waitFrame = 0;
        bool stopped = false;
    };
    void advance(Running& r, bool endOfFramePhase);
    void runPhase(bool endOfFramePhase);
    const Clock& clock_;
    std::vector<std::shared_ptr<Running>> running_;
    long nextId_ = 1;
};

}  // namespace chessroom::platform
