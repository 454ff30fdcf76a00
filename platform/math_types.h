// Vectors, quaternions, 4x4 matrices and colours of the scene.
//
// Conventions (the same as the scene data the game is built from):
// - Left-handed world: x right, y up, z forward. A camera looks along its local +z.
// - Angles are degrees wherever a caller sees them. Euler angles (x, y, z) mean: turn about z,
//   then about x, then about y (q = qy * qx * qz). eulerAngles() returns each angle in [0, 360).
// - Mat4 is column-major (OpenGL layout); at(row, col) reads element row, col. Points are column
//   vectors: p' = M * p.
#pragma once

#include <array>
#include <cmath>

namespace chessroom::platform {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const;  // zero stays zero
};

float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 scale(Vec3 a, Vec3 b);  // component-wise product
float distance(Vec3 a, Vec3 b);

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    friend bool operator==(Vec4 a, Vec4 b) = default;
};

// Colour with channels 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color a, Color b) = default;
    // From 8-bit channels (0..255), as scene tables give them.
    static Color fromBytes(int r, int g, int b, int a = 255);
};

// Unit quaternion (x, y, z, w); the default is no rotation.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // The rotation that turns +z to forward with +y as close to up as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

    Vec3 eulerAngles() const;  // each in [0, 360)
    Quat inverse() const;      // conjugate of the normalised quaternion
    Quat normalized() const;
    friend Quat operator*(Quat a, Quat b);  // a after b
    friend Vec3 operator*(Quat q, Vec3 v);  // rotates v
    friend bool operator==(Quat a, Quat b) = default;
};

// Angle between two rotations in degrees, 0..180.
float angleBetween(Quat a, Quat b);

struct Mat4 {
    std::array<float, 16> m{};  // column-major; all zero by default

    static Mat4 identity();
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    static Mat4 trs(Vec3 t, Quat r, Vec3 s);
    // OpenGL-style projections (clip z in -1..1; the camera looks along -z in view space).
    static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearZ,
                             float farZ);

    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }

    Mat4 inverse() const;  // general inverse; a singular matrix gives the zero matrix
    Mat4 transposed() const;
    Vec3 multiplyPoint(Vec3 p) const;     // with the perspective divide
    Vec3 multiplyPoint3x4(Vec3 p) const;  // affine part only
    Vec3 multiplyVector(Vec3 v) const;    // 3x3 part only
    Vec4 multiply(Vec4 v) const;
    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    friend bool operator==(const Mat4& a, const Mat4& b) = default;
};

}  // namespace chessroom::platform
