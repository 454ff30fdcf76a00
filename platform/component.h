// Behaviour attached to a scene node.
//
// A component is owned by its node (shared_ptr); others refer to it through Handle<T>. The
// frame loop calls, for every component that is enabled and whose node is active in the
// hierarchy: start() once before its first update(), then update() every frame. onEnable() and
// onDisable() run whenever that "active and enabled" state changes (attach to an active node,
// setActive, setEnabled, re-parenting under an inactive parent, destruction). awake() runs once,
// right after the component is attached (also for copies).
//
// Operations and fields by name: override describe() and fill the registry; it is built on the
// first lookup for each instance, so a copied component registers its own callables.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/handle.h"
#include "platform/registry.h"

namespace chessroom::platform {

class Node;
class Scene;
class Runtime;
class Camera;
struct Routine;
class RoutineHandle;

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;

    // The name scene data uses for this kind of component ("mainScript", "Button"); also the
    // name failure messages show.
    virtual std::string typeName() const = 0;
    // A copy of this component for a copied node; the copy is not attached yet.
    virtual std::shared_ptr<Component> clone() const = 0;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // A camera is about to draw this node's mesh renderer (planar reflections hook in here).
    virtual void onWillRenderObject(Camera& camera) { (void)camera; }
    virtual void describe(NameRegistry& registry);

    Node* node() const { return node_; }
    Scene* scene() const;
    // The runtime of the scene; nullptr for a scene that is not run by a Runtime.
    Runtime* runtime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its node active in the hierarchy.
    bool activeAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }

    // Calls by name (see registry.h). Unknown names fail loudly and return false.
    bool call(std::string_view op, const OpArg& arg = {});
    std::optional<FieldValue> readField(std::string_view field);
    bool hasOp(std::string_view op);
    // Checks that every name is a registered operation that takes `kind`; each missing name
    // is a loud failure. For scene build time: names kept as data must exist.
    bool checkOps(const std::vector<std::string>& names, ArgKind kind = ArgKind::None);
    const NameRegistry& registry();

    // Scheduled calls of this component's no-argument operations by name (see scheduler.h).
    // The name is checked at once: an unknown name fails loudly and nothing is scheduled.
    bool schedule(const std::string& op, double delaySeconds);
    bool scheduleRepeating(const std::string& op, double firstDelay, double interval);
    void cancelScheduled(const std::string& op);
    void cancelAllScheduled();
    bool isScheduled(const std::string& op) const;

    // Routines owned by this component (see routine.h).
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

    template <class T>
    Handle<T> handleAs() {
        return Handle<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

  protected:
    Component(const Component& other)
        : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;

  private:
    friend class Node;
    friend class Scene;
    friend class Runtime;
    // Runs onEnable/onDisable when activeAndEnabled() differs from what was last notified.
    void syncEnabled();
    NameRegistry registry_;
    bool registryBuilt_ = false;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool enabledNotified_ = false;  // onEnable has run without a matching onDisable
};

// Implements typeName() and clone() for a component class that is copy-constructible.
//   class Spinner : public ComponentOf<Spinner> { public: static constexpr const char* kTypeName
//   = "Spinner"; ... };
template <class Derived, class Base = Component>
class ComponentOf : public Base {
  public:
    std::string typeName() const override { return Derived::kTypeName; }
    std::shared_ptr<Component> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace chessroom::platform
