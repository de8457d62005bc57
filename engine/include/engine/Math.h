/*
 * Does the arithmetic for positions, directions, rotations, colours and areas with small value
 * types that hold only floats and share no state. Arithmetic operators and helpers return new
 * values; among the methods, only the compound assignments and Bounds::Expand change an object in
 * place. Vector2 is the common currency: Vector3 converts to and from it implicitly, and Rect and
 * Bounds express their points with it. Functions named Lerp hold their fraction to 0..1, while
 * LerpUnclamped extrapolates. Equality on the structs is exact, field by field;
 * Mathf::Approximately is the tolerant test for single floats.
 */
#pragma once
// Small vector maths for a 2D side-view game: Vector2, Vector3, Quaternion, Color, Mathf.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared distance: within 5 units means
    // sqrMagnitude() <= 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // Vectors no longer than 1e-5 come back as zero instead of being divided by a tiny or zero
        // length, so callers can't count on a unit-length result.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // Returning the target itself prevents overshoot and lets callers test arrival with ==.
        // The zero test still matters when maxDelta is negative, where d / m would divide by zero.
        // From (0,0) towards (3,4) with maxDelta 1, m is 5 and the step is (0.6, 0.8).
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
    /// Unsigned angle in degrees between two vectors.
    static float Angle(Vector2 from, Vector2 to);
};
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines
    // Drops z silently, so a Vector3 passed through a Vector2 function and back returns with z =
    // 0. The left operand decides in mixed sums: Vector3 + Vector2 keeps its z, Vector2 + Vector3
    // loses it.
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT
    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return a + (b - a) * t;
    }
    // A t outside 0..1 runs past the ends: 1.5 lands half the distance beyond b.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.f) return target;
        return current + d / m * maxDelta;
    }
};
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Unit quaternion for rotations. Euler angles are degrees, applied z, then x, then y.
struct Quaternion {
    // The defaults form the identity rotation, so a default Quaternion is valid to use as it
    // stands.
    float x = 0, y = 0, z = 0, w = 1;
    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float ex, float ey, float ez);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 eulerAngles() const;
    Quaternion operator*(const Quaternion& q) const;
    Vector3 operator*(Vector3 v) const;
    // Negating x, y and z gives the conjugate, which equals the inverse only while the quaternion
    // has unit length.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    // Compares components, not rotations: q and its negation turn a vector alike but compare
    // unequal.
    bool operator==(const Quaternion&) const = default;
};

struct Color {
    // A default Color is opaque white, which leaves the other colour unchanged when multiplied.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    /// From a "#rrggbb" or "#rrggbbaa" text; white when the text is not a colour.
    static Color Hex(const char* text);
    static constexpr Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.f, 1.f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Replaces the alpha; it does not scale the existing one.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // The low edges are inside and the high edges outside, so rectangles sharing an edge never
    // both claim a point on it. With x = 0 and width = 10, 0 is in and 10 is out; a zero or
    // negative size contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

/// Axis-aligned bounds (centre and extents), as colliders report them.
struct Bounds {
    Vector2 center;
    // Half the size on each axis, measured from the centre.
    Vector2 extents;
    constexpr Vector2 min() const { return center - extents; }
    constexpr Vector2 max() const { return center + extents; }
    constexpr Vector2 size() const { return extents * 2; }
    // The amount is added to the full size, so each side moves by half of it: extents of 1
    // expanded by 1 become 1.5, and the size goes from 2 to 3.
    void Expand(float amount) { extents += Vector2{amount / 2, amount / 2}; }
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// The smallest normal float, not a rounding tolerance; adding it to 1 changes nothing.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = HUGE_VALF;
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works with descending ranges: a = 10, b = 0, v = 7.5 gives 0.25. Equal ends give 0 rather
// than a division by zero.
constexpr float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
inline float Abs(float v) { return std::fabs(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Rounds towards negative infinity, unlike a plain cast: -0.5 gives -1, not 0.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude, about 0.001 near 1000. The tiny fixed floor
    // lets 0 match 0 under the strict <; against zero the test is otherwise almost exact, so 0 and
    // 1e-6 differ.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-45f * 8);
}
// Using floor keeps negative inputs in range: t = -1 with length 3 gives 2, where fmod would give
// -1. The clamp absorbs rounding error at the ends. Expects a positive length.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // Folds the doubled period into a rise and a fall: with length 3, t = 4 gives 3 - |4 - 3| = 2,
    // and t = 7 wraps to 1 and gives 1.
    return length - std::fabs(t - length);
}
}  // namespace Mathf

}  // namespace engine
