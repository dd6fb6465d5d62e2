/*
 * Passes events and player properties to Sondel, and holds both back until it can deliver them.
 * The static methods share one state object through State(). Init creates the analytics object,
 * restores the saved profile fields, applies the pending properties and then drains the event
 * queue; that order matters. Afterwards TrackEvent attaches the profile fields to what it sends,
 * while property writes go to memory, the session adapter and PlayerPrefs in turn. Events wait for
 * the analytics pointer, properties for isInitialized. The code takes no lock, so calls must not
 * overlap.
 */
#include "analytics/SondelAnalyticsWrapper.h"

#include <fmt/format.h>

#include "billing/IBillingProvider.h"
#include "core/context/ProcessContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/logging/KorvelLog.h"
#include "framework/session/ISessionProvider.h"
#include "framework/settings/KorvelFrameworkSettings.h"
#include "framework/sondel/Analytics.h"

namespace framework::analytics {
namespace {

// Kept in the current ProcessContext rather than in static members. userProperties is the map
// attached to events; userPropertiesToSet collects what was set before initialisation.
struct SondelSinkState {
    std::shared_ptr<Sondel::Analytics> analytics;
    std::shared_ptr<ISessionProvider> sessionService;
    std::shared_ptr<billing::IBillingProvider> iiapProvider;
    std::shared_ptr<KorvelFrameworkSettings> frameworkSettings;
    core::Json userProperties = core::Json::object();
    core::Json userPropertiesToSet = core::Json::object();
    bool isInitialized = false;
    std::deque<SondelAnalyticsWrapper::QueuedSondelEvent> eventQueue;
};
SondelSinkState& State() {
    return core::ProcessContext::Current().Get<SondelSinkState>();
}

using Self = SondelAnalyticsWrapper;

void Log(const std::string& message) {
    KorvelLog::Log(Self::Tag, message);
}

bool Blacklisted(const std::string& name) {
    for (const auto& entry : Self::ParametersBlackList())
        if (entry == name) return true;
    return false;
}

// The session adapter, or none while there is no login session.
std::shared_ptr<ISessionAdapter> Adapter() {
    auto& st = State();
    if (!st.sessionService) return nullptr;
    // Get() throws before the login. Turning that into null lets the property setters keep their
    // value in memory and return quietly.
    try {
        return st.sessionService->Get();
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string ParameterLines(const core::Json& parameters) {
    std::string text;
    // Text values appear without quotes and others as JSON, all on one line: {"a":1,"b":"x"} gives
    // "  ***** a : 1  ***** b : x".
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        text += fmt::format("  ***** {0} : {1}", it.key(),
                            it.value().is_string() ? it.value().get<std::string>() : core::WriteJson(it.value()));
    return text;
}

} // namespace

const std::vector<std::string>& SondelAnalyticsWrapper::ParametersBlackList() {
    // These names are held back only when profile fields are attached to events; SetOneNow and
    // SetManyNow still hand them to the adapter.
    static const std::vector<std::string> list{"idfa", "idfv", "adjust_device_id"};
    return list;
}

bool SondelAnalyticsWrapper::IsInitialized() {
    return State().isInitialized;
}

std::size_t SondelAnalyticsWrapper::QueuedEventCount() {
    return State().eventQueue.size();
}

const core::Json& SondelAnalyticsWrapper::UserProperties() {
    return State().userProperties;
}

const core::Json& SondelAnalyticsWrapper::PendingUserProperties() {
    return State().userPropertiesToSet;
}

core::Json SondelAnalyticsWrapper::ReadSavedFields() {
    const std::string saved = engine::PlayerPrefs::GetString(SaveKey, "");
    // The whole map can hold identifiers: only a debug line shows it.
    KorvelLog::LogDebug(Tag, "Saved Profile Fields " + saved);
    if (saved.empty()) return core::Json::object();
    auto parsed = core::ParseJson(saved);
    if (parsed && parsed.value->is_object()) return std::move(*parsed.value);
    // A damaged save must not fail every start: the next field written replaces it.
    KorvelLog::LogWarning(Tag, "Saved profile fields are not a JSON object; starting from none");
    return core::Json::object();
}

// The pointers are taken by value so that the coroutine owns them. Reinitialize passes the state's
// own pointers and does not wait for the result.
core::Task<bool> SondelAnalyticsWrapper::Init(std::shared_ptr<ISessionProvider> sessionService,
                                             std::shared_ptr<billing::IBillingProvider> iiapProvider,
                                             std::shared_ptr<KorvelFrameworkSettings> frameworkSettings) {
    auto& st = State();
    // A repeated call succeeds at once and ignores the services it was given; Dispose must come
    // first to replace them.
    if (st.isInitialized) co_return true;
    try {
        Log("Initializing Sondel analytics");
        st.sessionService = std::move(sessionService);
        st.iiapProvider = std::move(iiapProvider);
        st.frameworkSettings = std::move(frameworkSettings);
        st.userProperties = core::Json::object();

        std::shared_ptr<ISessionAdapter> adapter;
        if (st.sessionService) adapter = st.sessionService->Get(); // throws before the login
        auto session = adapter ? adapter->GetAdapter() : nullptr;
        if (!session) {
            // The services, the queue and the pending properties are kept here, so Reinitialize
            // can try again with them later.
            KorvelLog::LogWarning(Tag, "SondelAnalyticsWrapper.Init: Session service or adapter is null. Skipping "
                                       "Sondel initialization \xE2\x80\x93 wrapper will operate in no-op mode.");
            st.isInitialized = false;
            co_return false;
        }
        st.analytics = std::make_shared<Sondel::Analytics>(session);

        // The profile is rebuilt in layers: saved fields first, then an empty text for each
        // default property that has no saved value, then the pending properties.
        core::Json fields = ReadSavedFields();
        Log("Deserialized Profile Fields Dict Count:" + std::to_string(fields.size()));
        if (st.frameworkSettings)
            for (const auto& entry : st.frameworkSettings->DefaultUserProperties)
                if (!fields.contains(entry.UserPropertyKey)) fields[entry.UserPropertyKey] = "";
        SetManyNow(fields, false);

        // Pending fields are applied once; later starts read them from the saved fields.
        core::Json pending = std::exchange(st.userPropertiesToSet, core::Json::object());
        // Applied after the saved fields so that a newer value wins: saved "level" 3 and pending
        // "level" 4 end as 4.
        for (auto it = pending.begin(); it != pending.end(); ++it)
            SetOneNow(it.key(), it.value(), false);

        st.isInitialized = true;
        // Draining comes last because queued events take their profile fields at this moment; any
        // earlier and they would go out without the restored ones.
        DrainQueue();
        KorvelLog::LogDebug(Tag, "Account Id : " + adapter->GetAccountId().value_or(""));
        Log("Sondel analytics initialization completed");
        co_return true;
    } catch (const std::exception& e) {
        KorvelLog::LogError(Tag, fmt::format("Failed to initialize Sondel Analytics: {0}", e.what()));
        // Rethrown so that whoever awaits the task sees the failure. A result of false is kept for
        // a missing session service, adapter or session.
        throw;
    }
}

// Drops only the analytics object. The queue, the properties and the services stay, and events
// tracked from now on are queued again.
void SondelAnalyticsWrapper::Dispose() {
    auto& st = State();
    if (st.analytics) st.analytics->Dispose();
    st.analytics.reset();
    st.isInitialized = false;
}

void SondelAnalyticsWrapper::Reinitialize() {
    // Without this, Init would find isInitialized set and return before doing anything.
    Dispose();
    auto& st = State();
    Init(st.sessionService, st.iiapProvider, st.frameworkSettings).Forget();
}

core::Json SondelAnalyticsWrapper::WithProfileFields(const core::Json& parameters) {
    core::Json result = parameters.is_object() ? parameters : core::Json::object();
    const auto& fields = State().userProperties;
    // Parameters {"level":2} with fields {"country":"FR","idfa":"x"} give
    // {"level":2,"up.country":"FR"}. A caller's own "up.country" would be overwritten.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!Blacklisted(it.key())) result["up." + it.key()] = it.value();
    return result;
}

void SondelAnalyticsWrapper::TrackEvent(const std::string& name, const core::Json& parameters) {
    auto& st = State();
    if (!st.analytics) {
        // Stored without profile fields: DrainQueue adds them, so a queued event carries the
        // profile as it is when sent, not when tracked.
        Enqueue({name, parameters.is_object() ? parameters : core::Json(), false});
        return;
    }
    const core::Json sent = WithProfileFields(parameters);
    st.analytics->Log(name, sent);
    Log("Tracking Sondel Event : " + name);
    // The attached profile fields are the player's whole profile: a debug line.
    KorvelLog::LogDebug(Tag, "Tracking Sondel Event : " + name + ParameterLines(sent));
}

void SondelAnalyticsWrapper::TrackEvent(const std::string& name) {
    TrackEvent(name, core::Json::object());
}

void SondelAnalyticsWrapper::LogPostInstallEvent(const std::string& name) {
    auto& st = State();
    if (st.analytics) {
        st.analytics->LogPostInstallEvent(name);
        return;
    }
    // The flag sends it through LogPostInstallEvent again when drained, which takes no parameters
    // and no profile fields.
    Enqueue({name, core::Json(), true});
}

void SondelAnalyticsWrapper::Enqueue(QueuedSondelEvent event) {
    auto& queue = State().eventQueue;
    // Makes room before adding, so the queue never exceeds MaxQueuedEvents. The limit must stay
    // above zero, as pop_front on an empty deque is undefined.
    if (queue.size() >= MaxQueuedEvents) {
        queue.pop_front();
        Log(fmt::format("Event queue full ({0}), dropping oldest event", MaxQueuedEvents));
    }
    // Copied for the log line, because the event is moved away next.
    const std::string name = event.EventName;
    queue.push_back(std::move(event));
    Log(fmt::format("Queued event '{0}' (queue size: {1})", name, queue.size()));
}

void SondelAnalyticsWrapper::DrainQueue() {
    auto& st = State();
    if (!st.analytics || st.eventQueue.empty()) return;
    const std::size_t count = st.eventQueue.size();
    Log(fmt::format("Draining {0} queued events", count));
    while (!st.eventQueue.empty()) {
        auto event = std::move(st.eventQueue.front());
        // Removed before sending, so the loop moves on whatever happens. An event whose send
        // throws is logged and lost, and the ones behind it still go out.
        st.eventQueue.pop_front();
        try {
            if (event.IsPostInstallEvent)
                st.analytics->LogPostInstallEvent(event.EventName);
            else
                st.analytics->Log(event.EventName, WithProfileFields(event.Parameters));
        } catch (const std::exception& e) {
            KorvelLog::LogError(Tag, "Failed to send queued event '" + event.EventName + "': " + e.what());
        }
    }
    Log(fmt::format("Finished draining {0} queued events", count));
}

void SondelAnalyticsWrapper::SetUserProperty(const std::string& name, const core::Json& value, bool refreshCatalog) {
    auto& st = State();
    // Before initialisation refreshCatalog is not remembered: Init applies pending properties
    // without a refresh.
    if (st.isInitialized) {
        SetOneNow(name, value, refreshCatalog);
        return;
    }
    // Kept for the next initialisation; the latest value counts.
    st.userPropertiesToSet[name] = value;
}

void SondelAnalyticsWrapper::SetUserProperties(const core::Json& map, bool refreshCatalog) {
    if (!map.is_object()) return;
    auto& st = State();
    if (st.isInitialized) {
        SetManyNow(map, refreshCatalog);
        return;
    }
    for (auto it = map.begin(); it != map.end(); ++it)
        st.userPropertiesToSet[it.key()] = it.value();
}

void SondelAnalyticsWrapper::SetOneNow(const std::string& name, const core::Json& value, bool refreshCatalog) {
    // Memory comes first, so later events carry the value even when no adapter is there to store
    // it.
    State().userProperties[name] = value;
    auto adapter = Adapter();
    if (!adapter) return;
    adapter->SetProfileField(name, value);
    SaveAndRefresh(refreshCatalog);
}

void SondelAnalyticsWrapper::SetManyNow(const core::Json& map, bool refreshCatalog) {
    auto& fields = State().userProperties;
    for (auto it = map.begin(); it != map.end(); ++it)
        fields[it.key()] = it.value();
    auto adapter = Adapter();
    if (!adapter) return;
    // The whole map goes over in one call with one save after it, unlike a loop over SetOneNow,
    // which saves after each property.
    adapter->SetProfileFields(map);
    SaveAndRefresh(refreshCatalog);
}

void SondelAnalyticsWrapper::SaveAndRefresh(bool refreshCatalog) {
    auto adapter = Adapter();
    if (!adapter) return;
    // The adapter's own view of the profile is saved, not userProperties; ReadSavedFields loads
    // this text at the next Init.
    const std::string text = adapter->GetProfileFieldsAsJsonString();
    engine::PlayerPrefs::SetString(SaveKey, text);
    KorvelLog::LogDebug(Tag, "Current Profile Fields : " + text);
    if (!refreshCatalog) return;
    auto billing = State().iiapProvider;
    if (!billing) return;
    try {
        // Started without waiting, so a property write does not block on billing.
        billing->RefreshCatalog().Forget();
    } catch (const std::exception&) {
        // A catalog that cannot refresh now refreshes at its next chance.
    }
}

} // namespace framework::analytics
