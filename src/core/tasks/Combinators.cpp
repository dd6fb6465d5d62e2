/*
 * Watchers for a race settle its shared completion source with false when time or cancellation
 * comes first; WhenAll counts down its runners over one shared state.
 */
#include "core/tasks/Combinators.h"

namespace core::Tasks {
namespace detail {

Task<void> TimeoutTimer(double seconds, DelayType type, std::shared_ptr<TaskCompletionSource<bool>> tcs,
                        CancellationToken stop) {
    co_await Delay(seconds, type, stop);
    tcs->TrySetResult(false);
}

Task<void> CancelWatcher(CancellationToken token, std::shared_ptr<TaskCompletionSource<bool>> tcs,
                         CancellationToken stop) {
    // Either token wakes the watcher: cancellation yields true, while stop yields false and leaves
    // the race untouched.
    auto source = std::make_shared<TaskCompletionSource<bool>>();
    auto done = source->GetTask();
    auto onCancel = token.Register([source] { source->TrySetResult(true); });
    auto onStop = stop.Register([source] { source->TrySetResult(false); });
    const bool canceled = co_await done;
    if (canceled) tcs->TrySetResult(false);
}

} // namespace detail

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    // No runner would ever bring the count to zero, so an empty list must finish here.
    if (tasks.empty()) co_return;
    auto state = std::make_shared<detail::AllState<void>>();
    state->remaining = tasks.size();
    state->results.resize(tasks.size());
    auto all = state->tcs.GetTask();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        detail::AllRunner<void>(tasks[i], state, i).Forget();
    co_await all;
}

} // namespace core::Tasks
