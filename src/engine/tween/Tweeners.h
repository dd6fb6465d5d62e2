#pragma once
// Tweens of one value: from a start value taken when the tween starts (after its delay, or when a
// sequence first reaches it) to an end value, through a getter and a setter.
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "core/log/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValue.h"

namespace engine::detail {

class TweenerCore : public TweenCore {
public:
    TweenerCore() : TweenCore(TweenKind::Tweener) {}

    bool snapping = false;

    // Turns the tween around: it runs from its end value to the current one, and the target takes the
    // end value at once. False when this kind of tween cannot do it.
    virtual bool FromCurrent(bool relativeFrom) {
        (void)relativeFrom;
        return false;
    }

protected:
    bool ApplyMove(int fromCycle, double fromPos, UpdateMode mode) override {
        (void)fromCycle;
        (void)fromPos;
        (void)mode;
        return Evaluate();
    }
    // Writes the value for the current (cycle, cyclePos); false when the target has died.
    virtual bool Evaluate() = 0;
    float Share() const { return EaseShare(CurvePosition(cycle, cyclePos), duration); }
};

// The signed difference of two angles in degrees, within -180..180.
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    return d;
}

template <TweenValue T> class ValueTweener final : public TweenerCore {
public:
    using Traits = TweenValueTraits<T>;

    // For angles in degrees: turn the short way round to the end angle.
    bool shortestAngle = false;

    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue, double seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), endRaw_(endValue) {
        duration = seconds;
    }

    bool FromCurrent(bool relativeFrom) override {
        if (!CanChangeStart("From")) return true;
        const T current = getter_();
        start_ = relativeFrom ? current + endRaw_ : endRaw_;
        end_ = current;
        fixed_ = Fixed::Both;
        Write(start_);
        return true;
    }

    // Runs from `from` (added to the current value when `relativeFrom`) instead of the current value.
    void FromValue(T from, bool setImmediately, bool relativeFrom) {
        if (!CanChangeStart("From")) return;
        start_ = relativeFrom ? getter_() + from : from;
        fixed_ = Fixed::Start;
        if (setImmediately) Write(start_);
    }

protected:
    bool Startup() override {
        if (!target.IsAlive()) return false;
        if (fixed_ == Fixed::None) start_ = getter_();
        if (fixed_ != Fixed::Both) end_ = relative ? start_ + endRaw_ : endRaw_;
        if constexpr (std::is_same_v<T, float>) {
            if (shortestAngle && !relative) end_ = start_ + DeltaAngle(start_, end_);
        }
        change_ = end_ - start_;
        if (speedBased && !IsNested()) {
            const double speed = duration;
            duration = speed > 0 ? Traits::Length(change_) / speed : 0;
        }
        return true;
    }

    bool Evaluate() override {
        T base = start_;
        if (loopType == LoopType::Incremental && cycle > 0) base = base + change_ * static_cast<float>(cycle);
        T value = base + change_ * Share();
        if (snapping) value = Traits::Snap(value);
        if (!target.IsAlive()) return false;
        setter_(value);
        return true;
    }

    void ReleaseValues() override {
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    enum class Fixed { None, Start, Both };

    bool CanChangeStart(const char* what) const {
        if (startupDone || IsNested() || !active) {
            core::Log::WarningF("Tween.{} ignored: the tween has already started, is nested or was killed",
                                what);
            return false;
        }
        return true;
    }
    void Write(const T& value) {
        if (!target.IsAlive()) return;
        setter_(snapping ? Traits::Snap(value) : value);
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endRaw_;
    T start_{};
    T end_{};
    T change_{};
    Fixed fixed_ = Fixed::None;
};

} // namespace engine::detail
