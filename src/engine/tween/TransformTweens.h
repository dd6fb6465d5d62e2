/*
 * Builds a tween for one property of a transform by wrapping it in a getter and a setter that
 * reach the object through a raw pointer. The pointer does not keep the object alive, so each
 * shortcut also names it as the target, which is what lets the tween stop before using a dead one.
 * The axis versions share helpers that read the whole vector, change one component and write it
 * back. The handle is returned, so callers can chain further settings before the tween starts.
 */
#pragma once
// Tween shortcuts for transforms: local position (whole or one axis), scale (vector or uniform),
// rotation about z, and punches, shakes, jumps and paths of those. Every tween has the transform as its
// target: Tween::Kill(&transform) reaches it, and a destroyed transform ends it quietly. World-space
// moves (DOMove..., DOJump, DOPath) work on any object with position()/setPosition(Vector3).
#include <concepts>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

inline Tween LocalPositionAxis(Transform& t, int axis, float endValue, float duration, bool snapping) {
    // The lambdas outlive this call, so they copy a pointer rather than refer to the parameter.
    Transform* p = &t;
    return Tween::To(
               [p, axis] {
                   const Vector3 v = p->localPosition();
                   return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
               },
               [p, axis](float x) {
                   // Read afresh on each write, so tweens on other axes can run at the same time:
                   // with the position at (1, 2, 3), axis 1 and x = 5 give (1, 5, 3). A vector
                   // kept from the start would undo their moves.
                   Vector3 v = p->localPosition();
                   (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = x;
                   p->setLocalPosition(v);
               },
               endValue, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

inline Tween LocalScaleAxis(Transform& t, int axis, float endValue, float duration) {
    Transform* p = &t;
    return Tween::To(
               [p, axis] {
                   const Vector3 v = p->localScale();
                   return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
               },
               [p, axis](float x) {
                   Vector3 v = p->localScale();
                   (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = x;
                   p->setLocalScale(v);
               },
               endValue, duration)
        .SetTarget(TweenTarget(p));
}

// The z rotation as a vector, for punches and shakes written in three components.
inline std::function<Vector3()> RotationGetter(Transform* p) {
    // x and y are fixed at 0, so an angle of 30 degrees is (0, 0, 30) and offsets can be added as
    // vectors.
    return [p] { return Vector3(0, 0, p->localRotationZ()); };
}
// The counterpart of RotationGetter: x and y are dropped, so whatever a shake or punch puts there
// has no effect.
inline std::function<void(Vector3)> RotationSetter(Transform* p) {
    return [p](Vector3 v) { p->setLocalRotationZ(v.z); };
}

} // namespace detail

// Writes all three components on each update, so when an axis tween runs on the same transform,
// the last of the two to write wins.
inline Tween DOLocalMove(Transform& t, Vector3 endValue, float duration, bool snapping = false) {
    Transform* p = &t;
    return Tween::To([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); }, endValue,
                     duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}
inline Tween DOLocalMoveX(Transform& t, float endValue, float duration, bool snapping = false) {
    return detail::LocalPositionAxis(t, 0, endValue, duration, snapping);
}
inline Tween DOLocalMoveY(Transform& t, float endValue, float duration, bool snapping = false) {
    return detail::LocalPositionAxis(t, 1, endValue, duration, snapping);
}
inline Tween DOLocalMoveZ(Transform& t, float endValue, float duration, bool snapping = false) {
    return detail::LocalPositionAxis(t, 2, endValue, duration, snapping);
}

// The end value replaces the scale and is not a factor: a tween from (2, 2, 2) to (3, 3, 3) ends
// at 3, not 6.
inline Tween DOScale(Transform& t, Vector3 endValue, float duration) {
    Transform* p = &t;
    return Tween::To([p] { return p->localScale(); }, [p](Vector3 v) { p->setLocalScale(v); }, endValue,
                     duration)
        .SetTarget(TweenTarget(p));
}
// Uniform: every axis to `endValue`.
inline Tween DOScale(Transform& t, float endValue, float duration) {
    return DOScale(t, Vector3(endValue, endValue, endValue), duration);
}
inline Tween DOScaleX(Transform& t, float endValue, float duration) {
    return detail::LocalScaleAxis(t, 0, endValue, duration);
}
inline Tween DOScaleY(Transform& t, float endValue, float duration) {
    return detail::LocalScaleAxis(t, 1, endValue, duration);
}
inline Tween DOScaleZ(Transform& t, float endValue, float duration) {
    return detail::LocalScaleAxis(t, 2, endValue, duration);
}

// Transforms turn about z only: x and y of `endEuler` are ignored. The turn takes the short way round
// (from 350 to 10 degrees is +20), unless the tween is relative.
inline Tween DOLocalRotate(Transform& t, Vector3 endEuler, float duration) {
    Transform* p = &t;
    Tween tween = Tween::To([p] { return p->localRotationZ(); }, [p](float z) { p->setLocalRotationZ(z); },
                            endEuler.z, duration)
                      .SetTarget(TweenTarget(p));
    // The cast has no run-time check and depends on Tween::To making a ValueTweener<float> for a
    // float getter. Tweening a vector here would make it invalid.
    static_cast<detail::ValueTweener<float>*>(tween.core().get())->shortestAngle = true;
    return tween;
}

// In world space: the sum of the rotations up the hierarchy, short way round.
inline Tween DORotate(Transform& t, Vector3 endEuler, float duration) {
    // Getter and setter both use the world angle. Mixing in a local one would make the start and
    // the end differ by the parents' rotation.
    Transform* p = &t;
    Tween tween =
        Tween::To([p] { return p->rotationZ(); }, [p](float z) { p->setRotationZ(z); }, endEuler.z, duration)
            .SetTarget(TweenTarget(p));
    static_cast<detail::ValueTweener<float>*>(tween.core().get())->shortestAngle = true;
    return tween;
}

// Punches: out towards `punch` and back to the resting value.
inline Tween DOPunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1, bool snapping = false) {
    // The resting value is the position read when the tween starts, not when this is called, so
    // moves made in between count.
    Transform* p = &t;
    return Tween::Punch([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); }, punch,
                        duration, vibrato, elasticity)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}
inline Tween DOPunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1) {
    // Offsets are added to the scale: a punch of (0.5, 0.5, 0) on a scale of 2 swings out to 2.5
    // in x and y and leaves z alone.
    Transform* p = &t;
    return Tween::Punch([p] { return p->localScale(); }, [p](Vector3 v) { p->setLocalScale(v); }, punch,
                        duration, vibrato, elasticity)
        .SetTarget(TweenTarget(p));
}
// Only the z of `punch` counts (degrees).
inline Tween DOPunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10,
                             float elasticity = 1) {
    // The unused x and y are zeroed because RotationSetter would drop them.
    Transform* p = &t;
    return Tween::Punch(detail::RotationGetter(p), detail::RotationSetter(p), Vector3(0, 0, punch.z),
                        duration, vibrato, elasticity)
        .SetTarget(TweenTarget(p));
}

// Shakes: random offsets around the resting value, ending on it. A single strength shakes a position
// in the x-y plane.
inline Tween DOShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true) {
    // strength is a limit per axis, so (1, 0, 0) shakes x alone. It has no default here, so a call
    // without a strength picks the overload below.
    Transform* p = &t;
    return Tween::Shake([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); },
                        duration, strength, vibrato, randomness, fadeOut)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}
inline Tween DOShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                             float randomness = 90, bool snapping = false, bool fadeOut = true) {
    return DOShakePosition(t, duration, Vector3(strength, strength, 0), vibrato, randomness, snapping,
                           fadeOut);
}
inline Tween DOShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true) {
    Transform* p = &t;
    return Tween::Shake([p] { return p->localScale(); }, [p](Vector3 v) { p->setLocalScale(v); }, duration,
                        strength, vibrato, randomness, fadeOut)
        .SetTarget(TweenTarget(p));
}
inline Tween DOShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true) {
    // Equal strengths do not make a uniform shake: x takes the cosine and y the sine of one angle,
    // and z follows another.
    return DOShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// Only the z of `strength` counts (degrees).
inline Tween DOShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true) {
    // z swings by the strength times the cosine of a random angle, so it may fall short of the
    // full amount: 90 at an angle of 60 degrees gives 45.
    Transform* p = &t;
    return Tween::Shake(detail::RotationGetter(p), detail::RotationSetter(p), duration,
                        Vector3(0, 0, strength.z), vibrato, randomness, fadeOut)
        .SetTarget(TweenTarget(p));
}
inline Tween DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true) {
    return DOShakeRotation(t, duration, Vector3(0, 0, strength), vibrato, randomness, fadeOut);
}

// To `endValue` in `numJumps` hops of height `jumpPower`.
inline Tween DOLocalJump(Transform& t, Vector3 endValue, float jumpPower, int numJumps, float duration,
                         bool snapping = false) {
    // The hop is added to y on top of the straight line to the end: rising from 0 to 2 with a
    // power of 1 and one hop, y is 1 + 1 = 2 halfway.
    Transform* p = &t;
    return Tween::Jump([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); },
                       endValue, jumpPower, numJumps, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

// Through `waypoints` in local space (offsets from the start with SetRelative).
inline Tween DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float duration,
                         PathType type = PathType::Linear, int resolution = 10) {
    // resolution is the number of samples per segment on a curved path and has no effect on a
    // linear one. There is no snapping parameter, but SetSnapping on the returned handle does the
    // same.
    Transform* p = &t;
    return Tween::Path([p] { return p->localPosition(); }, [p](Vector3 v) { p->setLocalPosition(v); },
                       std::move(waypoints), duration, type, resolution)
        .SetTarget(TweenTarget(p));
}

// --- World space, for transforms that know it ---

template <typename T>
concept HasWorldPosition = requires(T& t, Vector3 v) {
    { t.position() } -> std::convertible_to<Vector3>;
    // Only has to compile; what it returns does not matter.
    t.setPosition(v);
};

template <HasWorldPosition T> Tween DOMove(T& t, Vector3 endValue, float duration, bool snapping = false) {
    T* p = &t;
    // position() need only convert to Vector3, so the getter converts it and the tween works on
    // Vector3 whatever the type returns.
    return Tween::To([p] { return Vector3(p->position()); }, [p](Vector3 v) { p->setPosition(v); }, endValue,
                     duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

namespace detail {
template <HasWorldPosition T>
Tween MoveAxis(T& t, int axis, float endValue, float duration, bool snapping = false) {
    T* p = &t;
    return Tween::To(
               [p, axis] {
                   const Vector3 v = p->position();
                   return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
               },
               [p, axis](float x) {
                   Vector3 v = p->position();
                   (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = x;
                   p->setPosition(v);
               },
               endValue, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}
} // namespace detail

// T is deduced from the argument, and a type without a world position is refused at the call by
// the concept rather than inside the lambdas.
template <HasWorldPosition T> Tween DOMoveX(T& t, float endValue, float duration, bool snapping = false) {
    return detail::MoveAxis(t, 0, endValue, duration, snapping);
}
template <HasWorldPosition T> Tween DOMoveY(T& t, float endValue, float duration, bool snapping = false) {
    return detail::MoveAxis(t, 1, endValue, duration, snapping);
}
template <HasWorldPosition T> Tween DOMoveZ(T& t, float endValue, float duration, bool snapping = false) {
    return detail::MoveAxis(t, 2, endValue, duration, snapping);
}

// To `endValue` in `numJumps` hops of height `jumpPower`, in world space.
template <HasWorldPosition T>
Tween DOJump(T& t, Vector3 endValue, float jumpPower, int numJumps, float duration, bool snapping = false) {
    T* p = &t;
    return Tween::Jump([p] { return Vector3(p->position()); }, [p](Vector3 v) { p->setPosition(v); },
                       endValue, jumpPower, numJumps, duration)
        .SetTarget(TweenTarget(p))
        .SetSnapping(snapping);
}

// Through `waypoints` in world space (offsets from the start with SetRelative).
template <HasWorldPosition T>
Tween DOPath(T& t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10) {
    // The start point is read when the tween starts, so the path begins wherever the object is
    // then, and the waypoints follow it.
    T* p = &t;
    return Tween::Path([p] { return Vector3(p->position()); }, [p](Vector3 v) { p->setPosition(v); },
                       std::move(waypoints), duration, type, resolution)
        .SetTarget(TweenTarget(p));
}

} // namespace engine
