/*
 * Small value types whose operators return new vectors and work component by component; the
 * compound assignments are built on the binary operators. Lengths come from the squared length,
 * and normalising goes through the length with one shared cut-off for zero. Ray relies on that
 * normalising when it is constructed.
 */
#pragma once
// Plain float vectors (and an integer one) shared by the engine and the game. Equality is exact;
// compare with a tolerance where rounding matters.
#include <cmath>

namespace engine {

// Lengths at or below this count as zero when normalising.
inline constexpr float kVectorNormalizeEpsilon = 0.00001f;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Dividing by zero is not checked and gives infinities or NaN, as float division does.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    // Compares member by member with float rules: 0 equals -0, and a vector holding NaN is not
    // equal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    // Saves the square root when only comparing lengths: test against the squared limit, such as
    // 25 for a distance of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        // (3, 4) has length 5 and gives (0.6, 0.8). A vector too short to have a reliable
        // direction gives zero instead of dividing by almost nothing, so callers can't assume a
        // unit result.
        return m > kVectorNormalizeEpsilon ? *this / m : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // `t` is clamped to 0..1.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // A NaN `t` fails both comparisons and passes through into the result.
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        // With a = (0, 0), b = (10, 20) and t = 0.25 this gives (2.5, 5). At t = 1 rounding may
        // leave it slightly off b.
        return a + (b - a) * t;
    }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        const float m = magnitude();
        return m > kVectorNormalizeEpsilon ? *this / m : Vector3{};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of arguments matters: x cross y gives (0, 0, 1), and swapping them flips the sign.
    // Parallel vectors give zero, and the length is not normalised.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // `t` is clamped to 0..1.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
};

// Here w is an ordinary fourth component: it counts in the length, the dot product and
// normalising, with no perspective divide.
struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const {
        const float m = magnitude();
        return m > kVectorNormalizeEpsilon ? *this / m : Vector4{};
    }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
};

// Holds whole-number coordinates with exact equality and no arithmetic; it does not convert to or
// from Vector3 by itself.
struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vector3Int&) const = default;
};

// A half-line; the direction is kept at unit length.
struct Ray {
    Vector3 origin;
    // Only the two-argument constructor normalises. A default ray has a zero direction, and
    // assigning this field directly skips the step.
    Vector3 direction;

    Ray() = default;
    // Any length of direction may be passed: (0, 0, 5) is stored as (0, 0, 1). One at or below the
    // normalising cut-off is stored as zero.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}
};

// These free functions allow the scalar on the left, which a member operator can't, and forward to
// the member so both orders give the same result.
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
inline constexpr Vector4 operator*(float s, Vector4 v) {
    return v * s;
}

} // namespace engine
