#pragma once
// The scheduler resumes waiting coroutines in the frame loop's phases. Waits registered while a phase
// is being polled are first looked at in that phase's next poll, so a "next frame" wait never
// resumes in the frame it was made in.
#include <coroutine>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "core/time/Clock.h"

namespace core {

enum class LoopPhase { Update = 0, LateUpdate = 1, EndOfFrame = 2 };
constexpr int kLoopPhaseCount = 3;

// Base of everything that waits in the scheduler. Lives in the waiting coroutine's frame.
class ScheduledWait {
public:
    virtual ~ScheduledWait() = default;
    // True when the wait is over; polled once per pass of its phase.
    virtual bool Poll(const Clock& clock) = 0;
    // Resumes the waiter; `canceled` is true when the scheduler shuts down with the wait still pending.
    virtual void Fire(bool canceled) = 0;

    LoopPhase phase = LoopPhase::Update;

private:
    friend class TaskScheduler;
    std::ptrdiff_t slot_ = -1;
};

class TaskScheduler {
public:
    explicit TaskScheduler(Clock& clock);
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler of the running loop. There is exactly one while a loop exists.
    static TaskScheduler& Current();
    static bool HasCurrent();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }

    void Register(ScheduledWait* wait);
    void Unregister(ScheduledWait* wait);
    // Polls the waits of one phase: each ready wait is removed and resumed, in registration order.
    void RunPhase(LoopPhase phase);

    // Runs `callback` on the loop after `seconds` (scaled time unless `ignoreTimeScale`).
    void After(double seconds, bool ignoreTimeScale, std::function<void()> callback);

    // Thread-safe: queues work from any thread; it runs at the start of the next frame.
    void PostToMainThread(std::function<void()> work);
    void DrainMainThreadQueue();

    std::size_t PendingCount() const;

    // Resumes every pending wait as cancelled, until none is left (the loop is going away).
    void CancelAll();

private:
    Clock& clock_;
    std::vector<ScheduledWait*> waits_[kLoopPhaseCount];
    std::size_t live_[kLoopPhaseCount] = {0, 0, 0};
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
    TaskScheduler* previous_ = nullptr;
    bool shuttingDown_ = false;
};

// Installs a scheduler as the current one for a scope (tests, the loop).
class SchedulerScope {
public:
    explicit SchedulerScope(TaskScheduler& scheduler);
    ~SchedulerScope();

private:
    TaskScheduler* previous_;
};

} // namespace core
