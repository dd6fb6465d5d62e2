/*
 * Repeats an action until an attempt succeeds, is canceled or uses up the allowed attempts. Both
 * public overloads check their action, fill in a name for the log and hand over to one loop, Run.
 * The attempt count lives in the handler's strategy, not in the call, so successive calls share it
 * until a success, a give-up or Reset puts it back to zero.
 */
#include "framework/backoff/ExponentialBackoffHandler.h"

#include <fmt/format.h>

#include "core/tasks/Settle.h"
#include "core/tasks/Waits.h"
#include "framework/logging/KorvelLog.h"

namespace framework {
namespace {
void Say(const std::string& line) {
    KorvelLog::Log(ExponentialBackoffHandler::Tag, line);
}

// Wraps a plain call in a task so that Run can treat both kinds of action alike; taking the action
// by value keeps a copy in the coroutine frame.
core::Task<void> RunOnce(std::function<void()> action) {
    action();
    co_return;
}
} // namespace

ExponentialBackoffHandler::ExponentialBackoffHandler(std::optional<BackoffConfiguration> config)
    : strategy_(config.value_or(BackoffConfiguration{})) {}

core::Task<void> ExponentialBackoffHandler::ExecuteWithBackoff(std::function<core::Task<void>()> asyncAction,
                                                               std::string operationName,
                                                               core::CancellationToken cancellationToken) {
    // A missing action is reported through the returned task, not thrown at the call.
    if (!asyncAction)
        return core::Tasks::FromException(std::make_exception_ptr(
            std::invalid_argument("Value cannot be null. (Parameter 'asyncAction')")));
    // Without a name, the action's own function name would serve; a std::function has none to give.
    if (operationName.empty()) operationName = "asyncAction";
    return Run(std::move(asyncAction), std::move(operationName), std::move(cancellationToken));
}

core::Task<void> ExponentialBackoffHandler::ExecuteWithBackoff(std::function<void()> action,
                                                               std::string operationName,
                                                               core::CancellationToken cancellationToken) {
    if (!action)
        return core::Tasks::FromException(
            std::make_exception_ptr(std::invalid_argument("Value cannot be null. (Parameter 'action')")));
    if (operationName.empty()) operationName = "action";
    return Run([action] { return RunOnce(action); }, std::move(operationName), std::move(cancellationToken));
}

// The coroutine refers to the handler by pointer, so the handler must outlive the returned task;
// name and token are kept in the frame by value.
core::Task<void> ExponentialBackoffHandler::Run(std::function<core::Task<void>()> asyncAction,
                                                std::string name, core::CancellationToken token) {
    while (true) {
        token.ThrowIfCancellationRequested();
        const int attempt = strategy_.GetCurrentAttempt() + 1;
        const float delay = strategy_.GetCurrentDelay();
        Say(fmt::format("[{0}] Attempt #{1}. Waiting {2}s before execution.", name, attempt, delay));
        if (delay < 0)
            throw std::out_of_range(
                fmt::format("Delay cannot be negative. Received delay: {0} (Parameter 'delay')", delay));
        co_await core::Tasks::Delay(delay, token);
        Say("[" + name + "] Executing action.");
        auto outcome = co_await core::Tasks::Settle(asyncAction);
        if (outcome.Succeeded()) {
            Say(fmt::format("[{0}] Attempt #{1} succeeded.", name, attempt));
            strategy_.Reset();
            co_return;
        }
        if (outcome.Canceled()) {
            Say(fmt::format("[{0}] Attempt #{1} canceled.", name, attempt));
            outcome.ThrowIfFailed();
        }
        const std::exception_ptr failure = outcome.Error();
        Say(fmt::format("[{0}] Attempt #{1} failed: {2}", name, attempt, outcome.ErrorText()));
        // Counting comes before the limit check: with MaxAttempts 3 the third failure makes the
        // count 3 and ends the loop. The delay logged below is therefore that of the next attempt.
        strategy_.IncrementAttempt();
        if (strategy_.HasExceededMaxAttempts()) {
            Say(fmt::format("[{0}] Exceeded maximum retry attempts ({1}).", name,
                            strategy_.GetCurrentAttempt()));
            // Reset comes after the count has been logged; the next call then starts from the
            // first delay.
            strategy_.Reset();
            throw BackoffExceededException("Exceeded maximum retry attempts for " + name + ".", failure);
        }
        Say(fmt::format("[{0}] Will retry after {1}s.", name, strategy_.GetCurrentDelay()));
    }
}

} // namespace framework
