/*
 * Reports start-up progress as analytics events and log lines. Calls that go through a null
 * analytics provider or debug adapter are skipped, so loading works without either. No start times
 * are stored: the caller keeps one per step and passes it to EndStep, which works out the duration
 * from the task scheduler's clock.
 */
#include "facade/initialization/FrameworkInitializationLogger.h"

#include <fmt/format.h>

#include "core/di/TypeName.h"
#include "core/tasks/Scheduler.h"
#include "framework/logging/KorvelLog.h"

namespace framework {

// The difference of two UTC readings: a start 1.5 seconds ago gives 1500.0, and a clock set back
// in between can give a negative number.
double MillisecondsSince(core::UtcTime start) {
    const auto now = core::TaskScheduler::Current().clock().utcNow();
    return std::chrono::duration<double, std::milli>(now - start).count();
}

namespace {
// An exception_ptr cannot be read directly, so it is rethrown and caught here. The pointer must
// not be null.
std::string FullText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // typeid on the reference gives the type that was really thrown, not std::exception.
        return core::TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        return "unknown error";
    }
}

std::string FormatMs(double ms) { return fmt::format("{}", ms); }
} // namespace

void FrameworkInitializationLogger::StartStep(const std::string& stepName, InitializationPhase phase) {
    if (analytics_) analytics_->TrackEvent("start_loading_step", core::Json{{"step", stepName}, {"phase", ToString(phase)}});
}

void FrameworkInitializationLogger::EndStep(const std::string& stepName, InitializationPhase phase,
                                            core::UtcTime startTime) {
    if (analytics_) analytics_->TrackEvent("end_loading_step", core::Json{{"step", stepName}, {"phase", ToString(phase)}});
    const double elapsed = MillisecondsSince(startTime);
    // A step of 0.8 ms writes no line and one of 1.2 ms does; the analytics event has gone out
    // either way. This line does not depend on debug_.
    if (elapsed > 1.0)
        KorvelLog::Log(Tag, fmt::format("{0}-{1} Initialization Duration: {2} ms", stepName, ToString(phase),
                                        FormatMs(elapsed)));
}

void FrameworkInitializationLogger::StepError(const std::string& stepName, const std::exception_ptr& error) {
    // The suffix is part of the tracked name: a failed step "Ads" is reported as "Ads-Error".
    if (analytics_) analytics_->TrackLogProgress(stepName + "-Error", 2);
    if (debug_) debug_->LogError(Tag, fmt::format("Error in loading step: {0}\n{1}", stepName, FullText(error)));
}

void FrameworkInitializationLogger::LogInitializationComplete(double durationMs, int totalSteps,
                                                              const std::string& eventName) {
    if (analytics_) analytics_->TrackEvent(eventName, core::Json{{"duration", durationMs}, {"steps", totalSteps}});
    Log(fmt::format("Korvel Framework has initialized! Total Loading Duration: {0} ms", FormatMs(durationMs)));
}

void FrameworkInitializationLogger::LogPostLoadComplete(double durationMs, int totalSteps) {
    if (analytics_)
        analytics_->TrackEvent("sdk_post_loading_event", core::Json{{"duration", durationMs}, {"steps", totalSteps}});
    Log(fmt::format("Korvel Framework post-load has completed! Total Post-Loading Duration: {0} ms", FormatMs(durationMs)));
}

void FrameworkInitializationLogger::Log(const std::string& message) {
    if (debug_) debug_->Log(Tag, message);
}

} // namespace framework
