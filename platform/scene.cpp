/*
 * Keeps a tree of nodes owned through shared_ptr and answers lookups over it by path, by tree walk
 * and by component type. Nodes enter through insert() and leave through takeOwnership(); both take
 * a new structure version, which tells typeIndex() that its cached lists are stale. Destruction
 * has two stages: destroy() marks the object, runs its callbacks and moves it to a graveyard, and
 * flushDestroyed() frees it later, so raw pointers handed out earlier in the frame stay usable
 * until then. Delayed destructions wait in delayed_ until runDelayedDestroys() gets a game time
 * that reaches them.
 */
#include "platform/scene.h"

#include <algorithm>
#include <atomic>

#include "platform/check.h"
#include "platform/runtime.h"

namespace chessroom::platform {

namespace {
// One counter for the scenes of the process, so two scenes cannot hold the same number. The first
// value handed out is 1; a new TypeList starts at version 0 and so cannot pass for current before
// it is filled.
std::atomic<std::uint64_t> lastStructureVersion{0};
}  // namespace

Scene::Scene(std::string name, Runtime* runtime) : name_(std::move(name)), runtime_(runtime) {
    noteStructureChange();
}

void Scene::noteStructureChange() {
    structureVersion_ = ++lastStructureVersion;
}

// Frees the tree without callbacks; Runtime::~Runtime and scene changes call clear() first
// when components must see onDestroy.
Scene::~Scene() = default;

// Without a runtime the time reads 0, so a delay of 2 falls due at 2 on whatever time
// runDelayedDestroys() is given.
double Scene::gameTimeNow() const {
    return runtime_ ? runtime_->clock().gameTime() : 0.0;
}

Node* Scene::createNode(std::string name, Node* parent) {
    if (parent && (parent->destroyed() || parent->scene() != this)) {
        failCheck("cannot create \"" + name + "\" under a destroyed node or another scene's");
        parent = nullptr;
    }
    auto node = std::make_shared<Node>(this, std::move(name));
    Node* raw = node.get();
    insert(std::move(node), parent);
    return raw;
}

// Builds the copy outside the tree: the top node's parent_ is left for insert() to set, and
// awake() is left to copy(). Destroyed components and children are not carried over.
std::shared_ptr<Node> Scene::copyTree(const Node& original) {
    auto n = std::make_shared<Node>(this, original.name_);
    n->active_ = original.active_;
    n->layer_ = original.layer_;
    n->localPosition_ = original.localPosition_;
    n->localRotation_ = original.localRotation_;
    n->localScale_ = original.localScale_;
    for (const auto& c : original.components_) {
        if (c->destroyed()) continue;
        std::shared_ptr<Component> copy = c->clone();
        copy->node_ = n.get();
        // The copy begins its own life cycle, even when the original has long been started and
        // told that it is enabled.
        copy->started_ = false;
        copy->enabledNotified_ = false;
        n->components_.push_back(std::move(copy));
    }
    for (const auto& child : original.children_) {
        if (child->destroyed_) continue;
        std::shared_ptr<Node> cc = copyTree(*child);
        cc->parent_ = n.get();
        n->children_.push_back(std::move(cc));
    }
    return n;
}

Node* Scene::copy(const Node& original, Node* parent) {
    std::shared_ptr<Node> tree = copyTree(original);
    Node* raw = tree.get();
    insert(std::move(tree), parent);
    // awake() and onEnable() once the whole copy is in place, parents first.
    std::vector<std::shared_ptr<Component>> list;
    raw->collectActive(list);
    // Two passes, so an onEnable finds the other collected components already awake. The list
    // holds shared_ptrs, which keeps a component valid for the destroyed() test even if an earlier
    // callback removed it.
    for (const auto& c : list) {
        if (!c->destroyed()) c->awake();
    }
    for (const auto& c : list) {
        if (!c->destroyed()) c->syncEnabled();
    }
    return raw;
}

Node* Scene::copy(const Node& original, Vec3 position, Quat rotation, Node* parent) {
    // awake() and onEnable() have already run when the position is set, so they see the original's
    // local transform under the new parent.
    Node* n = copy(original, parent);
    n->setPosition(position);
    n->setRotation(rotation);
    return n;
}

void Scene::destroy(Node* node, double delaySeconds) {
    // Also ends re-entry: the node is marked before its callbacks run, so a callback that destroys
    // it again returns here.
    if (!node || node->destroyed()) return;
    if (delaySeconds > 0) {
        // Weak, so an entry does not keep its node alive. At game time 12 a delay of 1.5 gives an
        // entry due at 13.5.
        delayed_.push_back({gameTimeNow() + delaySeconds, node->weak_from_this(), {}});
        return;
    }
    // Callbacks while the node is still in place, on a snapshot of the subtree.
    std::vector<std::shared_ptr<Component>> list;
    node->collectActive(list);
    node->markDestroyed();
    noteStructureChange();  // the callbacks below must not see the subtree in type lists
    for (const auto& c : list) c->syncEnabled();  // onDisable of the enabled ones
    for (const auto& c : list) c->onDestroy();
    // Out of the tree; memory kept until the end of the frame. The node may already be
    //    out if a callback destroyed an ancestor.
    if (std::shared_ptr<Node> owned = takeOwnership(node)) graveyard_.push_back(std::move(owned));
}

void Scene::destroy(Component* component, double delaySeconds) {
    if (!component || component->destroyed()) return;
    if (delaySeconds > 0) {
        delayed_.push_back({gameTimeNow() + delaySeconds, {}, component->weak_from_this()});
        return;
    }
    component->destroyed_ = true;
    noteStructureChange();
    component->syncEnabled();
    component->onDestroy();
    Node* n = component->node();
    if (!n) return;
    auto& list = n->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](const auto& c) { return c.get() == component; });
    if (it != list.end()) {
        // The graveyard takes its share before the erase; otherwise the erase could free a
        // component that is still running the method that asked for its removal.
        componentGraveyard_.push_back(*it);
        list.erase(it);
    }
}

namespace {

// Depth first over `n` and its subtree: the first node named `first` under which `rest`
// exists.
Node* findUnder(Node& n, std::string_view first, std::string_view rest) {
    if (n.destroyed()) return nullptr;
    // A matching name does not end the search: for "A/B", an A without a B is passed over and the
    // walk goes on through its children, then its later siblings.
    if (n.name() == first) {
        if (Node* hit = n.find(rest)) return hit;
    }
    for (int i = 0; i < n.childCount(); ++i) {
        if (Node* hit = findUnder(*n.child(i), first, rest)) return hit;
    }
    return nullptr;
}

}  // namespace

Node* Scene::find(std::string_view pathOrName) const {
    bool rootsOnly = !pathOrName.empty() && pathOrName.front() == '/';
    while (!pathOrName.empty() && pathOrName.front() == '/') pathOrName.remove_prefix(1);
    while (!pathOrName.empty() && pathOrName.back() == '/') pathOrName.remove_suffix(1);
    if (pathOrName.empty()) return nullptr;
    // By now the outer slashes are gone: "/Canvas/AllParent/" gives first "Canvas" and rest
    // "AllParent", searched among the roots. A plain name has no slash, so first is the whole name
    // and rest is empty.
    size_t slash = pathOrName.find('/');
    std::string_view first = pathOrName.substr(0, slash);
    std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : pathOrName.substr(slash + 1);
    for (const auto& r : roots_) {
        if (r->destroyed()) continue;
        if (rootsOnly) {
            if (r->name() == first) {
                if (Node* hit = r->find(rest)) return hit;
            }
        } else if (Node* hit = findUnder(*r, first, rest)) {
            return hit;
        }
    }
    return nullptr;
}

Node* Scene::require(std::string_view pathOrName) const {
    Node* n = find(pathOrName);
    if (!n) {
        failCheck("the scene has no node \"" + std::string(pathOrName) +
                  "\"; the scene builder must create it");
    }
    return n;
}

std::vector<Node*> Scene::rootNodes() const {
    std::vector<Node*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// Walks over the nodes' own lists (no snapshots): nothing runs during these walks.
void Scene::collectEnabled(const Node& n, std::vector<Component*>& out) {
    // An inactive node cuts off its whole subtree, including children whose own flag is set.
    if (!n.active_ || n.destroyed_) return;
    for (const auto& c : n.components_) {
        if (c->enabled() && !c->destroyed()) out.push_back(c.get());
    }
    for (const auto& child : n.children_) collectEnabled(*child, out);
}

void Scene::collectAll(const Node& n, std::vector<Component*>& out) {
    for (const auto& c : n.components_) {
        if (!c->destroyed()) out.push_back(c.get());
    }
    for (const auto& child : n.children_) collectAll(*child, out);
}

void Scene::activeComponents(std::vector<Component*>& out) const {
    out.clear();
    for (const auto& r : roots_) collectEnabled(*r, out);
}

std::vector<Component*> Scene::allComponents() const {
    std::vector<Component*> out;
    for (const auto& r : roots_) collectAll(*r, out);
    return out;
}

const std::vector<void*>& Scene::typeIndex(std::type_index type, TypeCast cast) const {
    TypeList& list = typeLists_[type];
    // Equal versions mean no node or component came or went since the list was made, so the walk
    // is skipped. A type nobody asks for again keeps its old list until the next request.
    if (list.version != structureVersion_) {
        list.items.clear();
        for (Component* c : allComponents()) {
            // Stores the pointer cast() returned, not c: with multiple inheritance the T part can
            // lie at another address, and all() casts the void* straight back to T*.
            if (void* p = cast(c)) list.items.push_back(p);
        }
        list.version = structureVersion_;
    }
    return list.items;
}

void Scene::runDelayedDestroys(double now) {
    // Take the due entries out first: destroying may schedule more.
    std::vector<DelayedDestroy> due;
    // Entries still waiting move to the front, due ones to the back, both in the order they were
    // scheduled. At now = 10, dues of 12, 9 and 10 leave 12 waiting and run 9, then 10.
    auto it = std::stable_partition(delayed_.begin(), delayed_.end(),
                                    [now](const DelayedDestroy& d) { return d.due > now; });
    due.assign(it, delayed_.end());
    delayed_.erase(it, delayed_.end());
    // An entry names either a node or a component; a target that has been freed meanwhile no
    // longer locks and is skipped.
    for (const DelayedDestroy& d : due) {
        if (auto n = d.node.lock()) destroy(n.get());
        if (auto c = d.component.lock()) destroy(c.get());
    }
}

void Scene::flushDestroyed() {
    // Swap out first: a destructor must not see a half-cleared list.
    std::vector<std::shared_ptr<Node>> nodes;
    nodes.swap(graveyard_);
    std::vector<std::shared_ptr<Component>> comps;
    comps.swap(componentGraveyard_);
    comps.clear();
    nodes.clear();
}

void Scene::clear() {
    // rootNodes() returns a copy, which this loop needs because destroy() removes entries from
    // roots_. The delayed list is emptied afterwards, so delays scheduled by the callbacks are
    // dropped too.
    for (Node* r : rootNodes()) destroy(r);
    delayed_.clear();
    flushDestroyed();
}

// Returns nullptr when the node is not in its list. parent_ keeps its old value; insert() is what
// changes it.
std::shared_ptr<Node> Scene::takeOwnership(Node* node) {
    noteStructureChange();
    auto& list = node->parent_ ? node->parent_->children_ : roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [node](const auto& n) { return n.get() == node; });
    if (it == list.end()) return nullptr;
    std::shared_ptr<Node> owned = *it;
    list.erase(it);
    return owned;
}

// Drops the returned reference, so a caller that wants to keep the node must hold its own
// shared_ptr before calling.
void Scene::detach(Node* node) {
    (void)takeOwnership(node);
}

void Scene::insert(std::shared_ptr<Node> node, Node* parent, int index) {
    noteStructureChange();
    node->parent_ = parent;
    auto& list = parent ? parent->children_ : roots_;
    // Out-of-range indexes append, as does the default -1. With three children, index 1 places the
    // node second, and 3 or more places it last.
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(node));
    } else {
        list.insert(list.begin() + index, std::move(node));
    }
}

}  // namespace chessroom::platform
