/*
 * Implements the vector, quaternion and matrix arithmetic of the scene. Angles come in and go out
 * as degrees and are turned into radians just around the trigonometric calls. Rotations are built
 * and combined as quaternions, and Mat4::rotation() turns them into matrices, which eulerAngles()
 * also uses to read the angles back. Products apply the right-hand factor first, for quaternions
 * and matrices alike, so the order of factors matters throughout. Degenerate input such as a zero
 * vector or a singular matrix mostly gives a fixed fallback value instead of a division by zero.
 */
#include "platform/math_types.h"

#include <algorithm>

namespace chessroom::platform {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Wraps degrees into [0, 360).
float wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which lies outside the range;
    // this turns it into 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

Vec3 Vec3::normalized() const {
    float len = length();
    if (len <= 1e-12f) return {};
    return {x / len, y / len, z / len};
}

float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

Color Color::fromBytes(int r, int g, int b, int a) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

// ----- Quat -----

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707). A
    // zero axis leaves the vector part zero.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // Turn about z, then x, then y: q = qy * qx * qz.
    return angleAxis(yDeg, {0, 1, 0}) * angleAxis(xDeg, {1, 0, 0}) * angleAxis(zDeg, {0, 0, 1});
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    // normalized() returns exact zeros for a vector too short to have a direction, so comparing
    // with 0 is reliable here and below.
    if (f.length() == 0) return {};
    Vec3 r = cross(up, f).normalized();
    if (r.length() == 0) {
        // forward parallel to up: any right vector perpendicular to forward will do
        r = cross(Vec3{1, 0, 0}, f).normalized();
        // Reached when forward lies along x, where the first substitute axis is parallel to it as
        // well.
        if (r.length() == 0) r = cross(Vec3{0, 0, 1}, f).normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length without normalising. It
    // replaces the caller's up, which need not be perpendicular to forward.
    Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // The trace equals 4w² - 1, so s is 4w in this branch. The other branches start from the
    // largest of x, y and z instead, which keeps the divisor s away from zero. For forward (0, 0,
    // -1) the diagonal is -1, 1, -1 and the trace -1; the m11 branch gets s = 4 and the quaternion
    // (0, 1, 0, 0), a half turn about y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Vec3 Quat::eulerAngles() const {
    // R = Ry * Rx * Rz: r12 = -sin x, r02 = sin y cos x, r22 = cos y cos x,
    // r10 = cos x sin z, r11 = cos x cos z.
    Mat4 m = Mat4::rotation(*this);
    // Rounding can push the element slightly past 1 in size, and asin would then return NaN.
    float r12 = std::clamp(m.at(1, 2), -1.0f, 1.0f);
    float x = std::asin(-r12);
    float y, z;
    // Near ±1 cos x is almost zero, and so are both arguments of each atan2 here, which would
    // leave y and z to rounding noise.
    if (std::fabs(r12) < 0.99999f) {
        y = std::atan2(m.at(0, 2), m.at(2, 2));
        z = std::atan2(m.at(1, 0), m.at(1, 1));
    } else {
        // Looking straight up or down: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-m.at(2, 0), m.at(0, 0));
        // With z fixed at 0 the first matrix column is (cos y, 0, -sin y), which is what the atan2
        // above reads.
        z = 0;
    }
    // asin and atan2 give signed angles, so a tilt of -30 degrees is reported as 330.
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quat Quat::normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= 1e-12f) return {};
    return {x / len, y / len, z / len, w / len};
}

Quat Quat::inverse() const {
    Quat n = normalized();
    return {-n.x, -n.y, -n.z, n.w};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// q is used as it stands and must have unit length; otherwise the result is not a pure rotation.
Vec3 operator*(Quat q, Vec3 v) {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = vector part
    Vec3 u{q.x, q.y, q.z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

float angleBetween(Quat a, Quat b) {
    Quat na = a.normalized(), nb = b.normalized();
    // q and -q are the same rotation, so the sign of the dot product is dropped. This gives the
    // shorter angle, at most 180 degrees.
    float d = std::fabs(na.x * nb.x + na.y * nb.y + na.z * nb.z + na.w * nb.w);
    // Rounding may lift d just above 1, where acos gives NaN.
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

// ----- Mat4 -----

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1;
    return r;
}

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r = identity();
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r = identity();
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    Quat n = q.normalized();
    float x = n.x, y = n.y, z = n.z, w = n.w;
    Mat4 r = identity();
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

// Scales first, then rotates, then translates. With scale 2, a turn of 90 degrees about y and
// translation (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 0, -2) and finally (5, 0, -2).
Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    return translation(t) * rotation(r) * scaling(s);
}

// Needs a non-zero aspect and different near and far distances. With near 1 and far 3, z = -1
// gives clip z -1 and w 1, and z = -3 gives 3 and 3, so after the divide depth runs from -1 to 1.
Mat4 Mat4::perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 r;
    float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    r.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    // Copies -z into w, so the later divide shrinks things with distance. The matrix starts from
    // zeros, not identity, because element (3, 3) must stay 0.
    r.at(3, 2) = -1;
    return r;
}

// Maps each range linearly to -1..1 and leaves w at 1: with left 0 and right 4, x becomes 0.5x -
// 1. The two ends of a range must differ.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r = identity();
    r.at(0, 0) = 2 / (right - left);
    r.at(1, 1) = 2 / (top - bottom);
    r.at(2, 2) = -2 / (farZ - nearZ);
    r.at(0, 3) = -(right + left) / (right - left);
    r.at(1, 3) = -(top + bottom) / (top - bottom);
    r.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.at(i, j) = at(j, i);
    return r;
}

Mat4 Mat4::inverse() const {
    // Gauss-Jordan elimination with partial pivoting, in double for accuracy.
    double a[4][8];
    // The left half starts as this matrix and the right half as identity. Row steps that turn the
    // left half into identity turn the right half into the inverse.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a[i][j] = at(i, j);
            a[i][j + 4] = (i == j) ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int row = col + 1; row < 4; ++row) {
            if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
        }
        // The limit is absolute, so a matrix with extremely small scales also counts as singular.
        if (std::fabs(a[pivot][col]) < 1e-12) return Mat4{};
        if (pivot != col) {
            for (int j = 0; j < 8; ++j) std::swap(a[pivot][j], a[col][j]);
        }
        // Copied first, because the loop overwrites a[col][col] while the rest of the row still
        // needs the old value; f below is copied for the same reason.
        double p = a[col][col];
        for (int j = 0; j < 8; ++j) a[col][j] /= p;
        for (int row = 0; row < 4; ++row) {
            if (row == col) continue;
            double f = a[row][col];
            if (f == 0) continue;
            for (int j = 0; j < 8; ++j) a[row][j] -= f * a[col][j];
        }
    }
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.at(i, j) = static_cast<float>(a[i][j + 4]);
    return r;
}

Vec4 Mat4::multiply(Vec4 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
            at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    Vec4 r = multiply({p.x, p.y, p.z, 1});
    // A w of 0 has no finite point to divide to, so the coordinates are returned undivided.
    if (r.w != 0 && r.w != 1) return {r.x / r.w, r.y / r.w, r.z / r.w};
    return {r.x, r.y, r.z};
}

Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
    Vec4 r = multiply({p.x, p.y, p.z, 1});
    return {r.x, r.y, r.z};
}

Vec3 Mat4::multiplyVector(Vec3 v) const {
    // With w = 0 the translation column drops out, as suits directions.
    Vec4 r = multiply({v.x, v.y, v.z, 0});
    return {r.x, r.y, r.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.at(i, k) * b.at(k, j);
            r.at(i, j) = s;
        }
    }
    return r;
}

}  // namespace chessroom::platform
