// The transform half of Node: local and world position, rotation and scale.
#include "platform/node.h"

namespace chessroom::platform {

Mat4 Node::localMatrix() const {
    return Mat4::trs(localPosition_, localRotation_, localScale_);
}

Mat4 Node::localToWorld() const {
    Mat4 m = localMatrix();
    // Each ancestor is multiplied on the left, giving root * ... * parent * local, so a point
    // passes through this node's transform first and the root's last.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

Mat4 Node::worldToLocal() const {
    return localToWorld().inverse();
}

Vec3 Node::position() const {
    // The parent's matrix is enough, since this node's own rotation and scale do not move its
    // origin.
    return parent_ ? parent_->localToWorld().multiplyPoint3x4(localPosition_) : localPosition_;
}

void Node::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->worldToLocal().multiplyPoint3x4(p) : p;
}

Quat Node::rotation() const {
    Quat q = localRotation_;
    // Only rotations are combined here; scales never enter, so directions built on rotation() keep
    // their length.
    for (const Node* n = parent_; n; n = n->parent_) q = n->localRotation_ * q;
    return q.normalized();
}

void Node::setRotation(Quat q) {
    // World rotation is parent * local, so the local part is the parent's inverse times q, in that
    // order.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* n = parent_; n; n = n->parent_) s = scale(s, n->localScale_);
    return s;
}

Vec3 Node::transformPoint(Vec3 local) const {
    return localToWorld().multiplyPoint3x4(local);
}

Vec3 Node::inverseTransformPoint(Vec3 world) const {
    return worldToLocal().multiplyPoint3x4(world);
}

Vec3 Node::transformDirection(Vec3 local) const {
    return rotation() * local;
}

Vec3 Node::forward() const {
    return rotation() * Vec3{0, 0, 1};
}

Vec3 Node::up() const {
    return rotation() * Vec3{0, 1, 0};
}

Vec3 Node::right() const {
    return rotation() * Vec3{1, 0, 0};
}

void Node::rotateLocal(Vec3 degrees) {
    // Multiplying on the right turns about the node's own axes; on the left it would turn about
    // the parent's.
    setLocalRotation(localRotation_ * Quat::euler(degrees));
}

}  // namespace chessroom::platform
