#include "platform/routine.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/component.h"

namespace chessroom::platform {

Routine& Routine::then(std::function<void()> action) {
    steps.push_back({Kind::Then, std::move(action), {}, 0});
    return *this;
}

Routine& Routine::waitFrame() {
    steps.push_back({Kind::NextFrame, {}, {}, 0});
    return *this;
}

Routine& Routine::waitEndOfFrame() {
    steps.push_back({Kind::EndOfFrame, {}, {}, 0});
    return *this;
}

Routine& Routine::waitGameSeconds(double seconds) {
    steps.push_back({Kind::GameSeconds, {}, {}, seconds});
    return *this;
}

Routine& Routine::waitRealSeconds(double seconds) {
    steps.push_back({Kind::RealSeconds, {}, {}, seconds});
    return *this;
}

Routine& Routine::waitUntil(std::function<bool()> condition) {
    steps.push_back({Kind::Until, {}, std::move(condition), 0});
    return *this;
}

Routine& Routine::eachFrame(std::function<bool()> stepFn) {
    steps.push_back({Kind::EachFrame, {}, std::move(stepFn), 0});
    return *this;
}

RoutineHandle Routines::start(Component& owner, Routine routine) {
    auto r = std::make_shared<Running>();
    r->id = nextId_++;
    r->owner = owner.weak_from_this();
    r->ownerKey = &owner;
    r->routine = std::move(routine);
    running_.push_back(r);
    // Leading steps run now, up to the first wait.
    r->waitFrame = clock_.frameCount();
    r->waitStart = -1;  // marks "the current step has not been entered yet"
    advance(*r, false);
    return RoutineHandle(r->id);
}

void Routines::stop(RoutineHandle handle) {
    for (const auto& r : running_) {
        if (r->id == handle.id()) r->stopped = true;
    }
}

void Routines::stopAll(const Component& owner) {
    for (const auto& r : running_) {
        if (r->ownerKey == &owner) r->stopped = true;
    }
}

bool Routines::isRunning(RoutineHandle handle) const {
    return std::any_of(running_.begin(), running_.end(), [&](const auto& r) {
        return r->id == handle.id() && !r->stopped && r->next < r->routine.steps.size();
    });
}

size_t Routines::runningCount() const {
    return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](const auto& r) {
        return !r->stopped && r->next < r->routine.steps.size();
    }));
}

void Routines::clear() {
    running_.clear();
}

// Runs steps of `r` until it has to wait. Each wait step is "entered" once (its start time and
// frame are noted) and then tested on later calls.
void Routines::advance(Running& r, bool endOfFramePhase) {
    auto& steps = r.routine.steps;
    while (!r.stopped && r.next < steps.size()) {
        auto owner = r.owner.lock();
        if (!owner || owner->destroyed()) {
            r.stopped = true;
            return;
        }
        Routine::Step& s = steps[r.next];
        const bool entering = r.waitStart < 0;
        if (entering) {
            r.waitFrame = clock_.frameCount();
            r.waitStart =
                (s.kind == Routine::Kind::RealSeconds) ? clock_.realTime() : clock_.gameTime();
        }
        bool proceed = false;
        switch (s.kind) {
            case Routine::Kind::Then:
                if (s.action) s.action();
                proceed = true;
                break;
            case Routine::Kind::NextFrame:
                proceed = !endOfFramePhase && clock_.frameCount() > r.waitFrame;
                break;
            case Routine::Kind::EndOfFrame:
                // The first end phase after the wait began: this frame's when it began in the
                // normal phases, the next frame's when it began in an end phase.
                proceed = endOfFramePhase && !entering;
                break;
            case Routine::Kind::GameSeconds:
                proceed = !endOfFramePhase && clock_.frameCount() > r.waitFrame &&
                          clock_.gameTime() - r.waitStart >= s.seconds;
                break;
            case Routine::Kind::RealSeconds:
                proceed = !endOfFramePhase && clock_.frameCount() > r.waitFrame &&
                          clock_.realTime() - r.waitStart >= s.seconds;
                break;
            case Routine::Kind::Until:
                proceed = !endOfFramePhase && clock_.frameCount() > r.waitFrame &&
                          (!s.condition || s.condition());
                break;
            case Routine::Kind::EachFrame:
                // Runs once when entered and once per later frame while it returns true.
                if (endOfFramePhase) return;
                if (!entering && clock_.frameCount() == r.waitFrame) return;
                r.waitFrame = clock_.frameCount();
                proceed = !s.condition || !s.condition();
                break;
        }
        if (!proceed) return;
        ++r.next;
        r.waitStart = -1;
    }
}

void Routines::runPhase(bool endOfFramePhase) {
    // Snapshot: steps may start or stop routines.
    std::vector<std::shared_ptr<Running>> list = running_;
    for (const auto& r : list) {
        if (!r->stopped) advance(*r, endOfFramePhase);
    }
    std::erase_if(running_,
                  [](const auto& r) { return r->stopped || r->next >= r->routine.steps.size(); });
}

void Routines::runFrame() {
    runPhase(false);
}

void Routines::runEndOfFrame() {
    runPhase(true);
}

}  // namespace chessroom::platform
