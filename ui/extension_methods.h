// One-coordinate transform helpers: each replaces (or adds to) one coordinate of an object's
// position, rotation, scale or layout rectangle and keeps the others as they are.
//
// Rotations given as Euler angles follow the node's convention (degrees, 0..360 on reading),
// so SetLocalEulerAnglesZ(n, a) reads the current angles, replaces z and writes them back.
// SetRotationX/Y/Z replace one component of the world rotation's quaternion, as scene scripts
// that keep a quaternion field do; the result is normalised by the node.
#pragma once

#include "platform/math_types.h"

namespace chessroom::platform {
class Node;
class RectTransform;
}  // namespace chessroom::platform

namespace chessroom::ui {

struct ExtensionMethods {
    // World position.
    static void SetPositionX(platform::Node& n, float x);
    static void SetPositionY(platform::Node& n, float y);
    static void SetPositionZ(platform::Node& n, float z);
    static void AddPosition(platform::Node& n, platform::Vec3 delta);
    static void AddPosition(platform::Node& n, float x, float y, float z);
    // Local position.
    static void SetLocalPositionX(platform::Node& n, float x);
    static void SetLocalPositionY(platform::Node& n, float y);
    static void SetLocalPositionZ(platform::Node& n, float z);
    // World and local Euler angles in degrees.
    static void SetEulerAnglesX(platform::Node& n, float degrees);
    static void SetEulerAnglesY(platform::Node& n, float degrees);
    static void SetEulerAnglesZ(platform::Node& n, float degrees);
    static void SetLocalEulerAnglesX(platform::Node& n, float degrees);
    static void SetLocalEulerAnglesY(platform::Node& n, float degrees);
    static void SetLocalEulerAnglesZ(platform::Node& n, float degrees);
    // One component of the world rotation quaternion.
    static void SetRotationX(platform::Node& n, float x);
    static void SetRotationY(platform::Node& n, float y);
    static void SetRotationZ(platform::Node& n, float z);
    // Turns the world rotation further by the given Euler angles (degrees).
    static void AddRotation(platform::Node& n, platform::Vec3 degrees);
    // Local scale.
    static void SetScaleX(platform::Node& n, float x);
    static void SetScaleY(platform::Node& n, float y);
    static void SetScaleZ(platform::Node& n, float z);
    static void AddScale(platform::Node& n, platform::Vec3 delta);
    // Layout rectangle.
    static void SetAnchoredPositionX(platform::RectTransform& r, float x);
    static void SetAnchoredPositionY(platform::RectTransform& r, float y);
    static void SetSizeDeltaX(platform::RectTransform& r, float x);
    static void SetSizeDeltaY(platform::RectTransform& r, float y);
};

}  // namespace chessroom::ui
