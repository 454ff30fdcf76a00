// The scene: the tree of nodes, lookups by name and path, copies and deferred destruction.
//
// Paths: "Canvas/AllParent/MainMenu" starts at any node named "Canvas" (the first, depth
// first, under which the rest of the path exists); "/Canvas/AllParent" starts at a root. A
// name without "/" is searched in the whole tree (depth first, roots in order). Empty path
// segments are skipped ("Canvas/Parent/Logo/" = "Canvas/Parent/Logo"). Lookups see inactive
// nodes too, never destroyed ones.
// Destroyed nodes are invisible at once and freed in flushDestroyed() (end of frame).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/node.h"

namespace chessroom::platform {

class Runtime;

class Scene {
  public:
    explicit Scene(std::string name = "", Runtime* runtime = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Runtime* runtime() const { return runtime_; }

    // A new active node under `parent` (nullptr: a root), at the parent's origin.
    Node* createNode(std::string name, Node* parent = nullptr);
    // Copies `original` with its whole subtree, names, flags, layers, transforms and components
    // (each component through clone(); awake() runs on the copies). The copy is placed under
    // `parent` keeping the original's local transform.
    Node* copy(const Node& original, Node* parent = nullptr);
    // The same, then the copy's world position and rotation are set.
    Node* copy(const Node& original, Vec3 position, Quat rotation, Node* parent = nullptr);

    // Destroys a node with its subtree: onDisable/onDestroy run, it leaves the tree at once
    // and its memory is freed at the end of the frame. With a positive delay (game seconds)
    // the destruction happens when the delay has passed; a paused game clock holds it back.
    void destroy(Node* node, double delaySeconds = 0);
    // Removes one component, now or after a delay in game seconds.
    void destroy(Component* component, double delaySeconds = 0);

    Node* find(std::string_view pathOrName) const;
    // As find(), but a missing node fails loudly (log + failCheck).
    Node* require(std::string_view pathOrName) const;
    const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
    std::vector<Node*> rootNodes() const;

    // Enabled components on active nodes, in tree order (parents before children, siblings in
    // order, components in order of attachment), into `out` (cleared first; its storage is
    // reused from frame to frame). The pointers stay valid until the end of the frame:
    // destroyed components are freed only then.
    void activeComponents(std::vector<Component*>& out) const;
    // Every live component of type T in the tree, active or not, in tree order. The lists
    // are kept per type and made again only after the tree or a node's components changed,
    // so asking every frame costs a copy of the list, not a walk of the scene.
    template <class T>
    std::vector<T*> all() const {
        const std::vector<void*>& found =
            typeIndex(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
        std::vector<T*> out;
        out.reserve(found.size());
        for (void* p : found) out.push_back(static_cast<T*>(p));
        return out;
    }
    std::vector<Component*> allComponents() const;
    // Counts changes of the tree's shape and of the components on its nodes (nodes made,
    // moved, reordered or destroyed, components attached or removed). Caches of what the
    // tree holds compare it to know they are still right. Values are never reused, not even
    // by another scene, so a cache cannot mistake a new scene for the one it knew.
    std::uint64_t structureVersion() const { return structureVersion_; }
    void noteStructureChange();

    // Runs the delayed destructions that are due at game time `now`.
    void runDelayedDestroys(double now);
    // Frees what was destroyed during the frame.
    void flushDestroyed();
    // Destroys every node (onDestroy runs) and frees them; used when a scene is replaced.
    void clear();

  private:
    friend class Node;
    void detach(Node* node);  // takes the node out of its parent's (or the root) list
    std::shared_ptr<Node> takeOwnership(Node* node);
    void insert(std::shared_ptr<Node> node, Node* parent, int index = -1);
    std::shared_ptr<Node> copyTree(const Node& original);
    double gameTimeNow() const;
    static void collectEnabled(const Node& n, std::vector<Component*>& out);
    static void collectAll(const Node& n, std::vector<Component*>& out);
    // The components `cast` accepts, as the pointers it answers, for the current version.
    using TypeCast = void* (*)(Component*);
    const std::vector<void*>& typeIndex(std::type_index type, TypeCast cast) const;

    struct DelayedDestroy {
        double due = 0;
        std::weak_ptr<Node> node;
        std::weak_ptr<Component> component;
    };

    std::string name_;
    Runtime* runtime_;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<std::shared_ptr<Node>> graveyard_;
    std::vector<std::shared_ptr<Component>> componentGraveyard_;
    std::vector<DelayedDestroy> delayed_;
    std::uint64_t structureVersion_ = 0;
    struct TypeList {
        std::uint64_t version = 0;
        std::vector<void*> items;
    };
    mutable std::unordered_map<std::type_index, TypeList> typeLists_;
};

}  // namespace chessroom::platform
