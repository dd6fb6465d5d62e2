#pragma once
// Combining tasks: when-all, when-any, time-outs and cancellation of a wait on a task.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/tasks/Task.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"

namespace core::Tasks {

namespace detail {
template <typename T> using ResultVector = std::vector<std::conditional_t<std::is_void_v<T>, char, T>>;

template <typename T> struct AllState {
    std::size_t remaining;
    ResultVector<T> results;
    TaskCompletionSource<ResultVector<T>> tcs;
};

template <typename T>
Task<void> AllRunner(Task<T> task, std::shared_ptr<AllState<T>> state, std::size_t index) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            auto value = co_await task;
            state->results[index] = std::move(value);
        }
    } catch (...) {
        state->tcs.TrySetException(std::current_exception());
        co_return;
    }
    if (--state->remaining == 0) state->tcs.TrySetResult(std::move(state->results));
}

template <typename T> struct AnyState { TaskCompletionSource<std::size_t> tcs; };

template <typename T>
Task<void> AnyRunner(Task<T> task, std::shared_ptr<AnyState<T>> state, std::size_t index) {
    try {
        co_await task;
    } catch (...) {
        state->tcs.TrySetException(std::current_exception());
        co_return;
    }
    state->tcs.TrySetResult(index);
}

template <typename T>
Task<void> TimeoutRunner(Task<T> task, std::shared_ptr<TaskCompletionSource<bool>> tcs) {
    try {
        co_await task;
    } catch (...) {
    }
    tcs->TrySetResult(true);
}

Task<void> TimeoutTimer(double seconds, DelayType type, std::shared_ptr<TaskCompletionSource<bool>> tcs,
                        CancellationToken stop);
Task<void> CancelWatcher(CancellationToken token, std::shared_ptr<TaskCompletionSource<bool>> tcs,
                         CancellationToken stop);
} // namespace detail

// Completes when every task has; fails with the first failure as soon as it happens (the others go on).
template <typename T> Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) requires(!std::is_void_v<T>) {
    if (tasks.empty()) co_return std::vector<T>{};
    auto state = std::make_shared<detail::AllState<T>>();
    state->remaining = tasks.size();
    state->results.resize(tasks.size());
    auto all = state->tcs.GetTask();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        detail::AllRunner<T>(tasks[i], state, i).Forget();
    auto results = co_await all;
    co_return results;
}

Task<void> WhenAll(std::vector<Task<void>> tasks);

template <typename... Tasks> Task<void> WhenAll(Task<void> first, Tasks... rest) {
    return WhenAll(std::vector<Task<void>>{std::move(first), std::move(rest)...});
}

// Completes with the index of the first task to finish; fails if that task failed.
template <typename T> Task<std::size_t> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw std::invalid_argument("WhenAny needs at least one task");
    auto state = std::make_shared<detail::AnyState<T>>();
    auto any = state->tcs.GetTask();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        detail::AnyRunner<T>(tasks[i], state, i).Forget();
    auto index = co_await any;
    co_return index;
}

template <typename... Tasks> Task<std::size_t> WhenAny(Task<void> first, Tasks... rest) {
    return WhenAny(std::vector<Task<void>>{std::move(first), std::move(rest)...});
}

namespace detail {
// Races `task` against a watcher started with the race's completion source and a stop token; yields
// true when the task finished first. The watcher is stopped either way; the task goes on.
template <typename T, typename StartWatcher>
Task<bool> FinishesFirst(Task<T> task, StartWatcher startWatcher) {
    auto tcs = std::make_shared<TaskCompletionSource<bool>>();
    CancellationTokenSource stop;
    auto race = tcs->GetTask();
    TimeoutRunner<T>(task, tcs).Forget();
    startWatcher(tcs, stop.Token()).Forget();
    const bool finished = co_await race;
    stop.Cancel();
    co_return finished;
}

template <typename T> Task<T> Passthrough(Task<T> task) {
    if constexpr (std::is_void_v<T>) {
        co_await task;
    } else {
        auto value = co_await task;
        co_return value;
    }
}
} // namespace detail

// Waits for `task` at most `seconds`; throws TimeoutException when the time runs out first. The task
// itself goes on.
template <typename T> Task<T> Timeout(Task<T> task, double seconds, DelayType type = DelayType::DeltaTime) {
    if (!task.IsCompleted()) {
        // A named watcher: GCC 12 destroys closure temporaries inside a co_await expression twice.
        auto timer = [seconds, type](auto tcs, CancellationToken stop) {
            return detail::TimeoutTimer(seconds, type, tcs, stop);
        };
        const bool finished = co_await detail::FinishesFirst(task, timer);
        if (!finished) throw TimeoutException();
    }
    if constexpr (std::is_void_v<T>) {
        co_await detail::Passthrough(task);
    } else {
        auto value = co_await detail::Passthrough(task);
        co_return value;
    }
}

// As Timeout, but yields true when the time ran out instead of throwing (and false otherwise; the
// task's own failure still propagates).
template <typename T>
Task<bool> TimeoutWithoutException(Task<T> task, double seconds, DelayType type = DelayType::DeltaTime) {
    if (!task.IsCompleted()) {
        // A named watcher: GCC 12 destroys closure temporaries inside a co_await expression twice.
        auto timer = [seconds, type](auto tcs, CancellationToken stop) {
            return detail::TimeoutTimer(seconds, type, tcs, stop);
        };
        const bool finished = co_await detail::FinishesFirst(task, timer);
        if (!finished) co_return true;
    }
    co_await task;
    co_return false;
}

// Awaits `task` but stops waiting (throwing OperationCanceledException) when `token` is cancelled.
template <typename T> Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    if (!task.IsCompleted() && token.CanBeCanceled()) {
        auto watcher = [token](auto tcs, CancellationToken stop) {
            return detail::CancelWatcher(token, tcs, stop);
        };
        const bool finished = co_await detail::FinishesFirst(task, watcher);
        if (!finished) throw OperationCanceledException();
    }
    if constexpr (std::is_void_v<T>) {
        co_await detail::Passthrough(task);
    } else {
        auto value = co_await detail::Passthrough(task);
        co_return value;
    }
}

} // namespace core::Tasks
