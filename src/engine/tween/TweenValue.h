#pragma once
// The value types a tween can animate through a getter and a setter: float, the float vectors and
// colours. Each needs addition, subtraction, scaling by a float, a length (for speed-based tweens) and
// a rounding (for snapping).
#include <cmath>
#include <concepts>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

template <typename T> struct TweenValueTraits;

template <> struct TweenValueTraits<float> {
    static float Length(float v) { return std::fabs(v); }
    static float Snap(float v) { return std::round(v); }
};

template <> struct TweenValueTraits<Vector2> {
    static float Length(const Vector2& v) { return v.magnitude(); }
    static Vector2 Snap(const Vector2& v) { return {std::round(v.x), std::round(v.y)}; }
};

template <> struct TweenValueTraits<Vector3> {
    static float Length(const Vector3& v) { return v.magnitude(); }
    static Vector3 Snap(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <> struct TweenValueTraits<Vector4> {
    static float Length(const Vector4& v) { return v.magnitude(); }
    static Vector4 Snap(const Vector4& v) {
        return {std::round(v.x), std::round(v.y), std::round(v.z), std::round(v.w)};
    }
};

template <> struct TweenValueTraits<Color> {
    static float Length(const Color& c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
    static Color Snap(const Color& c) { return c; } // channels are fractions: nothing to round
};

template <typename T>
concept TweenValue = requires(const T& a, const T& b, float s) {
    { a + b } -> std::convertible_to<T>;
    { a - b } -> std::convertible_to<T>;
    { a* s } -> std::convertible_to<T>;
    { TweenValueTraits<T>::Length(a) } -> std::convertible_to<float>;
    { TweenValueTraits<T>::Snap(a) } -> std::convertible_to<T>;
};

} // namespace engine
