#pragma once
// Serialises ad fetches with retries: one fetch at a time, each waiting for the mediation's loaded or
// failed report; a failure is retried with the back-off handler's delays. Nothing in the facade uses it
// yet; a mediation whose SDK must be asked for each ad would.
#include <functional>
#include <optional>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "core/tasks/TaskCompletionSource.h"
#include "framework/backoff/ExponentialBackoffHandler.h"

namespace framework::ads {

class AdPreloader {
public:
    explicit AdPreloader(std::optional<BackoffConfiguration> configuration = std::nullopt);

    core::Task<void> PreloadAsync(std::function<core::Task<void>()> fetchAction, std::string operationName,
                                  core::CancellationToken cancellation = {});
    // The mediation's reports of the running fetch.
    void OnLoaded();
    void OnFailed(const std::string& error);
    bool IsBusy() const { return busy_; }

private:
    core::Task<void> Attempt(std::function<core::Task<void>()> fetchAction, core::CancellationToken cancellation);

    ExponentialBackoffHandler backoff_;
    std::optional<core::TaskCompletionSource<void>> current_;
    bool busy_ = false;
};

} // namespace framework::ads
