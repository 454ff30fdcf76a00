// Small vector and affine-transform helpers for building meshes. Header-only; the renderer
// has its own maths, these exist so the generators read like geometry.
#pragma once

#include <cmath>

#include "assets/asset_types.h"

namespace chessroom::assets {

inline constexpr float kPi = 3.14159265358979323846f;

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator-(Vec3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vec3 operator*(Vec3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vec3 operator*(float s, Vec3 a) {
    return a * s;
}
inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(Vec3 a) {
    return std::sqrt(dot(a, a));
}
// Unit vector along `a`; a zero vector gives +y so a normal is never NaN.
inline Vec3 normalize(Vec3 a) {
    const float len = length(a);
    return len > 1e-12f ? a * (1.0f / len) : Vec3{0, 1, 0};
}

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}
inline Vec2 normalize(Vec2 a) {
    const float len = length(a);
    return len > 1e-12f ? a * (1.0f / len) : Vec2{1, 0};
}

inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float smoothstep(float e0, float e1, float v) {
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Affine transform: rows of a 3x4 matrix, p' = M * (p, 1).
struct Affine {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    Vec3 point(Vec3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vec3 direction(Vec3 d) const {
        return {m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z,
                m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
                m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z};
    }
    // Normals go through the cofactor matrix (the inverse transpose up to scale), so
    // non-uniform scales keep them perpendicular to the surface.
    Vec3 normal(Vec3 n) const {
        const Vec3 c0{m[0][0], m[1][0], m[2][0]};
        const Vec3 c1{m[0][1], m[1][1], m[2][1]};
        const Vec3 c2{m[0][2], m[1][2], m[2][2]};
        const Vec3 r0 = cross(c1, c2), r1 = cross(c2, c0), r2 = cross(c0, c1);
        return normalize(r0 * n.x + r1 * n.y + r2 * n.z);
    }
    float determinant() const {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    }
};

inline Affine operator*(const Affine& a, const Affine& b) {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        (j == 3 ? a.m[i][3] : 0.0f);
        }
    }
    return r;
}

inline Affine translation(Vec3 t) {
    Affine a;
    a.m[0][3] = t.x;
    a.m[1][3] = t.y;
    a.m[2][3] = t.z;
    return a;
}
inline Affine scaling(Vec3 s) {
    Affine a;
    a.m[0][0] = s.x;
    a.m[1][1] = s.y;
    a.m[2][2] = s.z;
    return a;
}
inline Affine rotationX(float degrees) {
    const float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    Affine a;
    a.m[1][1] = c;
    a.m[1][2] = -s;
    a.m[2][1] = s;
    a.m[2][2] = c;
    return a;
}
inline Affine rotationY(float degrees) {
    const float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    Affine a;
    a.m[0][0] = c;
    a.m[0][2] = s;
    a.m[2][0] = -s;
    a.m[2][2] = c;
    return a;
}
inline Affine rotationZ(float degrees) {
    const float r = degrees * kPi / 180.0f, c = std::cos(r), s = std::sin(r);
    Affine a;
    a.m[0][0] = c;
    a.m[0][1] = -s;
    a.m[1][0] = s;
    a.m[1][1] = c;
    return a;
}

// The matrix of a placement: scale, then rotate Z, X, Y (yaw last), then translate.
inline Affine toAffine(const Transform& t) {
    return translation(t.position) * rotationY(t.rotationDegrees.y) *
           rotationX(t.rotationDegrees.x) * rotationZ(t.rotationDegrees.z) * scaling(t.scale);
}

}  // namespace chessroom::assets
