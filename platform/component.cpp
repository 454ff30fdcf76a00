/*
 * Connects a component to its node, scene and runtime, and lets other code reach its operations
 * and fields by name. Enable callbacks fire only when the combined state of flag, node and
 * destruction has changed. Named calls go through a registry that describe fills on first use,
 * while scheduling and routines are handed to the runtime together with this component.
 */
#include "platform/component.h"

#include "platform/check.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/runtime.h"
#include "platform/scene.h"

namespace chessroom::platform {

void Component::describe(NameRegistry&) {}

Scene* Component::scene() const {
    return node_ ? node_->scene() : nullptr;
}

Runtime* Component::runtime() const {
    Scene* s = scene();
    return s ? s->runtime() : nullptr;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    syncEnabled();
}

bool Component::activeAndEnabled() const {
    return enabled_ && !destroyed_ && node_ && node_->activeInHierarchy();
}

void Component::syncEnabled() {
    bool now = activeAndEnabled();
    if (now == enabledNotified_) return;
    // Stored before the callback, so that a setEnabled(false) inside onEnable sees the new state
    // and gets its matching onDisable.
    enabledNotified_ = now;
    if (now) {
        onEnable();
    } else {
        onDisable();
    }
}

const NameRegistry& Component::registry() {
    if (!registryBuilt_) {
        // Set first, so a describe that asks for registry() gets the partly filled one instead of
        // recursing without end.
        registryBuilt_ = true;
        describe(registry_);
    }
    return registry_;
}

bool Component::call(std::string_view op, const OpArg& arg) {
    return registry().call(typeName(), op, arg);
}

std::optional<FieldValue> Component::readField(std::string_view field) {
    return registry().read(typeName(), field);
}

bool Component::hasOp(std::string_view op) {
    return registry().hasOp(op);
}

bool Component::checkOps(const std::vector<std::string>& names, ArgKind kind) {
    bool ok = true;
    // Goes on after a mismatch so that one run reports every bad name.
    for (const std::string& name : names) {
        std::optional<ArgKind> k = registry().opKind(name);
        if (!k) {
            failCheck(typeName() + " has no operation \"" + name + "\"");
            ok = false;
        } else if (*k != kind) {
            failCheck(typeName() + "." + name + " takes " + argKindName(*k) + ", expected " +
                      argKindName(kind));
            ok = false;
        }
    }
    return ok;
}

namespace {

Runtime* runtimeFor(const Component& c, const std::string& what) {
    // Starting work without a runtime is recorded as a failed check, while the cancel and query
    // methods quietly do nothing or answer false.
    Runtime* rt = c.runtime();
    if (!rt) failCheck(c.typeName() + ": " + what + " needs a component in a running scene");
    return rt;
}

}  // namespace

bool Component::schedule(const std::string& op, double delaySeconds) {
    Runtime* rt = runtimeFor(*this, "schedule(\"" + op + "\")");
    return rt && rt->scheduler().schedule(*this, op, delaySeconds);
}

bool Component::scheduleRepeating(const std::string& op, double firstDelay, double interval) {
    Runtime* rt = runtimeFor(*this, "scheduleRepeating(\"" + op + "\")");
    return rt && rt->scheduler().scheduleRepeating(*this, op, firstDelay, interval);
}

void Component::cancelScheduled(const std::string& op) {
    if (Runtime* rt = runtime()) rt->scheduler().cancel(*this, op);
}

void Component::cancelAllScheduled() {
    if (Runtime* rt = runtime()) rt->scheduler().cancelAll(*this);
}

bool Component::isScheduled(const std::string& op) const {
    Runtime* rt = runtime();
    return rt && rt->scheduler().isScheduled(*this, op);
}

RoutineHandle Component::startRoutine(Routine routine) {
    Runtime* rt = runtimeFor(*this, "startRoutine");
    // The routine is dropped unstarted and the caller gets a default handle.
    if (!rt) return {};
    return rt->routines().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (Runtime* rt = runtime()) rt->routines().stopAll(*this);
}

}  // namespace chessroom::platform
