/*
 * Runs one phase of the loading steps and settles each outcome before deciding what to do with it.
 * InitializeSteps drops steps without a target and passes the rest to ExecuteLoadingStep, which on
 * failure goes through RetryStep; that calls ExecuteLoadingStep again, marked as a retry.
 * Cancellation and disposal errors skip the retry and reach the caller.
 */
#include "facade/initialization/StepInitializer.h"

#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "framework/backoff/ExponentialBackoffHandler.h"

namespace framework {
namespace {
// Not a coroutine itself: an unknown phase throws at the call, not from the returned task.
core::Task<void> PhaseOperation(IKorvelFrameworkInitializable& target, InitializationPhase phase) {
    switch (phase) {
    case InitializationPhase::PreLoad: return target.PreLoadInitAsync();
    case InitializationPhase::Load: return target.LoadInitAsync();
    case InitializationPhase::PostLoad: return target.PostLoadInitAsync();
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'phase')");
}

// Rethrowing is the way to learn the type behind an exception_ptr. The true cases are neither
// logged as step errors nor retried.
bool PassesThrough(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const core::OperationCanceledException&) {
        return true;
    } catch (const ObjectDisposedException&) {
        return true;
    } catch (...) {
        return false;
    }
}
} // namespace

core::Task<void> StepInitializer::InitializeSteps(std::vector<LoadingStep> steps, InitializationPhase phase,
                                                  core::CancellationToken token, bool parallel) {
    // Taken once: later calls keep the first total until ResetCounts. An empty list leaves it at
    // 0, for which Progress() reports 1.
    if (totalSteps_ == 0) totalSteps_ = static_cast<int>(steps.size());
    std::vector<LoadingStep> targets;
    // ExecuteLoadingStep dereferences the target unchecked, so this filter is what keeps null
    // targets away from it.
    for (auto& step : steps)
        if (step.Initializable) targets.push_back(step);
    if (!parallel) {
        // A step that still fails after its retries throws out of this loop, and the steps behind
        // it do not run.
        for (auto& step : targets) {
            co_await ExecuteLoadingStep(step, phase, token, false);
        }
        co_return;
    }
    std::vector<core::Task<void>> runs;
    runs.reserve(targets.size());
    for (auto& step : targets) runs.push_back(ExecuteLoadingStep(step, phase, token, false));
    co_await core::Tasks::WhenAll(std::move(runs));
}

// The step is taken by value so that it lives in the coroutine frame; the lambda below refers to
// it across suspensions.
core::Task<void> StepInitializer::ExecuteLoadingStep(LoadingStep step, InitializationPhase phase,
                                                     core::CancellationToken token, bool isRetryAttempt) {
    logger_.StartStep(step.Name, phase);
    const auto start = core::TaskScheduler::Current().clock().utcNow();
    auto operation = [&] {
        return core::Tasks::WithCancellation(PhaseOperation(*step.Initializable, phase), token);
    };
    auto outcome = co_await core::Tasks::Settle(operation);
    if (outcome.Failed() && !PassesThrough(outcome.Error())) {
        logger_.StepError(step.Name, outcome.Error());
        // A retry attempt must not start retries of its own. It rethrows instead, so the back-off
        // handler sees the failure.
        if (isRetryAttempt) {
            logger_.EndStep(step.Name, phase, start);
            ++completedSteps_;
            StepCompleted.Invoke();
            outcome.ThrowIfFailed();
        }
        auto retry = RetryStep(step, phase, token);
        auto retried = co_await core::Tasks::Settle(std::move(retry));
        // The retry's outcome replaces the first failure, so a step that succeeds on a later
        // attempt does not throw. The start time stays that of the first attempt.
        outcome = std::move(retried);
    }
    logger_.EndStep(step.Name, phase, start);
    ++completedSteps_;
    StepCompleted.Invoke();
    outcome.ThrowIfFailed();
}

core::Task<void> StepInitializer::RetryStep(LoadingStep step, InitializationPhase phase, core::CancellationToken token) {
    ExponentialBackoffHandler handler(BackoffConfiguration{{1, 3, 5}, 5});
    // Captures copies, so each attempt gets its own step and does not depend on this frame's
    // parameters.
    std::function<core::Task<void>()> attempt = [this, step, phase, token] {
        return ExecuteLoadingStep(step, phase, token, true);
    };
    auto retries = handler.ExecuteWithBackoff(attempt, step.Name);
    auto outcome = co_await core::Tasks::Settle(std::move(retries));
    // The phase was cancelled during an attempt: the retry ends quietly.
    if (!outcome.Canceled()) outcome.ThrowIfFailed();
}

} // namespace framework
