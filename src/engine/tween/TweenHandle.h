#pragma once
// What Tween and Sequence handles share: settings (chainable, each returns the handle), callbacks,
// control and queries. A handle is a cheap shared reference; once its tween is killed every call on it
// does nothing and the queries report an inactive tween. Loops and delay are fixed once the tween has
// started or been nested in a sequence.
#include <functional>
#include <memory>
#include <utility>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace engine::detail {

class TweenHandleBase {
public:
    bool Valid() const { return core_ != nullptr; }
    bool IsActive() const { return core_ && core_->active; }
    bool IsPlaying() const { return core_ && core_->active && core_->playing; }
    bool IsComplete() const { return core_ && core_->active && core_->complete; }
    // Seconds played (without the delay); with `includeLoops` false, within the running cycle.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one cycle, or of all of them (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const { return core_ ? static_cast<float>(core_->delay) : 0; }
    int CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }
    int Loops() const { return core_ ? core_->loops : 0; }

    // With `complete`, first jumps to the end (OnComplete runs); then OnKill runs and waiters are
    // released (as cancelled, unless the tween completed).
    void Kill(bool complete = false) const;
    // Jumps to the end: OnUpdate and OnComplete run once, and with `withCallbacks` so do a sequence's
    // callbacks not yet reached. No effect on endless loops.
    void Complete(bool withCallbacks = true) const;
    void Pause() const;
    void Play() const;
    void TogglePause() const;
    // Back to the start values and playing again (with the delay again when `includeDelay`).
    void Restart(bool includeDelay = true) const;

    // Completes when the tween completes; cancelled (OperationCanceledException) when it is killed
    // first, its target dies or its loop shuts down. A tween that has already completed answers at
    // once (also after auto-kill), as does one killed before completing (cancelled).
    core::Task<void> AwaitCompletion() const;
    // As AwaitCompletion; cancelling `token` kills the tween (without completing it).
    core::Task<void> ToTask(core::CancellationToken token) const;

    const std::shared_ptr<TweenCore>& core() const { return core_; }
    friend bool operator==(const TweenHandleBase& a, const TweenHandleBase& b) { return a.core_ == b.core_; }

protected:
    TweenHandleBase() = default;
    explicit TweenHandleBase(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    // Loops and delay shape the timeline: they cannot change once it is fixed.
    bool CanReshape(const char* what) const;

    std::shared_ptr<TweenCore> core_;
};

template <typename Self> class TweenSettings : public TweenHandleBase {
public:
    Self SetId(TweenId id) const {
        if (core_) core_->id = std::move(id);
        return self();
    }
    // The animated object: an id too, and when it is a scene object its destruction ends the tween.
    Self SetTarget(TweenTarget target) const {
        if (core_) core_->target = std::move(target);
        return self();
    }
    Self SetEase(Ease ease) const {
        if (core_) {
            core_->ease = ease;
            core_->customEase = nullptr;
            core_->overshoot = -1;
            core_->period = 0;
        }
        return self();
    }
    // Back: overshoot; Elastic: amplitude; Flash: number of flashes.
    Self SetEase(Ease ease, float overshootOrAmplitude) const {
        SetEase(ease);
        if (core_) core_->overshoot = overshootOrAmplitude;
        return self();
    }
    // Elastic: amplitude and period (seconds); Flash: number of flashes and weighting (-1..1).
    Self SetEase(Ease ease, float amplitude, float period) const {
        SetEase(ease, amplitude);
        if (core_) core_->period = period;
        return self();
    }
    Self SetEase(EaseFunction curve) const {
        if (core_) core_->customEase = std::move(curve);
        return self();
    }
    // `loops` -1: for ever.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const {
        if (CanReshape("SetLoops")) {
            core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            core_->loopType = type;
        }
        return self();
    }
    Self SetDelay(float seconds) const {
        if (CanReshape("SetDelay")) core_->delay = seconds > 0 ? seconds : 0;
        return self();
    }
    // With false the tween stays after completing (paused at its end) until killed.
    Self SetAutoKill(bool autoKill = true) const {
        if (core_) core_->autoKill = autoKill;
        return self();
    }
    // The end value is added to the start value.
    Self SetRelative(bool relative = true) const {
        if (core_ && !core_->startupDone) core_->relative = relative;
        return self();
    }
    // True: runs on unscaled time, unaffected by the time scale.
    Self SetUpdate(bool ignoreTimeScale) const {
        if (core_) core_->ignoreTimeScale = ignoreTimeScale;
        return self();
    }
    // The duration is read as units per second; the real duration follows from the distance when the
    // tween starts. Ignored inside sequences.
    Self SetSpeedBased(bool speedBased = true) const {
        if (CanReshape("SetSpeedBased")) core_->speedBased = speedBased;
        return self();
    }

    // Once, when the tween first starts playing (after its delay).
    Self OnStart(std::function<void()> callback) const {
        return Set(&TweenCore::onStart, std::move(callback));
    }
    // When it starts playing and each time it plays again after a pause.
    Self OnPlay(std::function<void()> callback) const { return Set(&TweenCore::onPlay, std::move(callback)); }
    // After every change of the value.
    Self OnUpdate(std::function<void()> callback) const {
        return Set(&TweenCore::onUpdate, std::move(callback));
    }
    // At the end of every cycle.
    Self OnStepComplete(std::function<void()> callback) const {
        return Set(&TweenCore::onStepComplete, std::move(callback));
    }
    Self OnComplete(std::function<void()> callback) const {
        return Set(&TweenCore::onComplete, std::move(callback));
    }
    // When it is killed, also by completing with auto-kill or by the death of its target.
    Self OnKill(std::function<void()> callback) const { return Set(&TweenCore::onKill, std::move(callback)); }

protected:
    using TweenHandleBase::TweenHandleBase;

private:
    Self self() const { return Self(core_); }
    Self Set(std::function<void()> TweenCore::*slot, std::function<void()> callback) const {
        if (core_ && core_->active) (*core_).*slot = std::move(callback);
        return self();
    }
};

} // namespace engine::detail
