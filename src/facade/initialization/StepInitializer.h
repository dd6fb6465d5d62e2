#pragma once
// Runs the steps of one phase: in order, or all together; reports each run, retries a failed one
// with back-off and counts finished runs for the loading progress.
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/events/Event.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "facade/initialization/FrameworkInitializationLogger.h"
#include "facade/initialization/LoadingStep.h"

namespace framework {

// A target that was used after disposal; passes through the step runner untouched.
class ObjectDisposedException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StepInitializer {
public:
    explicit StepInitializer(FrameworkInitializationLogger& logger) : logger_(logger) {}

    core::Event<> StepCompleted;

    core::Task<void> InitializeSteps(std::vector<LoadingStep> steps, InitializationPhase phase,
                                     core::CancellationToken token, bool parallel);
    float Progress() const {
        return totalSteps_ <= 0 ? 1.0f : static_cast<float>(completedSteps_) / static_cast<float>(totalSteps_);
    }
    int CompletedSteps() const { return completedSteps_; }
    int TotalSteps() const { return totalSteps_; }
    // A new framework run counts from zero again.
    void ResetCounts() {
        completedSteps_ = 0;
        totalSteps_ = 0;
    }

private:
    core::Task<void> ExecuteLoadingStep(LoadingStep step, InitializationPhase phase, core::CancellationToken token,
                                        bool isRetryAttempt);
    core::Task<void> RetryStep(LoadingStep step, InitializationPhase phase, core::CancellationToken token);

    FrameworkInitializationLogger& logger_;
    int completedSteps_ = 0;
    int totalSteps_ = 0;
};

} // namespace framework
