/*
 * Keeps app activation, settings and app events in the local sink "facebook", behind an
 * initialisation that completes later on the frame loop. Its flags live in the process context, so
 * a new context starts uninitialised. Init must have completed before ActivateApp or LogAppEvent
 * records anything, while settings are recorded at any time.
 */
#include "services/analytics/FacebookAppEvents.h"

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/tasks/Scheduler.h"
#include "services/analytics/LocalAnalyticsSink.h"

namespace services::analytics {
namespace {

struct FacebookState {
    bool initialized = false;
    bool autoLogAppEvents = false;
    FacebookAppEvents::InitOutcome outcome = FacebookAppEvents::InitOutcome::Initialized;
};
FacebookState& State() {
    return core::ProcessContext::Current().Get<FacebookState>();
}
services::JsonLinesRecorder& Sink() {
    return LocalAnalyticsSink::Get("facebook");
}

} // namespace

bool FacebookAppEvents::IsInitialized() {
    return State().initialized;
}

void FacebookAppEvents::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
    const auto outcome = State().outcome;
    if (outcome == InitOutcome::NeverAnswers || !core::TaskScheduler::HasCurrent()) return;
    // The outcome is copied at the call, so changing it afterwards does not affect an
    // initialisation already posted. Nothing is posted without a scheduler, and then the callback
    // never runs.
    core::TaskScheduler::Current().PostToMainThread([outcome, onInitComplete = std::move(onInitComplete)] {
        // A repeated Init still calls its callback but adds no second "initialized" record.
        if (outcome == InitOutcome::Initialized && !State().initialized) {
            State().initialized = true;
            Sink().Append("initialized");
        }
        // Runs after the flag is set, so the callback can already log events.
        if (onInitComplete) onInitComplete();
    });
}

void FacebookAppEvents::ActivateApp() {
    if (!State().initialized) return;
    Sink().Append("activate_app");
}

void FacebookAppEvents::SetAdvertiserIDCollectionEnabled(bool enabled) {
    Sink().Append("setting", core::Json{{"name", "advertiser_id_collection"}, {"value", enabled}});
}

void FacebookAppEvents::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Sink().Append("setting", core::Json{{"name", "data_processing_options"}, {"value", options}});
}

void FacebookAppEvents::SetAutoLogAppEventsEnabled(bool enabled) {
    State().autoLogAppEvents = enabled;
    Sink().Append("setting", core::Json{{"name", "auto_log_app_events"}, {"value", enabled}});
}

bool FacebookAppEvents::AutoLogAppEventsEnabled() {
    return State().autoLogAppEvents;
}

void FacebookAppEvents::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                    const core::Json& parameters) {
    if (!State().initialized) {
        core::Log::Warning("[Facebook] app event before initialisation refused: " + logEvent);
        return;
    }
    core::Json record{{"name", logEvent}};
    // An absent value leaves the key out, which keeps it distinct from an explicit 0.
    if (valueToSum) record["valueToSum"] = *valueToSum;
    // Parameters that are not a JSON object, null included, are recorded as {}, so readers can
    // rely on the type.
    record["parameters"] = parameters.is_object() ? parameters : core::Json::object();
    Sink().Append("event", std::move(record));
}

void FacebookAppEvents::SetInitOutcomeForTests(InitOutcome outcome) {
    State().outcome = outcome;
}

} // namespace services::analytics
