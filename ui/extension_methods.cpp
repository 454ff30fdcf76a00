/*
 * Changes single components of a node's position, angles, rotation or scale, and of a rect
 * transform's anchored position and size. Node hands out whole values through getters and setters,
 * so the setters for one component read the value, change that component in a copy and write
 * everything back. The rect transform helpers at the end assign to public fields directly.
 */
#include "ui/extension_methods.h"

#include "platform/node.h"
#include "platform/rect_transform.h"

namespace chessroom::ui {

using platform::Node;
using platform::Quat;
using platform::Vec3;

namespace {

// Applies `edit` to a copy of the value and writes it back: the one pattern of every helper.
template <class Get, class Set, class Edit>
void editVec(Node& n, Get get, Set set, Edit edit) {
    // The getter and setter are member pointers and must name the same property, or a value read
    // in one space would be written in another. The edit touches only the local copy; the setter
    // call is what changes the node.
    Vec3 v = (n.*get)();
    edit(v);
    (n.*set)(v);
}

// Replaces one raw quaternion component, which is not an angle; the other three go back as they
// were read.
void editRotation(Node& n, float Quat::*component, float value) {
    Quat q = n.rotation();
    q.*component = value;
    n.setRotation(q);
}

}  // namespace

// With a position of (1, 2, 3), an x of 5 gives (5, 2, 3).
void ExtensionMethods::SetPositionX(Node& n, float x) {
    editVec(n, &Node::position, &Node::setPosition, [x](Vec3& v) { v.x = x; });
}
void ExtensionMethods::SetPositionY(Node& n, float y) {
    editVec(n, &Node::position, &Node::setPosition, [y](Vec3& v) { v.y = y; });
}
void ExtensionMethods::SetPositionZ(Node& n, float z) {
    editVec(n, &Node::position, &Node::setPosition, [z](Vec3& v) { v.z = z; });
}
void ExtensionMethods::AddPosition(Node& n, Vec3 delta) {
    n.setPosition(n.position() + delta);
}
// Forwards to the Vec3 overload, so both forms add in the same way.
void ExtensionMethods::AddPosition(Node& n, float x, float y, float z) {
    AddPosition(n, Vec3{x, y, z});
}

// Works on localPosition, so the same number can mean a different place than in SetPositionX when
// the node has a parent.
void ExtensionMethods::SetLocalPositionX(Node& n, float x) {
    editVec(n, &Node::localPosition, &Node::setLocalPosition, [x](Vec3& v) { v.x = x; });
}
void ExtensionMethods::SetLocalPositionY(Node& n, float y) {
    editVec(n, &Node::localPosition, &Node::setLocalPosition, [y](Vec3& v) { v.y = y; });
}
void ExtensionMethods::SetLocalPositionZ(Node& n, float z) {
    editVec(n, &Node::localPosition, &Node::setLocalPosition, [z](Vec3& v) { v.z = z; });
}

// Takes degrees. The other two angles are whatever eulerAngles() reports at this moment.
void ExtensionMethods::SetEulerAnglesX(Node& n, float degrees) {
    editVec(n, &Node::eulerAngles, &Node::setEulerAngles, [degrees](Vec3& v) { v.x = degrees; });
}
void ExtensionMethods::SetEulerAnglesY(Node& n, float degrees) {
    editVec(n, &Node::eulerAngles, &Node::setEulerAngles, [degrees](Vec3& v) { v.y = degrees; });
}
void ExtensionMethods::SetEulerAnglesZ(Node& n, float degrees) {
    editVec(n, &Node::eulerAngles, &Node::setEulerAngles, [degrees](Vec3& v) { v.z = degrees; });
}
void ExtensionMethods::SetLocalEulerAnglesX(Node& n, float degrees) {
    editVec(n, &Node::localEulerAngles, &Node::setLocalEulerAngles,
            [degrees](Vec3& v) { v.x = degrees; });
}
void ExtensionMethods::SetLocalEulerAnglesY(Node& n, float degrees) {
    editVec(n, &Node::localEulerAngles, &Node::setLocalEulerAngles,
            [degrees](Vec3& v) { v.y = degrees; });
}
void ExtensionMethods::SetLocalEulerAnglesZ(Node& n, float degrees) {
    editVec(n, &Node::localEulerAngles, &Node::setLocalEulerAngles,
            [degrees](Vec3& v) { v.z = degrees; });
}

// Unlike SetEulerAnglesX, this expects a quaternion component, not degrees.
void ExtensionMethods::SetRotationX(Node& n, float x) {
    editRotation(n, &Quat::x, x);
}
void ExtensionMethods::SetRotationY(Node& n, float y) {
    editRotation(n, &Quat::y, y);
}
void ExtensionMethods::SetRotationZ(Node& n, float z) {
    editRotation(n, &Quat::z, z);
}
// The added turn is the right-hand factor. Quaternion products depend on order, so swapping the
// factors would generally give another rotation.
void ExtensionMethods::AddRotation(Node& n, Vec3 degrees) {
    n.setRotation(n.rotation() * Quat::euler(degrees));
}

// The scale helpers all work on localScale, although their names do not say so.
void ExtensionMethods::SetScaleX(Node& n, float x) {
    editVec(n, &Node::localScale, &Node::setLocalScale, [x](Vec3& v) { v.x = x; });
}
void ExtensionMethods::SetScaleY(Node& n, float y) {
    editVec(n, &Node::localScale, &Node::setLocalScale, [y](Vec3& v) { v.y = y; });
}
void ExtensionMethods::SetScaleZ(Node& n, float z) {
    editVec(n, &Node::localScale, &Node::setLocalScale, [z](Vec3& v) { v.z = z; });
}
// Adds to the scale rather than multiplying it: (1, 1, 1) with a delta of (0.5, 0, 0) becomes
// (1.5, 1, 1), and a zero delta changes nothing.
void ExtensionMethods::AddScale(Node& n, Vec3 delta) {
    n.setLocalScale(n.localScale() + delta);
}

// Writes the field in place, so y is not touched and no setter runs.
void ExtensionMethods::SetAnchoredPositionX(platform::RectTransform& r, float x) {
    r.anchoredPosition.x = x;
}
void ExtensionMethods::SetAnchoredPositionY(platform::RectTransform& r, float y) {
    r.anchoredPosition.y = y;
}
void ExtensionMethods::SetSizeDeltaX(platform::RectTransform& r, float x) {
    r.sizeDelta.x = x;
}
void ExtensionMethods::SetSizeDeltaY(platform::RectTransform& r, float y) {
    r.sizeDelta.y = y;
}

}  // namespace chessroom::ui
