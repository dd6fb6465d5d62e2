/*
 * Moves a tween along its timeline and runs its callbacks. Advance spends a frame's time on the
 * delay first and passes the rest to GotoTotal, which turns total seconds into a cycle and a
 * position, has the subclass apply the move through ApplyMove, then reports. Complete and Restart
 * use the same path with other modes. Ending is split in two: Kill deactivates at once, while
 * Release drops callbacks and values only when no guarded call is still running.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/log/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine::detail {

double TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

float TweenCore::EaseShare(double time, double length) const {
    // A stretch without length counts as fully covered, which also keeps the division below from
    // dividing by zero.
    if (length <= 0) return 1;
    if (customEase) return customEase(static_cast<float>(time / length));
    Ease e = ease;
    if (e == Ease::Unset) e = kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad;
    return EaseCurves::Evaluate(e, static_cast<float>(time), static_cast<float>(length), overshoot, period);
}

double TweenCore::CurvePosition(int cycleIndex, double pos) const {
    // With a duration of 2, 0.5 seconds into cycle 1 gives 1.5, so odd cycles run back towards the
    // start.
    if (loopType == LoopType::Yoyo && cycleIndex % 2 != 0) return duration - pos;
    return pos;
}

TweenCore& TweenCore::Root() {
    TweenCore* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

void TweenCore::Invoke(const std::function<void()>& callback) {
    if (!callback) return;
    // No exception may leave here: Guarded lowers busy_ only on a normal return, so one that
    // escaped would block the release for good.
    try {
        callback();
    } catch (const std::exception& e) {
        core::Log::ErrorF("A tween callback failed: {}", e.what());
    } catch (...) {
        core::Log::Error("A tween callback failed (not a std::exception)");
    }
}

void TweenCore::RemoveListener(CompletionListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TweenCore::Notify(bool canceled) {
    if (listeners_.empty()) return;
    // The list is moved out first because a listener may resume code that adds or removes
    // listeners, which would invalidate the loop. It also means each is told once.
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto* l : listeners)
        l->OnTweenFinished(canceled);
}

bool TweenCore::GotoTotal(double to, UpdateMode mode) {
    // A callback may restart or move this same tween. That raises generation_, and the outer call
    // then stops at its next check instead of reporting on a stale position.
    const std::uint64_t gen = ++generation_;
    bool alive = true;
    Guarded([&] {
        if (!startupDone) {
            if (!Startup()) {
                alive = false;
                return;
            }
            startupDone = true;
            locked = true;
        }
        if (mode == UpdateMode::Update && !playedOnce) {
            playedOnce = true;
            Invoke(onStart);
            if (!active || gen != generation_) return;
            Invoke(onPlay);
            if (!active || gen != generation_) return;
        }

        const int fromCycle = cycle;
        const double fromPos = cyclePos;
        const bool wasComplete = complete;
        const int loopsBefore = CompletedLoops();

        if (to < 0) to = 0;
        if (duration <= 0) {
            // Nothing to play through: a zero-length tween is done at once, whatever its loops.
            cycle = loops > 0 ? loops - 1 : 0;
            cyclePos = 0;
            complete = true;
        } else if (to + kTimeEpsilon >= FullDuration()) {
            cycle = loops - 1;
            cyclePos = duration;
            complete = true;
        } else {
            // With a duration of 1, 1.9999995 seconds counts as cycle 2; the position would be
            // slightly negative, so the clamp makes it 0.
            cycle = static_cast<int>(std::floor((to + kTimeEpsilon) / duration));
            cyclePos = std::clamp(to - cycle * duration, 0.0, duration);
            complete = false;
        }

        if (!ApplyMove(fromCycle, fromPos, mode)) {
            alive = false;
            return;
        }
        if (!active || gen != generation_ || mode == UpdateMode::Silent) return;

        Invoke(onUpdate);
        if (!active || gen != generation_) return;
        if (mode == UpdateMode::Update && onStepComplete) {
            // One long step can cross several cycles: going from cycle 0 to cycle 3 runs the
            // callback three times, unless one of those calls kills or moves the tween.
            for (int i = CompletedLoops() - loopsBefore; i > 0; --i) {
                Invoke(onStepComplete);
                if (!active || gen != generation_) return;
            }
        }
        if (complete && !wasComplete) {
            Invoke(onComplete);
            if (!active || gen != generation_) return;
            Notify(false);
        }
    });
    return alive;
}

void TweenCore::Advance(double dt) {
    if (!active || !playing || dt <= 0) return;
    locked = true;
    if (!DelayComplete()) {
        elapsedDelay += dt;
        if (!DelayComplete()) return;
        // Time left over from the delay is played: with a delay of 0.5, 0.4 already waited and a
        // step of 0.25, the tween moves by 0.15.
        dt = std::max(0.0, elapsedDelay - delay);
        elapsedDelay = delay;
    }
    if (!target.IsAlive() || !GotoTotal(Elapsed() + dt, UpdateMode::Update)) {
        Kill(false); // the target is gone: end without writing to it
        return;
    }
    if (active && complete) {
        if (autoKill)
            Kill(false);
        else
            playing = false;
    }
}

void TweenCore::Complete(bool withCallbacks) {
    if (!active || IsNested() || complete || loops < 0) return;
    auto self = shared_from_this();
    elapsedDelay = std::max(elapsedDelay, delay);
    locked = true;
    const UpdateMode mode = withCallbacks ? UpdateMode::Complete : UpdateMode::CompleteQuiet;
    // The largest double lies past every finite length, so GotoTotal takes its completing branch.
    if (!target.IsAlive() || !GotoTotal(std::numeric_limits<double>::max(), mode)) {
        Kill(false);
        return;
    }
    if (active && complete) {
        if (autoKill)
            Kill(false);
        else
            playing = false;
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (!active) return;
    if (IsNested()) {
        core::Log::Warning("A tween nested in a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    auto self = shared_from_this();
    if (completeFirst) {
        Complete(true);
        if (!active) return;
    }
    Guarded([&] {
        // Cleared before onKill runs, so a Kill from inside that callback returns at once.
        active = false;
        playing = false;
        Invoke(onKill);
        Deactivate(true);
        releasePending_ = true;
    });
}

void TweenCore::Deactivate(bool notify) {
    active = false;
    playing = false;
    ForEachChild([&](TweenCore& child) { child.Deactivate(notify); });
    // Waiters still here learn the outcome now: a nested tween may have completed without telling.
    if (notify)
        Notify(!complete);
    else
        listeners_.clear();
}

void TweenCore::Abandon() {
    if (!active) return;
    Deactivate(false);
    releasePending_ = true;
    if (busy_ == 0) Release();
}

void TweenCore::Release() {
    releasePending_ = false;
    ForEachChild([](TweenCore& child) { child.Release(); });
    onStart = onPlay = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    customEase = nullptr;
    target = TweenTarget();
    ReleaseValues();
}

void TweenCore::Pause() {
    if (!active || IsNested()) return;
    playing = false;
}

void TweenCore::Play() {
    if (!active || IsNested() || playing || complete) return;
    auto self = shared_from_this();
    playing = true;
    // Before the first step or during the delay nothing is called here; GotoTotal runs onPlay when
    // the tween first plays.
    if (playedOnce && DelayComplete()) Guarded([&] { Invoke(onPlay); });
}

void TweenCore::Restart(bool includeDelay) {
    if (!active || IsNested()) return;
    auto self = shared_from_this();
    const bool wasPaused = !playing;
    if (startupDone) {
        if (!target.IsAlive() || !GotoTotal(0, UpdateMode::Silent)) {
            Kill(false);
            return;
        }
    }
    // Needed even when startup has not happened and GotoTotal was skipped. The fields below are
    // reset by hand because a zero-length tween comes back from GotoTotal marked complete.
    // playedOnce is kept, so onStart does not run a second time.
    ++generation_;
    cycle = 0;
    cyclePos = 0;
    complete = false;
    cycleStart = true;
    if (includeDelay) elapsedDelay = 0;
    playing = true;
    if (wasPaused && playedOnce && DelayComplete()) Guarded([&] { Invoke(onPlay); });
}

} // namespace engine::detail
