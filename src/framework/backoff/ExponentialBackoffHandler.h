#pragma once
// Runs an asynchronous action until it succeeds, waiting before every attempt (the first included)
// for the delay of that attempt, with an optional limit on attempts.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/backoff/BackoffConfiguration.h"

namespace framework {

// The failure after the last allowed attempt; `inner` holds that attempt's own failure.
class BackoffExceededException : public std::runtime_error {
public:
    BackoffExceededException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner(std::move(inner)) {}
    std::exception_ptr inner;
};

class ExponentialBackoffHandler {
public:
    static constexpr const char* Tag = "ExponentialBackoffHandler";

    explicit ExponentialBackoffHandler(std::optional<BackoffConfiguration> config = std::nullopt);

    core::Task<void> ExecuteWithBackoff(std::function<core::Task<void>()> asyncAction,
                                        std::string operationName = "",
                                        core::CancellationToken cancellationToken = {});
    // Each attempt runs the action and counts as done when it returns.
    core::Task<void> ExecuteWithBackoff(std::function<void()> action, std::string operationName = "",
                                        core::CancellationToken cancellationToken = {});
    void Reset() { strategy_.Reset(); }
    std::int32_t FailedAttempts() const { return strategy_.GetCurrentAttempt(); }

private:
    core::Task<void> Run(std::function<core::Task<void>()> asyncAction, std::string name,
                         core::CancellationToken token);
    BackoffStrategy strategy_;
};

} // namespace framework
