/*
 * Failures that nobody awaited end here: they go to the installed handler, or to the error log
 * when none is set. The promise code in the header uses the cancellation test to keep cancelled
 * tasks out of this path.
 */
#include "core/tasks/Task.h"

#include "core/log/Log.h"

namespace core {
namespace {
Tasks::UnhandledFailureHandler& Handler() {
    static Tasks::UnhandledFailureHandler handler;
    return handler;
}
} // namespace

namespace detail {
// An exception_ptr does not expose its type, so the error is rethrown and caught; classes derived
// from OperationCanceledException count too.
bool IsCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ReportUnobservedTaskFailure(std::exception_ptr error) {
    auto& handler = Handler();
    if (handler) {
        // The handler must not throw: ReportIfUnobserved calls this from a noexcept function, so
        // an escaping exception would terminate the program.
        handler(error);
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::ErrorF("Unhandled failure in a task: {}", e.what());
    } catch (...) {
        Log::Error("Unhandled failure in a task (not a std::exception)");
    }
}
} // namespace detail

namespace Tasks {
Task<void> CompletedTask() {
    co_return;
}

// Passing an empty handler brings back logging.
UnhandledFailureHandler SetUnhandledFailureHandler(UnhandledFailureHandler handler) {
    auto previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
} // namespace Tasks

} // namespace core
