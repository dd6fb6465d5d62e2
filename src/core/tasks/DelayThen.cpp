/*
 * Delays, then calls `then` outside the try, so a cancellation thrown by the callback itself still
 * propagates.
 */
#include "core/tasks/DelayThen.h"

#include "core/tasks/Waits.h"

namespace core::Tasks {

Task<void> DelayThen(double seconds, CancellationToken token, std::function<void()> then) {
    try {
        co_await Delay(seconds, token);
    } catch (const OperationCanceledException&) {
        co_return;
    }
    if (then) then();
}

} // namespace core::Tasks
