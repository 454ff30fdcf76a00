#include "platform/scheduler.h"

#include <algorithm>

#include "platform/check.h"
#include "platform/clock.h"
#include "platform/component.h"

namespace chessroom::platform {

namespace {

// Only operations without an argument can be scheduled; the check is loud.
bool schedulable(Component& owner, const std::string& op) {
    std::optional<ArgKind> kind = owner.registry().opKind(op);
    if (!kind) {
        failCheck(owner.typeName() + " has no operation \"" + op + "\" to schedule");
        return false;
    }
    if (*kind != ArgKind::None) {
        failCheck(owner.typeName() + "." + op + " takes " + argKindName(*kind) +
                  "; only operations without an argument can be scheduled");
        return false;
    }
    return true;
}

}  // namespace

bool Scheduler::schedule(Component& owner, const std::string& op, double delaySeconds) {
    if (!schedulable(owner, op)) return false;
    Entry e;
    e.id = nextId_++;
    e.owner = owner.weak_from_this();
    e.ownerKey = &owner;
    e.op = op;
    e.due = clock_.gameTime() + std::max(0.0, delaySeconds);
    e.scheduledFrame = clock_.frameCount();
    entries_.push_back(std::move(e));
    return true;
}

bool Scheduler::scheduleRepeating(Component& owner, const std::string& op, double firstDelay,
                                  double interval) {
    if (!schedule(owner, op, firstDelay)) return false;
    entries_.back().repeating = true;
    entries_.back().interval = std::max(0.0, interval);
    return true;
}

void Scheduler::cancel(const Component& owner, const std::string& op) {
    std::erase_if(entries_, [&](const Entry& e) { return e.ownerKey == &owner && e.op == op; });
}

void Scheduler::cancelAll(const Component& owner) {
    std::erase_if(entries_, [&](const Entry& e) { return e.ownerKey == &owner; });
}

bool Scheduler::isScheduled(const Component& owner, const std::string& op) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.ownerKey == &owner && e.op == op && !e.owner.expired();
    });
}

void Scheduler::clear() {
    entries_.clear();
}

void Scheduler::runDue() {
    const double now = clock_.gameTime();
    const long frame = clock_.frameCount();
    // Drop calls whose owner is gone.
    std::erase_if(entries_, [](const Entry& e) {
        auto o = e.owner.lock();
        return !o || o->destroyed();
    });
    // The ids due now, in the order they were scheduled (earlier due first).
    std::vector<std::pair<double, long>> due;
    for (const Entry& e : entries_) {
        if (e.scheduledFrame < frame && e.due <= now) due.emplace_back(e.due, e.id);
    }
    std::stable_sort(due.begin(), due.end());
    // Run each one that is still pending when its turn comes; a call may schedule or
    //    cancel others, so look the entry up again every time.
    for (const auto& [dueTime, id] : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id = id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        std::shared_ptr<Component> owner = it->owner.lock();
        if (!owner || owner->destroyed()) {
            entries_.erase(it);
            continue;
        }
        std::string op = it->op;
        if (it->repeating) {
            // At most one call per frame; a late repeat does not catch up. A positive interval
            // always lies ahead of the game clock, so a paused clock holds it back.
            double next = it->due + it->interval;
            if (it->interval > 0 && next <= now) next = now + 1e-9;
            it->due = next;
            it->scheduledFrame = frame;
        } else {
            entries_.erase(it);
        }
        owner->call(op);
    }
}

}  // namespace chessroom::platform
