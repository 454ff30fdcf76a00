// A scene node: name, active flag, layer, place in the tree, local transform, components.
//
// Ownership: a node owns its children and its components (shared_ptr); the scene owns the
// roots. Destruction (Scene::destroy) detaches the node at once, so finds, child counts and
// walks no longer see it and its handles turn null, and frees it at the end of the frame, so
// raw pointers taken earlier in the frame stay valid until then.
//
// Walking while changing the tree: children() returns a snapshot, so destroying, adding or
// re-parenting children inside the walk is safe. child(i)/childCount() read the live list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/handle.h"
#include "platform/math_types.h"

namespace chessroom::platform {

class Scene;
class Node;
using NodeHandle = Handle<Node>;

class Node : public std::enable_shared_from_this<Node> {
  public:
    Node(Scene* scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    Scene* scene() const { return scene_; }
    NodeHandle handle() { return NodeHandle(shared_from_this()); }
    bool destroyed() const { return destroyed_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // "Canvas/AllParent/MainMenu": the names from the root down, for messages.
    std::string path() const;

    // Own flag; active in the hierarchy = own flag and every ancestor's.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Layer 0..31 for picking and camera culling.
    int layer() const { return layer_; }
    void setLayer(int layer);

    // ----- tree -----
    Node* parent() const { return parent_; }
    // nullptr makes it a root. keepWorldPose: keep the world position, rotation and (as far as
    // a scale can be kept) scale; otherwise keep the local values. Moving a node under itself
    // or one of its descendants fails loudly and changes nothing.
    bool setParent(Node* newParent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int index) const;  // nullptr when out of range
    std::vector<Node*> children() const;
    int siblingIndex() const;
    void setSiblingIndex(int index);  // clamped to the valid range
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isDescendantOf(const Node* ancestor) const;

    // Relative path under this node: "BG/Buttons/Btn1"; each segment is the name of a direct
    // child (the first with that name, active or not). Empty path = this node.
    Node* find(std::string_view path) const;
    // As find(), but a missing node fails loudly (log + failCheck).
    Node* require(std::string_view path) const;
    // First descendant with this name, depth first (not this node).
    Node* findDescendant(std::string_view name) const;

    // ----- transform -----
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // Product of the scales up the tree (exact without rotations between non-uniform scales).
    Vec3 lossyScale() const;

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;  // rotation only
    Vec3 forward() const;                       // world +z of this node
    Vec3 up() const;
    Vec3 right() const;
    // Turns about its own axes by the given degrees (z, then x, then y).
    void rotateLocal(Vec3 degrees);

    // ----- components -----
    template <class T, class... Args>
    T* add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    // First component of type T (or derived), not destroyed.
    template <class T>
    T* get() const {
        for (const auto& c : components_) {
            if (c->destroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    Handle<T> getHandle() const {
        for (const auto& c : components_) {
            if (c->destroyed()) continue;
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Handle<T>(t);
        }
        return {};
    }
    // First T on this node or a descendant (depth first); includeInactive also searches nodes
    // that are not active in the hierarchy.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* t = get<T>()) return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->getInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // Every T on this node and its descendants (depth first).
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // The component whose typeName() is `typeName`, or nullptr.
    Component* componentByName(std::string_view typeName) const;
    std::vector<Component*> components() const;
    void attach(std::shared_ptr<Component> component);

  private:
    friend class Scene;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !active_) return;
        for (const auto& c : components_) {
            if (c->destroyed()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_) child->collectInChildren(out, includeInactive);
    }
    void notifyActiveChange(bool wasActive);
    void markDestroyed();
    void collectActive(std::vector<std::shared_ptr<Component>>& out) const;

    Scene* scene_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    int layer_ = 0;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace chessroom::platform
