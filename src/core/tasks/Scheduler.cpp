#include "core/tasks/Scheduler.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "core/log/Log.h"

namespace core {
namespace {
TaskScheduler* g_current = nullptr;

class CallbackTimer final : public ScheduledWait {
public:
    CallbackTimer(double target, bool unscaled, std::function<void()> cb)
        : target_(target), unscaled_(unscaled), cb_(std::move(cb)) {}
    bool Poll(const Clock& clock) override {
        const double now = unscaled_ ? clock.unscaledTime() : clock.time();
        return now + 1e-9 >= target_;
    }
    void Fire(bool canceled) override {
        std::unique_ptr<CallbackTimer> self(this);
        if (canceled) return;
        try {
            cb_();
        } catch (const std::exception& e) {
            Log::ErrorF("A timer callback failed: {}", e.what());
        }
    }

private:
    double target_;
    bool unscaled_;
    std::function<void()> cb_;
};
} // namespace

TaskScheduler::TaskScheduler(Clock& clock) : clock_(clock) {}

TaskScheduler::~TaskScheduler() {
    CancelAll();
}

TaskScheduler& TaskScheduler::Current() {
    if (!g_current) throw std::logic_error("No frame loop is running: there is no task scheduler");
    return *g_current;
}

bool TaskScheduler::HasCurrent() {
    return g_current != nullptr;
}

void TaskScheduler::Register(ScheduledWait* wait) {
    auto& list = waits_[static_cast<int>(wait->phase)];
    wait->slot_ = static_cast<std::ptrdiff_t>(list.size());
    list.push_back(wait);
    ++live_[static_cast<int>(wait->phase)];
}

void TaskScheduler::Unregister(ScheduledWait* wait) {
    if (wait->slot_ < 0) return;
    auto& list = waits_[static_cast<int>(wait->phase)];
    if (static_cast<std::size_t>(wait->slot_) < list.size() && list[wait->slot_] == wait) {
        list[wait->slot_] = nullptr;
        --live_[static_cast<int>(wait->phase)];
    }
    wait->slot_ = -1;
}

void TaskScheduler::RunPhase(LoopPhase phase) {
    auto& list = waits_[static_cast<int>(phase)];
    // Compact first so slots stay small; waits added from here on wait for the next pass.
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]) {
            list[i]->slot_ = static_cast<std::ptrdiff_t>(out);
            list[out++] = list[i];
        }
    }
    list.resize(out);
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScheduledWait* wait = list[i];
        if (!wait) continue;
        if (!wait->Poll(clock_)) continue;
        // The list may have grown (and moved) while earlier waits resumed: index again.
        list[i] = nullptr;
        wait->slot_ = -1;
        --live_[static_cast<int>(phase)];
        wait->Fire(false);
    }
}

void TaskScheduler::After(double seconds, bool ignoreTimeScale, std::function<void()> callback) {
    const double now = ignoreTimeScale ? clock_.unscaledTime() : clock_.time();
    auto* timer = new CallbackTimer(now + seconds, ignoreTimeScale, std::move(callback));
    timer->phase = LoopPhase::Update;
    Register(timer);
}

void TaskScheduler::PostToMainThread(std::function<void()> work) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(work));
}

void TaskScheduler::DrainMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex_);
        work.swap(queue_);
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            Log::ErrorF("Work posted to the main thread failed: {}", e.what());
        }
    }
}

std::size_t TaskScheduler::PendingCount() const {
    return live_[0] + live_[1] + live_[2];
}

void TaskScheduler::CancelAll() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    // Cancelled coroutines may wait again while unwinding; a bounded number of passes ends that.
    // A wait that resumes may end others of the same list (a race's timer goes with the race), so
    // each is taken out of the live list just before it fires and the ones ended meanwhile are skipped.
    for (int pass = 0; pass < 64 && PendingCount() > 0; ++pass) {
        for (int p = 0; p < kLoopPhaseCount; ++p) {
            auto& list = waits_[p];
            const std::size_t count = list.size();
            for (std::size_t i = 0; i < count; ++i) {
                ScheduledWait* wait = list[i];
                if (!wait) continue;
                list[i] = nullptr;
                wait->slot_ = -1;
                --live_[p];
                wait->Fire(true);
            }
            // Waits made while this pass ran stay for the next one.
            std::erase(list, nullptr);
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i]->slot_ = static_cast<std::ptrdiff_t>(i);
        }
    }
    shuttingDown_ = false;
}

SchedulerScope::SchedulerScope(TaskScheduler& scheduler) : previous_(g_current) {
    g_current = &scheduler;
}
SchedulerScope::~SchedulerScope() {
    g_current = previous_;
}

} // namespace core
