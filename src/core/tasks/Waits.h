#pragma once
// The waits a coroutine can make on the frame loop. Each takes an optional cancellation token; a
// cancelled wait resumes at once (inside Cancel) by throwing OperationCanceledException.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Scheduler.h"

namespace core {

enum class DelayType { DeltaTime, UnscaledDeltaTime };

namespace detail {

// Shared mechanics: register with the scheduler and the token, resume once.
class WaitAwaiterBase : public ScheduledWait {
public:
    explicit WaitAwaiterBase(CancellationToken token, LoopPhase p) : token_(std::move(token)) { phase = p; }
    WaitAwaiterBase(const WaitAwaiterBase&) = delete;
    WaitAwaiterBase& operator=(const WaitAwaiterBase&) = delete;

    void Suspend(std::coroutine_handle<> h) {
        handle_ = h;
        scheduler_ = &TaskScheduler::Current();
        scheduler_->Register(this);
        if (token_.CanBeCanceled()) {
            registration_ = token_.Register([this] {
                scheduler_->Unregister(this);
                canceled_ = true;
                Resume();
            });
        }
    }
    void Fire(bool canceled) override {
        if (canceled) canceled_ = true;
        Resume();
    }
    void ResumeChecks() {
        registration_.Dispose();
        if (canceled_) throw OperationCanceledException();
    }
    bool CanceledAlready() {
        if (token_.IsCancellationRequested()) {
            canceled_ = true;
            return true;
        }
        return false;
    }

private:
    void Resume() {
        if (!handle_) return;
        auto h = std::exchange(handle_, {});
        h.resume();
    }
    CancellationToken token_;
    CancellationRegistration registration_;
    std::coroutine_handle<> handle_;
    TaskScheduler* scheduler_ = nullptr;
    bool canceled_ = false;
};

class FrameAwaiter final : public WaitAwaiterBase {
public:
    FrameAwaiter(std::int64_t frames, LoopPhase phase, CancellationToken token)
        : WaitAwaiterBase(std::move(token), phase), frames_(frames) {}
    bool await_ready() { return CanceledAlready() || frames_ <= 0; }
    void await_suspend(std::coroutine_handle<> h) {
        target_ = TaskScheduler::Current().clock().frameCount() + frames_;
        Suspend(h);
    }
    void await_resume() { ResumeChecks(); }
    bool Poll(const Clock& clock) override { return clock.frameCount() >= target_; }

private:
    std::int64_t frames_;
    std::int64_t target_ = 0;
};

// Resumes at the next poll of a phase (the next update, or this frame's end of frame).
class PhaseAwaiter final : public WaitAwaiterBase {
public:
    PhaseAwaiter(LoopPhase phase, CancellationToken token) : WaitAwaiterBase(std::move(token), phase) {}
    bool await_ready() { return CanceledAlready(); }
    void await_suspend(std::coroutine_handle<> h) { Suspend(h); }
    void await_resume() { ResumeChecks(); }
    bool Poll(const Clock&) override { return true; }
};

class DelayAwaiter final : public WaitAwaiterBase {
public:
    DelayAwaiter(double seconds, DelayType type, LoopPhase phase, CancellationToken token)
        : WaitAwaiterBase(std::move(token), phase), seconds_(seconds), type_(type) {}
    bool await_ready() { return CanceledAlready() || seconds_ <= 0; }
    void await_suspend(std::coroutine_handle<> h) {
        target_ = Now(TaskScheduler::Current().clock()) + seconds_;
        Suspend(h);
    }
    void await_resume() { ResumeChecks(); }
    bool Poll(const Clock& clock) override { return Now(clock) + 1e-9 >= target_; }

private:
    double Now(const Clock& clock) const {
        return type_ == DelayType::DeltaTime ? clock.time() : clock.unscaledTime();
    }
    double seconds_;
    DelayType type_;
    double target_ = 0;
};

// Polls a predicate once per update; with a time limit, yields false when the time ran out.
class UntilAwaiter final : public WaitAwaiterBase {
public:
    UntilAwaiter(std::function<bool()> predicate, double timeLimit, DelayType type, CancellationToken token)
        : WaitAwaiterBase(std::move(token), LoopPhase::Update), predicate_(std::move(predicate)),
          timeLimit_(timeLimit), type_(type) {}
    bool await_ready() {
        if (CanceledAlready()) return true;
        met_ = predicate_();
        return met_;
    }
    void await_suspend(std::coroutine_handle<> h) {
        deadline_ = Now(TaskScheduler::Current().clock()) + timeLimit_;
        Suspend(h);
    }
    bool await_resume() {
        ResumeChecks();
        return met_;
    }
    bool Poll(const Clock& clock) override {
        met_ = predicate_();
        if (met_) return true;
        return timeLimit_ >= 0 && Now(clock) + 1e-9 >= deadline_;
    }

private:
    double Now(const Clock& clock) const {
        return type_ == DelayType::DeltaTime ? clock.time() : clock.unscaledTime();
    }
    std::function<bool()> predicate_;
    double timeLimit_;
    DelayType type_;
    double deadline_ = 0;
    bool met_ = false;
};

} // namespace detail

namespace Tasks {

// Resumes in the update of the next frame.
inline detail::FrameAwaiter NextFrame(CancellationToken token = {}) {
    return detail::FrameAwaiter(1, LoopPhase::Update, std::move(token));
}
// Resumes in the update phase `frames` frames later (0: at once).
inline detail::FrameAwaiter DelayFrame(std::int64_t frames, CancellationToken token = {},
                                       LoopPhase phase = LoopPhase::Update) {
    return detail::FrameAwaiter(frames, phase, std::move(token));
}
// Resumes at the next poll of `phase`.
inline detail::PhaseAwaiter Yield(LoopPhase phase = LoopPhase::Update, CancellationToken token = {}) {
    return detail::PhaseAwaiter(phase, std::move(token));
}
inline detail::PhaseAwaiter Yield(CancellationToken token) {
    return detail::PhaseAwaiter(LoopPhase::Update, std::move(token));
}
// Resumes after this frame's rendering.
inline detail::PhaseAwaiter WaitForEndOfFrame(CancellationToken token = {}) {
    return detail::PhaseAwaiter(LoopPhase::EndOfFrame, std::move(token));
}
// Seconds on the scaled clock, or the unscaled one with `ignoreTimeScale`.
inline detail::DelayAwaiter Delay(double seconds, bool ignoreTimeScale = false,
                                  CancellationToken token = {}) {
    return detail::DelayAwaiter(seconds,
                                ignoreTimeScale ? DelayType::UnscaledDeltaTime : DelayType::DeltaTime,
                                LoopPhase::Update, std::move(token));
}
inline detail::DelayAwaiter Delay(double seconds, CancellationToken token) {
    return detail::DelayAwaiter(seconds, DelayType::DeltaTime, LoopPhase::Update, std::move(token));
}
inline detail::DelayAwaiter Delay(double seconds, DelayType type, CancellationToken token = {}) {
    return detail::DelayAwaiter(seconds, type, LoopPhase::Update, std::move(token));
}
inline detail::DelayAwaiter DelayMilliseconds(int ms, bool ignoreTimeScale = false,
                                              CancellationToken token = {}) {
    return Delay(ms / 1000.0, ignoreTimeScale, std::move(token));
}
// Resumes in the first update in which `predicate` holds (checked at once first).
inline detail::UntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return detail::UntilAwaiter(std::move(predicate), -1, DelayType::DeltaTime, std::move(token));
}
// As WaitUntil, but gives up after `timeLimit` seconds; the wait yields whether the predicate held.
inline detail::UntilAwaiter WaitUntil(std::function<bool()> predicate, double timeLimit,
                                      CancellationToken token = {}, DelayType type = DelayType::DeltaTime) {
    return detail::UntilAwaiter(std::move(predicate), timeLimit < 0 ? 0 : timeLimit, type, std::move(token));
}
inline detail::UntilAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
    return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
}

} // namespace Tasks
} // namespace core
