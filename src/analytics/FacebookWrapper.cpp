/*
 * Passes app events to the Facebook SDK, or queues them while it is not up. Init starts the SDK
 * and waits for OnInitComplete, which applies the settings and then sends the queue in order of
 * arrival. The static methods share one state record held by the process context, and consent
 * switches the sink on or off.
 */
#include "analytics/FacebookWrapper.h"

#include <deque>

#include <fmt/format.h>

#include "core/context/ProcessContext.h"
#include "core/tasks/Waits.h"
#include "framework/logging/KorvelLog.h"
#include "services/analytics/FacebookAppEvents.h"

namespace framework::analytics {
namespace {

using services::analytics::FacebookAppEvents;

// One app event waiting for the SDK.
struct AppEvent {
    std::string logEvent;
    std::optional<float> valueToSum;
    core::Json parameters;

    // Serves the log lines; a missing sum is written as null, so the key is present either way.
    core::Json ToJson() const {
        core::Json json{{"logEvent", logEvent}};
        json["valueToSum"] = valueToSum ? core::Json(*valueToSum) : core::Json();
        json["parameters"] = parameters;
        return json;
    }
    // An exception from the SDK is logged and goes no further, so one failing event does not stop
    // the queue from being sent.
    void Track() const {
        try {
            FacebookAppEvents::LogAppEvent(logEvent, valueToSum, parameters);
        } catch (const std::exception& e) {
            KorvelLog::Log(FacebookWrapper::Tag, e.what());
        }
    }
};

struct FacebookState {
    bool isInitComplete = false;
    // True from the start, so events logged before consent is known are queued, not dropped.
    bool isEnabled = true;
    bool consent = false;
    bool isAdvertiserTrackingEnabled = false;
    std::deque<AppEvent> queuedEvents;
};
FacebookState& State() {
    return core::ProcessContext::Current().Get<FacebookState>();
}

void Log(const std::string& message) {
    KorvelLog::Log(FacebookWrapper::Tag, message);
}

} // namespace

bool FacebookWrapper::IsInitialized() {
    return FacebookAppEvents::IsInitialized();
}

core::Task<bool> FacebookWrapper::Init(bool consent, bool isAdvertiserTrackingEnabled) {
    auto& st = State();
    // Cleared so that a repeated Init waits for its own completion and not for the flag an earlier
    // one left.
    st.isInitComplete = false;
    st.consent = consent;
    st.isAdvertiserTrackingEnabled = isAdvertiserTrackingEnabled;
    // A disabled sink skips both the SDK start and the wait. Only SetConsent changes isEnabled.
    if (!st.isEnabled) co_return FacebookAppEvents::IsInitialized();
    if (FacebookAppEvents::IsInitialized())
        OnInitComplete();
    else
        FacebookAppEvents::Init([] { OnInitComplete(); }, [](bool) {});
    // Running out of time is no error: a late answer still flushes the queue.
    co_await core::Tasks::WaitUntil([] { return State().isInitComplete; }, InitTimeoutSeconds);
    co_return FacebookAppEvents::IsInitialized();
}

void FacebookWrapper::OnInitComplete() {
    auto& st = State();
    if (FacebookAppEvents::IsInitialized()) {
        Log("Facebook Advertiser Tracking setting is not applicable on Android platform.");
        FacebookAppEvents::SetAdvertiserIDCollectionEnabled(true);
        Log("Facebook Advertiser ID Collection is set to: True!");
        FacebookAppEvents::SetDataProcessingOptions({});
        // Consent must be applied before the queue is sent: a refusal empties the queue here, and
        // the loop below then finds nothing.
        SetConsent(st.consent);
        FacebookAppEvents::ActivateApp();
        Log(fmt::format("Facebook initialized, tracking pending events: {0}", st.queuedEvents.size()));
        while (!st.queuedEvents.empty()) {
            auto event = std::move(st.queuedEvents.front());
            st.queuedEvents.pop_front();
            event.Track();
        }
    } else {
        Log("Facebook failed to initialize!");
    }
    // Set after a failure too, which ends the wait in Init early; the queued events are kept in
    // that case.
    st.isInitComplete = true;
}

void FacebookWrapper::SetConsent(bool consent) {
    auto& st = State();
    st.consent = consent;
    st.isEnabled = consent;
    if (!consent) st.queuedEvents.clear();
    FacebookAppEvents::SetAutoLogAppEventsEnabled(consent);
    Log(fmt::format("{0} Consent:{1}!", consent ? "Enabling Facebook." : "Disabling Facebook.",
                    consent ? "True" : "False"));
}

void FacebookWrapper::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                                  const core::Json& parameters) {
    auto& st = State();
    if (!st.isEnabled) return;
    // Parameters that are not a JSON object, null among them, become an empty object.
    AppEvent event{logEvent, valueToSum, parameters.is_object() ? parameters : core::Json::object()};
    const std::string json = core::WriteJson(event.ToJson());
    if (FacebookAppEvents::IsInitialized()) {
        Log("Facebook event sent => AppEvent:" + json);
        event.Track();
        return;
    }
    Log("Facebook event queued => AppEvent:" + json);
    st.queuedEvents.push_back(std::move(event));
}

std::size_t FacebookWrapper::QueuedEventCount() {
    return State().queuedEvents.size();
}

} // namespace framework::analytics
