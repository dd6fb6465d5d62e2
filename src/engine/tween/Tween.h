#pragma once
// The tween engine. `Tween::To(getter, setter, end, seconds)` animates any float, vector or colour
// value from its current value to `end`; shortcuts for scene and UI objects live in the *Tweens.h
// headers next to this one. Tweens run in the update stage of the frame loop: one made during a frame
// first advances in the next one. The default ease is OutQuad (Linear for sequences).
//
// Ids: SetId takes an object (compared by identity), a text or a number; the static Kill, Complete,
// Pause, Play, TogglePause, Restart and IsTweening find the tweens whose id or target matches. They
// reach top-level tweens only: a tween nested in a sequence is controlled through its sequence.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/Tweeners.h"

namespace engine {

class Sequence;

class Tween : public detail::TweenSettings<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : TweenSettings(std::move(core)) {}
    Tween(const Sequence& sequence);

    using TweenSettings::Complete;
    using TweenSettings::Kill;
    using TweenSettings::Pause;
    using TweenSettings::Play;
    using TweenSettings::Restart;
    using TweenSettings::TogglePause;

    // From the current value to `endValue` in `duration` seconds. The start value is read when the
    // tween starts, after its delay.
    template <typename Getter, typename Setter, typename T = std::decay_t<std::invoke_result_t<Getter&>>>
    requires TweenValue<T> && std::is_invocable_v<Setter&, T>
    static Tween To(Getter getter, Setter setter, std::type_identity_t<T> endValue, float duration) {
        auto core = std::make_shared<detail::ValueTweener<T>>(std::function<T()>(std::move(getter)),
                                                              std::function<void(T)>(std::move(setter)),
                                                              endValue, static_cast<double>(duration));
        return Start(std::move(core));
    }
    // A value of the tween's own from `from` to `to`, handed to `onUpdate` at every step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls `callback` after `delay` seconds (unscaled time unless told otherwise, as the platform's).
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    // A swing towards `direction` and back to the start value; `vibrato` swings per second;
    // `elasticity` 0..1 is how far each swing goes past the start.
    static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       Vector3 direction, float duration, int vibrato = 10, float elasticity = 1);
    // Random offsets of at most `strength` per axis, ending on the start value; each turns 180 degrees
    // give or take `randomness`; with `fadeOut` they shrink towards the end.
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
    // To `endValue` in `numJumps` arcs of height `jumpPower` (on y).
    static Tween Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float jumpPower, int numJumps, float duration);
    // Through `waypoints` (after the current value) at an even speed along the path; `resolution` is
    // the number of samples per curved segment.
    static Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                      std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                      int resolution = 10);

    // Runs from `endValue` to the current value instead; the target takes `endValue` at once. With
    // `relative`, from the current value plus `endValue`.
    Tween From(bool relative = false) const;
    // Runs from `fromValue` (added to the current value with `relative`) instead of the current value.
    // A float given to a vector or colour tween fills every component.
    template <typename V> Tween From(V fromValue, bool setImmediately = true, bool relative = false) const;
    // Rounds the value written to whole numbers.
    Tween SetSnapping(bool snapping = true) const;

    // --- Tweens by id or target ---
    // Each returns how many tweens it reached.
    static int Kill(const TweenId& idOrTarget, bool complete = false);
    static int Kill(int id, bool complete = false) { return Kill(TweenId(id), complete); }
    static int Kill(const char* id, bool complete = false) { return Kill(TweenId(id), complete); }
    static int Kill(const std::string& id, bool complete = false) { return Kill(TweenId(id), complete); }
    template <typename T> static int Kill(const T* target, bool complete = false) {
        return Kill(TweenId(target), complete);
    }
    static int Complete(const TweenId& idOrTarget, bool withCallbacks = true);
    static int Complete(int id, bool withCallbacks = true) { return Complete(TweenId(id), withCallbacks); }
    static int Complete(const char* id, bool withCallbacks = true) {
        return Complete(TweenId(id), withCallbacks);
    }
    static int Complete(const std::string& id, bool withCallbacks = true) {
        return Complete(TweenId(id), withCallbacks);
    }
    template <typename T> static int Complete(const T* target, bool withCallbacks = true) {
        return Complete(TweenId(target), withCallbacks);
    }
    static int Pause(const TweenId& idOrTarget);
    static int Play(const TweenId& idOrTarget);
    static int TogglePause(const TweenId& idOrTarget);
    static int Restart(const TweenId& idOrTarget, bool includeDelay = true);
    static int Restart(int id, bool includeDelay = true) { return Restart(TweenId(id), includeDelay); }
    static int Restart(const char* id, bool includeDelay = true) {
        return Restart(TweenId(id), includeDelay);
    }
    static int Restart(const std::string& id, bool includeDelay = true) {
        return Restart(TweenId(id), includeDelay);
    }
    template <typename T> static int Restart(const T* target, bool includeDelay = true) {
        return Restart(TweenId(target), includeDelay);
    }
    // Whether a live tween has this id or target (and, when asked, is playing).
    static bool IsTweening(const TweenId& idOrTarget, bool alsoCheckIfIsPlaying = false);

    // Live top-level tweens and sequences of the running loop, and those of them not paused.
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // Sets up the running loop's tween engine (it also sets itself up on first use).
    static void Init();
    // Room for this many tweens and sequences without growing; there is no upper limit.
    static void SetTweensCapacity(int tweeners, int sequences);

private:
    friend class Sequence;
    static Tween Start(std::shared_ptr<detail::TweenCore> core);
    detail::TweenerCore* Tweener() const;
};

namespace detail {
template <typename To, typename V> bool ConvertTweenValue(const V& v, To& out) {
    if constexpr (std::is_convertible_v<V, To>) {
        out = static_cast<To>(v);
        return true;
    } else if constexpr (std::is_arithmetic_v<V> && std::is_same_v<To, Vector2>) {
        out = Vector2(static_cast<float>(v), static_cast<float>(v));
        return true;
    } else if constexpr (std::is_arithmetic_v<V> && std::is_same_v<To, Vector3>) {
        const float f = static_cast<float>(v);
        out = Vector3(f, f, f);
        return true;
    } else if constexpr (std::is_arithmetic_v<V> && std::is_same_v<To, Vector4>) {
        const float f = static_cast<float>(v);
        out = Vector4(f, f, f, f);
        return true;
    } else {
        return false;
    }
}

template <typename V> bool TryFromValue(TweenCore* core, const V& v, bool setImmediately, bool relative) {
    bool done = false;
    auto attempt = [&](auto tag) {
        using T = typename decltype(tag)::type;
        if (done) return;
        auto* tweener = dynamic_cast<ValueTweener<T>*>(core);
        T value{};
        if (!tweener || !ConvertTweenValue<T>(v, value)) return;
        tweener->FromValue(value, setImmediately, relative);
        done = true;
    };
    attempt(std::type_identity<float>{});
    attempt(std::type_identity<Vector2>{});
    attempt(std::type_identity<Vector3>{});
    attempt(std::type_identity<Vector4>{});
    attempt(std::type_identity<Color>{});
    return done;
}
} // namespace detail

template <typename V> Tween Tween::From(V fromValue, bool setImmediately, bool relative) const {
    if (core_ && !detail::TryFromValue(core_.get(), fromValue, setImmediately, relative))
        core::Log::Warning("Tween.From ignored: the value does not fit this tween");
    return *this;
}

} // namespace engine
