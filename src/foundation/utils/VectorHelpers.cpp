/*
 * Converts, measures and randomizes vectors without keeping state of its own; the random functions
 * draw from the engine's shared source. Overloads taking a ray forward to those taking an origin
 * and a direction. Inverse sines and cosines go through ClampUnit, and conversions to integers
 * through ToIntClamped, because both operations have limited input ranges.
 */
#include "foundation/utils/VectorHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/random/Random.h"
#include "foundation/utils/AngleHelpers.h"

namespace foundation {
using engine::Ray;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;

namespace {
constexpr float kPi = 3.14159265358979f;

int ToIntClamped(float v) {
    // Casting an out-of-range float to int is undefined, so both ends are cut off first. The
    // negated test also catches not-a-number, for which each comparison is false.
    if (!(v >= static_cast<float>(INT_MIN))) return INT_MIN; // also not-a-number
    // INT_MAX has no exact float value; the nearest is 2147483648, already one too large.
    if (v >= 2147483648.0f) return INT_MAX;
    return static_cast<int>(v);
}

float ClampUnit(float v) {
    // Rounding can leave a normalized component slightly above 1, for which asin and acos return
    // not-a-number.
    return std::clamp(v, -1.0f, 1.0f);
}

// Uniform in the unit ball by rejection, then pushed out to the sphere. Each try is accepted with a
// chance of at least 30% (four components), so running out of tries is not a practical case.
template <typename V, typename Draw> V RandomUnit(Draw draw, V fallback) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const V v = draw();
        const float sqr = v.sqrMagnitude();
        // Points outside the ball are rejected because the cube's corners would favour diagonal
        // directions; points near zero are rejected because their direction is poorly defined.
        if (sqr <= 1.0f && sqr > 1e-6f) return v.normalized();
    }
    return fallback;
}

float Coordinate() {
    return engine::Random::Range(-1.0f, 1.0f);
}
} // namespace

Vector3 xy0(Vector2 v) {
    return {v.x, v.y, 0};
}
Vector3 x0y(Vector2 v) {
    return {v.x, 0, v.y};
}
Vector2 Abs(Vector2 v) {
    return {std::fabs(v.x), std::fabs(v.y)};
}

float ToAngle(Vector2 v) {
    v = v.normalized();
    // The right half gives -90 to 90, the upper left 90 to 180 and the rest 180 to 270. So (1, -1)
    // gives -45, but (0, -1) gives 270.
    if (v.x > 0) return std::asin(ClampUnit(v.y)) * Rad2Deg;
    if (v.y > 0) return std::acos(ClampUnit(v.x)) * Rad2Deg;
    return (std::asin(ClampUnit(-v.y)) + kPi) * Rad2Deg;
}

float AngleTo(Vector2 from, Vector2 to) {
    // A plain difference, not wrapped: from (0, -1) to (1, 0) is 0 - 270 = -270.
    return ToAngle(to) - ToAngle(from);
}

Vector2 Rotate(Vector2 v, float degrees) {
    const float rad = degrees * Deg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 AddScreenSpaceCm(Vector2 v, Vector2 cm, float dpi) {
    return {v.x + cm.x / 2.54f * dpi, v.y + cm.y / 2.54f * dpi};
}

Vector2 xy(Vector3 v) {
    return {v.x, v.y};
}
Vector2 xz(Vector3 v) {
    return {v.x, v.z};
}
Vector2 yz(Vector3 v) {
    return {v.y, v.z};
}
Vector2 zy(Vector3 v) {
    return {v.z, v.y};
}
Vector3 x0z(Vector3 v) {
    return {v.x, 0, v.z};
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vector4 Abs(Vector4 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z), std::fabs(v.w)};
}

bool Approximately(Vector3 a, Vector3 b, float threshold) {
    // The comparison is strict, so a threshold of 0 rejects even equal vectors.
    return (a - b).sqrMagnitude() < threshold * threshold;
}

Vector3Int ToInt(Vector3 v, bool willRound) {
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    auto convert = [willRound](float c) {
        // For -0.5, rounding gives 0 and flooring gives -1.
        return ToIntClamped(willRound ? std::nearbyint(c) : std::floor(c));
    };
    return {convert(v.x), convert(v.y), convert(v.z)};
}

float AngleTo(Vector3 vec1, Vector3 vec2) {
    const Vector3 d = vec2 - vec1;
    const Vector3 right{1, 0, 0};
    const float den = std::sqrt(d.sqrMagnitude() * right.sqrMagnitude());
    float angle = 0;
    // Points that coincide have no direction; the angle stays 0 and the division by zero is
    // avoided.
    if (den >= 1e-15f) {
        const float cosine = ClampUnit(Vector3::Dot(d, right) / den);
        angle = static_cast<float>(std::acos(static_cast<double>(cosine))) * Rad2Deg;
    }
    return vec2.y < vec1.y ? -angle : angle;
}

float DistanceToLine(Vector3 v, Vector3 origin, Vector3 direction) {
    return Vector3::Cross(direction, v - origin).magnitude();
}

float DistanceToLine(Vector3 v, const Ray& ray) {
    return DistanceToLine(v, ray.origin, ray.direction);
}

Vector3 NearestPointOnLine(Vector3 v, Vector3 origin, Vector3 direction) {
    // Normalizing here lets the direction have any nonzero length, unlike in DistanceToLine.
    const Vector3 u = direction.normalized();
    // Signed distance along the line, which runs both ways from origin. For v (3, 4, 0), origin
    // zero and direction (2, 0, 0), s is 3 and the result (3, 0, 0).
    const float s = Vector3::Dot(v - origin, u);
    return origin + u * s;
}

Vector3 NearestPointOnLine(Vector3 v, const Ray& ray) {
    return NearestPointOnLine(v, ray.origin, ray.direction);
}

Vector3 GetRandomPositionOnCircle(Vector3 center, float radius) {
    const float a = engine::Random::Value() * 360.0f * Deg2Rad;
    // Sine goes to x and cosine to y, so angle 0 is the point straight above the centre.
    return {center.x + std::sin(a) * radius, center.y + std::cos(a) * radius, center.z};
}

Vector2 RandomVector2() {
    return DegreeToDirection(engine::Random::Range(0.0f, 360.0f));
}

Vector3 RandomVector3() {
    return RandomUnit<Vector3>(
        [] {
            return Vector3{Coordinate(), Coordinate(), Coordinate()};
        },
        Vector3{1, 0, 0});
}

Vector4 RandomVector4() {
    return RandomUnit<Vector4>(
        [] {
            return Vector4{Coordinate(), Coordinate(), Coordinate(), Coordinate()};
        },
        Vector4{1, 0, 0, 0});
}

} // namespace foundation
