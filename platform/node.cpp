/*
 * Keeps a scene node's place in the tree, its active state and its components, and looks up nodes
 * by path or name. Moves go through the scene: takeOwnership() hands over the node's shared_ptr
 * and insert() puts it under the new parent or at the new index. Changes that can alter the active
 * state read it beforehand, and notifyActiveChange() then syncs the subtree's components only if
 * it really differs. Destruction here only sets flags, which lookups and handles test.
 */
#include "platform/node.h"

#include <algorithm>

#include "platform/check.h"
#include "platform/scene.h"

namespace chessroom::platform {

Node::Node(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::path() const {
    std::string p = name_;
    for (const Node* n = parent_; n; n = n->parent_) p = n->name_ + "/" + p;
    return p;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->active_) return false;
    }
    return true;
}

// Applies no active filter: components of switched-off nodes are gathered too. The shared_ptr
// copies keep each one alive while the caller runs callbacks.
void Node::collectActive(std::vector<std::shared_ptr<Component>>& out) const {
    for (const auto& c : components_) out.push_back(c);
    for (const auto& child : children_) child->collectActive(out);
}

// `wasActive` must be read before the change. Under an inactive ancestor the state is false both
// before and after, so no component is synced.
void Node::notifyActiveChange(bool wasActive) {
    if (wasActive == activeInHierarchy()) return;
    // Snapshot first: onEnable/onDisable may change the tree.
    std::vector<std::shared_ptr<Component>> list;
    collectActive(list);
    for (const auto& c : list) c->syncEnabled();
}

void Node::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    if (!destroyed_) notifyActiveChange(was);
}

void Node::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* n = parent_; n; n = n->parent_) {
        if (n == ancestor) return true;
    }
    return false;
}

// All refusals come before the first change, so a failed move leaves the tree as it was. A null
// parent makes the node a root.
bool Node::setParent(Node* newParent, bool keepWorldPose) {
    if (newParent == parent_) return true;
    if (destroyed_ || (newParent && newParent->destroyed_)) {
        failCheck("cannot move \"" + path() + "\": it or its new parent was destroyed");
        return false;
    }
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) {
        failCheck("cannot move \"" + path() + "\" under itself or its own child");
        return false;
    }
    if (newParent && newParent->scene_ != scene_) {
        failCheck("cannot move \"" + path() + "\" into another scene");
        return false;
    }
    // World values depend on the ancestors, so they are read while the old parent is still in
    // place.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool was = activeInHierarchy();

    std::shared_ptr<Node> self = scene_->takeOwnership(this);
    scene_->insert(std::move(self), newParent);

    if (keepWorldPose) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 gives local scale 3. A parent scale of 0 cannot
        // be divided out, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    // Comes last, so components react with the node already in its final place and pose.
    notifyActiveChange(was);
    return true;
}

Node* Node::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Node::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Node::setSiblingIndex(int index) {
    if (destroyed_) return;
    std::shared_ptr<Node> self = scene_->takeOwnership(this);
    Node* p = parent_;
    scene_->insert(std::move(self), p, std::max(0, index));
}

void Node::setAsLastSibling() {
    // An index far beyond any real child count; the upper limit is left to Scene::insert().
    setSiblingIndex(1 << 30);
}

// Walks one segment at a time: "BG/Btn" looks for "BG" here, then "Btn" under it. Empty segments
// are skipped, so "BG//Btn" finds the same node. The first live match is final: a second "BG" is
// not tried if the first lacks "Btn".
Node* Node::find(std::string_view path) const {
    const Node* cur = this;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string_view seg = path.substr(
            pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (!seg.empty()) {
            const Node* next = nullptr;
            for (const auto& c : cur->children_) {
                if (!c->destroyed_ && c->name_ == seg) {
                    next = c.get();
                    break;
                }
            }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return const_cast<Node*>(cur);
}

Node* Node::require(std::string_view path) const {
    Node* n = find(path);
    if (!n) {
        std::string msg = this->path();
        msg.append(" has no child at \"").append(path).append("\"");
        failCheck(msg);
    }
    return n;
}

// A child is tested before its own subtree, and that subtree before the next sibling, so a deep
// match under the first child wins over a direct second child.
Node* Node::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Node* n = c->findDescendant(name)) return n;
    }
    return nullptr;
}

Component* Node::componentByName(std::string_view typeName) const {
    for (const auto& c : components_) {
        if (!c->destroyed() && c->typeName() == typeName) return c.get();
    }
    return nullptr;
}

std::vector<Component*> Node::components() const {
    std::vector<Component*> out;
    for (const auto& c : components_) {
        if (!c->destroyed()) out.push_back(c.get());
    }
    return out;
}

void Node::attach(std::shared_ptr<Component> component) {
    if (!component) return;
    if (destroyed_) {
        failCheck("cannot add " + component->typeName() + " to destroyed \"" + path() + "\"");
        return;
    }
    Component* raw = component.get();
    // The owner is set before awake(), so the component can already reach its node there.
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (scene_ != nullptr) scene_->noteStructureChange();
    raw->awake();
    // awake() may destroy the component, which must then not be enabled.
    if (!raw->destroyed()) raw->syncEnabled();
}

// Flags the whole subtree without freeing anything or calling components; from here on, handles to
// these objects return nullptr.
void Node::markDestroyed() {
    destroyed_ = true;
    for (const auto& c : components_) c->destroyed_ = true;
    for (const auto& child : children_) child->markDestroyed();
}

}  // namespace chessroom::platform
