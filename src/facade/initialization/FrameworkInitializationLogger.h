/*
 * Declares the reporter that the initializer owns and also passes to its step runner. It keeps no
 * state about single steps, so steps that overlap in the Load phase can report through the same
 * instance in any order.
 */
#pragma once
// Loading-step events and log lines, under the tag "KorvelFrameworkInitialization".
#include <exception>
#include <memory>
#include <string>

#include "analytics/IAnalyticsProvider.h"
#include "core/time/Clock.h"
#include "framework/core/IKorvelFrameworkInitializable.h"
#include "framework/logging/IDebugAdapter.h"

namespace framework {

class FrameworkInitializationLogger {
public:
    static constexpr const char* Tag = "KorvelFrameworkInitialization";

    FrameworkInitializationLogger(std::shared_ptr<IDebugAdapter> debugAdapter,
                                  std::shared_ptr<analytics::IAnalyticsProvider> analytics)
        : debug_(std::move(debugAdapter)), analytics_(std::move(analytics)) {}

    void StartStep(const std::string& stepName, InitializationPhase phase);
    // startTime has to come from the scheduler's UTC clock, the one the duration is measured
    // against.
    void EndStep(const std::string& stepName, InitializationPhase phase, core::UtcTime startTime);
    void StepError(const std::string& stepName, const std::exception_ptr& error);
    void LogInitializationComplete(double durationMs, int totalSteps, const std::string& eventName);
    void LogPostLoadComplete(double durationMs, int totalSteps);
    void Log(const std::string& message);

private:
    // Either pointer may be null; the reports that need it are then left out.
    std::shared_ptr<IDebugAdapter> debug_;
    std::shared_ptr<analytics::IAnalyticsProvider> analytics_;
};

// Milliseconds from `start` to the loop's UTC now, as a fractional number.
double MillisecondsSince(core::UtcTime start);

} // namespace framework
