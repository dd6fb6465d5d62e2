/*
 * Keeps the slot as a flag and the waiters as a queue of task sources. The flag stays set while
 * the slot moves from one waiter to the next, so a newcomer cannot slip in between.
 */
#include "billing/sdk/OneSlotSemaphore.h"

namespace Sondel {

core::Task<void> OneSlotSemaphore::WaitAsync(core::CancellationToken token) {
    // A token that is already cancelled fails even when the slot is free.
    token.ThrowIfCancellationRequested();
    if (!taken_) {
        taken_ = true;
        co_return;
    }
    auto waiter = std::make_shared<core::TaskCompletionSource<void>>();
    waiters_.push_back(waiter);
    auto registration = token.Register([this, waiter] {
        for (auto it = waiters_.begin(); it != waiters_.end(); ++it)
            if (*it == waiter) {
                waiters_.erase(it);
                break;
            }
        waiter->TrySetCanceled();
    });
    co_await waiter->task();
}

void OneSlotSemaphore::Release() {
    // TrySetResult returns false for a waiter that is already settled, and the loop then tries the
    // next one.
    while (!waiters_.empty()) {
        auto next = std::move(waiters_.front());
        waiters_.pop_front();
        // The slot passes straight to the next waiter.
        if (next->TrySetResult()) return;
    }
    taken_ = false;
}

} // namespace Sondel
