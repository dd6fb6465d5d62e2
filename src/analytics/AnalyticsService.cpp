/*
 * Collects events, user properties and level timings and passes events on to a sink and, on some
 * paths, to Firebase. Start-up, online or offline, subscribes to the framework's event stream,
 * lets timers count and marks the service ready. Most tracking calls end in one of the two
 * TrackEvent overloads, which reject blank names and hand the rest to SendToSink. Level events add
 * a timer at the start, Tick advances it, and the end event takes its duration from it.
 */
#include "analytics/AnalyticsService.h"

#include "analytics/FirebaseAnalyticsWrapper.h"

#include <cctype>

#include "analytics/ParameterSanitizer.h"
#include "engine/app/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/KorvelFrameworkData.h"

namespace framework::analytics {
namespace {

bool IsBlank(const std::string& text) {
    // An empty string has no such character either, so it counts as blank.
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

std::string Lower(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Read as unsigned because std::tolower is undefined for negative values other than EOF.
    for (unsigned char c : text)
        out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

} // namespace

AnalyticsService::AnalyticsService(std::shared_ptr<IDebugAdapter> debugAdapter)
    : BaseService(std::move(debugAdapter), Tag) {}

AnalyticsService::~AnalyticsService() = default;

// ---- life cycle

core::Task<void> AnalyticsService::LoadInitAsync() {
    co_await BaseService::LoadInitAsync();
    // Analytics works offline, so this runs after an offline PreLoad too.
    co_await InitializeAnalytics();
}

// Shared by the normal start-up and the return of the connection, so it has to tolerate running
// more than once.
core::Task<void> AnalyticsService::InitializeAnalytics() {
    Log("Initializing analytics providers");
    SubscribeTrackEvent();
    canCount_ = true;
    SetUserProperty("dev_mode", false, false);
    const std::string status = engine::ToString(engine::Application::internetReachability());
    // Sent only on a change: a second run with the same reachability leaves the property alone.
    if (status != lastInternetStatus_) {
        SetUserProperty("internet_status", status, false);
        lastInternetStatus_ = status;
    }
    SetIsReady(true);
    Log("Analytics initialization completed");
    co_return;
}

// Does the work of a full start-up without reading the reachability, so events and timers also
// count offline.
void AnalyticsService::InitializeOfflineMode() {
    LogWarning("Initializing analytics in offline mode");
    SubscribeTrackEvent();
    canCount_ = true;
    SetUserProperty("dev_mode", false, false);
    // Not remembered as the last status: the next full start-up sends the real one.
    SetUserProperty("internet_status", "NotReachable", false);
    SetIsReady(true);
}

core::Task<void> AnalyticsService::OnConnectionRestored() {
    Log("Connection restored - reinitializing analytics");
    // The start-up subscribes again.
    trackEvent_.Reset();
    // Not awaited: the returned task is already complete and says nothing about whether the
    // initialisation has finished or failed.
    InitializeAnalytics().Forget();
    return core::Tasks::CompletedTask();
}

void AnalyticsService::Dispose() {
    trackEvent_.Reset();
    userProperties_.clear();
    // Forgotten so that a later start sends the internet status again even if it is unchanged.
    lastInternetStatus_.clear();
    BaseService::Dispose();
}

void AnalyticsService::SubscribeTrackEvent() {
    // An offline start followed by a full one would otherwise subscribe twice and track every
    // event twice.
    if (trackEvent_) return;
    trackEvent_ =
        KorvelFrameworkData::OnTrackEvent.Add([this](const std::string& name) { TrackEvent(name); });
}

void AnalyticsService::Tick() {
    // Time passing before the first initialisation is not added to any level.
    if (!canCount_ || timers_.empty()) return;
    const auto step = static_cast<float>(engine::Time::deltaTime());
    // Every open level advances, not just the newest.
    for (auto& timer : timers_)
        timer.duration += step;
}

// ---- events

void AnalyticsService::SendToSink(const std::string& name, const core::Json& parameters) {
    // Stored before the event is raised, so a listener already finds it in tracked_.
    tracked_.push_back({name, parameters});
    OnTrackEventForTest.Invoke(name, parameters);
}

// This overload logs to Firebase itself and gives the sink null parameters. The one with
// parameters does not call Firebase, so callers that want the event there log it first, as
// TrackLogProgress does.
void AnalyticsService::TrackEvent(const std::string& eventName) {
    if (IsBlank(eventName)) return;
    FirebaseAnalyticsWrapper::LogEvent(eventName);
    SendToSink(eventName, nullptr);
    Log("Tracking Regular Event : " + eventName);
}

void AnalyticsService::TrackEvent(const std::string& eventName, const core::Json& parameter) {
    if (IsBlank(eventName)) {
        LogWarning("TrackEvent called with null or whitespace event name. Skipping.");
        return;
    }
    // Both the sink and the log get the sanitised copy; the caller's object stays as it was.
    const core::Json sanitized = SanitizeParameters(parameter);
    SendToSink(eventName, sanitized);
    Log("Tracking Event With Params : " + eventName + " , params : " + core::WriteJson(sanitized));
}

void AnalyticsService::TrackLogProgress(const std::string& progress, std::int32_t status) {
    const core::Json parameters{{"progress_name", progress}, {"progress_status", status}};
    FirebaseAnalyticsWrapper::LogEvent("log_progress", parameters);
    TrackEvent("log_progress", parameters);
}

void AnalyticsService::TrackProgression(const std::string& eventName,
                                        const ProgressionEvent& progressionEvent) {
    core::Json map = core::Json::object();
    map["progression01"] = Lower(progressionEvent.Progression01);
    map["progression02"] = Lower(progressionEvent.Progression02);
    const core::Json& params = progressionEvent.EventParams();
    // Numeric parameters are left out: {"mode": "hard", "score": 120} adds only mode. A parameter
    // named progression01 or progression02 replaces the lower-cased value set above, unless it is
    // a number.
    for (auto it = params.begin(); it != params.end(); ++it)
        if (!it.value().is_number()) map[it.key()] = it.value();
    TrackEvent(eventName, map);
}

void AnalyticsService::LogPostInstallEvent(const std::string& eventName) {
    if (IsBlank(eventName)) return;
    // The event goes to the log only, not to the sink or Firebase.
    Log("Post-install event : " + eventName);
}

void AnalyticsService::SetCurrentScene(const std::string& scene) {
    // One scene change goes out under two names: screen_view to Firebase and screen_changed to the
    // sink.
    FirebaseAnalyticsWrapper::LogEvent("screen_view", core::Json{{"screen_name", scene}});
    TrackEvent("screen_changed", core::Json{{"screen_name", scene}});
}

void AnalyticsService::TrackCrash(const std::exception& exception) {
    FirebaseCrashlyticsWrapper::RecordException(exception);
    Log(std::string("Non-fatal crash report: ") + exception.what());
}

// ---- user properties

void AnalyticsService::SetUserProperty(const std::string& property, const core::Json& value, bool) {
    if (property.empty() || IsBlank(property)) {
        LogWarning("SetUserProperty called with null or empty key. Skipping operation.");
        return;
    }
    // Values are kept as JSON text, so false is stored as false without quotes, and null is
    // replaced by the string "null" rather than skipped.
    const std::string text = core::WriteJson(value.is_null() ? core::Json("null") : value);
    userProperties_[property] = text;
    Log("Setting User Property : " + property + "  *****  " + text);
}

void AnalyticsService::SetUserProperties(const core::Json& param, bool) {
    if (!param.is_object()) {
        LogWarning("SetUserProperties called with a null dictionary. Skipping operation.");
        return;
    }
    core::Json texts = core::Json::object();
    for (auto it = param.begin(); it != param.end(); ++it) {
        // Unlike the single setter, the bulk one passes over null values, so a property set
        // earlier keeps its old text.
        if (it.key().empty() || it.value().is_null()) continue;
        const std::string text = core::WriteJson(it.value());
        userProperties_[it.key()] = text;
        texts[it.key()] = text;
    }
    Log("Setting User Properties : " + core::WriteJson(texts));
}

std::string AnalyticsService::FirstOpenTime() const {
    const std::string stored = engine::PlayerPrefs::GetString(FirstOpenTimeKey);
    // Callers get "0", never an empty string, when no first-open time is stored.
    return stored.empty() ? "0" : stored;
}

// ---- levels

bool AnalyticsService::CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const {
    // Has to come first, since the next check dereferences the event.
    if (!gameEvent) {
        LogError("gameEvent can not be null!");
        return false;
    }
    if (gameEvent->LevelId().empty()) {
        LogError("gameEvent can not be null or empty!");
        return false;
    }
    return true;
}

void AnalyticsService::OnGameStarted(std::shared_ptr<GameEvent> gameEvent) {
    if (!CheckGameEvent(gameEvent)) return;
    SetLevelId(gameEvent->LevelIndex(), gameEvent->LevelId());
    // Starting the same level twice leaves two timers, each closed by its own end event.
    timers_.push_back({gameEvent->LevelIndex(), gameEvent->LevelId(), 0.0f});
    TrackProgression("custom_level_start", *gameEvent);
}

void AnalyticsService::OnGamePlayed(std::shared_ptr<GameEvent> gameEvent) {
    if (!CheckGameEvent(gameEvent)) return;
    // The newest timer of the same level closes.
    for (auto it = timers_.rbegin(); it != timers_.rend(); ++it) {
        // Index and id must both match; a level that was never started finds no timer and is still
        // reported below.
        if (it->levelIndex != gameEvent->LevelIndex() || it->levelId != gameEvent->LevelId()) continue;
        // A positive duration from the caller wins. With a timer at 42.5, an event carrying 0 is
        // sent as 42.5 and one carrying 30 stays 30; the timer is removed in both cases.
        if (gameEvent->duration <= 0.0f) gameEvent->duration = it->duration;
        // A reverse iterator's base() is one past its element, hence the step with std::next. For
        // the last of three timers, it.base() is position 3 and std::next(it).base() is position
        // 2, the timer itself. Erasing invalidates the iterator, so the loop must stop here.
        timers_.erase(std::next(it).base());
        break;
    }
    // With no timer to fill it in, a negative duration is sent as 0.
    if (gameEvent->duration <= 0.0f) gameEvent->duration = 0.0f;
    TrackProgression("custom_level_end", *gameEvent);
}

} // namespace framework::analytics
