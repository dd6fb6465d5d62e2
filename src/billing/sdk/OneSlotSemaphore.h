#pragma once
// A semaphore with one slot for coroutines on the loop: WaitAsync takes the slot or waits for it in
// arrival order; Release hands it to the next waiter (which resumes inside Release) or frees it. A
// waiter whose token is cancelled leaves the queue with OperationCanceledException. Destroying the
// semaphore cancels whoever still waits.
#include <deque>
#include <memory>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Settle.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskCompletionSource.h"

namespace Sondel {

class OneSlotSemaphore {
public:
    core::Task<void> WaitAsync(core::CancellationToken token = {});
    void Release();
    bool IsTaken() const { return taken_; }
    std::size_t WaitingCount() const { return waiters_.size(); }

private:
    using Waiter = std::shared_ptr<core::TaskCompletionSource<void>>;
    bool taken_ = false;
    std::deque<Waiter> waiters_;
};

// Runs one operation at a time in arrival order, counting those waiting or running. Its state outlives
// the synchronizer while operations still run.
class TaskSynchronizer {
public:
    explicit TaskSynchronizer(std::string tag) : tag_(std::move(tag)) {}

    template <typename R, typename F> core::Task<R> ScheduleRun(F action, core::CancellationToken token = {}) {
        return Run<R>(state_, std::move(action), std::move(token));
    }
    int PendingCount() const { return state_->pending; }
    const std::string& Tag() const { return tag_; }

private:
    struct State {
        OneSlotSemaphore semaphore;
        int pending = 0;
    };
    template <typename R, typename F>
    static core::Task<R> Run(std::shared_ptr<State> state, F action, core::CancellationToken token) {
        ++state->pending;
        auto waiting = state->semaphore.WaitAsync(token);
        const auto entered = co_await core::Tasks::Settle(std::move(waiting));
        if (!entered) {
            --state->pending;
            entered.ThrowIfFailed();
        }
        struct Done {
            std::shared_ptr<State> state;
            ~Done() {
                --state->pending;
                state->semaphore.Release();
            }
        } done{state};
        R result = co_await action();
        co_return result;
    }

    std::string tag_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

} // namespace Sondel
