/*
 * Runs a fetch through the back-off handler, which calls Attempt for each try. Attempt takes the
 * one slot, starts the fetch and then suspends until OnLoaded or OnFailed settles current_. A try
 * therefore ends with the mediation's report, not with the return of fetchAction.
 */
#include "ads/units/AdPreloader.h"

#include <stdexcept>

#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"

namespace framework::ads {

AdPreloader::AdPreloader(std::optional<BackoffConfiguration> configuration) : backoff_(std::move(configuration)) {}

core::Task<void> AdPreloader::PreloadAsync(std::function<core::Task<void>()> fetchAction, std::string operationName,
                                           core::CancellationToken cancellation) {
    // The lambda keeps a raw this, so the preloader has to outlive the run.
    std::function<core::Task<void>()> attempt = [this, fetchAction = std::move(fetchAction), cancellation] {
        return Attempt(fetchAction, cancellation);
    };
    auto run = backoff_.ExecuteWithBackoff(std::move(attempt), std::move(operationName), cancellation);
    co_await run;
}

core::Task<void> AdPreloader::Attempt(std::function<core::Task<void>()> fetchAction,
                                      core::CancellationToken cancellation) {
    // One slot: a second fetch waits for the first to end.
    co_await core::Tasks::WaitUntil([this] { return !busy_; }, cancellation);
    busy_ = true;
    // Each try gets a new source before the fetch starts, so a report that arrives while
    // fetchAction is still running is not lost.
    current_.emplace();
    auto waiting = current_->GetTask();
    // The slot is free again whatever the fetch or its answer does.
    auto fetched = co_await core::Tasks::Settle(fetchAction);
    // A fetch that throws may never be reported, and awaiting its answer could hold the slot
    // forever.
    if (fetched.Failed()) {
        busy_ = false;
        fetched.ThrowIfFailed();
    }
    auto answered = co_await core::Tasks::Settle(std::move(waiting));
    busy_ = false;
    answered.ThrowIfFailed();
}

void AdPreloader::OnLoaded() {
    if (current_) current_->TrySetResult();
    backoff_.Reset();
}

void AdPreloader::OnFailed(const std::string& error) {
    if (current_) current_->TrySetException(std::make_exception_ptr(std::runtime_error(error)));
}

} // namespace framework::ads
